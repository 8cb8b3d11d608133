#pragma once

#include "archive/byte_buffer.h"
#include "download/archive_ref.h"
#include "net/http_client.h"

#include <functional>
#include <string>

namespace download {

struct FetchedArchive {
    extract::ByteBuffer bytes;
    ArchiveRef ref;  // whose archive it is
    // The repository's default branch, taken where master was not there
    // or the owner's list named it.
    bool default_branch = false;
};

// The archive that `repo_url` names. An address on the web host is read
// as read_github_address reads it, and its archive asked for at the web
// host over https, whatever was typed:
// - a repository: first its "master" branch. Where that answers 404, the
//   API is asked for the default branch, and the archive of that branch,
//   if it is another, is fetched instead: one request and one archive
//   more, never further. A `known_branch` (the owner's list names it) that
//   is usable and not "master" is fetched at once, with nothing asked.
// - a tag or a commit: that one's archive.
// - a ref with maybe a path after it: the longest leading part of it that
//   is a branch or else a tag, each asked for by its archive, longest
//   first; a commit where none is and the first part is hex digits (at
//   once where it is a whole commit name).
// Any other address is asked for as `repo_url` + the master branch's
// archive path, but never in clear text to the web host.
// `on_progress` is as for fetch_archive. Failures are fetch_archive's; one
// of the step to the default branch adds its reason to the 404's text.
FetchedArchive fetch_repository_archive(const std::string& repo_url, const std::string& known_branch,
                                        const net::Transport& transport,
                                        const std::function<void(double)>& on_progress);

}  // namespace download
