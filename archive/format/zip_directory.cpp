#include "archive/format/zip_directory.h"

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <limits>

namespace extract {

using zip::Fields;

namespace {

// An end record is followed by its comment, at most 65535 bytes.
constexpr std::uint64_t END_SEARCH = zip::EndRecord::SIZE + 0xffff;
// libarchive 3.6.2 (archive_read_format_zip_seekable_bid) looks in the last 16 KiB.
constexpr std::uint64_t LIBARCHIVE_END_SEARCH = 16 * 1024;
// The largest ZIP64 end record it takes (read_zip64_eocd).
constexpr std::uint64_t LIBARCHIVE_ZIP64_RECORD = 16 * 1024;
constexpr std::uint64_t MAX_OFFSET = std::numeric_limits<std::int64_t>::max();

std::optional<std::uint32_t> signature_at(const ByteBuffer& bytes, std::uint64_t at)
{
    const auto four = bytes_at(bytes, at, 4);
    return four ? std::optional(Fields(*four).u32(0)) : std::nullopt;
}

// The last end record in the final bytes: preferably one whose comment
// reaches exactly to the end, so that a signature inside the comment is
// not taken for it.
std::optional<std::uint64_t> find_end_record(const ByteBuffer& bytes)
{
    const std::uint64_t size = bytes.size();
    if (size < zip::EndRecord::SIZE)
        return std::nullopt;
    const std::uint64_t window = std::min(size, END_SEARCH);
    const std::string_view tail = *bytes_at(bytes, size - window, window);
    std::optional<std::uint64_t> last;
    for (std::size_t p = tail.size() - zip::EndRecord::SIZE + 1; p-- > 0;) {
        if (tail[p] != 'P' || Fields(tail.substr(p)).u32(0) != zip::END_RECORD_SIGNATURE)
            continue;
        const auto comment = zip::EndRecord::read(tail.substr(p)).comment_length;
        if (p + zip::EndRecord::SIZE + comment == tail.size())
            return size - window + p;
        if (!last)
            last = size - window + p;
    }
    return last;
}

// Where libarchive 3.6.2 takes the end record to be: the last signature in
// its window, not at the window's very first byte.
std::optional<std::uint64_t> libarchive_end_record(const ByteBuffer& bytes)
{
    const std::uint64_t size = bytes.size();
    const std::uint64_t window = std::min(size, LIBARCHIVE_END_SEARCH);
    if (window < zip::EndRecord::SIZE)
        return std::nullopt;
    const std::string_view tail = *bytes_at(bytes, size - window, window);
    for (std::size_t p = tail.size() - zip::EndRecord::SIZE; p > 0; --p) {
        if (tail[p] == 'P' && Fields(tail.substr(p)).u32(0) == zip::END_RECORD_SIGNATURE)
            return size - window + p;
    }
    return std::nullopt;
}

// Takes the values of the ZIP64 extra field for the fields given that hold
// the placeholder, in the order libarchive 3.6.2 reads them (process_extra):
// size, packed size, offset. False when the field lacks one of them, or one
// is beyond what a signed 64-bit offset holds.
bool resolve_zip64(std::string_view extra, std::uint64_t* size, std::uint64_t* packed, std::uint64_t* offset)
{
    // A field cut short ends the walk; what came before it stands.
    bool resolved = true;
    zip::for_each_extra_field(extra, [&](std::uint16_t id, std::string_view data) {
        if (id != zip::EXTRA_ZIP64)
            return true;
        for (std::uint64_t* value : {size, packed, offset}) {
            if (!value || *value != zip::ZIP64_PLACEHOLDER)
                continue;
            if (data.size() < 8 || (*value = Fields(data).u64(0)) > MAX_OFFSET) {
                resolved = false;
                break;
            }
            data.remove_prefix(8);
        }
        return false;
    });
    return resolved;
}

struct EndRecords {
    std::uint64_t end_at = 0;
    std::uint64_t entries = 0;
    std::uint64_t directory_size = 0;
    std::uint64_t directory_offset = 0;
    // The ZIP64 end record, and how much further on it lies than its locator says.
    std::optional<std::uint64_t> zip64_at;
    std::uint64_t zip64_shift = 0;
    // Whether libarchive 3.6.2 (read_zip64_eocd) takes the ZIP64 end record:
    // it holds the record's own size to 56 bytes up to 16 KiB, all present.
    bool zip64_size_taken = false;
};

std::optional<EndRecords> read_end_records(const ByteBuffer& bytes)
{
    const auto end_at = find_end_record(bytes);
    if (!end_at)
        return std::nullopt;
    const zip::EndRecord end = zip::EndRecord::read(*bytes_at(bytes, *end_at, zip::EndRecord::SIZE));
    if (end.disk != 0 || end.directory_disk != 0 || end.entries_on_disk != end.entries)
        return std::nullopt;  // split over several disks
    EndRecords r;
    r.end_at = *end_at;
    r.entries = end.entries;
    r.directory_size = end.directory_size;
    r.directory_offset = end.directory_offset;
    const std::uint64_t locator_at = *end_at - std::min<std::uint64_t>(*end_at, zip::Zip64Locator::SIZE);
    if (*end_at < zip::Zip64Locator::SIZE || signature_at(bytes, locator_at) != zip::ZIP64_LOCATOR_SIGNATURE)
        return r;
    const auto locator = zip::Zip64Locator::read(*bytes_at(bytes, locator_at, zip::Zip64Locator::SIZE));
    if (locator.end_disk != 0 || locator.disks != 1)
        return std::nullopt;
    // Where the locator says, or right before it when bytes in front of the
    // archive put it further on.
    std::uint64_t candidates[2] = {locator.end_offset,
                                   locator_at - std::min<std::uint64_t>(locator_at, zip::Zip64EndRecord::SIZE)};
    for (const std::uint64_t at : candidates) {
        if (at < locator.end_offset || at > locator_at || locator_at - at < zip::Zip64EndRecord::SIZE ||
            signature_at(bytes, at) != zip::ZIP64_END_RECORD_SIGNATURE)
            continue;
        const auto z = zip::Zip64EndRecord::read(*bytes_at(bytes, at, zip::Zip64EndRecord::SIZE));
        if (z.disk != 0 || z.directory_disk != 0 || z.entries_on_disk != z.entries)
            return std::nullopt;
        r.zip64_at = at;
        r.zip64_shift = at - locator.end_offset;
        r.zip64_size_taken = z.rest_size <= LIBARCHIVE_ZIP64_RECORD - 12 &&
                             z.rest_size + 12 >= zip::Zip64EndRecord::SIZE && z.rest_size + 12 <= bytes.size() - at;
        r.entries = z.entries;
        r.directory_size = z.directory_size;
        r.directory_offset = z.directory_offset;
        return r;
    }
    // A locator without its record: only an archive that needs none of it can be read.
    if (end.entries == 0xffff || end.directory_size == zip::ZIP64_PLACEHOLDER ||
        end.directory_offset == zip::ZIP64_PLACEHOLDER)
        return std::nullopt;
    return r;
}

// Reads one directory record at `at`, within the directory's `end`; moves `at` past it.
std::optional<DirectoryEntry> read_record(const ByteBuffer& bytes, std::uint64_t& at, std::uint64_t end,
                                          std::uint64_t shift)
{
    if (end - at < zip::DirectoryHeader::SIZE || signature_at(bytes, at) != zip::DIRECTORY_RECORD_SIGNATURE)
        return std::nullopt;
    DirectoryEntry e;
    e.central = zip::DirectoryHeader::read(*bytes_at(bytes, at, zip::DirectoryHeader::SIZE));
    const std::uint64_t variable =
        std::uint64_t{e.central.name_length} + e.central.extra_length + e.central.comment_length;
    if (end - at - zip::DirectoryHeader::SIZE < variable)
        return std::nullopt;
    const std::string_view rest = *bytes_at(bytes, at + zip::DirectoryHeader::SIZE, variable);
    e.name = rest.substr(0, e.central.name_length);
    e.extra = rest.substr(e.central.name_length, e.central.extra_length);
    at += zip::DirectoryHeader::SIZE + variable;

    e.size = e.central.size;
    e.packed_size = e.central.packed_size;
    std::uint64_t offset = e.central.header_offset;
    if (!resolve_zip64(e.extra, &e.size, &e.packed_size, &offset))
        return std::nullopt;
    e.header_at = offset <= MAX_OFFSET - shift ? offset + shift : MAX_OFFSET;
    return e;
}

void read_local_header(const ByteBuffer& bytes, DirectoryEntry& e)
{
    const auto fixed = bytes_at(bytes, e.header_at, zip::LocalHeader::SIZE);
    if (!fixed || Fields(*fixed).u32(0) != zip::LOCAL_HEADER_SIGNATURE)
        return;
    e.local_found = true;
    e.local = zip::LocalHeader::read(*fixed);
    const std::uint64_t variable = std::uint64_t{e.local.name_length} + e.local.extra_length;
    const auto rest = bytes_at(bytes, e.header_at + zip::LocalHeader::SIZE, variable);
    if (!rest)
        return;
    e.local_name = rest->substr(0, e.local.name_length);
    e.local_extra = rest->substr(e.local.name_length);
    e.data_at = e.header_at + zip::LocalHeader::SIZE + variable;
    e.local_size = e.local.size;
    e.local_packed_size = e.local.packed_size;
    e.local_readable = resolve_zip64(e.local_extra, &e.local_size, &e.local_packed_size, nullptr);
}

}  // namespace

std::optional<std::string_view> bytes_at(const ByteBuffer& bytes, std::uint64_t at, std::uint64_t size)
{
    if (at > bytes.size() || size > bytes.size() - at)
        return std::nullopt;
    if (size == 0)
        return std::string_view();
    const auto run = bytes.contiguous_at(at);
    return std::string_view(run.data(), static_cast<std::size_t>(size));
}

void Directory::release_before(std::size_t first)
{
    if (entries.empty())
        return;
    static const std::uintptr_t page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    // The vector's memory starts on a page of its own.
    const auto start = reinterpret_cast<std::uintptr_t>(entries.data());
    const std::uintptr_t end = start + std::min(first, entries.size()) * sizeof(DirectoryEntry);
    const std::uintptr_t whole = (end - start) / page * page;
    if (whole > 0)
        ::madvise(entries.data(), whole, MADV_DONTNEED);
}

std::uint64_t Directory::listed_entries() const
{
    return std::max<std::uint64_t>(declared_entries, entries.size());
}

std::optional<std::uint64_t> declared_entry_count(const ByteBuffer& bytes)
{
    const auto r = read_end_records(bytes);
    return r ? std::optional(r->entries) : std::nullopt;
}

std::optional<std::string_view> archive_comment(const ByteBuffer& bytes)
{
    const auto end_at = find_end_record(bytes);
    if (!end_at)
        return std::nullopt;
    const auto length = zip::EndRecord::read(*bytes_at(bytes, *end_at, zip::EndRecord::SIZE)).comment_length;
    return bytes_at(bytes, *end_at + zip::EndRecord::SIZE, length);
}

std::optional<Directory> read_directory(const ByteBuffer& bytes)
{
    const auto ends = read_end_records(bytes);
    if (!ends)
        return std::nullopt;
    // The directory ends before the ZIP64 end record, or the end record.
    const std::uint64_t bound = ends->zip64_at.value_or(ends->end_at);
    const std::uint64_t dir_size = ends->directory_size;
    if (dir_size > bound)
        return std::nullopt;

    // Right before the end record, which tells how many bytes lie in front of
    // the archive; or where the archive says, after a gap.
    struct Place {
        std::uint64_t at;
        std::uint64_t shift;
        bool right_before_end;
    };
    std::vector<Place> places;
    if (bound - dir_size >= ends->directory_offset)
        places.push_back({bound - dir_size, bound - dir_size - ends->directory_offset, true});
    if (ends->directory_offset <= MAX_OFFSET - ends->zip64_shift)
        places.push_back({ends->directory_offset + ends->zip64_shift, ends->zip64_shift, false});
    const auto place = std::find_if(places.begin(), places.end(), [&](const Place& p) {
        return p.at <= bound - dir_size &&
               (dir_size == 0 || signature_at(bytes, p.at) == zip::DIRECTORY_RECORD_SIGNATURE);
    });
    if (place == places.end())
        return std::nullopt;

    Directory d;
    d.declared_entries = ends->entries;
    d.directory_at = place->at;
    d.shift = place->shift;
    d.zip64 = ends->zip64_at.has_value();
    // Every record takes at least its fixed part: the count cannot make us reserve more.
    d.entries.reserve(static_cast<std::size_t>(std::min(ends->entries, dir_size / zip::DirectoryHeader::SIZE)));
    const std::uint64_t dir_end = place->at + dir_size;
    for (std::uint64_t at = place->at; at < dir_end;) {
        auto e = read_record(bytes, at, dir_end, place->shift);
        if (!e)
            return std::nullopt;
        d.entries.push_back(*e);
    }
    // libarchive keeps the first of two records for one local header: a
    // stable sort keeps the directory's order among them too. Most archives
    // list their entries in order, and the sort would take a copy of them all.
    const auto by_place = [](const DirectoryEntry& x, const DirectoryEntry& y) { return x.header_at < y.header_at; };
    if (!std::is_sorted(d.entries.begin(), d.entries.end(), by_place))
        std::stable_sort(d.entries.begin(), d.entries.end(), by_place);
    for (DirectoryEntry& e : d.entries)
        read_local_header(bytes, e);

    d.where_libarchive_looks = libarchive_end_record(bytes) == ends->end_at && place->right_before_end &&
                               (!d.zip64 || (ends->zip64_shift == 0 && d.shift == 0 && ends->zip64_size_taken));
    return d;
}

}  // namespace extract
