#pragma once

#include "archive/byte_buffer.h"
#include "net/http_client.h"

#include <functional>
#include <string>

namespace download {

struct FetchedArchive {
    extract::ByteBuffer bytes;
    std::string branch;  // whose archive it is
};

// The archive of the repository at `repo_url`, first of its "master" branch.
// Where that answers 404 and the address is a repository on the web host,
// the API is asked for the default branch, and the archive of that branch,
// if it is another, is fetched instead: one request and one archive more,
// never further. A `known_branch` (the owner's list names it) that is
// usable and not "master" is fetched at once, with nothing asked.
// `on_progress` is as for fetch_archive. Failures are fetch_archive's; one
// of the step to the default branch adds its reason to the 404's text.
FetchedArchive fetch_repository_archive(const std::string& repo_url, const std::string& known_branch,
                                        const net::Transport& transport,
                                        const std::function<void(double)>& on_progress);

}  // namespace download
