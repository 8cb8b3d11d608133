#include "archive/byte_buffer.h"

#include <algorithm>
#include <utility>
#include <cstring>
#include <new>

#include <sys/mman.h>
#include <unistd.h>

namespace extract {

namespace {
constexpr std::size_t FIRST_BLOCK = std::size_t{1} << 20;
constexpr std::size_t LARGEST_GROWTH_BLOCK = std::size_t{64} << 20;
}  // namespace

ByteBuffer::ByteBuffer(ByteBuffer&& other) noexcept
    : blocks_(std::move(other.blocks_)), size_(std::exchange(other.size_, 0)),
      expected_(std::exchange(other.expected_, 0)), discarded_(other.discarded_.exchange(0))
{
}

ByteBuffer& ByteBuffer::operator=(ByteBuffer&& other) noexcept
{
    blocks_ = std::move(other.blocks_);
    size_ = std::exchange(other.size_, 0);
    expected_ = std::exchange(other.expected_, 0);
    discarded_ = other.discarded_.exchange(0);
    return *this;
}

void ByteBuffer::expect(std::uint64_t total_bytes)
{
    expected_ = total_bytes;
}

void ByteBuffer::Unmap::operator()(char* p) const
{
    ::munmap(p, length);
}

void ByteBuffer::add_block(std::size_t capacity)
{
    // Pages are made only when written, so unused reserve costs no memory.
    void* memory = ::mmap(nullptr, capacity, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED)
        throw std::bad_alloc();
    Block block;
    block.data = std::unique_ptr<char[], Unmap>(static_cast<char*>(memory), Unmap{capacity});
    block.capacity = capacity;
    block.start = size_;
    blocks_.push_back(std::move(block));
}

void ByteBuffer::append(std::span<const char> bytes)
{
    while (!bytes.empty()) {
        if (blocks_.empty() || blocks_.back().used == blocks_.back().capacity) {
            std::size_t capacity;
            if (expected_ > size_) {
                // The rest of what was announced, in one block.
                capacity = static_cast<std::size_t>(std::min<std::uint64_t>(expected_ - size_, MAX_RESERVE));
            } else {
                // Unknown or exceeded length: grow geometrically, in bounded steps.
                const std::size_t last = blocks_.empty() ? 0 : blocks_.back().capacity;
                capacity = std::clamp(last * 2, FIRST_BLOCK, LARGEST_GROWTH_BLOCK);
            }
            capacity = std::max(capacity, std::min(bytes.size(), FIRST_BLOCK));
            add_block(capacity);
        }
        Block& block = blocks_.back();
        const std::size_t n = std::min(bytes.size(), block.capacity - block.used);
        std::memcpy(block.data.get() + block.used, bytes.data(), n);
        block.used += n;
        size_ += n;
        bytes = bytes.subspan(n);
    }
}

std::span<const char> ByteBuffer::contiguous_at(std::uint64_t offset) const
{
    if (offset >= size_)
        return {};
    // Blocks are few; the last one holds nearly everything for large downloads.
    auto it = std::upper_bound(blocks_.begin(), blocks_.end(), offset,
                               [](std::uint64_t off, const Block& b) { return off < b.start; });
    const Block& block = *std::prev(it);
    const auto within = static_cast<std::size_t>(offset - block.start);
    return {block.data.get() + within, block.used - within};
}

void ByteBuffer::discard_before(std::uint64_t offset)
{
    offset = std::min(offset, size_);
    const std::uint64_t done = discarded_.load();
    if (offset <= done)
        return;
    static const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    for (const Block& block : blocks_) {
        const std::uint64_t end = block.start + block.used;
        if (end <= done || block.start >= offset)
            continue;
        const auto from = reinterpret_cast<std::uintptr_t>(block.data.get()) +
                          static_cast<std::uintptr_t>(std::max(done, block.start) - block.start);
        const auto to = reinterpret_cast<std::uintptr_t>(block.data.get()) +
                        static_cast<std::uintptr_t>(std::min(offset, end) - block.start);
        const std::uintptr_t first = (from + page - 1) / page * page;
        const std::uintptr_t last = to / page * page;
        if (first < last)
            ::madvise(reinterpret_cast<void*>(first), last - first, MADV_DONTNEED);
    }
    discarded_.store(offset, std::memory_order_release);
}

}  // namespace extract
