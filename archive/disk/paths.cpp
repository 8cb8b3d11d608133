#include "archive/disk/paths.h"

#include "archive/entry.h"

namespace extract {

std::string join_path(const std::vector<std::string>& components)
{
    std::string joined;
    for (const auto& c : components) {
        if (!joined.empty())
            joined += '/';
        joined += c;
    }
    return joined;
}

std::optional<std::vector<std::string_view>> link_lands_at(const std::vector<std::string>& link_components,
                                                           std::string_view target)
{
    if (target.empty() || target.front() == '/' || link_components.empty())
        return std::nullopt;
    // The folders that hold the link. They were opened without following
    // links, so climbing out of them is safe.
    std::vector<std::string_view> at(link_components.begin(), link_components.end() - 1);
    bool inside = true;
    bool named = false;
    for_each_component(target, [&](std::string_view part) {
        if (!inside)
            return;
        if (part == "..") {
            // A component the target names may itself be a link (to ".." say),
            // so what a later ".." leads to is unknown from the text.
            if (named || at.empty())
                inside = false;
            else
                at.pop_back();
        } else if (!part.empty() && part != ".") {
            named = true;
            at.push_back(part);
        }
    });
    if (!inside)
        return std::nullopt;
    return at;
}

bool link_stays_inside(const std::vector<std::string>& link_components, std::string_view target)
{
    if (target.empty() || target.front() == '/' || link_components.empty())
        return false;
    // As link_lands_at, counting the folders instead of naming them.
    std::size_t depth = link_components.size() - 1;
    bool inside = true;
    bool named = false;
    for_each_component(target, [&](std::string_view part) {
        if (part == "..") {
            if (named || depth == 0)
                inside = false;
            else
                --depth;
        } else if (!part.empty() && part != ".")
            named = true;
    });
    return inside;
}

}  // namespace extract
