#pragma once

#include <QTemporaryDir>

#include <string>

namespace test_support {

// A file system of its own for a test: an image file made by `mkfs`,
// attached to a loop device and mounted through FUSE at `dir`; unmounted,
// detached and removed when it goes.
class LoopMount {
public:
    enum class Kind {
        exfat,  // exfat-fuse, as a USB stick is mounted
        ntfs,   // ntfs-3g with windows_names, as a partition shared with Windows is
    };
    LoopMount(Kind kind, unsigned megabytes = 64);
    ~LoopMount();
    LoopMount(const LoopMount&) = delete;
    LoopMount& operator=(const LoopMount&) = delete;

    // Empty when mounted; else why not, for the test to fail or skip with.
    const std::string& error() const { return error_; }
    // True where this process may not mount at all (not root, no FUSE), so
    // that the test skips; a missing tool is a failure, never a skip.
    bool not_allowed() const { return not_allowed_; }
    const std::string& dir() const { return dir_; }

    // Unmounts and mounts again, so that what is read comes from the image,
    // not from the kernel's caches. False with error() set when it fails.
    bool remount();

private:
    bool mount();
    void unmount();

    Kind kind_;
    QTemporaryDir scratch_;
    std::string image_;
    std::string dir_;
    std::string device_;
    std::string error_;
    bool not_allowed_ = false;
    bool mounted_ = false;
};

}  // namespace test_support
