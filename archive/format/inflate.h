#pragma once

#include "archive/byte_buffer.h"
#include "archive/entry.h"

#include <sys/types.h>

#include <cstddef>
#include <type_traits>

namespace extract {

// A file's data read straight from the buffer, for an entry whose `data` the
// directory has given: with libdeflate at once where it fits one block (most
// source files), else with zlib block by block. libarchive would build a
// reader for every such entry and take the C library's time-zone lock to
// convert its header's time, which makes threads writing small files wait on
// one another.
//
// The checks are those libarchive 3.6.2 makes (archive_read_format_zip_read_data)
// and the declared-size bounds of read_entry_data: the data is held to the
// declared size as it comes out, a deflated stream must end exactly where the
// packed size says, and the CRC-32 must match. The failures are zlib's; a few
// damaged streams that libdeflate takes pass where their CRC-32 matches what it
// makes of them (inflate.cpp).
using DataSink = void (*)(void* context, const char* data, std::size_t size, off_t offset);

// Hands `sink` the data of `e`, whose `data` is set, block by block in order.
void read_listed_data(const ByteBuffer& bytes, const Entry& e, DataSink sink, void* context);

template <typename Sink>
void read_listed_data(const ByteBuffer& bytes, const Entry& e, Sink&& sink)
{
    read_listed_data(
        bytes, e,
        [](void* context, const char* data, std::size_t size, off_t offset) {
            (*static_cast<std::remove_reference_t<Sink>*>(context))(data, size, offset);
        },
        &sink);
}

}  // namespace extract
