#pragma once

#include <sys/types.h>

#include <cstdint>
#include <ctime>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace extract {

// A failure of extraction, with a text meant for the user.
class ExtractError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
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

// What the extraction needs to know of one entry, taken from its header.
struct Entry {
    // The cleaned path, "/"-joined; empty for the destination itself. Kept
    // joined: tens of thousands of entries are held at once.
    std::string name;
    unsigned type = 0;              // AE_IFREG, AE_IFDIR, AE_IFLNK or another kind
    mode_t perm = 0;
    std::optional<timespec> mtime;
    std::string link;       // a symbolic link's target
    // Set before writing for a link whose target passes through a symbolic
    // link: it is kept as a note of its target, as a link leading out is.
    bool link_passes_a_link = false;
    std::uint64_t size = 0;  // of a file, as the archive declares it: its data is held to it
    std::uint64_t offset = 0;  // of its local header, or a place before it (a bound for giving memory back)

    // A file's data where the directory shows it whole and plainly readable:
    // stored or deflated, not encrypted, its sizes and CRC-32 given before it
    // and agreeing with the local header, within the bytes before the next one.
    struct Data {
        std::uint64_t at = 0;           // the first byte after the local header
        std::uint64_t packed_size = 0;  // as both headers give it
        std::uint32_t crc = 0;
        std::uint16_t method = 0;  // stored or deflated
    };
    std::optional<Data> data;

    // The components of `name`, for the writer.
    std::vector<std::string> path() const;
};

// "1 byte", "2 bytes": a count with its noun, for messages.
std::string counted(std::uint64_t n, const char* one, const char* many);

// The failure texts of an entry whose data is not the size it declares,
// whoever reads it.
std::string holds_more_than_declared(const Entry& e);
std::string holds_less_than_declared(const Entry& e, std::uint64_t held);

}  // namespace extract
