#pragma once

#include "archive/byte_buffer.h"

#include <string>

namespace test_support {

// Where the directory's own reading takes an archive, how it differs from
// libarchive's reading of the headers; empty when it is the same, or when
// the directory's reading leaves the archive to libarchive. Names flagged as
// UTF-8 are compared only where they are ASCII: libarchive normalises the
// others, which the directory's reading keeps as stored. Where libarchive
// does not look for the directory where other readers find it, its failing
// is no difference.
std::string listing_difference(extract::ByteBuffer& buffer);

}  // namespace test_support
