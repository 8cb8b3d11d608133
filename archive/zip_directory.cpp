#include "archive/zip_directory.h"

#include "archive/entry_path.h"

#include <archive_entry.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <ctime>
#include <string>
#include <string_view>
#include <utility>

namespace extract {

namespace {

constexpr std::uint32_t END_SIGNATURE = 0x06054b50;
constexpr std::uint32_t DIRECTORY_SIGNATURE = 0x02014b50;
constexpr std::uint32_t LOCAL_SIGNATURE = 0x04034b50;
constexpr std::uint32_t ZIP64_LOCATOR_SIGNATURE = 0x07064b50;
constexpr std::size_t END_RECORD = 22;
constexpr std::size_t DIRECTORY_RECORD = 46;
constexpr std::size_t LOCAL_HEADER = 30;
// libarchive looks for the end record in this many bytes at the end.
constexpr std::size_t END_SEARCH = 16 * 1024;
// libarchive refuses a link whose stored target is longer.
constexpr std::uint32_t MAX_LINK = 64 * 1024;
// General-purpose flag: the entry's name, and so its link target, in UTF-8.
constexpr std::uint32_t UTF8_FLAG = 0x800;

std::uint32_t little_endian(std::string_view at, std::size_t n)
{
    std::uint32_t v = 0;
    for (std::size_t i = n; i-- > 0;)
        v = (v << 8) | static_cast<unsigned char>(at[i]);
    return v;
}

enum Field : std::size_t { FLAGS, METHOD, CRC, PACKED };

// One entry as its directory record and its local header give it.
struct Listed {
    std::uint64_t offset = 0;                // of the local header
    std::array<std::uint32_t, 4> fields{};  // flags, method, CRC, compressed size
    std::uint32_t size = 0;
    unsigned system = 0;          // the high byte of "version made by"
    std::uint32_t attributes = 0;  // the external ones
    std::string name;
    std::string extra;
    std::array<char, 4> local_time{};  // MS-DOS time and date
    std::string local_extra;
    std::uint64_t data_at = 0;
};

// Every entry of an archive plain enough to read any entry on its own, by
// where they lie, which is the order libarchive reads them in.
std::optional<std::vector<Listed>> read_directory(const ByteBuffer& bytes)
{
    const std::uint64_t size = bytes.size();
    const std::size_t window = static_cast<std::size_t>(std::min<std::uint64_t>(size, END_SEARCH));
    if (window < END_RECORD)
        return std::nullopt;
    std::string tail(window, '\0');
    read_at(bytes, size - window, window, tail.data());
    // The end record libarchive takes: the last signature in the window, not at its very start.
    std::size_t found = window - END_RECORD;
    while (found > 0 && little_endian(std::string_view(tail).substr(found), 4) != END_SIGNATURE)
        --found;
    if (found == 0)
        return std::nullopt;
    const std::string_view e = std::string_view(tail).substr(found, END_RECORD);
    const std::uint64_t end_at = size - window + found;
    // Nothing but its comment after it, and no ZIP64 locator right before it.
    char locator[4];
    if (found + END_RECORD + little_endian(e.substr(20), 2) != window || end_at < 20 ||
        !read_at(bytes, end_at - 20, sizeof locator, locator) ||
        little_endian(std::string_view(locator, sizeof locator), 4) == ZIP64_LOCATOR_SIGNATURE)
        return std::nullopt;
    const std::uint32_t count = little_endian(e.substr(10), 2);
    const std::uint64_t dir_size = little_endian(e.substr(12), 4);
    const std::uint64_t dir_at = little_endian(e.substr(16), 4);
    if (little_endian(e.substr(4), 4) != 0 || little_endian(e.substr(8), 2) != count || count == 0 ||
        count == 0xffff || dir_at + dir_size != end_at)
        return std::nullopt;

    std::vector<Listed> listed;
    listed.reserve(count);
    char record[DIRECTORY_RECORD];
    std::uint64_t at = dir_at;
    while (listed.size() < count) {
        if (!read_at(bytes, at, sizeof record, record))
            return std::nullopt;
        const std::string_view r(record, sizeof record);
        Listed l;
        l.offset = little_endian(r.substr(42), 4);
        l.fields = {little_endian(r.substr(8), 2), little_endian(r.substr(10), 2), little_endian(r.substr(16), 4),
                    little_endian(r.substr(20), 4)};
        l.size = little_endian(r.substr(24), 4);
        l.system = static_cast<unsigned char>(record[5]);
        l.attributes = little_endian(r.substr(38), 4);
        l.name.resize(little_endian(r.substr(28), 2));
        l.extra.resize(little_endian(r.substr(30), 2));
        const std::uint32_t flags = l.fields[FLAGS], method = l.fields[METHOD];
        if (little_endian(r, 4) != DIRECTORY_SIGNATURE || (flags & 0x49) != 0 || (method != 0 && method != 8) ||
            (method == 0 && l.fields[PACKED] != l.size) || l.offset == 0xffffffff || l.size == 0xffffffff ||
            l.fields[PACKED] == 0xffffffff || !read_at(bytes, at + sizeof record, l.name.size(), l.name.data()) ||
            !read_at(bytes, at + sizeof record + l.name.size(), l.extra.size(), l.extra.data()))
            return std::nullopt;
        at += sizeof record + l.name.size() + l.extra.size() + little_endian(r.substr(32), 2);
        if (at > end_at)
            return std::nullopt;
        listed.push_back(std::move(l));
    }
    // libarchive reads records up to the end record, whatever the count says.
    if (at != end_at)
        return std::nullopt;

    std::sort(listed.begin(), listed.end(), [](const Listed& x, const Listed& y) { return x.offset < y.offset; });
    char local[LOCAL_HEADER];
    std::string local_name;
    for (std::size_t i = 0; i < listed.size(); ++i) {
        Listed& l = listed[i];
        const std::uint64_t next = i + 1 < listed.size() ? listed[i + 1].offset : dir_at;
        if (!read_at(bytes, l.offset, sizeof local, local))
            return std::nullopt;
        const std::string_view h(local, sizeof local);
        const std::array<std::uint32_t, 4> fields = {little_endian(h.substr(6), 2), little_endian(h.substr(8), 2),
                                                     little_endian(h.substr(14), 4), little_endian(h.substr(18), 4)};
        local_name.resize(little_endian(h.substr(26), 2));
        l.local_extra.resize(little_endian(h.substr(28), 2));
        l.data_at = l.offset + sizeof local + local_name.size() + l.local_extra.size();
        std::copy_n(local + 10, l.local_time.size(), l.local_time.begin());
        if (little_endian(h, 4) != LOCAL_SIGNATURE || fields != l.fields || little_endian(h.substr(22), 4) != l.size ||
            l.data_at + l.fields[PACKED] > next ||
            !read_at(bytes, l.offset + sizeof local, local_name.size(), local_name.data()) || local_name != l.name ||
            !read_at(bytes, l.offset + sizeof local + local_name.size(), l.local_extra.size(), l.local_extra.data()))
            return std::nullopt;
    }
    return listed;
}

// Extra fields that libarchive reads into more than an entry's time: ZIP64
// sizes and offsets, the "xl" attributes, a Unicode path, AES encryption.
bool changes_more_than_time(std::uint32_t id)
{
    return id == 0x0001 || id == 0x6c78 || id == 0x7075 || id == 0x9901;
}

// Walks extra fields as libarchive does, keeping in `mtime` (when given)
// the last modification time they set. False where libarchive would refuse
// them or read more from them.
bool walk_extra(std::string_view extra, std::optional<std::time_t>* mtime)
{
    if (extra.size() < 4)
        return std::all_of(extra.begin(), extra.end(), [](char c) { return c == 0; });
    for (std::size_t at = 0; at + 4 <= extra.size();) {
        const std::uint32_t id = little_endian(extra.substr(at), 2);
        const std::size_t size = little_endian(extra.substr(at + 2), 2);
        at += 4;
        if (size > extra.size() - at || changes_more_than_time(id))
            return false;
        const std::string_view data = extra.substr(at, size);
        if (id == 0x5455) {
            // "UT": flags, then the modification time if the first is set.
            if (data.empty())
                return false;
            if ((data[0] & 1) != 0 && data.size() >= 5 && mtime)
                *mtime = static_cast<std::time_t>(little_endian(data.substr(1), 4));
        } else if (id == 0x5855) {
            // Info-ZIP's old Unix field: access, then modification time.
            if (data.size() >= 8 && mtime)
                *mtime = static_cast<std::time_t>(little_endian(data.substr(4), 4));
        }
        at += size;
    }
    return true;
}

// An MS-DOS time and date in local time, as libarchive reads them; nothing
// within a day of a change of the clocks. An hour that is there twice, or
// not at all, comes out of mktime() after what the process converted before,
// and libarchive converts other times of the archive first.
std::optional<std::time_t> dos_time(const std::array<char, 4>& p)
{
    const int time = (0xff & p[0]) + 256 * (0xff & p[1]);
    const int date = (0xff & p[2]) + 256 * (0xff & p[3]);
    std::tm ts{};
    ts.tm_year = ((date >> 9) & 0x7f) + 80;
    ts.tm_mon = ((date >> 5) & 0x0f) - 1;
    ts.tm_mday = date & 0x1f;
    ts.tm_hour = (time >> 11) & 0x1f;
    ts.tm_min = (time >> 5) & 0x3f;
    ts.tm_sec = (time << 1) & 0x3e;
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

// The type and rights libarchive gives an entry.
std::uint16_t entry_mode(const Listed& l)
{
    std::uint16_t mode = 0;
    if (l.system == 3) {
        mode = static_cast<std::uint16_t>(l.attributes >> 16);
    } else if (l.system == 0) {
        // MS-DOS: the folder bit, and read-only (which clears the type as well).
        mode = static_cast<std::uint16_t>((l.attributes & 0x10) != 0 ? AE_IFDIR | 0775 : AE_IFREG | 0664);
        if ((l.attributes & 0x01) != 0)
            mode &= 0555;
    }
    if ((mode & AE_IFMT) == AE_IFIFO)
        mode = static_cast<std::uint16_t>((mode & ~AE_IFMT) | AE_IFREG);
    if (mode == 0)
        mode = 0664;
    if ((mode & AE_IFMT) != AE_IFDIR) {
        if (l.name.back() == '/')
            mode = static_cast<std::uint16_t>((mode & ~AE_IFMT) | AE_IFDIR | 0111);
        else if ((mode & AE_IFMT) == 0)
            mode |= AE_IFREG;
    }
    return mode;
}

// Printable ASCII reads the same as code page 437 and as UTF-8.
bool printable_ascii(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c < 0x7f; });
}

}  // namespace

bool read_at(const ByteBuffer& bytes, std::uint64_t at, std::size_t size, char* out)
{
    if (at > bytes.size() || size > bytes.size() - at)
        return false;
    if (size > 0)
        std::memcpy(out, bytes.contiguous_at(at).data(), size);
    return true;
}

bool holds_no_entries(const ByteBuffer& bytes)
{
    const std::uint64_t size = bytes.size();
    if (size < END_RECORD || size > END_RECORD + 0xffff)
        return false;
    std::string all(static_cast<std::size_t>(size), '\0');
    read_at(bytes, 0, all.size(), all.data());
    const std::string_view end(all);
    return little_endian(end, 4) == END_SIGNATURE && little_endian(end.substr(10), 2) == 0 &&
           little_endian(end.substr(12), 4) == 0 && END_RECORD + little_endian(end.substr(20), 2) == size;
}

bool locate_plain_entries(const ByteBuffer& bytes, std::vector<Entry>& read)
{
    const auto listed = read_directory(bytes);
    if (!listed || listed->size() != read.size())
        return false;
    for (std::size_t i = 0; i < listed->size(); ++i) {
        // libarchive saw the same entry here: a file of the same size, and
        // the same name where its bytes are plain ASCII.
        const Listed& l = (*listed)[i];
        const bool ascii = std::all_of(l.name.begin(), l.name.end(), [](char c) { return c > 0 && c < 0x7f; });
        if ((read[i].type == AE_IFREG && read[i].size != l.size) ||
            (ascii && join_path(clean_entry_path(l.name)) != read[i].name))
            return false;
    }
    for (std::size_t i = 0; i < listed->size(); ++i)
        read[i].offset = (*listed)[i].offset;
    return true;
}

namespace {

// A link's stored target, inflated where it was deflated; nothing if it
// does not come out whole within `MAX_LINK` bytes.
std::optional<std::string> stored_target(const ByteBuffer& bytes, const Listed& l)
{
    std::string packed(l.fields[PACKED], '\0');
    if (packed.size() > MAX_LINK || !read_at(bytes, l.data_at, packed.size(), packed.data()))
        return std::nullopt;
    if (l.fields[METHOD] == 0)
        return packed;
    z_stream z{};
    if (inflateInit2(&z, -MAX_WBITS) != Z_OK)
        return std::nullopt;
    std::string target(MAX_LINK, '\0');
    z.next_in = reinterpret_cast<Bytef*>(packed.data());
    z.avail_in = static_cast<uInt>(packed.size());
    z.next_out = reinterpret_cast<Bytef*>(target.data());
    z.avail_out = static_cast<uInt>(target.size());
    const int status = inflate(&z, Z_FINISH);
    target.resize(z.total_out);
    inflateEnd(&z);
    if (status != Z_STREAM_END)
        return std::nullopt;
    return target;
}

}  // namespace

void take_flagged_link_targets(const ByteBuffer& bytes, std::vector<Entry>& read)
{
    const auto not_ascii = [](const Entry& e) {
        return e.type == AE_IFLNK &&
               std::any_of(e.link.begin(), e.link.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
    };
    if (std::none_of(read.begin(), read.end(), not_ascii))
        return;
    const auto listed = read_directory(bytes);
    if (!listed || listed->size() != read.size())
        return;
    for (std::size_t i = 0; i < read.size(); ++i) {
        const Listed& l = (*listed)[i];
        // The entry libarchive read here, by its place and its name (which
        // libarchive takes as UTF-8 where the flag says so).
        if (!not_ascii(read[i]) || (l.fields[FLAGS] & UTF8_FLAG) == 0 ||
            join_path(clean_entry_path(l.name)) != read[i].name)
            continue;
        if (auto target = stored_target(bytes, l)) {
            // A target ends at its first NUL, as every other is read and as
            // the link will be made.
            target->resize(std::min(target->size(), target->find('\0')));
            read[i].link = std::move(*target);
        }
    }
}

std::optional<std::vector<Entry>> list_plain_entries(const ByteBuffer& bytes)
{
    const auto listed = read_directory(bytes);
    if (!listed)
        return std::nullopt;
    std::vector<Entry> entries;
    entries.reserve(listed->size());
    std::optional<std::pair<std::array<char, 4>, std::optional<std::time_t>>> last_dos;
    for (const Listed& l : *listed) {
        // A backslash would become a slash under some conditions; Mac
        // resource forks are merged into other entries.
        std::optional<std::time_t> mtime;
        if (l.name.empty() || !printable_ascii(l.name) || l.name.find('\\') != std::string::npos ||
            l.name.starts_with("__MACOSX/") || !walk_extra(l.extra, nullptr) || !walk_extra(l.local_extra, &mtime))
            return std::nullopt;
        const std::uint16_t mode = entry_mode(l);
        Entry e;
        // A folder's missing trailing slash, which libarchive adds, makes no
        // difference once the name is cleaned.
        e.name = join_path(clean_entry_path(l.name));
        e.offset = l.offset;
        e.type = mode & AE_IFMT;
        e.perm = mode & 0777;
        if (!mtime) {
            // Archives mostly give every entry the same time, and without TZ
            // set every conversion reads the time zone file again.
            if (!last_dos || last_dos->first != l.local_time)
                last_dos.emplace(l.local_time, dos_time(l.local_time));
            if (!last_dos->second)
                return std::nullopt;
            mtime = last_dos->second;
        }
        e.mtime = timespec{*mtime, 0};
        if (e.type == AE_IFLNK) {
            // The target is the entry's data, which libarchive reads with the header.
            if (l.fields[METHOD] != 0 || l.fields[PACKED] > MAX_LINK)
                return std::nullopt;
            e.link.resize(l.fields[PACKED]);
            if (!read_at(bytes, l.data_at, e.link.size(), e.link.data()) || !printable_ascii(e.link))
                return std::nullopt;
        } else {
            e.size = l.size;
        }
        entries.push_back(std::move(e));
    }
    return entries;
}

}  // namespace extract
