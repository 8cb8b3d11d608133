#pragma once

#include "archive/byte_buffer.h"
#include "archive/disk/disk_writer.h"
#include "archive/disk/folder_plan.h"
#include "archive/libarchive/readers.h"
#include "archive/entry.h"

#include <vector>

namespace extract {

// Every entry in the archive's order, one after the other, on the calling
// thread: what every other strategy must come out as.
class OneByOne {
public:
    // `walker`, a reader at the archive's start, reads an archive that has to
    // be walked; without one, each file is read on its own from its place.
    OneByOne(ByteBuffer& bytes, const std::vector<Entry>& entries, DiskWriter& writer, FolderPlan& folders,
             bool in_file_order, WalkingReader* walker);

    // Throws at the first entry that cannot be read or written.
    void run();

private:
    void write(const Entry& e);

    ByteBuffer& bytes_;
    const std::vector<Entry>& entries_;
    DiskWriter& writer_;
    FolderPlan& folders_;
    const bool in_file_order_;
    WalkingReader* walker_;
};

}  // namespace extract
