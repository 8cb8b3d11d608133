#pragma once

#include "archive/byte_buffer.h"
#include "archive/disk/disk_writer.h"
#include "archive/entry.h"

namespace extract {

// Writes the file `e` from where the directory says it lies: inflated by
// us where the directory gave its data, else by a libarchive reader of its
// own from its local header on. Any thread can take any such entry.
void write_located_file(DiskWriter& writer, const ByteBuffer& bytes, const Entry& e);

}  // namespace extract
