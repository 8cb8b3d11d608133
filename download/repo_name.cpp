/*
 * Works on text alone: one function finds the repository's name in an address, the other joins
 * such a name and a branch into the folder name expected at the top of the archive.
 */
#include "download/repo_name.h"

namespace {

// A run of one or more characters other than "/" starting at `at`; its length.
std::size_t segment_at(std::string_view s, std::size_t at)
{
    const std::size_t end = s.find('/', at);
    return (end == std::string_view::npos ? s.size() : end) - at;
}

// Text joined by a removal is not looked at again: ".gi.gitt" loses its middle and comes out as
// ".git".
std::string remove_dot_git(std::string_view name)
{
    std::string out;
    out.reserve(name.size());
    std::size_t at = 0;
    while (at < name.size()) {
        if (name.substr(at, 4) == ".git") {
            at += 4;
        } else {
            out += name[at++];
        }
    }
    return out;
}

}  // namespace

std::string derive_repo_name(std::string_view address, std::string_view domain)
{
    // A failed match resumes one character further on, so a domain without an owner and name does
    // not hide a later one.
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
        return remove_dot_git(address.substr(pos + 1, name));
    }
    return "repository";
}

std::string archive_top_folder(std::string_view repo_name, std::string_view branch)
{
    std::string top(repo_name);
    top += '-';
    for (const char c : branch)
        top += c == '/' ? '-' : c;
    return top;
}
