#include "archive/format/inflate.h"

#include "archive/format/zip_records.h"

#include <libdeflate.h>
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
// inflating them. libdeflate's decompressor keeps nothing from one stream
// to the next.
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
    libdeflate_decompressor* whole() { return whole_.get(); }

private:
    struct FreeDecompressor {
        void operator()(libdeflate_decompressor* d) const { libdeflate_free_decompressor(d); }
    };
    z_stream stream_{};
    std::unique_ptr<libdeflate_decompressor, FreeDecompressor> whole_{libdeflate_alloc_decompressor()};
    std::unique_ptr<char[]> out_ = std::make_unique<char[]>(OUT_BLOCK);
};

void check_crc(const Entry& e, std::uint32_t crc)
{
    if (crc != e.data->crc) {
        char text[64];
        std::snprintf(text, sizeof text, "ZIP bad CRC: 0x%lx should be 0x%lx", static_cast<unsigned long>(crc),
                      static_cast<unsigned long>(e.data->crc));
        fail(e, text);
    }
}

void read_stored(std::span<const char> in, const Entry& e, DataSink sink, void* context)
{
    // Stored data is its own size: the directory checks made sure.
    std::uint32_t crc = 0;
    for (std::uint64_t at = 0; at < in.size(); at += OUT_BLOCK) {
        const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(OUT_BLOCK, in.size() - at));
        crc = libdeflate_crc32(crc, in.data() + at, n);
        sink(context, in.data() + at, n, static_cast<off_t>(at));
    }
    if (in.size() < e.size)
        throw ExtractError(holds_less_than_declared(e, in.size()));
    check_crc(e, crc);
}

// An entry that fits one block, inflated at once by libdeflate, which takes
// less than half zlib's time for a source file (0.15 s against 0.35 s for
// 27 000 of them). What it makes is taken only where it is whole: of the
// declared size, ending where the packed size says, with the declared
// CRC-32. Anything else is read again by zlib, so every failure is reported
// as before, and the block never holds more than the declared size.
//
// libdeflate takes a few streams that zlib refuses ("invalid literal/length
// code"): of 3 million damaged streams, 3 226 with 1.14 and 2 752 with 1.23,
// none the other way, and where both take a stream they make the same bytes.
// Such a stream comes through only with the CRC-32 of what libdeflate makes
// of it.
bool read_deflated_at_once(std::span<const char> in, const Entry& e, Inflater& inflater, DataSink sink, void* context)
{
    libdeflate_decompressor* whole = inflater.whole();
    if (!whole || e.size > OUT_BLOCK)
        return false;
    char* const out = inflater.out();
    std::size_t read = 0;
    std::size_t produced = 0;
    const auto r = libdeflate_deflate_decompress_ex(whole, in.data(), in.size(), out, static_cast<std::size_t>(e.size),
                                                    &read, &produced);
    if (r != LIBDEFLATE_SUCCESS || read != in.size() || produced != e.size ||
        libdeflate_crc32(0, out, produced) != e.data->crc)
        return false;
    if (produced > 0)
        sink(context, out, produced, 0);
    return true;
}

void read_deflated(std::span<const char> in, const Entry& e, DataSink sink, void* context)
{
    thread_local Inflater inflater;
    if (read_deflated_at_once(in, e, inflater, sink, context))
        return;
    z_stream& z = inflater.fresh();
    char* const out = inflater.out();
    std::uint32_t crc = 0;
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
            crc = libdeflate_crc32(crc, out, produced);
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
