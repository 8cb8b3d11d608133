#pragma once

#include "archive/disk/unique_fd.h"
#include "archive/entry.h"

#include <string>
#include <string_view>
#include <vector>

namespace extract {

// Whether every entry lies below one top folder named `top` (or is that
// folder), as in the archives of a source host, ASCII case aside: then they
// need no folder of their own.
bool below_top_folder(const std::vector<Entry>& entries, std::string_view top);

// A name for the folder of its own that `wanted` gives: one component the
// file system takes, "repository" where `wanted` is none.
std::string own_folder_name(const std::string& wanted);

struct OwnFolder {
    UniqueFd fd;
    std::string name;
};

// A new folder below `destination` for the entries: `name`, else "name (2)"
// and so on, made by us and never one that was there.
OwnFolder make_own_folder(int destination, const std::string& name);

}  // namespace extract
