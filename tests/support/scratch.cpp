/*
 * Sets up known files around a destination folder and turns trees into maps from path to a text of
 * kind and content, so that two states can be compared as plain values. The constructor leaves
 * "dest" uncreated. Kinds and modes come from lstat, which describes a link itself and not its
 * target.
 */
#include "tests/support/scratch.h"

#include "tests/support/files.h"

#include <sys/stat.h>

#include <ctime>
#include <system_error>

namespace fs = std::filesystem;

namespace test_support {

char kind_of(const std::string& path)
{
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0)
        return '-';
    switch (st.st_mode & S_IFMT) {
    case S_IFREG: return 'f';
    case S_IFDIR: return 'd';
    case S_IFLNK: return 'l';
    case S_IFIFO: return 'p';
    case S_IFCHR: return 'c';
    case S_IFBLK: return 'b';
    case S_IFSOCK: return 's';
    default: return '?';
    }
}

int perm_of(const std::string& path)
{
    struct stat st {};
    // The mask keeps setuid, setgid and sticky beside the rwx bits; -1 cannot be mistaken for a
    // mode.
    return ::lstat(path.c_str(), &st) == 0 ? static_cast<int>(st.st_mode & 07777) : -1;
}

void unlock_tree(const fs::path& path)
{
    std::error_code ec;
    // symlink_status keeps a link to a folder from counting as one, so the chmod and the recursion
    // stay within the tree.
    if (!fs::is_directory(fs::symlink_status(path, ec)))
        return;
    ::chmod(path.c_str(), 0700);
    // Listing has to wait for the chmod, as a folder without read permission cannot be opened. If
    // opening fails all the same, the loop is empty.
    for (const auto& child : fs::directory_iterator(path, ec))
        unlock_tree(child.path());
}

std::map<std::string, std::string> snapshot(const std::string& dest)
{
    // Times within the last day count as made by the extraction and are left blank.
    const std::time_t recent = std::time(nullptr) - 24 * 60 * 60;
    std::map<std::string, std::string> state;
    for (const auto& e : fs::recursive_directory_iterator(dest)) {
        const std::string path = e.path().string();
        struct stat st {};
        ::lstat(path.c_str(), &st);
        // The mode is printed in decimal: a file with mode 0644 and time 1000000000 gives "f 420
        // 1000000000 ", then its content.
        std::string what = std::string(1, kind_of(path)) + " " + std::to_string(st.st_mode & 07777) + " " +
                           (S_ISLNK(st.st_mode) || st.st_mtime > recent ? std::string() : std::to_string(st.st_mtime));
        what += ' ';
        if (S_ISREG(st.st_mode))
            what += read_file(path);
        else if (S_ISLNK(st.st_mode))
            what += fs::read_symlink(e.path()).string();
        state[e.path().lexically_relative(dest).string()] = what;  // relative() would follow links
    }
    return state;
}

Scratch::Scratch()
{
    fs::create_directories(top + "/outside");
    write_file(top + "/outside/keep", "original");
    write_file(top + "/victim", "original");
}

Scratch::~Scratch()
{
    // Entries cannot be removed from a folder without write permission, so rights come back first.
    unlock_tree(top);
    std::error_code ec;
    fs::remove_all(top, ec);
}

std::map<std::string, std::string> Scratch::outside() const
{
    std::map<std::string, std::string> state;
    for (auto it = fs::recursive_directory_iterator(top); it != fs::recursive_directory_iterator(); ++it) {
        const std::string rel = fs::relative(it->path(), top).string();
        if (rel == "dest") {
            // Skipping the entry alone would still descend into it on the next step.
            it.disable_recursion_pending();
            continue;
        }
        const std::string path = it->path().string();
        const char kind = kind_of(path);
        std::string what(1, kind);
        if (kind == 'f')
            what += read_file(path);
        else if (kind == 'l')
            what += fs::read_symlink(it->path()).string();
        state[rel] = what;
    }
    return state;
}

QStringList Scratch::links_leading_out() const
{
    QStringList out;
    if (!fs::exists(dest))
        return out;
    // Resolved like the link targets below, so that a temporary folder reached through a link
    // still matches as a prefix.
    const std::string inside = fs::canonical(dest).string();
    for (const auto& e : fs::recursive_directory_iterator(dest)) {
        if (!e.is_symlink())
            continue;
        const std::string resolved = fs::weakly_canonical(e.path()).string();
        // The added slash keeps a sibling such as "dest2" from passing as inside "dest".
        if (resolved != inside && resolved.rfind(inside + "/", 0) != 0)
            out << QString::fromStdString(e.path().string() + " -> " + resolved);
    }
    return out;
}

}  // namespace test_support
