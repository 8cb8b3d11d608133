#pragma once

#include <cstddef>
#include <atomic>
#include <cstdint>
#include <span>

namespace extract {

// A growable in-memory byte store: one mapping, grown by moving its pages
// rather than copying what they hold, so growing it never holds two copies of
// a large download. A reader is handed everything from its place to the end
// at once: libarchive reads a compressed link's target from one read's bytes.
class ByteBuffer {
public:
    ByteBuffer() = default;
    ByteBuffer(const ByteBuffer&) = delete;
    ByteBuffer& operator=(const ByteBuffer&) = delete;
    ByteBuffer(ByteBuffer&& other) noexcept;
    ByteBuffer& operator=(ByteBuffer&& other) noexcept;
    ~ByteBuffer();

    // A hint from an announced length: room for that much is made at once, up
    // to a bound, so a server's claim alone cannot make us allocate without limit.
    void expect(std::uint64_t total_bytes);
    // May move what is held: no reader may hold a pointer into it meanwhile.
    void append(std::span<const char> bytes);

    std::uint64_t size() const { return size_; }
    bool empty() const { return size_ == 0; }

    // The bytes from `offset` to the end (empty at or past the end).
    std::span<const char> contiguous_at(std::uint64_t offset) const;

    // Gives the memory of the whole pages below `offset` back to the system;
    // what they held is gone. For a reader that has passed them for good.
    void discard_before(std::uint64_t offset);
    std::uint64_t discarded() const { return discarded_.load(std::memory_order_acquire); }

    // Upper bound for the room made from an announced length.
    static constexpr std::size_t MAX_RESERVE = std::size_t{1} << 30;

private:
    void grow(std::size_t needed);
    void release() noexcept;

    char* data_ = nullptr;
    std::size_t capacity_ = 0;
    std::uint64_t size_ = 0;
    std::uint64_t expected_ = 0;
    // Readers on other threads check it while one thread discards.
    std::atomic<std::uint64_t> discarded_{0};
};

}  // namespace extract
