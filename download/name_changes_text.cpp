/*
 * Sorts the changes into three tallies by their reason and words each tally that is not zero. The
 * phrases are joined into one line of the box, and a second pass over the same list writes one
 * detail line for each change. Names go in as outside text, the words around them as the program's
 * own.
 */
#include "download/name_changes_text.h"

#include "app/translated.h"

#include <QCoreApplication>
#include <QStringList>

namespace {

using Why = extract::NameChange::Why;

}  // namespace

void tell_name_changes(MessageText& text, const std::vector<extract::NameChange>& changes)
{
    qsizetype links = 0, twins = 0, refused = 0;
    // The conditional yields the counter itself, so += 1 lands on the chosen one. A link and two
    // twins give 1, 2 and 0; any other reason counts as refused.
    for (const auto& c : changes)
        (c.why == Why::link_as_file ? links : c.why == Why::twin ? twins : refused) += 1;
    QStringList said;
    if (links > 0)
        said << counted_text(FW_N_WORDS("download", "%n links were written as text files",
                                        "%n link was written as a text file"),
                             links);
    if (twins > 0)
        said << counted_text(
            FW_N_WORDS("download", "%n names were changed: this folder's file system does not tell them apart",
                       "%n name was changed: this folder's file system does not tell it from another"),
            twins);
    if (refused > 0)
        said << counted_text(FW_N_WORDS("download", "%n names were changed: this folder's file system does not take them",
                                        "%n name was changed: this folder's file system does not take it"),
                             refused);
    // Each change raises one tally, so this is reached only with an empty list.
    if (said.isEmpty())
        return;
    text.own(QLatin1Char('\n') + said.join(QCoreApplication::translate("download", "; ", "between the lines")));
    for (const auto& c : changes) {
        MessageText line;
        line.outside(QString::fromStdString(c.from));
        if (c.why == Why::link_as_file)
            line.own(QCoreApplication::translate("download", ": a link, written as a text file holding its target"));
        else
            line.own(QStringLiteral(" \u2192 ")).outside(QString::fromStdString(c.to));
        text.detail(line);
    }
}
