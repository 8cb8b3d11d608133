#pragma once

#include "download/github_address.h"
#include "net/http_client.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace download {

// A branch name is never longer: it becomes part of a folder name.
inline constexpr std::size_t MAX_BRANCH_LENGTH = 255;
// A repository's record is a few KB, a fork's with its parent's a few more.
inline constexpr std::size_t MAX_RECORD_BODY = 256 * 1024;

// Why `branch` is no name to fetch, in words that follow "which": none
// where it is a name git gives a branch (git check-ref-format for
// refs/heads/<branch>: no "..", no control characters, no blank or
// ~^:?*[\ , no component that starts with "." or ends with ".lock", no
// "//", "@{", or "/" or "." at the end), of at most MAX_BRANCH_LENGTH bytes
// of UTF-8, and without what would let it pass for other text where it is
// shown: no C1 control, no separator of Unicode's (a no-break space, a line
// or paragraph separator), no character that turns the direction of text.
// GitHub's branch names never need them. A tag's name is held to the
// same rules before it goes into an address.
std::optional<words::Said> branch_name_fault(std::string_view branch);

// Whether branch_name_fault() finds nothing.
bool usable_branch_name(std::string_view branch);

// `repo_url` + "/archive/refs/heads/" + the branch + ".zip", each of the
// branch's "/"-separated parts percent-encoded but for unreserved characters.
std::string branch_archive_address(std::string_view repo_url, std::string_view branch);

// The "default_branch" member of a repository record; none where it is
// absent or null. Read without building the record, so no answer costs
// more than its bytes. Throws DownloadError when the body is not JSON,
// not an object, or has the member twice or as anything but a string.
std::optional<std::string> default_branch_in_record(std::string_view body);

// Asks `api_root` + "/repos/<owner>/<name>" for the repository's default
// branch. None when the API does not know the repository (404). Throws
// DownloadError, whose text says what went wrong, for any other answer
// that gives no usable branch name: another status (a spent rate limit
// with its reset time), a record too large or not a record, a record that
// names no default branch or one no branch can have; and whatever the
// HTTP client threw.
std::optional<std::string> ask_default_branch(const RepositoryPath& repository, std::string_view api_root,
                                              const net::Transport& transport);

}  // namespace download
