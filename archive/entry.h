#pragma once

#include <sys/types.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "words/said.h"

namespace extract {

// A failure of extraction, with a text meant for the user.
class ExtractError : public words::Failure {
public:
    using words::Failure::Failure;
};

// Limits on a name below the destination that every file system here has.
inline constexpr std::size_t MAX_COMPONENT = 255;  // NAME_MAX
inline constexpr std::size_t MAX_PATH = 4095;      // PATH_MAX, less its NUL
inline constexpr std::size_t MAX_DEPTH = 1000;     // folders

// Calls `fn` with each part of `path` between slashes, in order, empty parts
// too: "" is one empty part.
template <typename Fn>
void for_each_component(std::string_view path, Fn&& fn)
{
    for (std::size_t start = 0;;) {
        const std::size_t slash = path.find('/', start);
        fn(path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start));
        if (slash == std::string_view::npos)
            return;
        start = slash + 1;
    }
}

// Text held in a block of its own behind one pointer, its length at the
// block's start: std::string takes four words besides its block, and
// hundreds of thousands of names are held at once. Empty text holds no block.
class Text {
public:
    Text() = default;
    Text(std::string_view text);
    Text(const std::string& text) : Text(std::string_view(text)) {}
    Text(const char* text) : Text(std::string_view(text)) {}
    Text(const Text& other) : Text(other.view()) {}
    Text(Text&& other) noexcept : block_(std::exchange(other.block_, nullptr)) {}
    Text& operator=(Text other) noexcept
    {
        std::swap(block_, other.block_);
        return *this;
    }
    ~Text() { std::free(block_); }

    std::string_view view() const
    {
        if (!block_)
            return {};
        std::uint32_t length = 0;
        std::memcpy(&length, block_, sizeof length);
        return {block_ + sizeof length, length};
    }
    operator std::string_view() const { return view(); }
    operator std::string() const { return std::string(view()); }

    std::size_t size() const { return view().size(); }
    bool empty() const { return block_ == nullptr; }
    const char* data() const { return view().data(); }
    char back() const { return view().back(); }
    std::size_t find(char c, std::size_t from = 0) const { return view().find(c, from); }
    std::size_t rfind(char c) const { return view().rfind(c); }

    friend bool operator==(const Text& a, std::string_view b) { return a.view() == b; }
    friend std::string operator+(std::string a, const Text& b) { return a.append(b.view()); }
    friend std::string operator+(const char* a, const Text& b) { return std::string(a).append(b.view()); }

private:
    char* block_ = nullptr;
};

// A time that may be unknown, in two words where std::optional<timespec>
// takes three; read as that optional is.
class EntryTime {
public:
    EntryTime() = default;
    EntryTime(std::nullopt_t) {}
    EntryTime(const timespec& t) : sec_(t.tv_sec), nsec_(static_cast<std::int32_t>(t.tv_nsec)), set_(true) {}
    bool has_value() const { return set_; }
    explicit operator bool() const { return set_; }
    timespec operator*() const { return {static_cast<std::time_t>(sec_), nsec_}; }
    struct Held {
        timespec t;
        const timespec* operator->() const { return &t; }
    };
    Held operator->() const { return {**this}; }
    operator std::optional<timespec>() const { return set_ ? std::optional<timespec>(**this) : std::nullopt; }

private:
    std::int64_t sec_ = 0;
    std::int32_t nsec_ = 0;  // below a second's 10^9
    bool set_ = false;
};

// A file's data where the directory shows it whole and plainly readable:
// stored or deflated, not encrypted, its sizes and CRC-32 given before it
// and agreeing with the local header, within the bytes before the next one.
struct DataPlace {
    std::uint64_t at = 0;           // the first byte after the local header
    std::uint64_t packed_size = 0;  // as both headers give it
    std::uint32_t crc = 0;
    std::uint16_t method = 0;  // stored or deflated
};

// A DataPlace or none, in the three words of one: std::optional<DataPlace>
// takes a fourth for its flag. Read as that optional is.
class EntryData {
public:
    EntryData() = default;
    EntryData(std::nullopt_t) {}
    EntryData(const DataPlace& d) : at_(d.at), packed_size_(d.packed_size), crc_(d.crc), method_(d.method), set_(true)
    {
    }
    bool has_value() const { return set_; }
    explicit operator bool() const { return set_; }
    DataPlace operator*() const { return {at_, packed_size_, crc_, method_}; }
    struct Held {
        DataPlace d;
        const DataPlace* operator->() const { return &d; }
    };
    Held operator->() const { return {**this}; }

private:
    std::uint64_t at_ = 0;
    std::uint64_t packed_size_ = 0;
    std::uint32_t crc_ = 0;
    std::uint16_t method_ = 0;
    bool set_ = false;
};

// What the extraction needs to know of one entry, taken from its header.
// Hundreds of thousands are held at once: the small members lie together.
struct Entry {
    // The cleaned path, "/"-joined; empty for the destination itself. Kept
    // joined: a vector of parts takes more than the name.
    Text name;
    Text link;                 // a symbolic link's target
    std::uint64_t size = 0;    // of a file, as the archive declares it: its data is held to it
    std::uint64_t offset = 0;  // of its local header, or a place before it (a bound for giving memory back)

    using Data = DataPlace;
    EntryData data;
    EntryTime mtime;
    std::uint16_t type = 0;  // AE_IFREG, AE_IFDIR, AE_IFLNK or another kind (AE_IFMT's bits)
    std::uint16_t perm = 0;  // 0777's bits
    // Set before writing for a link whose target passes through a symbolic
    // link: it is kept as a note of its target, as a link leading out is.
    bool link_passes_a_link = false;

    // The components of `name`, for the writer.
    std::vector<std::string> path() const;
};

// "1 byte", "2 bytes": a count with its noun, for messages.
std::string counted(std::uint64_t n, const char* one, const char* many);

// The failure texts of an entry whose data is not the size it declares,
// whoever reads it.
words::Said holds_more_than_declared(const Entry& e);
words::Said holds_less_than_declared(const Entry& e, std::uint64_t held);

}  // namespace extract
