#include "archive/entry.h"

namespace extract {

std::vector<std::string> Entry::path() const
{
    std::vector<std::string> parts;
    if (!name.empty())
        for_each_component(name, [&](std::string_view part) { parts.emplace_back(part); });
    return parts;
}

}  // namespace extract
