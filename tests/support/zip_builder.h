#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace test_support {

// Deflated data made elsewhere: its bytes, and the CRC and size of what they inflate to.
struct Deflated {
    std::string body;
    std::uint32_t crc = 0;
    std::uint64_t size = 0;
};

// One entry, written exactly as described: the name goes in as bytes.
struct ZipEntry {
    std::string name;
    std::string data;              // the content; for a symbolic link, its target
    std::uint32_t mode = 0100644;  // Unix st_mode; 0 writes an entry made on DOS
    bool utf8 = false;             // general-purpose flag bit 11
    bool deflate = false;
    int level = 6;                           // zlib level when deflating
    std::uint16_t method_override = 0xffff;  // store this method number as is
    bool bad_crc = false;
    bool data_descriptor = false;                        // sizes and CRC after the data (bit 3)
    bool encrypted_flag = false;                         // bit 0 set, data left as it is
    std::string extra;                                   // extra field, in both headers
    std::optional<std::string> central_extra;            // the directory's extra field instead of `extra`
    std::optional<std::uint16_t> made_by;                // "version made by", as is
    std::optional<std::uint32_t> attributes;             // external attributes, as is
    std::optional<std::uint64_t> declared_size;          // stated instead of the data's real size
    std::optional<Deflated> deflated;                    // the entry's data instead of `data`, deflated as it is
    std::uint16_t dos_date = (45 << 9) | (6 << 5) | 15;  // 2025-06-15
    std::uint16_t dos_time = (12 << 11) | (30 << 5);     // 12:30:00
};

struct ZipOptions {
    std::string prefix;                      // bytes before the archive (as in a self-extractor)
    bool zip64 = false;                      // ZIP64 end records and extra fields
    bool omit_end = false;                   // no end of central directory record
    bool reverse_central_directory = false;  // list entries there last to first
    // Offsets counted from the first byte of the whole file, prefix included
    // (as `zip -A` leaves a self-extractor), instead of from the archive's start.
    bool offsets_include_prefix = false;
    std::string comment;  // the end record's comment
};

std::string build_zip(const std::vector<ZipEntry>& entries, const ZipOptions& options = {});

// Shorthands.
ZipEntry file_entry(std::string name, std::string data, std::uint32_t mode = 0100644);
ZipEntry folder_entry(std::string name, std::uint32_t mode = 040755);
ZipEntry link_entry(std::string name, std::string target);

// `data` deflated as a ZIP entry holds it, with its CRC and size, to be
// changed before it goes into an entry.
Deflated deflated_of(const std::string& data, int level = 6);

// `count` zero bytes, deflated in a few milliseconds however many they are:
// one block of a MiB compressed once and repeated.
Deflated deflated_zeros(std::uint64_t count);

// The Info-ZIP Unicode Path extra field (0x7075) for `stored_name`.
std::string unicode_path_extra(const std::string& stored_name, const std::string& utf8_name);

// The extended timestamp extra field (0x5455) holding a UTC modification time.
std::string unix_time_extra(std::uint32_t mtime);

}  // namespace test_support
