#pragma once

// The records of a ZIP archive that this program reads, after PKWARE's
// APPNOTE.TXT 6.3.10 (section 4.3): every field named at its place. The
// caller checks that a record's bytes are all there before it reads one.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace extract::zip {

// Little-endian fields of one record held in memory.
class Fields {
public:
    explicit Fields(std::string_view record) : r_(record) {}

    std::uint16_t u16(std::size_t at) const { return static_cast<std::uint16_t>(byte(at) | byte(at + 1) << 8); }
    std::uint32_t u32(std::size_t at) const { return u16(at) | static_cast<std::uint32_t>(u16(at + 2)) << 16; }
    std::uint64_t u64(std::size_t at) const { return u32(at) | static_cast<std::uint64_t>(u32(at + 4)) << 32; }

private:
    std::uint32_t byte(std::size_t at) const { return static_cast<unsigned char>(r_[at]); }
    std::string_view r_;
};

inline constexpr std::uint32_t LOCAL_HEADER_SIGNATURE = 0x04034b50;      // "PK\3\4"
inline constexpr std::uint32_t DIRECTORY_RECORD_SIGNATURE = 0x02014b50;  // "PK\1\2"
inline constexpr std::uint32_t END_RECORD_SIGNATURE = 0x06054b50;        // "PK\5\6"
inline constexpr std::uint32_t ZIP64_END_RECORD_SIGNATURE = 0x06064b50;  // "PK\6\6"
inline constexpr std::uint32_t ZIP64_LOCATOR_SIGNATURE = 0x07064b50;     // "PK\6\7"

// General-purpose bit flags (4.4.4).
inline constexpr std::uint16_t FLAG_ENCRYPTED = 0x0001;
inline constexpr std::uint16_t FLAG_SIZES_AFTER_DATA = 0x0008;  // CRC and sizes in a data descriptor
inline constexpr std::uint16_t FLAG_STRONG_ENCRYPTION = 0x0040;
inline constexpr std::uint16_t FLAG_UTF8 = 0x0800;  // the name is UTF-8

// Compression methods (4.4.5) that every reader has.
inline constexpr std::uint16_t METHOD_STORED = 0;
inline constexpr std::uint16_t METHOD_DEFLATED = 8;
// Not a method: WinZip's AES encryption, the real method in its extra field.
inline constexpr std::uint16_t METHOD_AES = 99;
// What Debian's libarchive 3.6.2 reads (archive_read_format_zip_read_data):
// stored, deflated, bzip2, LZMA, xz and PPMd.
inline constexpr std::uint16_t METHODS_LIBARCHIVE_READS[] = {0, 8, 12, 14, 95, 98};

// The value a 32-bit field holds when the ZIP64 field has the real one.
inline constexpr std::uint32_t ZIP64_PLACEHOLDER = 0xffffffff;

// Extra field headers (4.5, 4.6) that change how an entry is read.
inline constexpr std::uint16_t EXTRA_ZIP64 = 0x0001;
inline constexpr std::uint16_t EXTRA_EXTENDED_TIME = 0x5455;     // "UT"
inline constexpr std::uint16_t EXTRA_INFOZIP_UNIX_OLD = 0x5855;  // "UX"
inline constexpr std::uint16_t EXTRA_LIBARCHIVE_XL = 0x6c78;     // "xl", libarchive's own
inline constexpr std::uint16_t EXTRA_UNICODE_PATH = 0x7075;      // "up"
inline constexpr std::uint16_t EXTRA_AES = 0x9901;               // WinZip AES encryption

// Hands each extra field (4.5.1) in order to `field(id, data)` until it
// returns false. False when a field claims more bytes than are left: the
// walk ends there.
template <typename Field>
bool for_each_extra_field(std::string_view extra, Field&& field)
{
    for (std::size_t at = 0; at + 4 <= extra.size();) {
        const Fields header(extra.substr(at));
        const std::uint16_t id = header.u16(0);    // header ID
        const std::size_t length = header.u16(2);  // data size
        at += 4;
        if (length > extra.size() - at)
            return false;
        if (!field(id, extra.substr(at, length)))
            return true;
        at += length;
    }
    return true;
}

// End of central directory record (4.3.16).
struct EndRecord {
    static constexpr std::size_t SIZE = 22;
    std::uint16_t disk = 0;
    std::uint16_t directory_disk = 0;
    std::uint16_t entries_on_disk = 0;
    std::uint16_t entries = 0;
    std::uint32_t directory_size = 0;
    std::uint32_t directory_offset = 0;
    std::uint16_t comment_length = 0;

    static EndRecord read(std::string_view r)
    {
        const Fields f(r);
        EndRecord e;
        e.disk = f.u16(4);               // number of this disk
        e.directory_disk = f.u16(6);     // disk where the directory starts
        e.entries_on_disk = f.u16(8);    // directory records on this disk
        e.entries = f.u16(10);           // directory records in all
        e.directory_size = f.u32(12);    // bytes of the directory
        e.directory_offset = f.u32(16);  // where it starts, counted from the archive's first byte
        e.comment_length = f.u16(20);    // length of the archive comment that follows
        return e;
    }
};

// ZIP64 end of central directory locator (4.3.15), right before the end record.
struct Zip64Locator {
    static constexpr std::size_t SIZE = 20;
    std::uint32_t end_disk = 0;
    std::uint64_t end_offset = 0;
    std::uint32_t disks = 0;

    static Zip64Locator read(std::string_view r)
    {
        const Fields f(r);
        Zip64Locator l;
        l.end_disk = f.u32(4);    // disk with the ZIP64 end record
        l.end_offset = f.u64(8);  // where that record starts
        l.disks = f.u32(16);      // number of disks
        return l;
    }
};

// ZIP64 end of central directory record (4.3.14), without its extensible data.
struct Zip64EndRecord {
    static constexpr std::size_t SIZE = 56;
    std::uint64_t rest_size = 0;
    std::uint32_t disk = 0;
    std::uint32_t directory_disk = 0;
    std::uint64_t entries_on_disk = 0;
    std::uint64_t entries = 0;
    std::uint64_t directory_size = 0;
    std::uint64_t directory_offset = 0;

    static Zip64EndRecord read(std::string_view r)
    {
        const Fields f(r);
        Zip64EndRecord e;
        e.rest_size = f.u64(4);  // size of the record after this field
        // 12: versions made by and needed
        e.disk = f.u32(16);              // number of this disk
        e.directory_disk = f.u32(20);    // disk where the directory starts
        e.entries_on_disk = f.u64(24);   // directory records on this disk
        e.entries = f.u64(32);           // directory records in all
        e.directory_size = f.u64(40);    // bytes of the directory
        e.directory_offset = f.u64(48);  // where it starts
        return e;
    }
};

// Central directory file header (4.3.12).
struct DirectoryHeader {
    static constexpr std::size_t SIZE = 46;
    std::uint16_t made_by = 0;
    std::uint16_t flags = 0;
    std::uint16_t method = 0;
    std::uint16_t dos_time = 0;
    std::uint16_t dos_date = 0;
    std::uint32_t crc = 0;
    std::uint32_t packed_size = 0;
    std::uint32_t size = 0;
    std::uint16_t name_length = 0;
    std::uint16_t extra_length = 0;
    std::uint16_t comment_length = 0;
    std::uint32_t external_attributes = 0;
    std::uint32_t header_offset = 0;

    static DirectoryHeader read(std::string_view r)
    {
        const Fields f(r);
        DirectoryHeader h;
        h.made_by = f.u16(4);  // version made by: the system in its high byte
        // 6: version needed to extract
        h.flags = f.u16(8);            // general-purpose bit flags
        h.method = f.u16(10);          // compression method
        h.dos_time = f.u16(12);        // last modification time, MS-DOS
        h.dos_date = f.u16(14);        // last modification date, MS-DOS
        h.crc = f.u32(16);             // CRC-32 of the data
        h.packed_size = f.u32(20);     // compressed size
        h.size = f.u32(24);            // uncompressed size
        h.name_length = f.u16(28);     // length of the name
        h.extra_length = f.u16(30);    // length of the extra field
        h.comment_length = f.u16(32);  // length of the entry's comment
        // 34: disk where the entry starts; 36: internal attributes
        h.external_attributes = f.u32(38);  // external attributes: the mode in the high half on Unix
        h.header_offset = f.u32(42);        // where the local header starts
        return h;
    }
};

// Local file header (4.3.7).
struct LocalHeader {
    static constexpr std::size_t SIZE = 30;
    std::uint16_t version_needed = 0;
    std::uint16_t flags = 0;
    std::uint16_t method = 0;
    std::uint32_t dos_time_and_date = 0;
    std::uint32_t crc = 0;
    std::uint32_t packed_size = 0;
    std::uint32_t size = 0;
    std::uint16_t name_length = 0;
    std::uint16_t extra_length = 0;

    static LocalHeader read(std::string_view r)
    {
        const Fields f(r);
        LocalHeader h;
        h.version_needed = f.u16(4);      // version needed to extract
        h.flags = f.u16(6);               // general-purpose bit flags
        h.method = f.u16(8);              // compression method
        h.dos_time_and_date = f.u32(10);  // last modification time and date, MS-DOS
        h.crc = f.u32(14);                // CRC-32 of the data
        h.packed_size = f.u32(18);        // compressed size
        h.size = f.u32(22);               // uncompressed size
        h.name_length = f.u16(26);        // length of the name
        h.extra_length = f.u16(28);       // length of the extra field
        return h;
    }
};

}  // namespace extract::zip
