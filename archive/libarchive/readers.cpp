#include "archive/libarchive/readers.h"

#include "archive/extraction_plan.h"
#include "archive/format/entry_names.h"
#include "archive/format/zip_directory.h"

#include <archive_entry.h>

#include <algorithm>

namespace extract {

namespace {

// The run of bytes from `position` on, handed over without a copy.
la_ssize_t hand_over_run(const ByteBuffer& bytes, std::uint64_t& position, const void** out)
{
    // An empty run returns 0, which libarchive takes as the end of the input.
    const auto run = bytes.contiguous_at(position);
    *out = run.data();
    position += run.size();
    return static_cast<la_ssize_t>(run.size());
}

// Only ZIP, with names that are not flagged as UTF-8 read as code page 437.
void support_zip(struct archive* a, int (*format)(struct archive*))
{
    if (!a)
        throw ExtractError(FW_WORDS("archive", "Out of memory"));
    if (format(a) != ARCHIVE_OK || archive_read_set_format_option(a, "zip", "hdrcharset", "CP437") < ARCHIVE_OK)
        throw ExtractError(reader_error(a, FW_WORDS("archive", "ZIP reader unavailable")));
}

}  // namespace

// uselocale() changes the calling thread only, so the object has to be destroyed on the thread
// that made it. Where none of the names exists, the thread keeps its locale and the destructor
// does nothing.
ScopedUtf8Locale::ScopedUtf8Locale()
{
    for (const char* name : {"C.UTF-8", "C.utf8", "en_US.UTF-8"}) {
        locale_ = newlocale(LC_CTYPE_MASK, name, static_cast<locale_t>(nullptr));
        if (locale_)
            break;
    }
    if (locale_)
        previous_ = uselocale(locale_);
}

ScopedUtf8Locale::~ScopedUtf8Locale()
{
    if (locale_) {
        // The old locale goes back first: freeing one that is still in use is undefined.
        uselocale(previous_);
        freelocale(locale_);
    }
}

words::Said reader_error(struct archive* a, words::Source fallback)
{
    // libarchive's own words are outside text, never translated.
    const char* text = archive_error_string(a);
    return text && *text ? words::Said(text) : words::Said(fallback);
}

WalkingReader::WalkingReader(ByteBuffer& bytes) : bytes_(bytes), handle_(archive_read_new())
{
    ScopedUtf8Locale utf8;
    support_zip(handle_.get(), archive_read_support_format_zip_seekable);
    archive_read_set_callback_data(handle_.get(), this);
    archive_read_set_read_callback(handle_.get(), &WalkingReader::read);
    archive_read_set_skip_callback(handle_.get(), &WalkingReader::skip);
    archive_read_set_seek_callback(handle_.get(), &WalkingReader::seek);
    if (archive_read_open1(handle_.get()) != ARCHIVE_OK) {
        // libarchive finds no archive in an end record alone.
        const auto directory = read_directory(bytes);
        if (directory && directory->entries.empty() && directory->declared_entries == 0)
            return;
        throw ExtractError({FW_WORDS("archive", "Not a ZIP archive: %1"),
                            {reader_error(handle_.get(), FW_WORDS("archive", "unrecognized data"))}});
    }
    opened_ = true;
}

std::optional<Entry> WalkingReader::next(unsigned long number)
{
    if (!opened_)
        return std::nullopt;
    struct archive_entry* raw = nullptr;
    const int r = archive_read_next_header(handle_.get(), &raw);
    if (r == ARCHIVE_EOF)
        return std::nullopt;
    if (r != ARCHIVE_OK) {
        // A warning or failure concerns this entry; a name libarchive could
        // not convert is gone, so its place in the archive names it then.
        const char* known = r == ARCHIVE_FATAL || !raw ? nullptr : archive_entry_pathname(raw);
        const words::Said why = reader_error(handle_.get(), FW_WORDS("archive", "damaged entry header"));
        if (known && *known)
            throw ExtractError({FW_WORDS("archive", "Cannot read the entry '%1': %2"), {std::string(known), why}});
        throw ExtractError({FW_WORDS("archive", "Cannot read entry %1 of the archive: %2"), {std::to_string(number), why}});
    }
    const char* name = archive_entry_pathname_utf8(raw);
    if (!name)
        name = archive_entry_pathname(raw);
    if (!name)
        throw ExtractError(FW_WORDS("archive", "Cannot read the archive: an entry has no name"));
    Entry e;
    e.name = clean_entry_name(name);
    e.offset = static_cast<std::uint64_t>(std::max<la_int64_t>(archive_read_header_position(handle_.get()), 0));
    e.type = archive_entry_filetype(raw);
    e.perm = static_cast<mode_t>(archive_entry_perm(raw) & 0777);
    if (archive_entry_mtime_is_set(raw))
        e.mtime = timespec{archive_entry_mtime(raw), archive_entry_mtime_nsec(raw)};
    if (archive_entry_size_is_set(raw))
        e.size = static_cast<std::uint64_t>(std::max<la_int64_t>(archive_entry_size(raw), 0));
    if (e.type == AE_IFLNK) {
        const char* target = archive_entry_symlink_utf8(raw);
        if (!target)
            target = archive_entry_symlink(raw);
        e.link = target ? target : "";
        // Before the next one is read: deflated targets are small in the archive only.
        check_link_target(e);
    }
    return e;
}

std::vector<Entry> WalkingReader::all()
{
    ScopedUtf8Locale utf8;
    std::vector<Entry> entries;
    for (unsigned long number = 1; auto e = next(number); ++number)
        entries.push_back(std::move(*e));
    return entries;
}

void WalkingReader::skip_to(const Entry& e)
{
    struct archive_entry* raw = nullptr;
    const int r = opened_ ? archive_read_next_header(handle_.get(), &raw) : ARCHIVE_EOF;
    if (r < ARCHIVE_WARN)
        throw ExtractError({FW_WORDS("archive", "Cannot read the archive: %1"),
                            {reader_error(handle_.get(), FW_WORDS("archive", "damaged entry header"))}});
    const bool same =
        r != ARCHIVE_EOF && raw && archive_entry_filetype(raw) == e.type &&
        (e.type != AE_IFREG || static_cast<std::uint64_t>(std::max<la_int64_t>(archive_entry_size(raw), 0)) == e.size);
    if (!same)
        throw ExtractError(FW_WORDS("archive", "Cannot read the archive: its entries do not read the same twice"));
}

la_ssize_t WalkingReader::read(struct archive*, void* self, const void** out)
{
    auto* r = static_cast<WalkingReader*>(self);
    return hand_over_run(r->bytes_, r->position_, out);
}

// As lseek() on a file: past the end as well, where reading then finds
// nothing. libarchive 3.6 skips a compressed link's data twice, which for a
// link at the end of the archive goes past it.
la_int64_t WalkingReader::skip(struct archive*, void* self, la_int64_t request)
{
    auto* r = static_cast<WalkingReader*>(self);
    // Keeps the position within a signed 64-bit offset: 10 bytes below INT64_MAX, a request for 50
    // moves 10. A negative request moves nothing.
    const auto step = std::min<std::uint64_t>(static_cast<std::uint64_t>(std::max<la_int64_t>(request, 0)),
                                              static_cast<std::uint64_t>(INT64_MAX) - r->position_);
    r->position_ += step;
    return static_cast<la_int64_t>(step);
}

la_int64_t WalkingReader::seek(struct archive*, void* self, la_int64_t offset, int whence)
{
    auto* r = static_cast<WalkingReader*>(self);
    const auto size = static_cast<la_int64_t>(r->bytes_.size());
    la_int64_t base = 0;
    if (whence == SEEK_CUR)
        base = static_cast<la_int64_t>(r->position_);
    else if (whence == SEEK_END)
        base = size;
    // With 1000 bytes, SEEK_END and -22 give 978. A refused target leaves the position as it was.
    const la_int64_t target = base + offset;
    // Below what was given back there is nothing left to read.
    if (target < static_cast<la_int64_t>(r->bytes_.discarded()) || target > size)
        return ARCHIVE_FATAL;
    r->position_ = static_cast<std::uint64_t>(target);
    return target;
}

EntryReader::EntryReader(const ByteBuffer& bytes, std::uint64_t header_at)
    : bytes_(bytes), position_(header_at), handle_(archive_read_new())
{
    support_zip(handle_.get(), archive_read_support_format_zip_streamable);
    archive_read_set_callback_data(handle_.get(), this);
    archive_read_set_read_callback(handle_.get(), &EntryReader::read);
    struct archive_entry* raw = nullptr;
    if (archive_read_open1(handle_.get()) != ARCHIVE_OK || archive_read_next_header(handle_.get(), &raw) < ARCHIVE_WARN)
        throw ExtractError({FW_WORDS("archive", "Cannot read the archive: %1"),
                            {reader_error(handle_.get(), FW_WORDS("archive", "damaged entry header"))}});
}

la_ssize_t EntryReader::read(struct archive*, void* self, const void** out)
{
    auto* r = static_cast<EntryReader*>(self);
    return hand_over_run(r->bytes_, r->position_, out);
}

}  // namespace extract
