#include "archive/entry.h"

namespace extract {

namespace {

std::string bytes_text(std::uint64_t n)
{
    return std::to_string(n) + (n == 1 ? " byte" : " bytes");
}

}  // namespace

std::vector<std::string> Entry::path() const
{
    std::vector<std::string> parts;
    if (!name.empty())
        for_each_component(name, [&](std::string_view part) { parts.emplace_back(part); });
    return parts;
}

std::string holds_more_than_declared(const Entry& e)
{
    return "'" + e.name + "' holds more than the " + bytes_text(e.size) + " its archive entry declares";
}

std::string holds_less_than_declared(const Entry& e, std::uint64_t held)
{
    return "'" + e.name + "' holds only " + bytes_text(held) + " of the " + bytes_text(e.size) +
           " its archive entry declares";
}

}  // namespace extract
