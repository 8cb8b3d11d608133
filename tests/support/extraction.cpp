/*
 * Builds ZIP archives in memory and extracts them, handing failures back as text that a test can
 * compare. The builders produce lists of entries, laid_out changes how these are stored, and zip
 * turns them into bytes for extraction_error, which checks the directory listing before it
 * extracts.
 */
#include "tests/support/extraction.h"

#include "tests/support/listing_check.h"

#include <cstdint>

namespace test_support {

extract::ByteBuffer bytes_of(const std::string& data)
{
    extract::ByteBuffer buffer;
    buffer.append({data.data(), data.size()});
    return buffer;
}

extract::ByteBuffer bytes_of(const QByteArray& data)
{
    return bytes_of(data.toStdString());
}

QByteArray zip(const std::vector<ZipEntry>& entries, const ZipOptions& options)
{
    return QByteArray::fromStdString(build_zip(entries, options));
}

// Only ExtractError becomes text; other exceptions pass through. When the listing differs or
// extraction throws, `used` is left untouched.
QString extraction_error(const QByteArray& data, const std::string& dest, Strategy strategy, Strategy* used)
{
    try {
        auto buffer = bytes_of(data);
        if (const std::string difference = test_support::listing_difference(buffer); !difference.empty())
            return QString::fromStdString("the directory's reading differs: " + difference);
        extract::ZipArchive archive(buffer);
        extract::ExtractOptions options;
        options.strategy = strategy;
        const Strategy ran = archive.extract_to(dest, options);
        if (used)
            *used = ran;
    } catch (const extract::ExtractError& e) {
        return QString::fromUtf8(e.what());
    }
    return {};
}

ZipEntry with_extra(ZipEntry e, const std::string& extra)
{
    e.extra += extra;
    return e;
}

// A xorshift generator with a fixed nonzero start, since zero would yield only zeros. When the low
// six bits are all zero the byte is 'a', about one in 64, which gives deflate a slight gain.
std::string noise(std::size_t size)
{
    std::string out(size, '\0');
    std::uint32_t x = 2463534242u;
    for (auto& c : out) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        c = static_cast<char>(x & 0x3f ? x >> 24 : 'a');
    }
    return out;
}

std::vector<ZipEntry> many_entries(std::size_t large)
{
    std::vector<ZipEntry> entries = {folder_entry("tree/", 040755), folder_entry("tree/locked/", 040555)};
    // DOS time keeps hours from bit 11 and minutes from bit 5, so this is 08:01.
    entries.back().dos_time = (8 << 11) | (1 << 5);
    for (int d = 0; d < 12; ++d)
        entries.push_back(folder_entry("tree/d" + std::to_string(d) + "/", d % 3 ? 040755 : 040750));
    for (int i = 0; i < 400; ++i) {
        // The "sub/" folders have no entry of their own, so extraction has to create them. As an
        // example, i = 13 gives tree/d1/sub/f13 with 13 * 97 + 1 = 1262 bytes, mode 0644, stored
        // without deflate, at 13:13.
        const std::string folder = i % 5 == 0 ? "tree/locked/" : "tree/d" + std::to_string(i % 12) + "/sub/";
        ZipEntry e = file_entry(folder + "f" + std::to_string(i), noise(static_cast<std::size_t>(i % 37) * 97 + 1),
                                i % 11 ? 0100644 : 0100755);
        e.deflate = i % 2 == 0;
        e.dos_time = static_cast<std::uint16_t>(((i % 24) << 11) | ((i % 60) << 5));
        entries.push_back(std::move(e));
    }
    entries.push_back(file_entry("tree/empty", ""));
    // This target exists, because i = 1 puts f1 in tree/d1/sub/. The next link climbs from tree/d2
    // to the parent of the destination.
    entries.push_back(link_entry("tree/d1/to-f1", "sub/f1"));
    entries.push_back(link_entry("tree/d2/out", "../../.."));
    if (large) {
        ZipEntry big = file_entry("tree/big.bin", noise(large));
        big.deflate = true;
        entries.push_back(std::move(big));
    }
    return entries;
}

// The entries are taken by value, so setting their descriptors leaves the caller's list alone.
QByteArray laid_out(std::vector<ZipEntry> entries, Layout layout)
{
    ZipOptions options;
    if (layout == Layout::sizes_after_data)
        for (ZipEntry& e : entries)
            e.data_descriptor = true;
    if (layout == Layout::data_in_front) {
        options.prefix = "#!/bin/sh\nexit 0\n";
    }
    options.zip64 = layout == Layout::zip64;
    return zip(entries, options);
}

}  // namespace test_support
