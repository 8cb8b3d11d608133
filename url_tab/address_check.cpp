#include "url_tab/address_check.h"

std::optional<QString> checked_address(const QString& typed, const QString& shown_prompt)
{
    // QString::trimmed() strips exactly Unicode's White_Space characters.
    const QString address = typed.trimmed();
    if (address.isEmpty() || address.toLower().startsWith(QStringLiteral("enter github")))
        return std::nullopt;
    // A translated prompt's words: the prompt without the dots it ends in.
    QString words = shown_prompt.trimmed();
    while (words.endsWith(QLatin1Char('.')) || words.endsWith(QChar(0x2026)) || words.endsWith(QChar(0x3002)))
        words.chop(1);
    if (!words.trimmed().isEmpty() && address.startsWith(words.trimmed(), Qt::CaseInsensitive))
        return std::nullopt;
    return address;
}
