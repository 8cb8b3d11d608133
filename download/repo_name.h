#pragma once

#include "download/archive_ref.h"

#include <string>
#include <string_view>

// The repository name shown to the user: the segment after the owner in the
// first "<domain>/<owner>/<name>" found anywhere in `address`, without a
// ".git" at its end; "repository" when there is none.
std::string derive_repo_name(std::string_view address, std::string_view domain);

// The one top folder that the web host's archive of `ref` holds:
// "<name>-<branch>", "<name>-<tag>" or "<name>-<commit>", each "/" of the
// name a "-" there, and a tag's "v" before a digit at its start dropped.
std::string archive_top_folder(std::string_view repo_name, const download::ArchiveRef& ref);
std::string archive_top_folder(std::string_view repo_name, std::string_view branch);
