/*
 * Packs text into single heap blocks, splits an entry's joined name into components, and words the
 * messages for data that differs from its declared size.
 */
#include "archive/entry.h"

#include <new>

namespace extract {

std::string counted(std::uint64_t n, const char* one, const char* many)
{
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

Text::Text(std::string_view text)
{
    // `block_` stays null, which is what `empty()` tests.
    if (text.empty())
        return;
    // Names and targets are held to far less than 4 GiB where they are read.
    if (text.size() > UINT32_MAX)
        throw ExtractError(FW_WORDS("archive", "A name or link target is too long to hold"));
    const auto length = static_cast<std::uint32_t>(text.size());
    // Length first, then the text without a NUL: "a/b" takes 4 + 3 = 7 bytes. The destructor frees
    // it, so it must come from malloc.
    block_ = static_cast<char*>(std::malloc(sizeof length + length));
    if (!block_)
        throw std::bad_alloc();
    std::memcpy(block_, &length, sizeof length);
    std::memcpy(block_ + sizeof length, text.data(), length);
}

std::vector<std::string> Entry::path() const
{
    std::vector<std::string> parts;
    // An empty name would otherwise yield one empty part; the destination itself must give no
    // components.
    if (!name.empty())
        for_each_component(name, [&](std::string_view part) { parts.emplace_back(part); });
    return parts;
}

namespace {

words::Said bytes(std::uint64_t n)
{
    return {FW_N_WORDS("archive", "%n bytes", "%n byte"), n};
}

}  // namespace

words::Said holds_more_than_declared(const Entry& e)
{
    return {FW_WORDS("archive", "'%1' holds more than the %2 its archive entry declares"), {std::string(e.name), bytes(e.size)}};
}

words::Said holds_less_than_declared(const Entry& e, std::uint64_t held)
{
    return {FW_WORDS("archive", "'%1' holds only %2 of the %3 its archive entry declares"),
            {std::string(e.name), bytes(held), bytes(e.size)}};
}

}  // namespace extract
