/*
 * Makes text from outside showable: control, format and separator characters become visible
 * escapes, and a long text is cut with an ellipsis. It is walked by code point, so a surrogate
 * pair is never split, and limits count UTF-16 units of the escaped form. shown_size() has to
 * agree with what append_shown() writes, since one measures what the other builds.
 */
#include "app/outside_text.h"

#include <algorithm>

namespace {

constexpr QChar ELLIPSIS(0x2026);

bool is_hidden(char32_t c)
{
    switch (QChar::category(c)) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    // Only a lone one is seen here: point_at() and point_before() have joined the pairs.
    case QChar::Other_Surrogate:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph: return true;
    default: return false;
    }
}

// The code point at `at` and how many units it takes; a lone surrogate is
// one unit of its own.
struct Point {
    char32_t code;
    qsizetype units;
};

Point point_at(QStringView text, qsizetype at)
{
    const QChar c = text[at];
    if (c.isHighSurrogate() && at + 1 < text.size() && text[at + 1].isLowSurrogate())
        return {QChar::surrogateToUcs4(c, text[at + 1]), 2};
    return {c.unicode(), 1};
}

// The code point ending just before `end`, which must be at least 1; walking backwards finds the
// same pairs as walking forwards.
Point point_before(QStringView text, qsizetype end)
{
    const QChar c = text[end - 1];
    if (c.isLowSurrogate() && end >= 2 && text[end - 2].isHighSurrogate())
        return {QChar::surrogateToUcs4(text[end - 2], c), 2};
    return {c.unicode(), 1};
}

// How the code point is shown, appended to `out`.
void append_shown(QString& out, QStringView text, qsizetype at, Point p)
{
    if (!is_hidden(p.code)) {
        out += text.mid(at, p.units);
        return;
    }
    switch (p.code) {
    case '\n': out += QLatin1String("\\n"); return;
    case '\r': out += QLatin1String("\\r"); return;
    case '\t': out += QLatin1String("\\t"); return;
    default: break;
    }
    if (p.code > 0xffff)
        out += QStringLiteral("\\U%1").arg(static_cast<uint>(p.code), 8, 16, QLatin1Char('0'));
    else
        out += QStringLiteral("\\u%1").arg(static_cast<uint>(p.code), 4, 16, QLatin1Char('0'));
}

qsizetype shown_size(Point p)
{
    if (!is_hidden(p.code))
        return p.units;
    if (p.code == '\n' || p.code == '\r' || p.code == '\t')
        return 2;
    return p.code > 0xffff ? 10 : 6;
}

}  // namespace

qsizetype escaped_size(QStringView text)
{
    qsizetype size = 0;
    for (qsizetype at = 0; at < text.size();) {
        const Point p = point_at(text, at);
        size += shown_size(p);
        at += p.units;
    }
    return size;
}

QString escaped_outside(QStringView text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype at = 0; at < text.size();) {
        const Point p = point_at(text, at);
        append_shown(out, text, at, p);
        at += p.units;
    }
    return out;
}

QString shown_outside(QStringView text, qsizetype limit, Cut where)
{
    limit = std::max<qsizetype>(limit, 1);
    // In a middle cut the head gets the odd unit: limit 5 splits into 3 and 2, so "abcdefghij"
    // becomes "abc…ij". The ellipsis is not counted in the limit.
    const qsizetype tail_room = where == Cut::end ? 0 : limit / 2;
    const qsizetype head_room = limit - tail_room;

    // The head, as far as it fits whole.
    QString shown;
    qsizetype used = 0;
    qsizetype at = 0;
    while (at < text.size()) {
        const Point p = point_at(text, at);
        const qsizetype size = shown_size(p);
        // An escape or a pair is taken whole or not at all: with limit 1, a leading line feed
        // needs 2 units, so only the ellipsis is shown.
        if (used + size > head_room)
            break;
        append_shown(shown, text, at, p);
        used += size;
        at += p.units;
    }
    // Whether the rest fits the limit too, read no further than that.
    qsizetype rest = 0;
    for (qsizetype i = at; i < text.size() && used + rest <= limit;) {
        const Point p = point_at(text, i);
        rest += shown_size(p);
        i += p.units;
    }
    // When everything fits, the last loop goes on right after the head without an ellipsis:
    // "abcde" with limit 5 and a middle cut gives "abc", then "de".
    qsizetype from = at;
    if (used + rest > limit) {
        // The tail, from the end backwards, never reaching into the head.
        qsizetype tail_used = 0;
        from = text.size();
        while (from > at) {
            const Point p = point_before(text, from);
            const qsizetype size = shown_size(p);
            if (tail_used + size > tail_room)
                break;
            tail_used += size;
            from -= p.units;
        }
        shown += ELLIPSIS;
    }
    for (qsizetype i = from; i < text.size();) {
        const Point p = point_at(text, i);
        append_shown(shown, text, i, p);
        i += p.units;
    }
    return shown;
}
