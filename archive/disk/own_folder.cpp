/*
 * Decides whether the entries share a top folder, and names and makes a new folder for them.
 * own_folder_name leaves room for the number that make_own_folder may append. make_own_folder lets
 * mkdirat itself settle whether a name is free, so no other process can slip in between a look and
 * the create.
 */
#include "archive/disk/own_folder.h"

#include <archive_entry.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string_view>

namespace extract {

bool below_top_folder(const std::vector<Entry>& entries, std::string_view top)
{
    const auto same = [](std::string_view a, std::string_view b) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        return a.size() == b.size() &&
               std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
    };
    if (top.empty())
        return false;
    for (const Entry& e : entries) {
        if (e.name.empty())
            continue;  // the destination itself
        const std::size_t slash = e.name.find('/');
        if (slash == std::string::npos && e.type != AE_IFDIR)
            return false;  // a file or link beside the top folder
        // Without a slash substr takes the whole name, so the top folder's own entry passes too:
        // "SRC" and "Src/main.c" both match "src".
        if (!same(std::string_view(e.name).substr(0, slash), top))
            return false;
    }
    return true;
}

std::string own_folder_name(const std::string& wanted)
{
    // A find without a hit gives npos, the largest value, so min takes the earlier cut: "docs/api"
    // gives "docs", "/api" nothing and so "repository".
    std::string name = wanted.substr(0, std::min(wanted.find('\0'), wanted.find('/')));
    // Room for " (99999)"; cut at the start of a UTF-8 character.
    std::size_t length = std::min(name.size(), MAX_COMPONENT - 8);
    while (length > 0 && length < name.size() && (static_cast<unsigned char>(name[length]) & 0xc0) == 0x80)
        --length;
    name.resize(length);
    if (name.empty() || name == "." || name == "..")
        return "repository";
    return name;
}

OwnFolder make_own_folder(int destination, const std::string& name)
{
    constexpr int MAX_TRIES = 10000;
    for (int n = 1; n <= MAX_TRIES; ++n) {
        const std::string candidate = n == 1 ? name : name + " (" + std::to_string(n) + ")";
        if (::mkdirat(destination, candidate.c_str(), 0777) != 0) {
            if (errno == EEXIST)
                continue;
            throw ExtractError({FW_WORDS("archive", "Cannot create folder '%1': %2"), {candidate, std::strerror(errno)}});
        }
        // Fails if a link or a file has taken the new folder's place since mkdirat. O_PATH gives a
        // descriptor to start other calls from, not one to list the folder with.
        const int fd = ::openat(destination, candidate.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0)
            throw ExtractError({FW_WORDS("archive", "Cannot open folder '%1': %2"), {candidate, std::strerror(errno)}});
        return {UniqueFd(fd), candidate};
    }
    throw ExtractError(
        {FW_WORDS("archive", "Cannot create a folder for the archive: '%1' and its numbered names are all taken"), {name}});
}

}  // namespace extract
