#pragma once

#include <cstdint>
#include <optional>

namespace extract {

// Every strategy gives the memory of what it has read back to the system by
// one rule, where the entries lie in the order they are written: up to a
// margin below the lowest place a reader has still to read, for libarchive's
// read-ahead, and in steps of at least the margin, so that small entries do
// not each cost a call.
inline constexpr std::uint64_t DISCARD_MARGIN = std::uint64_t{1} << 20;

// Where memory may go back up to when no reader is below `low` (UINT64_MAX:
// none is reading) and it has gone back up to `given`; nothing when that is
// not a step further.
inline std::optional<std::uint64_t> give_back_point(std::uint64_t low, std::uint64_t given)
{
    if (low == UINT64_MAX || low < given + 2 * DISCARD_MARGIN)
        return std::nullopt;
    return low - DISCARD_MARGIN;
}

}  // namespace extract
