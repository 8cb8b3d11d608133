#pragma once

// Everything that speaks to libarchive: the locale it converts names in,
// its handles, and the two readers built on them.

#include "archive/byte_buffer.h"
#include "archive/entry.h"

#include <archive.h>
#include <locale.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace extract {

// libarchive converts names through the calling thread's locale; under "C"
// every non-ASCII name would be lost. A UTF-8 locale for this thread alone
// makes names come out as UTF-8 whatever the process runs under.
class ScopedUtf8Locale {
public:
    ScopedUtf8Locale();
    ~ScopedUtf8Locale();
    ScopedUtf8Locale(const ScopedUtf8Locale&) = delete;
    ScopedUtf8Locale& operator=(const ScopedUtf8Locale&) = delete;

private:
    locale_t locale_ = static_cast<locale_t>(nullptr);
    locale_t previous_ = static_cast<locale_t>(nullptr);
};

struct ArchiveFree {
    void operator()(struct archive* a) const { archive_read_free(a); }
};
using ArchiveHandle = std::unique_ptr<struct archive, ArchiveFree>;

words::Said reader_error(struct archive* a, words::Source fallback);

// The current entry's data, block by block, held to the size the archive
// declares for it: a block that would pass it fails the entry before it is
// handed on, and data that ends short of it fails the entry too. libarchive
// 3.6.2 compares the size only modulo 2^32, and only once all is out. A size
// or CRC fault comes with the entry's last block, as ARCHIVE_WARN from
// libarchive 3.6.2 and as ARCHIVE_FAILED from 3.7.4
// (archive_read_format_zip_read_data); either fails the entry.
template <typename Sink>
void read_entry_data(struct archive* handle, const Entry& e, Sink&& sink)
{
    std::uint64_t held = 0;
    for (;;) {
        const void* block = nullptr;
        size_t size = 0;
        la_int64_t offset = 0;
        const int d = archive_read_data_block(handle, &block, &size, &offset);
        if (d == ARCHIVE_EOF)
            break;
        const std::uint64_t end = static_cast<std::uint64_t>(std::max<la_int64_t>(offset, 0)) + size;
        if (end > e.size)
            throw ExtractError(holds_more_than_declared(e));
        if (d != ARCHIVE_OK) {
            if ((d == ARCHIVE_WARN || d == ARCHIVE_FAILED) && end < e.size)
                throw ExtractError(holds_less_than_declared(e, end));
            throw ExtractError({FW_WORDS("archive", "Cannot extract '%1': %2"),
                                {std::string(e.name), reader_error(handle, FW_WORDS("archive", "damaged data"))}});
        }
        sink(static_cast<const char*>(block), size, static_cast<off_t>(offset));
        held = std::max(held, end);
    }
    if (held < e.size)
        throw ExtractError(holds_less_than_declared(e, held));
}

// libarchive's seekable reader over the whole archive: it works from the
// central directory and so refuses a cut archive instead of extracting what
// precedes the cut. It walks the entries in the order of their local headers.
class WalkingReader {
public:
    // Throws ExtractError when libarchive finds no ZIP archive in `bytes`,
    // unless they are an archive without entries.
    explicit WalkingReader(ByteBuffer& bytes);
    WalkingReader(const WalkingReader&) = delete;
    WalkingReader& operator=(const WalkingReader&) = delete;

    // Every header, in libarchive's order. Throws at a damaged one.
    std::vector<Entry> all();

    // Moves to the next entry, which must be `e`: its data must never go
    // out under another entry's name.
    void skip_to(const Entry& e);

    struct archive* handle() const { return handle_.get(); }

private:
    std::optional<Entry> next(unsigned long number);
    static la_ssize_t read(struct archive*, void* self, const void** out);
    static la_int64_t skip(struct archive*, void* self, la_int64_t request);
    static la_int64_t seek(struct archive*, void* self, la_int64_t offset, int whence);

    ByteBuffer& bytes_;
    std::uint64_t position_ = 0;
    bool opened_ = false;  // false for a valid archive without entries
    ArchiveHandle handle_;
};

// One entry read on its own, from its local header on, by libarchive's
// streaming reader: any thread can take any entry of an archive whose
// directory tells where each lies, without walking those before it.
class EntryReader {
public:
    EntryReader(const ByteBuffer& bytes, std::uint64_t header_at);
    EntryReader(const EntryReader&) = delete;
    EntryReader& operator=(const EntryReader&) = delete;

    struct archive* handle() const { return handle_.get(); }

private:
    static la_ssize_t read(struct archive*, void* self, const void** out);

    const ByteBuffer& bytes_;
    std::uint64_t position_;
    ArchiveHandle handle_;
};

}  // namespace extract
