/*
 * Chooses how one file is read and hands that reading to stream_file as a callback that feeds the
 * sink.
 */
#include "archive/strategies/located_file.h"

#include "archive/format/inflate.h"
#include "archive/libarchive/readers.h"

namespace extract {

void write_located_file(DiskWriter& writer, const ByteBuffer& bytes, const Entry& e)
{
    if (e.data) {
        stream_file(writer, e, [&](auto&& sink) { read_listed_data(bytes, e, sink); });
    } else {
        // A named local, so that its handle stays open for the whole stream_file call.
        EntryReader reader(bytes, e.offset);
        stream_file(writer, e, [&](auto&& sink) { read_entry_data(reader.handle(), e, sink); });
    }
}

}  // namespace extract
