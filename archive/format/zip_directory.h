#pragma once

#include "archive/byte_buffer.h"
#include "archive/format/zip_records.h"

#include <sys/mman.h>

#include <cstddef>
#include <cstdint>
#include <new>
#include <optional>
#include <string_view>
#include <type_traits>
#include <vector>

namespace extract {

// One entry as its central directory record, and its local header where
// that lies where the record says, describe it. Sizes and the offset are
// those of the ZIP64 field where the 32-bit field defers to it.
struct DirectoryEntry {
    std::uint64_t header_at = 0;  // the local header's place in the buffer
    zip::DirectoryHeader central;
    std::uint64_t packed_size = 0;
    std::uint64_t size = 0;
    std::string_view name;   // as stored, into the buffer
    std::string_view extra;  // the directory's extra field

    bool local_found = false;     // a local header signature where the record points
    bool local_readable = false;  // and all of it within the buffer, its ZIP64 field well-formed
    zip::LocalHeader local;
    std::uint64_t local_packed_size = 0;
    std::uint64_t local_size = 0;
    std::string_view local_name;
    std::string_view local_extra;
    std::uint64_t data_at = 0;  // the first byte after the local header

    unsigned system() const { return central.made_by >> 8; }
};

// Memory in whole pages of its own, so that the pages of records no one
// reads again can go back to the system before the whole is freed.
template <class T>
struct PageAllocator {
    using value_type = T;
    PageAllocator() = default;
    template <class U>
    PageAllocator(const PageAllocator<U>&) noexcept
    {
    }
    T* allocate(std::size_t n)
    {
        void* p = ::mmap(nullptr, mapped(n), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (p == MAP_FAILED)
            throw std::bad_alloc();
        // A large directory's records fill thousands of pages at once, one
        // fault each where the kernel gives no huge pages unasked.
        ::madvise(p, mapped(n), MADV_HUGEPAGE);
        return static_cast<T*>(p);
    }
    void deallocate(T* p, std::size_t n) noexcept { ::munmap(p, mapped(n)); }
    template <class U>
    bool operator==(const PageAllocator<U>&) const noexcept
    {
        return true;
    }

private:
    // Past one huge page, whole huge pages: Linux 6.7 and later place such
    // a mapping on their boundaries, so all of it can be huge.
    static std::size_t mapped(std::size_t n)
    {
        constexpr std::size_t HUGE_PAGE = std::size_t{2} << 20;
        const std::size_t bytes = n * sizeof(T);
        return bytes < HUGE_PAGE ? bytes : (bytes + HUGE_PAGE - 1) / HUGE_PAGE * HUGE_PAGE;
    }
};

// The central directory of an archive, found as other readers find it: the
// end record the archive ends with (or the last one in its final 64 KiB),
// the ZIP64 end record where its locator points or right before the locator,
// and the directory right before the end record or where it says it starts.
// Bytes in front of the archive that its offsets do not count are allowed
// for. The views point into the buffer, which must neither change nor give
// memory back while they are used.
struct Directory {
    std::vector<DirectoryEntry, PageAllocator<DirectoryEntry>> entries;  // in the order of their local headers
    std::uint64_t declared_entries = 0;                                  // as the end record states it
    std::uint64_t directory_at = 0;
    std::uint64_t shift = 0;  // bytes in front of the archive that its offsets leave out
    bool zip64 = false;
    // Whether libarchive 3.6.2's seekable reader, which looks only in the last
    // 16 KiB, trusts a ZIP64 locator's offset and takes a ZIP64 end record
    // only of a size it expects, finds this same directory.
    bool where_libarchive_looks = false;

    // How many entries the archive says it holds: the records found, or the
    // end record's count where that is more.
    std::uint64_t listed_entries() const;

    // Gives the memory of the whole pages that hold only records before
    // `first` back to the system: reading them after is reading zeros.
    void release_before(std::size_t first);
};
// Records hold no memory of their own: giving their pages back is all it takes.
static_assert(std::is_trivially_destructible_v<DirectoryEntry>);

// Nothing when no end record is found or the directory cannot be read.
// Whatever a field says, the work and memory are bounded by the buffer.
std::optional<Directory> read_directory(const ByteBuffer& bytes);

// The entry count of the last end record, for an archive whose directory
// cannot be read; nothing without an end record.
std::optional<std::uint64_t> declared_entry_count(const ByteBuffer& bytes);

// The comment of the end record read_directory would take; nothing without
// one, or where the comment runs past the end.
std::optional<std::string_view> archive_comment(const ByteBuffer& bytes);

// `size` bytes at `at`, or nothing past the end.
std::optional<std::string_view> bytes_at(const ByteBuffer& bytes, std::uint64_t at, std::uint64_t size);

}  // namespace extract
