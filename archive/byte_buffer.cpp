#include "archive/byte_buffer.h"

#include <algorithm>
#include <cstring>

namespace extract {

namespace {
constexpr std::size_t FIRST_BLOCK = std::size_t{1} << 20;
constexpr std::size_t LARGEST_GROWTH_BLOCK = std::size_t{64} << 20;
}  // namespace

void ByteBuffer::expect(std::uint64_t total_bytes)
{
    expected_ = total_bytes;
}

void ByteBuffer::add_block(std::size_t capacity)
{
    // new char[] leaves the memory untouched, so unused reserve costs no RSS.
    Block block;
    block.data.reset(new char[capacity]);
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

}  // namespace extract
