#include "download/repo_name.h"

namespace {

// A run of one or more characters other than "/" starting at `at`; its length.
std::size_t segment_at(std::string_view s, std::size_t at)
{
    const std::size_t end = s.find('/', at);
    return (end == std::string_view::npos ? s.size() : end) - at;
}

// Without the ".git" that git's own addresses end in; only there, since
// every GitHub Pages repository is called "<owner>.github.io".
std::string without_dot_git(std::string_view name)
{
    if (name.ends_with(".git"))
        name.remove_suffix(4);
    return std::string(name);
}

}  // namespace

std::string derive_repo_name(std::string_view address, std::string_view domain)
{
    for (std::size_t at = address.find(domain); at != std::string_view::npos; at = address.find(domain, at + 1)) {
        std::size_t pos = at + domain.size();
        if (pos >= address.size() || address[pos] != '/')
            continue;
        const std::size_t owner = segment_at(address, pos + 1);
        pos += 1 + owner;
        if (owner == 0 || pos >= address.size() || address[pos] != '/')
            continue;
        const std::size_t name = segment_at(address, pos + 1);
        if (name == 0)
            continue;
        return without_dot_git(address.substr(pos + 1, name));
    }
    return "repository";
}

std::string archive_top_folder(std::string_view repo_name, const download::ArchiveRef& ref)
{
    std::string_view name = ref.name;
    if (ref.kind == download::RefKind::tag && name.size() > 1 && name[0] == 'v' && name[1] >= '0' && name[1] <= '9')
        name.remove_prefix(1);
    std::string top(repo_name);
    top += '-';
    for (const char c : name)
        top += c == '/' ? '-' : c;
    return top;
}

std::string archive_top_folder(std::string_view repo_name, std::string_view branch)
{
    return archive_top_folder(repo_name, {download::RefKind::branch, std::string(branch)});
}
