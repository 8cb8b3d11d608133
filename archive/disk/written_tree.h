#pragma once

#include "archive/entry.h"

#include <sys/stat.h>
#include <sys/types.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <shared_mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace extract {

// A name that the file system of the destination made change, for the user.
struct NameChange {
    enum class Why {
        link_as_file,  // it holds no symbolic links: the link is a file holding its target
        twin,          // it takes this name and another entry's for one
        refused,       // it does not take the name
    };
    std::string from;  // the entry's name in the archive
    std::string to;    // where it is below the destination; for a link kept as a file, its own name
    Why why;
    bool folder = false;
};

// What one extraction has made below its destination, shared by all its
// writers: which entries are written, the folders and files written under
// another name, and every name that had to change.
//
// Two entries whose names differ may land on one name where the file
// system folds letter case (exFAT, NTFS through Windows, a case-insensitive
// ext4 folder) or other details. Nothing tells that beforehand but the file
// system itself: a create answers EEXIST. What is there is then another
// entry's when an entry of a name that folds alike (the letters made
// lower case and their accents dropped: wider than any file system's rule,
// so that none is missed) is written and is that very object. Identity is
// not the inode alone: FUSE's high-level library numbers an object once for
// each name it is looked up by, so the same size, times and mode count too.
// A writer holds creating() shared from a create until the entry counts as
// written; one that finds a name in the way holds it alone while it looks
// and deals with it, so that nothing just made is taken for what an
// earlier download or the user left.
class WrittenTree {
public:
    explicit WrittenTree(const std::vector<Entry>& entries);
    WrittenTree(const WrittenTree&) = delete;
    WrittenTree& operator=(const WrittenTree&) = delete;

    std::shared_mutex& creating() { return creating_; }

    // The entry's own file, link or folder is made, under `name` when that
    // is not the last component of its own name.
    void mark_written(const Entry& e, const std::string* name = nullptr);

    // With creating() held alone: whether what is at `st`, found where the
    // archive path `path` goes, is another entry's object: a written file or
    // link, or any folder of the archive's.
    bool another_entrys(int root, const std::vector<std::string>& path, const struct stat& st);

    // Whether `joined` (components joined with "/", as in the archive)
    // folds like an entry's name or a folder on the way to one, or like a
    // name given to an entry already: a changed name takes none of these.
    bool name_taken(const std::string& joined);
    void take_name(std::string joined);
    // The next number to try for a numbered name of `joined`, starting at 2.
    unsigned next_number(const std::string& joined);

    // Folders of the archive that are written under another name, with
    // everything below them. `path`'s first `count` components name one.
    void rename_folder(const std::vector<std::string>& path, std::size_t count, std::string written);
    bool any_folder_renamed() const { return renamed_any_.load(std::memory_order_acquire); }
    // The components of an archive path as they are written; `path` itself
    // where no folder on it, nor its last component, was renamed.
    std::vector<std::string> written_path(const std::vector<std::string>& path) const;

    void record(NameChange change);
    // In the order they came about.
    std::vector<NameChange> changes() const;

private:
    void build_names();

    const std::vector<Entry>& entries_;
    std::shared_mutex creating_;
    std::unique_ptr<std::atomic<bool>[]> written_;  // by entry

    // The rest changes only with creating() held alone, or under its own lock.
    mutable std::mutex names_mutex_;
    bool names_built_ = false;  // at the first name in the way
    std::unordered_set<std::string_view> archive_names_;
    // Entries and the folders on their way, by their name folded wide.
    struct Named {
        std::string_view name;
        const Entry* entry;  // whose own name it is, else none: a folder on the way
    };
    std::unordered_map<std::string, std::vector<Named>> by_folded_;
    std::unordered_map<const Entry*, std::string> written_as_;
    std::unordered_set<std::string> taken_;  // folded
    std::unordered_map<std::string, unsigned> numbers_;

    // Renamed folders as a tree of components: looking a path up costs its
    // length, however many folders were renamed.
    struct NodeKey {
        std::size_t parent;
        std::string part;
        bool operator==(const NodeKey&) const = default;
    };
    struct NodeKeyHash {
        std::size_t operator()(const NodeKey& k) const { return std::hash<std::string>()(k.part) * 31 + k.parent; }
    };
    mutable std::mutex renamed_mutex_;
    std::atomic<bool> renamed_any_{false};
    std::unordered_map<NodeKey, std::size_t, NodeKeyHash> nodes_;
    std::vector<std::string> written_names_ = {std::string()};  // by node; empty: unchanged

    mutable std::mutex changes_mutex_;
    std::vector<NameChange> changes_;
};

// A name folded wide: ASCII and other letters made lower case (glibc's
// towlower under C.UTF-8), combining accents dropped; bytes that are not
// UTF-8 kept as they are.
std::string folded_wide(std::string_view name);

}  // namespace extract
