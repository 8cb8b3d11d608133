#pragma once

#include "archive/byte_buffer.h"
#include "archive/zip_entry.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace extract {

// Reads a ZIP archive's central directory straight from memory. Every read
// is bounds-checked; what is not understood here is left to libarchive.

// `size` bytes at `at`; false past the end.
bool read_at(const ByteBuffer& bytes, std::uint64_t at, std::size_t size, char* out);

// A ZIP archive without entries is nothing but its end record (and a comment).
bool holds_no_entries(const ByteBuffer& bytes);

// Whether the archive is plain enough that any entry can be read on its own,
// without walking those before it, and holds the entries `read` (libarchive's
// reading of its headers, in archive order): one end record right at the
// end, its directory right before it (no data in front of the archive), no
// ZIP64, entries only stored or deflated, none encrypted or with its sizes
// after the data, every local header saying what the directory says, no two
// entries overlapping. If so, each entry's offset is set to its local header.
bool locate_plain_entries(const ByteBuffer& bytes, std::vector<Entry>& read);

// libarchive 3.6 reads a link's target in the archive's default character
// set even where the entry is flagged UTF-8. In a plain archive, such links
// get their stored target back, as bytes.
void take_flagged_link_targets(const ByteBuffer& bytes, std::vector<Entry>& read);

// The entries of a plain archive, in archive order, exactly as libarchive's
// reading of their headers gives them, taken from the directory and the
// local headers without it. Nothing for any archive where that sameness is
// not certain: names that are not printable ASCII, extra fields that change
// an entry, compressed links, Mac resource forks.
std::optional<std::vector<Entry>> list_plain_entries(const ByteBuffer& bytes);

}  // namespace extract
