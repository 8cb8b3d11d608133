#pragma once

#include "archive/byte_buffer.h"
#include "archive/extraction_plan.h"
#include "archive/disk/written_tree.h"
#include "archive/format/zip_directory.h"
#include "archive/entry.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace extract {

class WalkingReader;

// A ZIP archive read from memory. Opening checks that the bytes are a ZIP
// archive with its central directory; extraction writes every entry below
// one folder and never outside it.
class ZipArchive {
public:
    // Throws ExtractError when `bytes` is not a ZIP archive. `bytes` must
    // outlive the archive and not change meanwhile.
    explicit ZipArchive(ByteBuffer& bytes);
    ~ZipArchive();
    ZipArchive(const ZipArchive&) = delete;
    ZipArchive& operator=(const ZipArchive&) = delete;

    // Writes all entries below `destination`, creating it if needed, and
    // says how. Entry names are UTF-8 where the entry says so, else code
    // page 437, and kept byte for byte. Throws ExtractError before anything
    // is written when a name is beyond the system's limits or the entries do
    // not fit, and at the first entry that cannot be read or written, or
    // whose data is not the size it declares. The bytes already extracted
    // may be given back to the system on the way, so an archive is
    // extracted once.
    Strategy extract_to(const std::string& destination, const ExtractOptions& options = {});

    // Every entry's header as libarchive reads it, in archive order. Throws
    // ExtractError at a damaged one.
    static std::vector<Entry> read_headers(ByteBuffer& bytes);

    // The folder made below the destination for the entries (see
    // ExtractOptions::own_folder); empty when they went into the destination.
    const std::string& folder_made() const { return folder_made_; }
    // The one top folder the entries went into, where they needed no folder
    // of their own, as the archive names it; else empty.
    const std::string& top_folder_found() const { return top_found_; }

    // The names that the destination's file system made change, in the
    // order they came about: links it cannot hold, names it takes for
    // another entry's, names it refuses. Also after a failure.
    const std::vector<NameChange>& changes() const { return changes_; }

    // Releases the reader; also done by the destructor.
    void close();

private:
    ByteBuffer& bytes_;
    std::optional<Directory> directory_;
    // The entries as the directory gives them, where that is certain to be
    // libarchive's reading; else libarchive walks them.
    std::optional<std::vector<Entry>> listed_;
    std::unique_ptr<WalkingReader> walker_;
    std::string folder_made_;
    std::string top_found_;
    std::vector<NameChange> changes_;
    bool closed_ = false;
    bool extracted_ = false;
};

}  // namespace extract
