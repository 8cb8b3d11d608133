#include "archive/byte_buffer.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <utility>

#include <sys/mman.h>
#include <unistd.h>

namespace extract {

namespace {
constexpr std::size_t FIRST_BLOCK = std::size_t{1} << 20;
constexpr std::size_t LARGEST_GROWTH_STEP = std::size_t{64} << 20;

std::size_t page_size()
{
    static const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    return page;
}
}  // namespace

ByteBuffer::ByteBuffer(ByteBuffer&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)), capacity_(std::exchange(other.capacity_, 0)),
      size_(std::exchange(other.size_, 0)), expected_(std::exchange(other.expected_, 0)),
      discarded_(other.discarded_.exchange(0))
{
}

ByteBuffer& ByteBuffer::operator=(ByteBuffer&& other) noexcept
{
    if (this != &other) {
        release();
        data_ = std::exchange(other.data_, nullptr);
        capacity_ = std::exchange(other.capacity_, 0);
        size_ = std::exchange(other.size_, 0);
        expected_ = std::exchange(other.expected_, 0);
        discarded_ = other.discarded_.exchange(0);
    }
    return *this;
}

ByteBuffer::~ByteBuffer()
{
    release();
}

void ByteBuffer::release() noexcept
{
    if (data_)
        ::munmap(data_, capacity_);
    data_ = nullptr;
    capacity_ = 0;
}

void ByteBuffer::expect(std::uint64_t total_bytes)
{
    expected_ = total_bytes;
}

void ByteBuffer::grow(std::size_t needed)
{
    std::size_t want;
    if (expected_ > size_) {
        // The rest of what was announced, at once.
        want = size_ + static_cast<std::size_t>(std::min<std::uint64_t>(expected_ - size_, MAX_RESERVE));
    } else {
        // Unknown or exceeded length: grow geometrically, in bounded steps.
        want = capacity_ + std::clamp(capacity_, FIRST_BLOCK, LARGEST_GROWTH_STEP);
    }
    want = std::max(want, needed);
    if (want > SIZE_MAX - page_size())
        throw std::bad_alloc();
    want = (want + page_size() - 1) / page_size() * page_size();
    // Pages are made only when written, so unused reserve costs no memory;
    // growing moves the pages, never what they hold.
    void* memory = data_ ? ::mremap(data_, capacity_, want, MREMAP_MAYMOVE)
                         : ::mmap(nullptr, want, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED)
        throw std::bad_alloc();
    // Huge pages where the kernel allows them: one fault for 2 MiB of the
    // download instead of 512, which cost the download a third of its time.
    // Pages are still made only where written, 2 MiB at a time.
    ::madvise(memory, want, MADV_HUGEPAGE);
    data_ = static_cast<char*>(memory);
    capacity_ = want;
}

void ByteBuffer::append(std::span<const char> bytes)
{
    if (bytes.empty())
        return;
    if (bytes.size() > SIZE_MAX - size_)
        throw std::bad_alloc();
    if (size_ + bytes.size() > capacity_)
        grow(size_ + bytes.size());
    std::memcpy(data_ + size_, bytes.data(), bytes.size());
    size_ += bytes.size();
}

std::span<const char> ByteBuffer::contiguous_at(std::uint64_t offset) const
{
    if (offset >= size_)
        return {};
    return {data_ + offset, static_cast<std::size_t>(size_ - offset)};
}

void ByteBuffer::discard_before(std::uint64_t offset)
{
    offset = std::min<std::uint64_t>(offset, size_);
    const std::uint64_t done = discarded_.load();
    if (offset <= done)
        return;
    const std::size_t first = (static_cast<std::size_t>(done) + page_size() - 1) / page_size() * page_size();
    const std::size_t last = static_cast<std::size_t>(offset) / page_size() * page_size();
    if (first < last)
        ::madvise(data_ + first, last - first, MADV_DONTNEED);
    discarded_.store(offset, std::memory_order_release);
}

}  // namespace extract
