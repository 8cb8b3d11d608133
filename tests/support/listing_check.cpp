#include "tests/support/listing_check.h"

#include "archive/zip_archive.h"
#include "archive/zip_directory.h"

#include <sstream>

namespace test_support {

std::string listing_difference(extract::ByteBuffer& buffer)
{
    const auto listed = extract::list_plain_entries(buffer);
    if (!listed)
        return {};
    std::vector<extract::Entry> read;
    try {
        read = extract::ZipArchive::read_headers(buffer);
    } catch (const extract::ExtractError& e) {
        return std::string("listed, but libarchive fails: ") + e.what();
    }
    if (read.size() != listed->size())
        return "listed " + std::to_string(listed->size()) + " entries, libarchive " + std::to_string(read.size());
    const auto describe = [](const extract::Entry& e) {
        std::ostringstream out;
        out << "'" << e.name << "' type " << std::oct << e.type << " perm " << e.perm << std::dec << " mtime "
            << (e.mtime ? std::to_string(e.mtime->tv_sec) + "." + std::to_string(e.mtime->tv_nsec) : "none")
            << " size " << e.size << " link '" << e.link << "'";
        return out.str();
    };
    for (std::size_t i = 0; i < read.size(); ++i) {
        // libarchive's offsets lag one entry behind; ours must lie in order.
        if (i > 0 && (*listed)[i].offset <= (*listed)[i - 1].offset)
            return "offsets out of order at entry " + std::to_string(i);
        if (describe((*listed)[i]) != describe(read[i]))
            return "entry " + std::to_string(i) + ": listed " + describe((*listed)[i]) + ", libarchive " +
                   describe(read[i]);
    }
    return {};
}

}  // namespace test_support
