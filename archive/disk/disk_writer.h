#pragma once

#include "archive/disk/unique_fd.h"
#include "archive/disk/written_tree.h"
#include "archive/entry.h"

#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>
#include <ctime>
#include <string>
#include <list>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace extract {

// The destination folder, opened once; created first if it does not exist.
UniqueFd open_destination(const std::string& path);

// The process's file-creation mask, read without changing it.
mode_t process_umask();

// Writes below one destination folder. Every path component is opened with
// O_NOFOLLOW relative to the folder before it, so nothing is ever written
// through a symbolic link, whether the archive made it or it was there
// before; only regular files, folders and symbolic links are created.
// Whatever the destination's file system refuses or folds is written under
// a close name that no other entry has (see WrittenTree), never over
// another entry's file. Paths given to it are the archive's; it writes them
// where the tree says they went. One writer per thread: it keeps the
// folders it opened last.
class DiskWriter {
public:
    // `keep`: folders left open once the entries have moved on from them,
    // at most, for a later pass over the same tree (see keep_levels).
    // `levels`: folders kept open along the way to the current entry, at
    // most; writers that run side by side share the descriptors.
    DiskWriter(int root_fd, WrittenTree& tree, std::size_t keep = 0, std::size_t levels = 32);
    DiskWriter(const DiskWriter&) = delete;
    DiskWriter& operator=(const DiskWriter&) = delete;

    // Creates the folder of the entry if needed; true when this extraction
    // made it, by this call (then `made_now` is set too) or on the way to an
    // earlier entry. Anything else in the way is a failure, but for another
    // entry's file that the file system takes for the same name.
    bool make_folder(const Entry& e, mode_t mode, bool* made_now = nullptr);

    // A new, empty regular file for the entry, open for writing; an existing
    // file or link of that name is replaced (not written through), a folder
    // is a failure. `written` gets the name it was made under.
    UniqueFd create_file(const Entry& e, mode_t mode, std::string* written = nullptr);

    // A symbolic link for the entry; an existing file or link of that name
    // is replaced. False where the file system holds no links.
    bool make_symlink(const Entry& e, const std::string& target, std::string* written = nullptr);

    // Applies a modification time without following a final symbolic link;
    // `written`, the last component's name where it was made under another.
    void set_mtime(const std::vector<std::string>& path, const timespec& mtime, const std::string* written = nullptr);

    // Sets a folder's permission bits (after its content has been written).
    void set_folder_mode(const std::vector<std::string>& path, mode_t mode);

    // Makes sure the folders that the entry's last component goes into exist.
    void make_parents(const Entry& e) { parent_of(e.path(), &e); }

    WrittenTree& tree() { return tree_; }

private:
    struct Level {
        std::string name;  // the archive's
        UniqueFd fd;       // closed for folders far above the one in use
    };
    enum class Kind { file, link, folder };
    struct Made {
        std::string name;  // what the object is called
        bool ours = false;  // made by this extraction, now or before
        bool now = false;   // made by this call
    };

    // The open parent folder of path's last component, creating folders on
    // the way; `e` is the entry they are made for.
    int parent_of(const std::vector<std::string>& path, const Entry* e);
    // Moves the open folders of chain_[from...] to the kept ones, closing the
    // least recently kept past the limit.
    void keep_levels(std::size_t from);
    // Makes the `count`th component of `path` in `dir` as a new object of
    // `kind`: `make(name)` answers 0 or an errno. Deals with what is in the
    // way and with names the file system refuses.
    template <typename Make>
    Made make_new(int dir, const std::vector<std::string>& path, std::size_t count, const std::string& wanted,
                  const Entry* e, Kind kind, Make&& make);
    template <typename Make>
    Made make_new_alone(int dir, const std::vector<std::string>& path, std::size_t count, const std::string& wanted,
                        const Entry* e, Kind kind, int err, Make&& make);
    template <typename Make>
    Made make_numbered(int dir, const std::vector<std::string>& path, std::size_t count, const std::string& base,
                       const Entry* e, Kind kind, bool try_base, Make&& make);
    // Notes what was made: a folder as this writer's, an entry's own object as written.
    void add_made(int dir, const std::vector<std::string>& path, std::size_t count, const std::string& name,
                  const Entry* e, Kind kind);

    int root_;
    WrittenTree& tree_;
    const std::size_t levels_;
    // Folders from the destination downwards, as opened for the last entry.
    std::vector<Level> chain_;
    // Folders this writer made on the way to an entry, which take the mode of
    // a folder entry listed later, while folders that were there before keep
    // theirs. Known by identity: a set of paths would grow with the square
    // of their length.
    struct FolderId {
        dev_t device;
        ino_t inode;
        bool operator==(const FolderId&) const = default;
    };
    struct FolderIdHash {
        std::size_t operator()(const FolderId& id) const { return std::hash<ino_t>()(id.inode) ^ id.device; }
    };
    std::unordered_set<FolderId, FolderIdHash> made_;
    // Folder entries this writer made, told apart by identity only once a
    // folder is found in the way: in a fresh folder on a file system that
    // folds no names that never comes, and a look at each of thousands of
    // folders as it is made would cost a system call each.
    std::vector<const Entry*> unseen_;
    // Whether the folder at `st` is one this writer made.
    bool made_here(const struct stat& st);

    // Folders the chain has moved away from, by their path, most recently
    // kept first. The paths are those of open folders only, so their memory
    // is bounded with their number.
    struct Kept {
        std::string path;
        UniqueFd fd;
    };
    const std::size_t keep_;
    std::list<Kept> kept_;
    std::unordered_map<std::string_view, std::list<Kept>::iterator> kept_at_;
};

// How many folders each of `writers` writers that run side by side may keep
// open on the way to their entries: together, a quarter of the descriptors
// this process may have, and at least a few each.
std::size_t levels_for(std::size_t writers);

// How many folders a writer that walks the tree twice may keep open: a
// quarter of the descriptors this process may have, so that the pools'
// files and the network always find theirs.
std::size_t folders_to_keep();

// One file being written: created empty, its blocks written where they go,
// then its time set and closed.
class FileWrite {
public:
    FileWrite(DiskWriter& writer, const Entry& e);
    void write(const char* data, std::size_t size, off_t offset);
    void finish();

private:
    const Entry& entry_;
    UniqueFd fd_;
};

// Writes a file whose data `read(sink)` hands to `sink(data, size, offset)`.
template <typename Read>
void stream_file(DiskWriter& writer, const Entry& e, Read&& read)
{
    FileWrite file(writer, e);
    read([&](const char* data, std::size_t size, off_t offset) { file.write(data, size, offset); });
    file.finish();
}

// Writes a file whose data is at hand.
void write_file(DiskWriter& writer, const Entry& e, const char* data, std::size_t size);

// Marks the links whose target, as it lands below the destination
// `root`, passes through a symbolic link: one already on disk (the user's,
// which may lead anywhere) or one the entries make. Decided before anything
// is written, so that every strategy writes the same.
void mark_links_through_links(int root, std::vector<Entry>& entries);

// A symbolic link, or, when it would lead out of the destination or the file
// system holds no links, a small file that holds its target.
void write_link(DiskWriter& writer, const Entry& e);

}  // namespace extract
