#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace extract {

// An entry's name as it is written to disk, from its local header: the name
// field up to its first NUL, replaced by a matching Info-ZIP Unicode path
// field, in UTF-8 where the entry is flagged so and else decoded from code
// page 437, backslashes taken for separators in a name without slashes.
// This follows libarchive 3.6.2 (zip_read_local_file_header, process_extra)
// in all but one thing: the UTF-8 bytes are kept as they are stored, where
// libarchive turns a decomposed spelling into a composed one, so that two
// spellings of one name in an archive stay two files.
//
// Nothing where libarchive 3.6.2 refuses the name: flagged, but not UTF-8, or
// replaced by a Unicode path field that is not UTF-8.
std::optional<std::string> entry_name(std::uint16_t flags, std::uint16_t version_needed, std::string_view name,
                                      std::string_view extra);

// The name under which an entry is written below the destination, its
// components joined with "/": leading slashes and a drive letter dropped,
// empty, "." and ".." components removed. An empty result names the
// destination itself.
std::string clean_entry_name(std::string_view stored_name);

// Code page 437 bytes in UTF-8, as glibc's iconv converts them.
std::string from_cp437(std::string_view bytes);

// Whether libarchive 3.6.2 takes the bytes for UTF-8 (cesu8_to_unicode):
// no overlong forms, nothing beyond U+10FFFF, surrogates only in pairs.
bool reads_as_utf8(std::string_view bytes);

}  // namespace extract
