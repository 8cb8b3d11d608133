#pragma once

#include <cstddef>
#include <atomic>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace extract {

// A growable in-memory byte store made of a few large blocks. It never moves
// what it holds, so growing it never holds two copies of a large download,
// and readers can be handed pointers straight into it.
class ByteBuffer {
public:
    ByteBuffer() = default;
    ByteBuffer(const ByteBuffer&) = delete;
    ByteBuffer& operator=(const ByteBuffer&) = delete;
    ByteBuffer(ByteBuffer&& other) noexcept;
    ByteBuffer& operator=(ByteBuffer&& other) noexcept;

    // A hint from an announced length: the next block is made this large, up to a
    // bound, so a server's claim alone cannot make us allocate without limit.
    void expect(std::uint64_t total_bytes);
    void append(std::span<const char> bytes);

    std::uint64_t size() const { return size_; }
    bool empty() const { return size_ == 0; }

    // The contiguous run of bytes starting at `offset` (empty at or past the end).
    std::span<const char> contiguous_at(std::uint64_t offset) const;

    // Gives the memory of the whole pages below `offset` back to the system;
    // what they held is gone. For a reader that has passed them for good.
    void discard_before(std::uint64_t offset);
    std::uint64_t discarded() const { return discarded_.load(std::memory_order_acquire); }

    // Upper bound for one block reserved from an announced length.
    static constexpr std::size_t MAX_RESERVE = std::size_t{1} << 30;

private:
    // Mapped from the system directly: freed, a block goes back to it at
    // once instead of staying in some thread's heap.
    struct Unmap {
        std::size_t length;
        void operator()(char* p) const;
    };
    struct Block {
        std::unique_ptr<char[], Unmap> data;
        std::size_t capacity = 0;
        std::size_t used = 0;
        std::uint64_t start = 0;  // offset of data[0] in the whole buffer
    };
    void add_block(std::size_t capacity);

    std::vector<Block> blocks_;
    std::uint64_t size_ = 0;
    std::uint64_t expected_ = 0;
    // Readers on other threads check it while one thread discards.
    std::atomic<std::uint64_t> discarded_{0};
};

}  // namespace extract
