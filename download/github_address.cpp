/*
 * Turns the address a user pasted into an owner, a name and, where a web address goes further, the
 * ref it points at. read_github_address first cuts off the scheme and host, then splits the path
 * that is left and picks the form by its third part. The views it works on point into the caller's
 * string until the result copies them. Whatever does not fit ends in none rather than in a guess.
 * without_clear_text works apart from that, on the address as text, and changes the scheme alone.
 */
#include "download/github_address.h"

#include "net/http_client.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace download {

namespace {

bool made_of(std::string_view s, std::string_view extra)
{
    return !s.empty() && std::all_of(s.begin(), s.end(), [extra](char c) {
        // The cast matters: isalnum is undefined for the negative values a plain char may hold.
        return std::isalnum(static_cast<unsigned char>(c)) || extra.find(c) != std::string_view::npos;
    });
}

bool starts_with_ci(std::string_view s, std::string_view prefix)
{
    return s.size() >= prefix.size() && net::iequals(s.substr(0, prefix.size()), prefix);
}

bool is_web_host(std::string_view host, std::string_view web_host)
{
    if (starts_with_ci(host, "www."))
        host.remove_prefix(4);
    return net::iequals(host, web_host);
}

// Gives 0 to 15, or -1 for any other character, which percent_decoded and commit_like both test
// for.
int hex_value(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// None where a "%" is not followed by two hexadecimal digits.
std::optional<std::string> percent_decoded(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] != '%') {
            out += text[at];
            continue;
        }
        // Both digits must lie inside the text: "%4" has size 2, and 0 + 2 reaches it, so it is
        // refused before text[at + 2] is read.
        if (at + 2 >= text.size())
            return std::nullopt;
        const int high = hex_value(text[at + 1]);
        const int low = hex_value(text[at + 2]);
        if (high < 0 || low < 0)
            return std::nullopt;
        // "%2F" gives 2 * 16 + 15 = 47, a "/". The step below and the loop's own then pass both
        // digits.
        out += static_cast<char>(high * 16 + low);
        at += 2;
    }
    return out;
}

// Keeps empty parts: "a//b" gives "a", "" and "b", so that the caller can refuse a doubled slash.
std::vector<std::string_view> parts_of(std::string_view path)
{
    std::vector<std::string_view> parts;
    for (std::size_t start = 0;;) {
        const std::size_t slash = path.find('/', start);
        parts.push_back(path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start));
        if (slash == std::string_view::npos)
            return parts;
        start = slash + 1;
    }
}

}  // namespace

std::string GithubAddress::repository_address(std::string_view web_host) const
{
    return "https://" + std::string(web_host) + "/" + repository.owner + "/" + repository.name;
}

bool commit_like(std::string_view text)
{
    return text.size() >= 4 && text.size() <= 64 &&
           std::all_of(text.begin(), text.end(), [](char c) { return hex_value(c) >= 0; });
}

std::optional<GithubAddress> read_github_address(std::string_view address, std::string_view web_host)
{
    std::string_view path;  // from the owner on
    bool web = true;        // a browser's address: it may name more than the repository
    if (const std::size_t sep = address.find("://"); sep != std::string_view::npos) {
        const std::string_view scheme = address.substr(0, sep);
        const std::string_view rest = address.substr(sep + 3);
        const std::size_t end = std::min(rest.find_first_of("/?#"), rest.size());
        std::string_view authority = rest.substr(0, end);
        path = rest.substr(end);
        if (net::iequals(scheme, "ssh")) {
            if (!authority.starts_with("git@"))
                return std::nullopt;
            authority.remove_prefix(4);
            web = false;
        } else if (net::iequals(scheme, "git")) {
            web = false;
        } else if (!net::iequals(scheme, "https") && !net::iequals(scheme, "http")) {
            return std::nullopt;
        }
        // A user or a port is no part of a host name, so either fails here.
        if (!is_web_host(authority, web_host) || !path.starts_with('/'))
            return std::nullopt;
        path.remove_prefix(1);
    } else if (starts_with_ci(address, "git@")) {
        const std::string_view rest = address.substr(4);
        const std::size_t colon = rest.find(':');
        if (colon == std::string_view::npos || !is_web_host(rest.substr(0, colon), web_host))
            return std::nullopt;
        // No "/" is stripped here, unlike the other forms: the owner follows the colon directly.
        path = rest.substr(colon + 1);
        web = false;
    } else {
        const std::size_t end = std::min(address.find_first_of("/?#"), address.size());
        path = address.substr(end);
        if (!is_web_host(address.substr(0, end), web_host) || !path.starts_with('/'))
            return std::nullopt;
        path.remove_prefix(1);
    }
    path = path.substr(0, path.find_first_of("?#"));
    // One slash at the end is forgiven; a second leaves an empty part, which is refused.
    if (path.ends_with('/'))
        path.remove_suffix(1);

    const std::vector<std::string_view> parts = parts_of(path);
    if (parts.size() < 2 || std::any_of(parts.begin(), parts.end(), [](std::string_view p) { return p.empty(); }))
        return std::nullopt;
    GithubAddress found;
    std::string_view name = parts[1];
    if (name.ends_with(".git"))
        name.remove_suffix(4);
    // Checked once ".git" is gone, so a name that was only ".git" is empty by now and fails. "."
    // and ".." would pass the character test, yet mean a folder in a path.
    if (!made_of(parts[0], "-") || !made_of(name, "-._") || name == "." || name == "..")
        return std::nullopt;
    found.repository = {std::string(parts[0]), std::string(name)};
    if (parts.size() == 2)
        return found;
    // Only a browser's address may go on past the name: "git@host:owner/name/tree/x" gives none.
    if (!web)
        return std::nullopt;

    const std::string_view kind = parts[2];
    std::size_t first = 3;  // the part the ref starts with
    std::size_t least = 4;  // parts the form needs
    if (kind == "tree" || kind == "commits") {
        found.names = GithubAddress::Names::ref;
    } else if (kind == "blob") {
        found.names = GithubAddress::Names::ref;
        found.path_follows = true;
        // A ref and at least one part of a file's path must follow; fetch_leading_ref relies on
        // that when it drops the last part.
        least = 5;
    } else if (kind == "releases" && parts.size() > 3 && parts[3] == "tag") {
        found.names = GithubAddress::Names::tag;
        first = 4;
        least = 5;
    } else if (kind == "commit" && parts.size() == 4 && commit_like(parts[3])) {
        found.names = GithubAddress::Names::commit;
    } else {
        return std::nullopt;
    }
    if (parts.size() < least)
        return std::nullopt;
    // The parts are views into path, so the difference of the pointers is the ref's offset.
    // Decoding waits until here so that an encoded "/" does not count as a part above.
    const auto ref = percent_decoded(path.substr(static_cast<std::size_t>(parts[first].data() - path.data())));
    if (!ref)
        return std::nullopt;
    found.ref = *ref;
    return found;
}

std::string without_clear_text(std::string_view address, std::string_view web_host)
{
    if (!starts_with_ci(address, "http://"))
        return std::string(address);
    const std::string_view rest = address.substr(7);
    std::string_view host = rest.substr(0, rest.find_first_of("/?#"));
    if (const std::size_t at = host.rfind('@'); at != std::string_view::npos)
        host.remove_prefix(at + 1);
    host = host.substr(0, host.find(':'));
    const bool below = host.size() > web_host.size() && host[host.size() - web_host.size() - 1] == '.' &&
                       net::iequals(host.substr(host.size() - web_host.size()), web_host);
    if (!net::iequals(host, web_host) && !below)
        return std::string(address);
    return "https://" + std::string(rest);
}

}  // namespace download
