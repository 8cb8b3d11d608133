/*
 * Builds ZIP archives in memory from descriptions of their entries, so an archive can also state
 * things that don't match its data. Fields are appended in little-endian order to a string whose
 * current length serves as the file position. build_zip writes local headers and data first,
 * collects the matching directory records on the way, then appends the directory and the end
 * records that point back to it. The other public functions prepare its input: entries,
 * ready-deflated data and extra fields.
 */
#include "tests/support/zip_builder.h"

#include <zlib.h>

#include <algorithm>
#include <stdexcept>

namespace test_support {

namespace {

// Low byte first, as ZIP stores numbers: 0x7075 becomes 75 70. Bits above the sixteenth are
// dropped.
void put16(std::string& out, std::uint32_t v)
{
    out += static_cast<char>(v & 0xff);
    out += static_cast<char>((v >> 8) & 0xff);
}

void put32(std::string& out, std::uint32_t v)
{
    put16(out, v & 0xffff);
    put16(out, v >> 16);
}

void put64(std::string& out, std::uint64_t v)
{
    put32(out, static_cast<std::uint32_t>(v));
    put32(out, static_cast<std::uint32_t>(v >> 32));
}

// Negative window bits (-15) give a bare deflate stream without the zlib header and trailer, which
// is the form a ZIP entry holds.
std::string raw_deflate(const std::string& data, int level)
{
    z_stream z{};
    if (deflateInit2(&z, level, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error("deflateInit2");
    // deflateBound gives room for the worst case, so a single Z_FINISH call can reach
    // Z_STREAM_END. The string is cut to the real length afterwards.
    std::string out(deflateBound(&z, static_cast<uLong>(data.size())), '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    z.avail_in = static_cast<uInt>(data.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    if (deflate(&z, Z_FINISH) != Z_STREAM_END)
        throw std::runtime_error("deflate");
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

std::uint32_t crc_of(const std::string& data)
{
    return static_cast<std::uint32_t>(
        crc32(0, reinterpret_cast<const Bytef*>(data.data()), static_cast<uInt>(data.size())));
}

}  // namespace

std::string build_zip(const std::vector<ZipEntry>& entries, const ZipOptions& options)
{
    std::string out = options.prefix;
    std::string central;
    std::vector<std::string> records;  // one central directory record per entry
    // Subtracted from positions in `out` to get stored offsets. With a 100-byte prefix the first
    // entry is at offset 0, or at 100 when offsets include the prefix.
    const std::size_t base = options.offsets_include_prefix ? 0 : options.prefix.size();

    for (const ZipEntry& e : entries) {
        // Ready-made deflated data wins over `deflate`, which wins over storing `data` unchanged.
        const std::string body = e.deflated ? e.deflated->body : e.deflate ? raw_deflate(e.data, e.level) : e.data;
        const std::uint64_t declared = e.declared_size.value_or(e.deflated ? e.deflated->size : e.data.size());
        // 0xffff means no override; otherwise 8 is deflate and 0 is stored. An override changes
        // the number in the headers but not how the body was made.
        const std::uint16_t method =
            e.method_override != 0xffff ? e.method_override : (e.deflate || e.deflated ? 8 : 0);
        std::uint32_t crc = e.deflated ? e.deflated->crc : crc_of(e.data);
        // XOR with a nonzero constant guarantees a value that differs from the real CRC.
        if (e.bad_crc)
            crc ^= 0xdeadbeef;
        std::uint16_t flags = 0;
        if (e.utf8)
            flags |= 1u << 11;
        if (e.data_descriptor)
            flags |= 1u << 3;
        if (e.encrypted_flag)
            flags |= 1u;
        const std::uint16_t needed = options.zip64 ? 45 : 20;
        // Must be taken before the local header is appended, because the directory record points
        // at that header's first byte.
        const auto offset = static_cast<std::uint64_t>(out.size() - base);

        std::string local_extra = e.extra;
        std::string central_extra = e.central_extra.value_or(e.extra);
        // The ZIP64 field holds the sizes as 64-bit numbers, uncompressed before compressed. The
        // local one has two of them (16 bytes); the directory's adds the header offset (24 bytes).
        // 0xffffffff in the matching 32-bit fields sends a reader here.
        if (options.zip64) {
            std::string z;
            put16(z, 0x0001);
            put16(z, 16);
            put64(z, declared);
            put64(z, body.size());
            local_extra += z;
            std::string c;
            put16(c, 0x0001);
            put16(c, 24);
            put64(c, declared);
            put64(c, body.size());
            put64(c, offset);
            central_extra += c;
        }
        const bool sizes_later = e.data_descriptor;
        const std::uint32_t size32 = options.zip64 ? 0xffffffffu : static_cast<std::uint32_t>(declared);
        const std::uint32_t csize32 = options.zip64 ? 0xffffffffu : static_cast<std::uint32_t>(body.size());

        put32(out, 0x04034b50);
        put16(out, needed);
        put16(out, flags);
        put16(out, method);
        put16(out, e.dos_time);
        put16(out, e.dos_date);
        put32(out, sizes_later ? 0 : crc);
        // With a data descriptor the sizes here are zero, except in ZIP64, where the marker stays
        // so that the extra field still applies.
        put32(out, sizes_later && !options.zip64 ? 0 : csize32);
        put32(out, sizes_later && !options.zip64 ? 0 : size32);
        put16(out, static_cast<std::uint32_t>(e.name.size()));
        put16(out, static_cast<std::uint32_t>(local_extra.size()));
        out += e.name;
        out += local_extra;
        out += body;
        if (sizes_later) {
            put32(out, 0x08074b50);
            put32(out, crc);
            // The descriptor's sizes are 8 bytes wide in ZIP64 and 4 otherwise, compressed size
            // first.
            if (options.zip64) {
                put64(out, body.size());
                put64(out, declared);
            } else {
                put32(out, static_cast<std::uint32_t>(body.size()));
                put32(out, static_cast<std::uint32_t>(declared));
            }
        }

        const bool unix_made = e.mode != 0;
        std::string& record = records.emplace_back();
        put32(record, 0x02014b50);
        // The high byte names the host system, the low byte the version: 3 is Unix with 3.0, while
        // plain 20 is DOS with 2.0.
        put16(record, e.made_by.value_or(unix_made ? (3u << 8) | 30 : 20));
        put16(record, needed);
        put16(record, flags);
        put16(record, method);
        put16(record, e.dos_time);
        put16(record, e.dos_date);
        // The directory states the CRC and sizes even when the local header left them for the
        // descriptor.
        put32(record, crc);
        put32(record, csize32);
        put32(record, size32);
        put16(record, static_cast<std::uint32_t>(e.name.size()));
        put16(record, static_cast<std::uint32_t>(central_extra.size()));
        put16(record, 0);  // comment
        put16(record, 0);  // disk
        put16(record, 0);  // internal attributes
        const bool folder = !e.name.empty() && e.name.back() == '/';
        // Unix mode goes in the upper 16 bits and the DOS directory bit 0x10 in the lower ones. A
        // folder with mode 040755 (0x41ed) gives 0x41ed0010.
        put32(record, e.attributes.value_or(unix_made ? (e.mode << 16) | (folder ? 0x10 : 0) : (folder ? 0x10 : 0)));
        put32(record, options.zip64 ? 0xffffffffu : static_cast<std::uint32_t>(offset));
        record += e.name;
        record += central_extra;
    }

    // Just the listing order changes; the records carry their own offsets, so they still find
    // their entries.
    if (options.reverse_central_directory)
        std::reverse(records.begin(), records.end());
    for (const auto& r : records)
        central += r;
    const auto central_offset = static_cast<std::uint64_t>(out.size() - base);
    out += central;
    if (options.omit_end)
        return out;
    const auto count = static_cast<std::uint64_t>(entries.size());
    if (options.zip64) {
        const auto zip64_end = static_cast<std::uint64_t>(out.size() - base);
        put32(out, 0x06064b50);
        // Counts the bytes after this field: 2 + 2 + 4 + 4 + 4 * 8 = 44.
        put64(out, 44);
        put16(out, 45);
        put16(out, 45);
        put32(out, 0);
        put32(out, 0);
        put64(out, count);
        put64(out, count);
        put64(out, central.size());
        put64(out, central_offset);
        // The locator sits directly before the ordinary end record and gives the position of the
        // ZIP64 one.
        put32(out, 0x07064b50);
        put32(out, 0);
        put64(out, zip64_end);
        put32(out, 1);
    }
    put32(out, 0x06054b50);
    put16(out, 0);
    put16(out, 0);
    put16(out, options.zip64 ? 0xffff : static_cast<std::uint32_t>(count));
    put16(out, options.zip64 ? 0xffff : static_cast<std::uint32_t>(count));
    put32(out, options.zip64 ? 0xffffffffu : static_cast<std::uint32_t>(central.size()));
    put32(out, options.zip64 ? 0xffffffffu : static_cast<std::uint32_t>(central_offset));
    put16(out, static_cast<std::uint32_t>(options.comment.size()));
    out += options.comment;
    return out;
}

ZipEntry file_entry(std::string name, std::string data, std::uint32_t mode)
{
    ZipEntry e;
    e.name = std::move(name);
    e.data = std::move(data);
    e.mode = mode;
    return e;
}

// The name should end in '/', since build_zip recognises a folder by that and nothing is appended
// here.
ZipEntry folder_entry(std::string name, std::uint32_t mode)
{
    ZipEntry e;
    e.name = std::move(name);
    e.mode = mode;
    return e;
}

ZipEntry link_entry(std::string name, std::string target)
{
    ZipEntry e;
    e.name = std::move(name);
    e.data = std::move(target);
    e.mode = 0120777;
    return e;
}

Deflated deflated_of(const std::string& data, int level)
{
    return {raw_deflate(data, level), crc_of(data), data.size()};
}

// The stream is `count / 1 MiB` copies of one compressed block plus a tail for the remainder. For
// 3 MiB + 5 bytes that is three copies and a 5-byte tail.
Deflated deflated_zeros(std::uint64_t count)
{
    constexpr std::size_t BLOCK = std::size_t{1} << 20;
    const std::string zeros(BLOCK, '\0');
    z_stream z{};
    if (deflateInit2(&z, 9, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error("deflateInit2");
    // deflateBound is meant for a single finishing call; the extra 64 bytes leave room for the
    // flush marker.
    std::string block(deflateBound(&z, BLOCK) + 64, '\0');
    const auto compress = [&](std::size_t size, int flush, std::string& out) {
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zeros.data()));
        z.avail_in = static_cast<uInt>(size);
        z.next_out = reinterpret_cast<Bytef*>(out.data());
        z.avail_out = static_cast<uInt>(out.size());
        // total_out keeps growing over both calls, so the difference is what this one wrote.
        const uLong before = z.total_out;
        deflate(&z, flush);
        out.resize(z.total_out - before);
    };
    // A full flush ends the block on a byte and forgets what came before it,
    // so the same bytes can follow each other any number of times.
    compress(BLOCK, Z_FULL_FLUSH, block);
    std::string tail(deflateBound(&z, BLOCK) + 64, '\0');
    // Needed even when the remainder is 0, because it writes the final block that ends the stream.
    compress(static_cast<std::size_t>(count % BLOCK), Z_FINISH, tail);
    deflateEnd(&z);

    Deflated d;
    d.size = count;
    const std::uint64_t blocks = count / BLOCK;
    d.body.reserve(static_cast<std::size_t>(blocks * block.size() + tail.size()));
    for (std::uint64_t i = 0; i < blocks; ++i)
        d.body += block;
    d.body += tail;
    const auto block_crc = static_cast<uLong>(crc32(0, reinterpret_cast<const Bytef*>(zeros.data()), BLOCK));
    // The CRC is joined from the block's CRC without reading the zeros again. It starts at 0, the
    // CRC of no bytes, and a remainder of 0 leaves it unchanged.
    uLong crc = 0;
    for (std::uint64_t i = 0; i < blocks; ++i)
        crc = crc32_combine(crc, block_crc, BLOCK);
    const auto rest = static_cast<uInt>(count % BLOCK);
    crc = crc32_combine(crc, crc32(0, reinterpret_cast<const Bytef*>(zeros.data()), rest), rest);
    d.crc = static_cast<std::uint32_t>(crc);
    return d;
}

// The field is a version byte, the CRC of the name in the header and the UTF-8 name, so its size
// is 5 plus the name's length. The CRC lets a reader notice that the header name was changed
// without this field.
std::string unicode_path_extra(const std::string& stored_name, const std::string& utf8_name)
{
    std::string field;
    field += '\x01';
    put32(field, crc_of(stored_name));
    field += utf8_name;
    std::string out;
    put16(out, 0x7075);
    put16(out, static_cast<std::uint32_t>(field.size()));
    return out + field;
}

std::string unix_time_extra(std::uint32_t mtime)
{
    std::string out;
    put16(out, 0x5455);
    // One flag byte and four bytes of time.
    put16(out, 5);
    out += '\x01';  // modification time present
    put32(out, mtime);
    return out;
}

}  // namespace test_support
