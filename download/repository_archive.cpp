/*
 * Picks which archive of a repository to fetch and fetches it. fetch_repository_archive reads the
 * address and sends it one of three ways: straight to a named tag or commit, to master with the
 * default branch behind it, or to a search for the ref that a longer path starts with. Each way
 * ends in a download that gives the bytes together with the ref they came from. NoSuchRef steers
 * the fallbacks: it means "try the next one", while other failures end the work at once.
 */
#include "download/repository_archive.h"

#include "app/constants.h"
#include "download/archive_fetch.h"
#include "download/default_branch.h"
#include "download/github_address.h"

#include <new>
#include <optional>

namespace download {

namespace {

constexpr std::string_view MASTER = "master";

words::Said missing_text(const ArchiveRef& ref)
{
    switch (ref.kind) {
    case RefKind::branch: return no_branch_named(ref.name);
    case RefKind::tag: return {FW_WORDS("download", "it has no tag named %1"), {ref.name}};
    case RefKind::commit: return {FW_WORDS("download", "it has no commit %1"), {ref.name}};
    }
    return {};
}

// The address and the words for a missing ref are made from `ref` before the last line moves it
// into the result.
FetchedArchive fetch_ref(const std::string& repo_url, ArchiveRef ref, const net::Transport& transport,
                         const std::function<void(double)>& on_progress)
{
    const std::string url = archive_address(repo_url, ref);
    extract::ByteBuffer bytes = fetch_archive(url, transport, on_progress, missing_text(ref));
    return {std::move(bytes), std::move(ref)};
}

// `repository`: where the address is one on the web host, whose API may be
// asked for the default branch.
FetchedArchive fetch_master_or_default(const std::string& repo_url, const RepositoryPath* repository,
                                       const std::string& known_branch, const net::Transport& transport,
                                       const std::function<void(double)>& on_progress)
{
    // "master" is left to the path below, which can still fall back. A known branch that turns out
    // to be missing has no fallback: its NoSuchRef goes to the caller.
    if (known_branch != MASTER && usable_branch_name(known_branch)) {
        FetchedArchive fetched = fetch_ref(repo_url, {RefKind::branch, known_branch}, transport, on_progress);
        fetched.default_branch = true;
        return fetched;
    }
    // Master is tried before the API is asked, so a repository that has it costs no API request.
    try {
        return {fetch_archive(repo_url + "/archive/refs/heads/master.zip", transport, on_progress),
                {RefKind::branch, std::string(MASTER)}};
    } catch (const NoSuchRef& missing) {
        if (!repository)
            throw;
        std::optional<std::string> branch;
        try {
            branch = ask_default_branch(*repository, API_ROOT, transport);
        } catch (const std::bad_alloc&) {
            // bad_alloc is a std::exception too: without this handler it would become a
            // DownloadError, and the caller could no longer tell that memory ran out.
            throw;
        } catch (const std::exception& e) {
            throw DownloadError({FW_WORDS("download", "%1; asking GitHub's API for its default branch failed: %2"),
                                 {words::said_of(missing), words::said_of(e)}});
        }
        // Unknown to the API, or "master" after all: the 404 says it all.
        if (!branch || *branch == MASTER)
            throw;
        // This runs inside the handler, so a NoSuchRef from here is not caught again but leaves
        // the function.
        FetchedArchive fetched = fetch_ref(repo_url, {RefKind::branch, *branch}, transport, on_progress);
        fetched.default_branch = true;
        return fetched;
    }
}

// The ref that the text after tree/, blob/ or commits/ starts with, as
// GitHub reads it: the longest leading run of its parts that names a
// branch or a tag. A name that is both is the branch.
FetchedArchive fetch_leading_ref(const std::string& repo_url, const GithubAddress& address,
                                 const net::Transport& transport, const std::function<void(double)>& on_progress)
{
    const std::string& text = address.ref;
    // "feature/x/src" gives 7, 9 and 13. For a blob the 13 is dropped, so "feature/x" is the
    // longest name tried. One end is left even then, since read_github_address wants a part after
    // a blob's ref; front() and back() need it.
    std::vector<std::size_t> ends;  // where each leading run of parts ends
    for (std::size_t at = text.find('/'); at != std::string::npos; at = text.find('/', at + 1))
        ends.push_back(at);
    ends.push_back(text.size());
    if (address.path_follows)
        ends.pop_back();
    const std::string first = text.substr(0, ends.front());
    const std::string longest = text.substr(0, ends.back());

    std::optional<NoSuchRef> last;
    // Turns a missing ref into none and remembers it; any other exception passes through and stops
    // the search.
    const auto attempt = [&](ArchiveRef ref) -> std::optional<FetchedArchive> {
        try {
            return fetch_ref(repo_url, std::move(ref), transport, on_progress);
        } catch (const NoSuchRef& missing) {
            last = missing;
            return std::nullopt;
        }
    };
    // A whole commit name is one: git warns of a ref that looks like one.
    const bool whole_commit = commit_like(first) && (first.size() == 40 || first.size() == 64);
    if (whole_commit) {
        if (auto got = attempt({RefKind::commit, first}))
            return std::move(*got);
    }
    // From the longest run to the shortest, branch before tag.
    for (auto end = ends.rbegin(); end != ends.rend(); ++end) {
        const std::string name = text.substr(0, *end);
        // Skips this run only, as a shorter one may do: "a/b.lock" is no branch name, "a" is.
        if (!usable_branch_name(name))
            continue;
        if (auto got = attempt({RefKind::branch, name}))
            return std::move(*got);
        if (auto got = attempt({RefKind::tag, name}))
            return std::move(*got);
    }
    // Short hex digits come last, because a word such as "beef" may well be a branch or tag.
    if (!whole_commit && commit_like(first)) {
        if (auto got = attempt({RefKind::commit, first}))
            return std::move(*got);
    }
    // Still empty when nothing was attempted: no run was a usable name and the first part no
    // commit.
    if (!last)
        throw DownloadError(
            {FW_WORDS("download", "\"%1\" is not a name that git gives a branch or tag, nor a commit's"), {longest}});
    // Keeps the last answer but not its words, which would name only the last ref tried, such as
    // the tag "feature" for "feature/x".
    throw NoSuchRef(last->answer(), {FW_WORDS("download", "it has no branch, tag or commit named %1"), {longest}});
}

}  // namespace

FetchedArchive fetch_repository_archive(const std::string& repo_url, const std::string& known_branch,
                                        const net::Transport& transport, const std::function<void(double)>& on_progress)
{
    // An address that is not read as the web host's is used as it stands, but for the clear-text
    // scheme, and gets no repository, so the API is not asked about it.
    const auto address = read_github_address(repo_url, WEB_HOST);
    if (!address)
        return fetch_master_or_default(without_clear_text(repo_url, WEB_HOST), nullptr, known_branch, transport,
                                       on_progress);
    const std::string repository = address->repository_address(WEB_HOST);
    switch (address->names) {
    case GithubAddress::Names::repository:
        return fetch_master_or_default(repository, &address->repository, known_branch, transport, on_progress);
    case GithubAddress::Names::tag:
        // Checked before the name goes into an address. A commit needs no such check: it was read
        // as hexadecimal digits alone.
        if (!usable_branch_name(address->ref))
            throw DownloadError({FW_WORDS("download", "\"%1\" is not a name that git gives a tag"), {address->ref}});
        return fetch_ref(repository, {RefKind::tag, address->ref}, transport, on_progress);
    case GithubAddress::Names::commit:
        return fetch_ref(repository, {RefKind::commit, address->ref}, transport, on_progress);
    case GithubAddress::Names::ref: break;
    }
    return fetch_leading_ref(repository, *address, transport, on_progress);
}

}  // namespace download
