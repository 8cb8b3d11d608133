#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace download {

struct RepositoryPath {
    std::string owner;
    std::string name;  // without a ".git" the address put after it
};

// What an address on GitHub's web host names, as the user pasted it from a
// browser's address bar or from git.
struct GithubAddress {
    enum class Names {
        repository,  // its master branch, else its default branch
        ref,         // .../tree/, .../blob/ or .../commits/: a branch, tag or commit, maybe a path after it
        tag,         // .../releases/tag/<tag>
        commit,      // .../commit/<hex digits>
    };

    RepositoryPath repository;
    Names names = Names::repository;
    // The text after "tree/", "blob/", "commits/", "releases/tag/" or
    // "commit/", percent-decoding undone: a ref and whatever follows it.
    std::string ref;
    // A blob's address ends in a file's path: its last part is no ref's.
    bool path_follows = false;

    // "https://<web host>/<owner>/<name>", whatever the address's scheme,
    // letter case of the host or trailing ".git".
    std::string repository_address(std::string_view web_host) const;
};

// Reads `address` when it is on `web_host` (letter case aside, "www."
// before it allowed) as https://, http://, no scheme at all, git's
// "git@host:owner/name.git", ssh://git@host/... or git://host/...; with
// no user or port but git's, "/<owner>/<name>" made only of the characters
// GitHub allows in them, and, for the web's forms, one of the paths above
// after it. A query or fragment is left out. None for anything else, so
// that nothing else is ever read as GitHub's or asked of its API.
std::optional<GithubAddress> read_github_address(std::string_view address, std::string_view web_host);

// `address` itself, but for http:// on the web host or a host below it,
// which is made https://: nothing goes to GitHub in clear text.
std::string without_clear_text(std::string_view address, std::string_view web_host);

// Whether `text` is 4 to 64 hexadecimal digits: a commit's name, maybe
// shortened as git shortens it.
bool commit_like(std::string_view text);

}  // namespace download
