#include "download/repository_archive.h"

#include "app/constants.h"
#include "download/archive_fetch.h"
#include "download/default_branch.h"

#include <new>
#include <optional>

namespace download {

namespace {

constexpr std::string_view MASTER = "master";

FetchedArchive fetch_branch(const std::string& repo_url, const std::string& branch, const net::Transport& transport,
                            const std::function<void(double)>& on_progress)
{
    return {fetch_archive(branch_archive_address(repo_url, branch), transport, on_progress, branch), branch};
}

}  // namespace

FetchedArchive fetch_repository_archive(const std::string& repo_url, const std::string& known_branch,
                                        const net::Transport& transport, const std::function<void(double)>& on_progress)
{
    if (known_branch != MASTER && usable_branch_name(known_branch))
        return fetch_branch(repo_url, known_branch, transport, on_progress);
    try {
        return {fetch_archive(repo_url + "/archive/refs/heads/master.zip", transport, on_progress),
                std::string(MASTER)};
    } catch (const NoSuchBranch& missing) {
        const auto repository = repository_on_host(repo_url, WEB_HOST);
        if (!repository)
            throw;
        std::optional<std::string> branch;
        try {
            branch = ask_default_branch(*repository, API_ROOT, transport);
        } catch (const std::bad_alloc&) {
            throw;
        } catch (const std::exception& e) {
            throw DownloadError(
                {FW_WORDS("download", "%1; asking GitHub's API for its default branch failed: %2"),
                 {words::said_of(missing), words::said_of(e)}});
        }
        // Unknown to the API, or "master" after all: the 404 says it all.
        if (!branch || *branch == MASTER)
            throw;
        return fetch_branch(repo_url, *branch, transport, on_progress);
    }
}

}  // namespace download
