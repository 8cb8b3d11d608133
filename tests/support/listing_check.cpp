/*
 * Reads one buffer twice, through the directory's listing and through libarchive, and returns the
 * first mismatch as text. The cases that leave nothing to compare return early; after them come
 * the entry counts, then the entries by position, so both readings must give the same order.
 */
#include "tests/support/listing_check.h"

#include "archive/format/listing.h"
#include "archive/zip_archive.h"
#include "archive/format/zip_directory.h"

#include <algorithm>
#include <sstream>

namespace test_support {

namespace {

bool ascii(const std::string& s)
{
    return std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

}  // namespace

std::string listing_difference(extract::ByteBuffer& buffer)
{
    const auto directory = extract::read_directory(buffer);
    if (!directory)
        return {};
    const auto listed = extract::list_entries(buffer, *directory);
    if (!listed)
        return {};
    std::vector<extract::Entry> read;
    try {
        read = extract::ZipArchive::read_headers(buffer);
    } catch (const extract::ExtractError& e) {
        if (!directory->where_libarchive_looks)
            return {};
        return std::string("listed, but libarchive fails: ") + e.what();
    }
    if (read.size() != listed->size()) {
        // Only a shorter libarchive reading is excused here; entries that libarchive finds beyond
        // the listed ones are still reported.
        if (!directory->where_libarchive_looks && read.size() < listed->size())
            return {};
        return "listed " + std::to_string(listed->size()) + " entries, libarchive " + std::to_string(read.size());
    }
    // One text form for both sides lets a single string comparison cover type, permissions, time,
    // size and link, and serves as the message too.
    const auto describe = [](const extract::Entry& e, bool with_name) {
        std::ostringstream out;
        out << "'" << (with_name ? e.name.view() : "(not compared)") << "' type " << std::oct << e.type << " perm "
            << e.perm << std::dec << " mtime "
            << (e.mtime ? std::to_string(e.mtime->tv_sec) + "." + std::to_string(e.mtime->tv_nsec) : "none") << " size "
            << e.size << " link '" << e.link.view() << "'";
        return out.str();
    };
    for (std::size_t i = 0; i < read.size(); ++i) {
        // libarchive's offsets lag one entry behind; ours must lie in order.
        if (i > 0 && (*listed)[i].offset <= (*listed)[i - 1].offset)
            return "offsets out of order at entry " + std::to_string(i);
        // Without a readable local header there is no flag to consult, so the name is compared. A
        // name left out becomes the same placeholder on both sides, and the other fields still
        // count.
        const bool names = ascii((*listed)[i].name) || !directory->entries[i].local_readable ||
                           (directory->entries[i].local.flags & 0x800) == 0;
        if (describe((*listed)[i], names) != describe(read[i], names))
            return "entry " + std::to_string(i) + ": listed " + describe((*listed)[i], true) + ", libarchive " +
                   describe(read[i], true);
    }
    return {};
}

}  // namespace test_support
