#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace extract {

// Joins components with "/": for messages, and for opening a path below the
// destination in one call.
std::string join_path(const std::vector<std::string>& components);

// Whether a symbolic link at `link_components` (its own name last) pointing at
// `target` resolves, by its text alone, to a place inside the destination.
// A ".." after a component the target names counts as leaving it.
bool link_stays_inside(const std::vector<std::string>& link_components, std::string_view target);

// Where such a link lands below the destination, by its text: the folders
// that hold it less those it climbs out of, then the components it names;
// nothing where it leaves. The components view `link_components` and `target`.
std::optional<std::vector<std::string_view>> link_lands_at(const std::vector<std::string>& link_components,
                                                           std::string_view target);

}  // namespace extract
