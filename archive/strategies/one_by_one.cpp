/*
 * Goes through the entries in one loop: it brings the walker level with the entry, gives back
 * memory behind it, then writes by type. File data comes from the walker's handle or, without a
 * walker, through write_located_file.
 */
#include "archive/strategies/one_by_one.h"

#include "archive/strategies/located_file.h"
#include "archive/strategies/give_back.h"

#include <archive_entry.h>

namespace extract {

OneByOne::OneByOne(ByteBuffer& bytes, const std::vector<Entry>& entries, DiskWriter& writer, FolderPlan& folders,
                   bool in_file_order, WalkingReader* walker)
    : bytes_(bytes), entries_(entries), writer_(writer), folders_(folders), in_file_order_(in_file_order),
      walker_(walker)
{
}

void OneByOne::run()
{
    ScopedUtf8Locale utf8;
    for (const Entry& e : entries_) {
        // Entries that write nothing are stepped over here too, since the walker moves one entry
        // at a time.
        if (walker_)
            walker_->skip_to(e);
        // Only in file order do later entries lie no lower than this one; otherwise bytes still to
        // be read could be discarded.
        if (in_file_order_)
            if (const auto point = give_back_point(e.offset, bytes_.discarded()))
                bytes_.discard_before(*point);
        if (!e.name.empty())  // else it names the destination itself
            write(e);
    }
}

void OneByOne::write(const Entry& e)
{
    switch (e.type) {
    case AE_IFDIR: folders_.make(writer_, e); break;
    case AE_IFLNK: write_link(writer_, e); break;
    case AE_IFREG:
        if (walker_)
            stream_file(writer_, e, [&](auto&& sink) { read_entry_data(walker_->handle(), e, sink); });
        else
            write_located_file(writer_, bytes_, e);
        break;
    default:
        // Devices, FIFOs and sockets are never created.
        break;
    }
}

}  // namespace extract
