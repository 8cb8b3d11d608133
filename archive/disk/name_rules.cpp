/*
 * Judges names by what a file system answers, and makes the names to use instead. The errno tests
 * and the name makers work on their arguments alone and touch no disk: close_name picks one of two
 * rewriting helpers by its step, and numbered_name fits a number into a name. folds_names does go
 * to the disk: it makes a folder, looks it up under other spellings and removes it again.
 */
#include "archive/disk/name_rules.h"

#include "archive/entry.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace extract {

namespace {

// `lower` must be in lower case already, since only `a` is folded: "CON" matches "con", but not
// the other way round.
bool ascii_equal_lower(std::string_view a, std::string_view lower)
{
    if (a.size() != lower.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const char c = a[i] >= 'A' && a[i] <= 'Z' ? static_cast<char>(a[i] - 'A' + 'a') : a[i];
        if (c != lower[i])
            return false;
    }
    return true;
}

// Windows' device names, which no extension makes usable.
bool device_name(std::string_view stem)
{
    for (const char* device : {"con", "prn", "aux", "nul"})
        if (ascii_equal_lower(stem, device))
            return true;
    // The digit must end a stem of four: "com1" and "LPT9" are device names, "com0" and "com10"
    // are not.
    if (stem.size() == 4 && stem[3] >= '1' && stem[3] <= '9')
        return ascii_equal_lower(stem.substr(0, 3), "com") || ascii_equal_lower(stem.substr(0, 3), "lpt");
    return false;
}

std::string windows_name(std::string_view name)
{
    std::string out;
    out.reserve(name.size() + 1);
    for (const char c : name) {
        const auto u = static_cast<unsigned char>(c);
        out += u < 0x20 || std::strchr("<>:\"\\|?*", c) ? '_' : c;
    }
    // Windows drops trailing dots and blanks: each is written as '_'.
    for (std::size_t end = out.size(); end > 0 && (out[end - 1] == '.' || out[end - 1] == ' '); --end)
        out[end - 1] = '_';
    // Looked for after the loop above, so "con." is "con_" by now and no device. "aux.c" still has
    // the stem "aux" and becomes "aux_.c".
    const std::size_t dot = out.find('.');
    if (device_name(std::string_view(out).substr(0, dot)))
        out.insert(dot == std::string::npos ? out.size() : dot, "_");
    return out;
}

std::string plain_ascii(std::string_view name)
{
    std::string out;
    out.reserve(name.size());
    for (const char c : name) {
        const bool kept = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                          c == '-' || c == '_';
        // One '_' for each byte, not each character: a two-byte é becomes "__".
        out += kept ? c : '_';
    }
    if (!out.empty() && out.back() == '.')
        out.back() = '_';
    return out;
}

}  // namespace

bool refuses_name(int err)
{
    return err == EINVAL || err == ENOENT || err == EILSEQ;
}

bool holds_no_links(int err)
{
    // EOPNOTSUPP and ENOTSUP are one value on Linux but may differ under POSIX; a switch could not
    // list both here.
    return err == ENOSYS || err == EPERM || err == EOPNOTSUPP || err == ENOTSUP;
}

std::string close_name(std::string_view name, int step)
{
    std::string changed;
    // Each step starts from the name given, not from the other's result: for "aux.c" step 1 gives
    // "aux_.c", step 2 nothing, as it keeps every character.
    if (step == 1)
        changed = windows_name(name);
    else if (step == 2)
        changed = plain_ascii(name);
    // A step that changes nothing has nothing to try.
    if (changed == name || changed.empty())
        return {};
    return changed;
}

std::string numbered_name(std::string_view name, unsigned n, bool folder)
{
    std::size_t dot = folder ? std::string_view::npos : name.rfind('.');
    if (dot == 0 || dot + 1 == name.size())
        dot = std::string_view::npos;
    const std::string number = " (" + std::to_string(n) + ")";
    const std::string_view stem = name.substr(0, dot);
    const std::string_view extension = dot == std::string_view::npos ? std::string_view() : name.substr(dot);
    // Held to a component's limit: the stem gives way, at a character's start.
    std::size_t keep = stem.size();
    // The extension stays whole. Each round drops one character: its last byte, then back over
    // continuation bytes (10xxxxxx) to its lead byte.
    while (keep > 0 && keep + number.size() + extension.size() > MAX_COMPONENT) {
        --keep;
        while (keep > 0 && (static_cast<unsigned char>(stem[keep]) & 0xc0) == 0x80)
            --keep;
    }
    return std::string(stem.substr(0, keep)).append(number).append(extension);
}

}  // namespace extract

namespace extract {

bool folds_names(int dir)
{
    // A name of letters in both cases and a composed é, unlikely to be the user's.
    const std::string name = ".Ferrowind-Probe-\xc3\xa9-" + std::to_string(::getpid());
    if (::mkdirat(dir, name.c_str(), 0700) != 0)
        return false;
    struct stat made {};
    bool folds = false;
    if (::fstatat(dir, name.c_str(), &made, AT_SYMLINK_NOFOLLOW) == 0) {
        std::string flipped = name;
        // Only ASCII letters flip; the two bytes of é lie outside both ranges.
        for (char& c : flipped)
            c = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        std::string decomposed = name;
        decomposed.replace(decomposed.find("\xc3\xa9"), 2, "e\xcc\x81");
        for (const std::string& other : {flipped, decomposed}) {
            struct stat st {};
            // A hit alone is not enough: something else may already lie there under the other
            // spelling.
            if (::fstatat(dir, other.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && st.st_dev == made.st_dev &&
                st.st_ino == made.st_ino)
                folds = true;
        }
    }
    ::unlinkat(dir, name.c_str(), AT_REMOVEDIR);
    return folds;
}

}  // namespace extract
