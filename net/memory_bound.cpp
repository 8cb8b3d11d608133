/*
 * Bounds what a download may hold by the memory the machine has free, and reads the content
 * codings out of a response head. The bound is taken at construction and looked at again as
 * received() is told growing totals; it can fall but not rise, and a size above it throws
 * TooLarge. Where the first look finds no figure, nothing is bounded.
 */
#include "net/memory_bound.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <string_view>

namespace net {

namespace {

// Bytes that come in between two looks, so that free memory is not asked for with every piece.
constexpr std::uint64_t LOOK_EVERY = std::uint64_t{64} << 20;

}  // namespace

std::optional<std::uint64_t> available_memory()
{
    std::ifstream meminfo("/proc/meminfo");
    std::string key;
    std::uint64_t kib = 0;
    std::string unit;
    // Takes a name, a number and a unit at a time, which fits because the lines up to MemAvailable
    // carry a unit.
    while (meminfo >> key >> kib >> unit) {
        if (key == "MemAvailable:")
            return kib * 1024;
    }
    return std::nullopt;
}

std::string decimal_size(std::uint64_t bytes)
{
    char text[48];
    const double value = static_cast<double>(bytes);
    if (bytes >= 1'000'000'000)
        std::snprintf(text, sizeof text, "%.1f GB", value / 1e9);
    else
        std::snprintf(text, sizeof text, "%.1f MB", value / 1e6);
    return text;
}

MemoryBound::MemoryBound(words::Said what, FreeMemory free_memory)
    : what_(std::move(what)), free_memory_(std::move(free_memory))
{
    look_again(0);
}

void MemoryBound::look_again(std::uint64_t held)
{
    const auto free = free_memory_();
    if (!free)
        return;
    // What is held already was free when it was taken.
    const std::uint64_t now = held + *free;
    // With 100 MB held and 700 MB free the limit is 800 MB; at 200 held and 900 free it stays 800.
    limit_ = limit_ ? std::min(*limit_, now) : now;
    next_look_ = held + LOOK_EVERY;
}

void MemoryBound::announced(std::uint64_t length)
{
    if (limit_ && length > *limit_)
        throw TooLarge({FW_WORDS("net", "%1 (%2) is larger than the memory this computer has free (%3)"),
                        {what_, decimal_size(length), decimal_size(*limit_)}});
}

void MemoryBound::received(std::uint64_t total)
{
    // The look comes before the comparison, so a total that is due for one is measured against the
    // new limit.
    if (total >= next_look_ && limit_)
        look_again(total);
    if (limit_ && total > *limit_)
        throw TooLarge({FW_WORDS("net", "%1 (%2 so far) is larger than the memory this computer has free (%3)"),
                        {what_, decimal_size(total), decimal_size(*limit_)}});
}

std::vector<std::string> content_codings(const ResponseHead& head)
{
    std::vector<std::string> codings;
    for (std::string_view value : head.values("content-encoding")) {
        // The last piece sets start to size + 1, which ends the loop. "gzip,, BR" gives gzip and
        // br.
        for (std::size_t start = 0; start <= value.size();) {
            const std::size_t comma = std::min(value.find(',', start), value.size());
            std::string coding(trim(value.substr(start, comma - start)));
            std::transform(coding.begin(), coding.end(), coding.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
            if (!coding.empty() && coding != "identity")
                codings.push_back(std::move(coding));
            start = comma + 1;
        }
    }
    return codings;
}

std::string codings_text(const std::vector<std::string>& codings)
{
    std::string text;
    for (const std::string& c : codings)
        text += (text.empty() ? "" : ", ") + c;
    return text;
}

}  // namespace net
