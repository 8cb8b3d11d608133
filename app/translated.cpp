#include "app/translated.h"

#include <QCoreApplication>
#include <QStringList>

#include <algorithm>
#include <climits>

QString filled(const QString& pattern, const QStringList& args)
{
    QString out;
    out.reserve(pattern.size());
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern.at(i);
        if (c == QLatin1Char('%') && i + 1 < pattern.size()) {
            const char16_t next = pattern.at(i + 1).unicode();
            if (next >= u'1' && next <= u'9' && next - u'1' < args.size()) {
                out += args.at(next - u'1');
                ++i;
                continue;
            }
        }
        out += c;
    }
    return out;
}

namespace {

// QCoreApplication::translate (Qt 6.4 and 6.8) gives the source back, with
// %n filled in, when no installed translator has the text.
// Counts beyond an int (an archive's declared entries) choose their form by
// a stand-in with the same last nine digits, which the plural rules look at.
QString counted(const char* context, const char* many, const char* one, unsigned long long n)
{
    const bool big = n > INT_MAX;
    const int shown = big ? static_cast<int>(1'000'000'000 + n % 1'000'000'000) : static_cast<int>(n);
    QString text = QCoreApplication::translate(context, many, one, shown);
    if (text == QString::fromUtf8(many).replace(QStringLiteral("%n"), QString::number(shown)))
        return QString::fromUtf8(n == 1 && one ? one : many).replace(QStringLiteral("%n"), QString::number(n));
    return big ? text.replace(QString::number(shown), QString::number(n)) : text;
}

}  // namespace

QString translated(const words::Said& said)
{
    QString text;
    for (const words::Said::Piece& p : said.pieces()) {
        if (!p.context) {
            text += QString::fromStdString(p.outside);
            continue;
        }
        QStringList args;
        for (const words::Said& a : p.args)
            args << translated(a);
        text += filled(p.n ? counted(p.context, p.text, p.one, *p.n) : QCoreApplication::translate(p.context, p.text),
                       args);
    }
    return text;
}

QString described(const std::exception& e)
{
    return translated(words::said_of(e));
}

QString counted_text(words::PluralSource source, qsizetype n)
{
    return counted(source.context, source.many, source.one, static_cast<unsigned long long>(std::max<qsizetype>(n, 0)));
}
