#pragma once

#include <string>
#include <string_view>

// The repository name shown to the user: the segment after the owner in the
// first "<domain>/<owner>/<name>" found anywhere in `address`, with every
// ".git" removed in one left-to-right pass; "repository" when there is none.
std::string derive_repo_name(std::string_view address, std::string_view domain);

// The one top folder that the web host's archive of `branch` holds:
// "<name>-<branch>", each "/" of the branch's name a "-" there.
std::string archive_top_folder(std::string_view repo_name, std::string_view branch);
