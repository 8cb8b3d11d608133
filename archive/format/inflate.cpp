#include "archive/format/inflate.h"

#include "archive/format/zip_records.h"

#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace extract {

namespace {

// Inflated data goes to the file in blocks of this size: one write for
// most source files, and memory bounded whatever an entry declares.
constexpr std::size_t OUT_BLOCK = std::size_t{256} << 10;
// zlib counts its input in 32-bit units.
constexpr std::uint64_t IN_STEP = std::uint64_t{1} << 30;

// `why` is worded as libarchive 3.6's readers word it, whose own texts are
// shown untranslated: both readers say the same.
[[noreturn]] void fail(const Entry& e, words::Said why)
{
    throw ExtractError({FW_WORDS("archive", "Cannot extract '%1': %2"), {std::string(e.name), std::move(why)}});
}

// One per thread, reset for every entry: setting zlib up and its window
// afresh for each of tens of thousands of small files costs more than
// inflating them.
class Inflater {
public:
    Inflater()
    {
        // Raw deflate: a ZIP entry has no zlib header.
        if (inflateInit2(&stream_, -MAX_WBITS) != Z_OK)
            throw ExtractError(FW_WORDS("archive", "Cannot start inflating: out of memory"));
    }
    ~Inflater() { inflateEnd(&stream_); }
    Inflater(const Inflater&) = delete;
    Inflater& operator=(const Inflater&) = delete;

    z_stream& fresh()
    {
        // inflateReset keeps the input pointer, which may point into the
        // buffer of an entry that failed half way.
        inflateReset(&stream_);
        stream_.next_in = nullptr;
        stream_.avail_in = 0;
        return stream_;
    }
    char* out() { return out_.get(); }

private:
    z_stream stream_{};
    std::unique_ptr<char[]> out_ = std::make_unique<char[]>(OUT_BLOCK);
};

void check_crc(const Entry& e, uLong crc)
{
    if (crc != e.data->crc) {
        char text[64];
        std::snprintf(text, sizeof text, "ZIP bad CRC: 0x%lx should be 0x%lx", crc,
                      static_cast<unsigned long>(e.data->crc));
        fail(e, text);
    }
}

void read_stored(std::span<const char> in, const Entry& e, DataSink sink, void* context)
{
    // Stored data is its own size: the directory checks made sure.
    uLong crc = crc32_z(0, nullptr, 0);
    for (std::uint64_t at = 0; at < in.size(); at += OUT_BLOCK) {
        const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(OUT_BLOCK, in.size() - at));
        const auto* block = reinterpret_cast<const Bytef*>(in.data() + at);
        crc = crc32_z(crc, block, n);
        sink(context, in.data() + at, n, static_cast<off_t>(at));
    }
    if (in.size() < e.size)
        throw ExtractError(holds_less_than_declared(e, in.size()));
    check_crc(e, crc);
}

void read_deflated(std::span<const char> in, const Entry& e, DataSink sink, void* context)
{
    thread_local Inflater inflater;
    z_stream& z = inflater.fresh();
    char* const out = inflater.out();
    uLong crc = crc32_z(0, nullptr, 0);
    std::uint64_t given = 0;  // input handed to zlib
    std::uint64_t held = 0;   // output so far
    for (;;) {
        if (z.avail_in == 0 && given < in.size()) {
            const auto step = std::min<std::uint64_t>(IN_STEP, in.size() - given);
            z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data() + given));
            z.avail_in = static_cast<uInt>(step);
            given += step;
        }
        z.next_out = reinterpret_cast<Bytef*>(out);
        z.avail_out = static_cast<uInt>(OUT_BLOCK);
        const int r = inflate(&z, Z_NO_FLUSH);
        // libarchive's texts (zip_read_data_deflate); a stream cut short is
        // zlib's "no progress" once all input is in.
        if (r == Z_MEM_ERROR)
            fail(e, "Out of memory for ZIP decompression");
        if (r != Z_OK && r != Z_STREAM_END)
            fail(e, "ZIP decompression failed (" + std::to_string(r) + ")");
        const std::size_t produced = OUT_BLOCK - z.avail_out;
        if (produced > 0) {
            // Held to the declared size before anything of it is handed on.
            if (produced > e.size - held)
                throw ExtractError(holds_more_than_declared(e));
            crc = crc32_z(crc, reinterpret_cast<const Bytef*>(out), produced);
            sink(context, out, produced, static_cast<off_t>(held));
            held += produced;
        }
        if (r == Z_STREAM_END)
            break;
    }
    if (held < e.size)
        throw ExtractError(holds_less_than_declared(e, held));
    const std::uint64_t read = given - z.avail_in;
    if (read != in.size())
        fail(e, "ZIP compressed data is wrong size (read " + std::to_string(read) + ", expected " +
                    std::to_string(in.size()) + ")");
    check_crc(e, crc);
}

}  // namespace

void read_listed_data(const ByteBuffer& bytes, const Entry& e, DataSink sink, void* context)
{
    const Entry::Data d = *e.data;
    // An entry without a body ends at once, as in libarchive: nothing is
    // read, nor its CRC-32 checked.
    if (d.packed_size == 0) {
        if (e.size > 0)
            throw ExtractError(holds_less_than_declared(e, 0));
        return;
    }
    const auto run = bytes.contiguous_at(d.at);
    if (run.size() < d.packed_size)
        fail(e, "Truncated ZIP file data");
    const auto in = run.first(static_cast<std::size_t>(d.packed_size));
    if (d.method == zip::METHOD_STORED)
        read_stored(in, e, sink, context);
    else
        read_deflated(in, e, sink, context);
}

}  // namespace extract
