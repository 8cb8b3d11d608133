#pragma once

#include <sys/types.h>

#include <ctime>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace extract {

// A failure of extraction, with a text meant for the user.
class ExtractError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class UniqueFd {
public:
    UniqueFd() = default;
    explicit UniqueFd(int fd) : fd_(fd) {}
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;
    UniqueFd(UniqueFd&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    UniqueFd& operator=(UniqueFd&& other) noexcept;
    ~UniqueFd();

    int get() const { return fd_; }
    explicit operator bool() const { return fd_ >= 0; }
    // Closes now and reports the error that close itself returned (0 if none).
    int close();

private:
    int fd_ = -1;
};

// The destination folder, opened once; created first if it does not exist.
UniqueFd open_destination(const std::string& path);

// The process's file-creation mask, read without changing it.
mode_t process_umask();

// Writes below one destination folder. Every path component is opened with
// O_NOFOLLOW relative to the folder before it, so nothing is ever written
// through a symbolic link, whether the archive made it or it was there
// before; only regular files, folders and symbolic links are created.
// One writer per thread: it caches the folders it opened last.
class DiskWriter {
public:
    explicit DiskWriter(int root_fd);
    DiskWriter(const DiskWriter&) = delete;
    DiskWriter& operator=(const DiskWriter&) = delete;

    // Creates the folder if needed; true when this writer made it, by this call
    // or on the way to an earlier entry. Anything else in the way is a failure.
    bool make_folder(const std::vector<std::string>& path, mode_t mode);

    // A new, empty regular file open for writing; an existing file or link of
    // that name is replaced (not written through), a folder is a failure.
    UniqueFd create_file(const std::vector<std::string>& path, mode_t mode);

    // A symbolic link; an existing file or link of that name is replaced.
    void make_symlink(const std::vector<std::string>& path, const std::string& target);

    // Applies a modification time without following a final symbolic link.
    void set_mtime(const std::vector<std::string>& path, const timespec& mtime);

    // Sets a folder's permission bits (after its content has been written).
    void set_folder_mode(const std::vector<std::string>& path, mode_t mode);

    // Makes sure the folders that path's last component goes into exist.
    void make_parents(const std::vector<std::string>& path) { parent_of(path); }

private:
    // The open parent folder of path's last component, creating folders on the way.
    int parent_of(const std::vector<std::string>& path);
    // Removes path's last component from `dir` unless it is a folder, which
    // is a failure: a folder is never replaced `with` a file or a link.
    void clear_non_folder(int dir, const std::vector<std::string>& path, const char* with);

    int root_;
    // Folders from the destination downwards, as opened for the last entry.
    std::vector<std::pair<std::string, UniqueFd>> cache_;
    // Folders this writer made, as joined paths: they take the archive's mode,
    // while folders that were there before keep theirs.
    std::set<std::string> made_;
};

}  // namespace extract
