/*
 * Keeps a message as an ordered list of pieces and renders it on demand, so one message can be
 * shown at several scales. Pieces stay as received; escaping and cutting happen only in text() and
 * whole(). cut() applies the same scaled limits as text(), and details() relies on it to decide
 * whether the whole text is needed.
 */
#include "app/message_text.h"

#include <algorithm>
#include <cmath>

namespace {

// Rounded down, but at least 1: a limit of 5 at scale 0.5 gives 2, a limit of 1 gives 1.
qsizetype scaled(qsizetype limit, double scale)
{
    return std::max<qsizetype>(1, static_cast<qsizetype>(std::floor(static_cast<double>(limit) * scale)));
}

}  // namespace

MessageText& MessageText::own(QStringView words)
{
    pieces_.push_back({words.toString(), false, 0, Cut::end});
    return *this;
}

MessageText& MessageText::outside(QStringView text, qsizetype limit, Cut where)
{
    pieces_.push_back({text.toString(), true, limit, where});
    return *this;
}

MessageText& MessageText::with(QStringView pattern, const std::vector<Outside>& pieces)
{
    qsizetype from = 0;
    for (qsizetype i = 0; i + 1 < pattern.size(); ++i) {
        const char16_t next = pattern[i + 1].unicode();
        // A % without a digit from 1 to 9, or numbered beyond the pieces, stays as literal text:
        // with two pieces, %3 is shown as it stands.
        if (pattern[i] != QLatin1Char('%') || next < u'1' || next > u'9' ||
            static_cast<std::size_t>(next - u'1') >= pieces.size())
            continue;
        if (i > from)
            own(pattern.mid(from, i - from));
        const Outside& piece = pieces[static_cast<std::size_t>(next - u'1')];
        outside(piece.text, piece.limit, piece.where);
        from = i + 2;
        ++i;
    }
    if (from < pattern.size())
        own(pattern.mid(from));
    return *this;
}

MessageText& MessageText::detail(const MessageText& line)
{
    details_ << line.whole();
    return *this;
}

QString MessageText::text(double scale) const
{
    QString shown;
    for (const Piece& p : pieces_)
        shown += p.from_outside ? shown_outside(p.text, scaled(p.limit, scale), p.where) : p.text;
    return shown;
}

bool MessageText::cut(double scale) const
{
    return std::any_of(pieces_.begin(), pieces_.end(), [scale](const Piece& p) {
        // Measured in escaped form, as shown: a line feed counts as 2 units.
        return p.from_outside && escaped_size(p.text) > scaled(p.limit, scale);
    });
}

QString MessageText::whole() const
{
    QString all;
    for (const Piece& p : pieces_)
        all += p.from_outside ? shown_outside(p.text, DETAILS_SHOWN, Cut::middle) : p.text;
    return all;
}

QString MessageText::details(double scale) const
{
    QString all = cut(scale) ? whole() : QString();
    if (!details_.isEmpty())
        all += (all.isEmpty() ? QString() : QStringLiteral("\n\n")) + details_.join(QLatin1Char('\n'));
    return all;
}
