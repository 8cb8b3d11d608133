#include "archive/entry.h"

namespace extract {

std::string counted(std::uint64_t n, const char* one, const char* many)
{
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

std::vector<std::string> Entry::path() const
{
    std::vector<std::string> parts;
    if (!name.empty())
        for_each_component(name, [&](std::string_view part) { parts.emplace_back(part); });
    return parts;
}

std::string holds_more_than_declared(const Entry& e)
{
    return "'" + e.name + "' holds more than the " + counted(e.size, "byte", "bytes") +
           " its archive entry declares";
}

std::string holds_less_than_declared(const Entry& e, std::uint64_t held)
{
    return "'" + e.name + "' holds only " + counted(held, "byte", "bytes") + " of the " +
           counted(e.size, "byte", "bytes") + " its archive entry declares";
}

}  // namespace extract
