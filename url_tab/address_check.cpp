/*
 * Screens the entry's text before a download starts.
 */
#include "url_tab/address_check.h"

std::optional<QString> checked_address(const QString& typed)
{
    // QString::trimmed() strips exactly Unicode's White_Space characters.
    const QString address = typed.trimmed();
    // The prompt is real text in the entry, so an untouched field arrives here.
    if (address.isEmpty() || address.toLower().startsWith(QStringLiteral("enter github")))
        return std::nullopt;
    return address;
}
