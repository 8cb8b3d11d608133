#pragma once

#include <string>
#include <string_view>

namespace download {

// What an archive is of: GitHub serves each under an address of its own.
enum class RefKind { branch, tag, commit };

struct ArchiveRef {
    RefKind kind = RefKind::branch;
    std::string name;  // the branch's or tag's name, or the commit's hex digits
};

// `repo_url` + "/archive/refs/heads/<branch>.zip", "/archive/refs/tags/<tag>.zip"
// or "/archive/<commit>.zip", each "/"-separated part of the name
// percent-encoded but for unreserved characters.
std::string archive_address(std::string_view repo_url, const ArchiveRef& ref);

}  // namespace download
