#pragma once

#include "archive/byte_buffer.h"
#include "archive/disk_writer.h"
#include "archive/zip_entry.h"

#include <memory>
#include <string>
#include <vector>

namespace extract {

// A ZIP archive read from memory. Opening checks that the bytes are a ZIP
// archive with its central directory; extraction writes every entry below
// one folder and never outside it.
class ZipArchive {
public:
    // Throws ExtractError when `bytes` is not a ZIP archive. `bytes` must
    // outlive the archive.
    explicit ZipArchive(ByteBuffer& bytes);
    ~ZipArchive();
    ZipArchive(const ZipArchive&) = delete;
    ZipArchive& operator=(const ZipArchive&) = delete;

    // Writes all entries below `destination`, creating it if needed. Entry
    // names are UTF-8 where the entry says so, else code page 437. Throws
    // ExtractError at the first entry that cannot be read or written. The
    // bytes already extracted may be given back to the system on the way, so
    // an archive is extracted once.
    void extract_to(const std::string& destination);

    // Every entry's header as libarchive reads it, in archive order. Throws
    // ExtractError at a damaged one.
    static std::vector<Entry> read_headers(ByteBuffer& bytes);

    // Releases the reader; also done by the destructor.
    void close();

private:
    struct Reader;
    ByteBuffer& bytes_;
    bool extracted_ = false;
    std::unique_ptr<Reader> reader_;
};

}  // namespace extract
