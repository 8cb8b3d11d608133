#pragma once

#include "archive/byte_buffer.h"
#include "archive/format/zip_directory.h"
#include "archive/entry.h"

#include <optional>
#include <vector>

namespace extract {

// What libarchive 3.6.2's seekable ZIP reader makes of an archive's entries,
// re-created from the directory so that an archive can be extracted without
// walking its headers first, and so that every entry can be read on its own.
//
// The entries in the order of their local headers, each with the type,
// rights, time and link target libarchive gives it and its name as stored
// (see entry_name). Nothing for an archive where sameness with libarchive is
// not certain: encrypted entries, sizes after the data, methods other than
// stored and deflated, a local header that says otherwise than its record,
// entries that overlap, extra fields that change more than the time, Mac
// resource forks, compressed or non-ASCII link targets, times in the day
// around a change of the clocks.
std::optional<std::vector<Entry>> list_entries(const ByteBuffer& bytes, const Directory& directory);

// The same, giving the memory of the records back as their entries are made,
// so that the records and the entries are not held whole at once. The
// directory is used up whatever the outcome.
std::optional<std::vector<Entry>> list_entries_using_up(const ByteBuffer& bytes, Directory& directory);

// Throws ExtractError for the first file or link, in the order of the local
// headers, whose data libarchive cannot read: encrypted (there is no
// passphrase to give), or packed by a method it lacks.
void check_readable(const Directory& directory);

// For entries that libarchive walked, in its order: the names the directory
// stores instead of libarchive's (which it normalises), and the stored
// target of a link flagged as UTF-8 (libarchive 3.6 decodes link targets in
// the archive's default character set). Where the directory and the walk do
// not match one to one, the entries keep libarchive's names.
// Throws ExtractError when libarchive read fewer entries than the directory
// lists, Mac resource forks aside (libarchive merges them into others).
void take_directory_names(const ByteBuffer& bytes, const std::optional<Directory>& directory,
                          std::vector<Entry>& walked);

// Where every walked entry can be read on its own (see list_entries for what
// that asks of the archive), sets its offset to its local header's and says
// so; else changes nothing.
bool locate_entries(const Directory& directory, std::vector<Entry>& walked);

}  // namespace extract
