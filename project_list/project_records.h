#pragma once

#include <QString>

#include <nlohmann/json.hpp>

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

#include "words/said.h"

namespace projects {

class ListError : public words::Failure {
public:
    using words::Failure::Failure;
};

// Deeper nesting is refused while parsing: printing or copying a value walks it
// recursively, and a hostile answer could nest far enough to overflow the stack.
inline constexpr int MAX_JSON_DEPTH = 256;

// A load holds at most this many records, all its pages together: the API
// gives at most 100 pages of 100. A card costs some 11 KB.
inline constexpr std::size_t MAX_RECORDS = 10'000;

// Decodes a body as JSON, in time and memory linear in its length. Throws
// ListError when it is not JSON, nests too deeply, or is a list of more than
// `max_records` elements.
nlohmann::json decode(std::string_view body, std::size_t max_records = MAX_RECORDS);

// A card shows, and tells screen readers, at most this many units of a
// name and of a description; GitHub's names have at most 100, its
// descriptions a few hundred. Longer ones end in an ellipsis. Both are
// outside text: their control, format and separator characters are shown
// as escapes.
inline constexpr qsizetype MAX_NAME_SHOWN = 200;
inline constexpr qsizetype MAX_DESCRIPTION_SHOWN = 2000;

// What a card shows for one record.
struct CardTexts {
    QString name;
    QString description;
};
CardTexts card_texts(const nlohmann::json& record);

// The name a card's button downloads: the record's whole "name" where it is
// a string, else what the card shows ("Unnamed" where it is absent or null).
QString name_of(const nlohmann::json& record);

// The record's "default_branch" where it is a string; else empty.
QString default_branch_of(const nlohmann::json& record);

// `text` (UTF-8) as a card shows it: escaped as outside text, at most
// `limit` UTF-16 units, and an ellipsis in place of the rest. Costs time in
// `limit`, not in the text.
QString shown_text(std::string_view text, qsizetype limit);

// "an object", "a number": how a failure names a value's kind.
words::Said kind_of(const nlohmann::json& value);

// The address a card downloads: the name as one path segment below the owner.
// Characters outside the unreserved set are percent-encoded, so a name from
// the network cannot add segments, a query or a fragment; every real GitHub
// name (letters, digits, "-", "_", ".") stays as it is.
QString repository_address(const QString& name);

}  // namespace projects
