#include "download/name_changes_text.h"

#include <QStringList>

namespace {

using Why = extract::NameChange::Why;

QString counted(qsizetype n, const char* one, const char* many)
{
    return QString::number(n) + QLatin1Char(' ') + QLatin1String(n == 1 ? one : many);
}

}  // namespace

void tell_name_changes(MessageText& text, const std::vector<extract::NameChange>& changes)
{
    qsizetype links = 0, twins = 0, refused = 0;
    for (const auto& c : changes)
        (c.why == Why::link_as_file ? links : c.why == Why::twin ? twins : refused) += 1;
    QStringList said;
    if (links > 0)
        said << counted(links, "link was written as a text file", "links were written as text files");
    if (twins > 0)
        said << counted(twins, "name was changed: this folder's file system does not tell it from another",
                        "names were changed: this folder's file system does not tell them apart");
    if (refused > 0)
        said << counted(refused, "name was changed: this folder's file system does not take it",
                        "names were changed: this folder's file system does not take them");
    if (said.isEmpty())
        return;
    text.own(QLatin1Char('\n') + said.join(QStringLiteral("; ")));
    for (const auto& c : changes) {
        MessageText line;
        line.outside(QString::fromStdString(c.from));
        if (c.why == Why::link_as_file)
            line.own(QStringLiteral(": a link, written as a text file holding its target"));
        else
            line.own(QStringLiteral(" \u2192 ")).outside(QString::fromStdString(c.to));
        text.detail(line);
    }
}
