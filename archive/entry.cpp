/*
 * Packs entry text into single heap blocks, splits entry names into components and words the size
 * mismatch messages. Both messages take their counts from one helper, so number and noun agree.
 */
#include "archive/entry.h"

#include <new>

namespace extract {

std::string counted(std::uint64_t n, const char* one, const char* many)
{
    // Zero takes the plural: "0 bytes".
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

Text::Text(std::string_view text)
{
    if (text.empty())
        return;
    // Names and targets are held to far less than 4 GiB where they are read.
    if (text.size() > UINT32_MAX)
        throw ExtractError("A name or link target is too long to hold");
    const auto length = static_cast<std::uint32_t>(text.size());
    // "abc" takes 7 bytes: 4 of length, 3 of text, no NUL. It must be malloc, as the destructor
    // calls free.
    block_ = static_cast<char*>(std::malloc(sizeof length + length));
    if (!block_)
        throw std::bad_alloc();
    std::memcpy(block_, &length, sizeof length);
    std::memcpy(block_ + sizeof length, text.data(), length);
}

std::vector<std::string> Entry::path() const
{
    std::vector<std::string> parts;
    // Splitting "" would yield one empty part; the destination must give no components.
    if (!name.empty())
        for_each_component(name, [&](std::string_view part) { parts.emplace_back(part); });
    return parts;
}

std::string holds_more_than_declared(const Entry& e)
{
    return "'" + e.name + "' holds more than the " + counted(e.size, "byte", "bytes") + " its archive entry declares";
}

std::string holds_less_than_declared(const Entry& e, std::uint64_t held)
{
    return "'" + e.name + "' holds only " + counted(held, "byte", "bytes") + " of the " +
           counted(e.size, "byte", "bytes") + " its archive entry declares";
}

}  // namespace extract
