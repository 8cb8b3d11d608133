#pragma once

#include <QString>

#include <optional>

// The entry's text as it is built.
inline constexpr char16_t ADDRESS_PROMPT[] = u"Enter GitHub repository URL...";

// The typed address, Unicode white space removed at both ends; nothing when
// that leaves it empty or it still begins with the prompt's words in any
// letter case: the English prompt's, or those of `shown_prompt`, the prompt
// in the user's language.
std::optional<QString> checked_address(const QString& typed, const QString& shown_prompt = QString());
