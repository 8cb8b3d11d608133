#include "archive/format/listing.h"

#include "archive/format/entry_names.h"

#include <archive_entry.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <ctime>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace extract {

using zip::Fields;

namespace {

// libarchive refuses a link whose stored target is longer.
constexpr std::uint64_t MAX_LINK = 64 * 1024;
constexpr std::uint16_t UNREADABLE_FLAGS =
    zip::FLAG_ENCRYPTED | zip::FLAG_SIZES_AFTER_DATA | zip::FLAG_STRONG_ENCRYPTION;

// Walks extra fields as libarchive 3.6.2's process_extra does, keeping in
// `mtime` (when given) the last modification time they set. False where
// libarchive would refuse them, or read from them more than a time, the
// ZIP64 sizes (which the directory has taken) or the Unicode path (which
// entry_name has): the "xl" attributes and AES encryption.
bool walk_extra(std::string_view extra, std::optional<std::time_t>* mtime)
{
    // "Some ZIP files may have trailing 0 bytes", which libarchive ignores.
    if (extra.size() < 4)
        return std::all_of(extra.begin(), extra.end(), [](char c) { return c == 0; });
    bool taken = true;
    const bool whole = zip::for_each_extra_field(extra, [&](std::uint16_t id, std::string_view data) {
        if (id == zip::EXTRA_LIBARCHIVE_XL || id == zip::EXTRA_AES) {
            taken = false;
        } else if (id == zip::EXTRA_EXTENDED_TIME) {
            // flags, then the modification time if the first is set
            if (data.empty())
                taken = false;
            else if ((data[0] & 1) != 0 && data.size() >= 5 && mtime)
                *mtime = static_cast<std::time_t>(Fields(data).u32(1));
        } else if (id == zip::EXTRA_INFOZIP_UNIX_OLD) {
            // access time, then modification time
            if (data.size() >= 8 && mtime)
                *mtime = static_cast<std::time_t>(Fields(data).u32(4));
        }
        return taken;
    });
    return whole && taken;
}

// An MS-DOS time and date in local time, as libarchive 3.6.2's zip_time
// reads them; nothing within a day of a change of the clocks. An hour that
// is there twice, or not at all, comes out of mktime() after what the
// process converted before, and libarchive converts other times first.
std::optional<std::time_t> dos_time(std::uint32_t time_and_date)
{
    const unsigned time = time_and_date & 0xffff;
    const unsigned date = time_and_date >> 16;
    std::tm ts{};
    ts.tm_year = static_cast<int>((date >> 9) & 0x7f) + 80;
    ts.tm_mon = static_cast<int>((date >> 5) & 0x0f) - 1;
    ts.tm_mday = static_cast<int>(date & 0x1f);
    ts.tm_hour = static_cast<int>((time >> 11) & 0x1f);
    ts.tm_min = static_cast<int>((time >> 5) & 0x3f);
    ts.tm_sec = static_cast<int>((time << 1) & 0x3e);
    ts.tm_isdst = -1;
    const std::time_t t = std::mktime(&ts);
    constexpr std::time_t DAY = 24 * 60 * 60;
    const std::time_t before = t - DAY;
    const std::time_t after = t + DAY;
    std::tm a{};
    std::tm b{};
    if (!localtime_r(&before, &a) || !localtime_r(&after, &b) || a.tm_gmtoff != b.tm_gmtoff)
        return std::nullopt;
    return t;
}

// The type and rights libarchive 3.6.2 gives an entry: from the external
// attributes by the system that made it (slurp_central_directory), then
// corrected as zip_read_local_file_header does, by the name as read.
std::uint16_t entry_mode(const DirectoryEntry& d, std::string_view name)
{
    std::uint16_t mode = 0;
    const std::uint32_t attributes = d.central.external_attributes;
    if (d.system() == 3) {
        mode = static_cast<std::uint16_t>(attributes >> 16);
    } else if (d.system() == 0) {
        // MS-DOS: the folder bit, and read-only (which clears the type as well).
        mode = static_cast<std::uint16_t>((attributes & 0x10) != 0 ? AE_IFDIR | 0775 : AE_IFREG | 0664);
        if ((attributes & 0x01) != 0)
            mode &= 0555;
    }
    if ((mode & AE_IFMT) == AE_IFIFO)
        mode = static_cast<std::uint16_t>((mode & ~AE_IFMT) | AE_IFREG);
    if (mode == 0)
        mode = 0664;
    if ((mode & AE_IFMT) != AE_IFDIR) {
        if (!name.empty() && name.back() == '/')
            mode = static_cast<std::uint16_t>((mode & ~AE_IFMT) | AE_IFDIR | 0111);
        else if ((mode & AE_IFMT) == 0)
            mode |= AE_IFREG;
    }
    return mode;
}

bool printable_ascii(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c < 0x7f; });
}

bool ascii(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return c > 0 && c < 0x7f; });
}

bool is_mac_resource(std::string_view stored_name)
{
    return stored_name.starts_with("__MACOSX/");
}

// The name an entry is read under, from its local header where it can be read.
std::optional<std::string> name_of(const DirectoryEntry& d)
{
    if (d.local_readable)
        return entry_name(d.local.flags, d.local.version_needed, d.local_name, d.local_extra);
    return entry_name(d.central.flags, 0, d.name, d.extra);
}

// Whether the local header says what its record says.
bool local_agrees(const DirectoryEntry& d)
{
    return d.local_readable && d.local.flags == d.central.flags && d.local.method == d.central.method &&
           d.local.crc == d.central.crc && d.local_packed_size == d.packed_size && d.local_size == d.size &&
           d.local_name == d.name;
}

// A link's stored target, inflated where it was deflated; nothing if it
// does not come out whole within MAX_LINK bytes.
std::optional<std::string> stored_target(const ByteBuffer& bytes, const DirectoryEntry& d)
{
    if (d.packed_size > MAX_LINK || !d.local_readable)
        return std::nullopt;
    const auto packed = bytes_at(bytes, d.data_at, d.packed_size);
    if (!packed)
        return std::nullopt;
    if (d.central.method == zip::METHOD_STORED)
        return std::string(*packed);
    if (d.central.method != zip::METHOD_DEFLATED)
        return std::nullopt;
    z_stream z{};
    if (inflateInit2(&z, -MAX_WBITS) != Z_OK)
        return std::nullopt;
    std::string target(MAX_LINK, '\0');
    std::string in(*packed);
    z.next_in = reinterpret_cast<Bytef*>(in.data());
    z.avail_in = static_cast<uInt>(in.size());
    z.next_out = reinterpret_cast<Bytef*>(target.data());
    z.avail_out = static_cast<uInt>(target.size());
    const int status = inflate(&z, Z_FINISH);
    target.resize(z.total_out);
    inflateEnd(&z);
    if (status != Z_STREAM_END)
        return std::nullopt;
    return target;
}

// Whether libarchive's streaming reader reads entry `i` on its own, from its
// local header, as the seekable one does: nothing it must find out by
// reading on (sizes after the data, a password), a method every reader has,
// a local header that says what the directory says, no overlap with the
// next entry.
bool readable_on_its_own(const Directory& directory, std::size_t i)
{
    const auto& listed = directory.entries;
    const DirectoryEntry& d = listed[i];
    const std::uint64_t next = i + 1 < listed.size() ? listed[i + 1].header_at : directory.directory_at;
    const std::uint16_t method = d.central.method;
    return local_agrees(d) && (d.central.flags & UNREADABLE_FLAGS) == 0 &&
           (method == zip::METHOD_STORED || method == zip::METHOD_DEFLATED) &&
           (method != zip::METHOD_STORED || d.packed_size == d.size) && d.header_at < next && d.data_at <= next &&
           d.packed_size <= next - d.data_at;
}

// Only for an entry that is readable on its own.
Entry::Data data_of(const DirectoryEntry& d)
{
    return {d.data_at, d.packed_size, d.central.crc, d.central.method};
}

}  // namespace

namespace {

// Where `Listed` is not const, the pages of the records whose entries are
// made go back to the system as it goes: then the directory is used up
// whatever the outcome.
// Records between two releases of their memory: 1024 of some 180 bytes,
// about 46 pages of 4 KiB.
constexpr std::size_t RELEASE_STEP = 1024;

template <class Listed>
std::optional<std::vector<Entry>> list_from(const ByteBuffer& bytes, Listed& directory)
{
    constexpr bool use_up = !std::is_const_v<Listed>;
    const auto& listed = directory.entries;
    // The count may have wrapped at 65536 in an archive without ZIP64.
    if (listed.size() != directory.declared_entries &&
        (directory.zip64 || listed.size() % 65536 != directory.declared_entries))
        return std::nullopt;
    std::vector<Entry> entries;
    const std::size_t count = listed.size();
    entries.reserve(count);
    std::optional<std::pair<std::uint32_t, std::optional<std::time_t>>> last_dos;
    for (std::size_t i = 0; i < count; ++i) {
        if constexpr (use_up)
            if (i % RELEASE_STEP == 0)
                directory.release_before(i);
        const DirectoryEntry& d = listed[i];
        const std::uint16_t method = d.central.method;
        if (!readable_on_its_own(directory, i) || d.name.empty() || is_mac_resource(d.name))
            return std::nullopt;
        std::optional<std::time_t> mtime;
        if (!walk_extra(d.extra, nullptr) || !walk_extra(d.local_extra, &mtime))
            return std::nullopt;
        const auto name = name_of(d);
        if (!name)
            return std::nullopt;

        const std::uint16_t mode = entry_mode(d, *name);
        Entry e;
        // A folder's missing trailing slash, which libarchive adds, makes no
        // difference once the name is cleaned.
        e.name = clean_entry_name(*name);
        e.offset = d.header_at;
        e.type = mode & AE_IFMT;
        e.perm = mode & 0777;
        if (!mtime) {
            // Archives mostly give every entry the same time, and without TZ
            // set every conversion reads the time zone file again.
            if (!last_dos || last_dos->first != d.local.dos_time_and_date)
                last_dos.emplace(d.local.dos_time_and_date, dos_time(d.local.dos_time_and_date));
            if (!last_dos->second)
                return std::nullopt;
            mtime = last_dos->second;
        }
        e.mtime = timespec{*mtime, 0};
        if (e.type == AE_IFLNK) {
            // The target is the entry's data, which libarchive reads with the header.
            if (method != zip::METHOD_STORED || d.packed_size > MAX_LINK)
                return std::nullopt;
            e.link = std::string(*bytes_at(bytes, d.data_at, d.packed_size));
            if (!printable_ascii(e.link))
                return std::nullopt;
        } else {
            e.size = d.size;
            if (e.type == AE_IFREG)
                e.data = data_of(d);
        }
        entries.push_back(std::move(e));
    }
    if constexpr (use_up)
        directory.release_before(count);
    return entries;
}

}  // namespace

std::optional<std::vector<Entry>> list_entries(const ByteBuffer& bytes, const Directory& directory)
{
    return list_from(bytes, directory);
}

std::optional<std::vector<Entry>> list_entries_using_up(const ByteBuffer& bytes, Directory& directory)
{
    return list_from(bytes, directory);
}

void check_readable(const Directory& directory)
{
    const auto& readable = zip::METHODS_LIBARCHIVE_READS;
    for (const DirectoryEntry& d : directory.entries) {
        const std::uint16_t flags = d.local_found ? d.local.flags : d.central.flags;
        const std::uint16_t method = d.local_found ? d.local.method : d.central.method;
        const bool encrypted =
            (flags & (zip::FLAG_ENCRYPTED | zip::FLAG_STRONG_ENCRYPTION)) != 0 || method == zip::METHOD_AES;
        const bool known = std::find(std::begin(readable), std::end(readable), method) != std::end(readable);
        // The name is decoded only for the few entries that may fail.
        if (!encrypted && known)
            continue;
        const auto name = name_of(d);
        if (!name || is_mac_resource(d.name))
            continue;
        const std::uint16_t type = entry_mode(d, *name) & AE_IFMT;
        if (type != AE_IFREG && type != AE_IFLNK)
            continue;  // libarchive reads no data of others
        const std::string shown = clean_entry_name(*name);
        if (encrypted)
            throw ExtractError({FW_WORDS("archive", "'%1' is encrypted; encrypted archives are not supported"), {shown}});
        // A file without data is read whatever its method says.
        const bool has_data = type == AE_IFLNK || d.size > 0 || d.packed_size > 0;
        if (has_data)
            throw ExtractError({FW_WORDS("archive", "'%1' uses compression method %2, which Ferrowind cannot read"),
                                {shown, std::to_string(method)}});
    }
}

void take_directory_names(const ByteBuffer& bytes, const std::optional<Directory>& directory,
                          std::vector<Entry>& walked)
{
    if (!directory) {
        const auto declared = declared_entry_count(bytes);
        if (walked.empty() && declared && *declared > 0)
            throw ExtractError({FW_N_WORDS("archive", "The archive lists %n entries, but none could be read",
                                           "The archive lists %n entry, but none could be read"),
                                *declared});
        return;
    }
    const auto& listed = directory->entries;
    const auto forks = static_cast<std::uint64_t>(
        std::count_if(listed.begin(), listed.end(), [](const DirectoryEntry& d) { return is_mac_resource(d.name); }));
    const std::uint64_t expected = directory->listed_entries() - std::min(forks, directory->listed_entries());
    if (walked.size() < expected)
        throw ExtractError(
            walked.empty()
                ? words::Said(FW_N_WORDS("archive", "The archive lists %n entries, but none could be read",
                                         "The archive lists %n entry, but none could be read"),
                              directory->listed_entries())
                : words::Said(FW_N_WORDS("archive", "The archive lists %n entries, but only %1 could be read",
                                         "The archive lists %n entry, but only %1 could be read"),
                              directory->listed_entries(), {std::to_string(walked.size())}));

    // Both in the order of the local headers; libarchive leaves out what it
    // merges into other entries. An entry is the one libarchive read when
    // its kind and size are the same, and its name where that is ASCII.
    std::vector<std::pair<const DirectoryEntry*, std::string>> match;
    match.reserve(walked.size());
    std::size_t j = 0;
    for (const Entry& e : walked) {
        for (;; ++j) {
            if (j == listed.size())
                return;
            const DirectoryEntry& d = listed[j];
            auto name = name_of(d);
            if (name) {
                const bool same = (entry_mode(d, *name) & AE_IFMT) == e.type &&
                                  (e.type != AE_IFREG || d.size == e.size) &&
                                  (!ascii(*name) || clean_entry_name(*name) == e.name);
                if (same) {
                    match.emplace_back(&d, std::move(*name));
                    ++j;
                    break;
                }
            }
            if (!is_mac_resource(d.name))
                return;
        }
    }
    for (std::size_t i = 0; i < walked.size(); ++i) {
        Entry& e = walked[i];
        const DirectoryEntry& d = *match[i].first;
        e.name = clean_entry_name(match[i].second);
        const bool flagged = d.local_readable && (d.local.flags & zip::FLAG_UTF8) != 0;
        if (e.type == AE_IFLNK && flagged && !ascii(e.link)) {
            if (auto target = stored_target(bytes, d)) {
                // A target ends at its first NUL, as every other is read and
                // as the link will be made.
                target->resize(std::min(target->size(), target->find('\0')));
                e.link = std::move(*target);
            }
        }
    }
}

bool locate_entries(const Directory& directory, std::vector<Entry>& walked)
{
    const auto& listed = directory.entries;
    if (listed.size() != walked.size())
        return false;
    for (std::size_t i = 0; i < listed.size(); ++i) {
        const DirectoryEntry& d = listed[i];
        const Entry& e = walked[i];
        const auto name = name_of(d);
        if (!readable_on_its_own(directory, i) || !name || (e.type == AE_IFREG && d.size != e.size) ||
            (ascii(*name) && clean_entry_name(*name) != e.name))
            return false;
    }
    for (std::size_t i = 0; i < listed.size(); ++i) {
        walked[i].offset = listed[i].header_at;
        if (walked[i].type == AE_IFREG)
            walked[i].data = data_of(listed[i]);
    }
    return true;
}

}  // namespace extract
