#pragma once

#include "archive/disk/disk_writer.h"
#include "archive/entry.h"

#include <sys/types.h>

#include <atomic>
#include <cstddef>
#include <ctime>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace extract {

// How far the folders are made, for writers that may not go further: once
// the folders of the first n entries are there, those n may be written.
class FoldersReady {
public:
    void reached(std::size_t n);
    void wait_for(std::size_t n);
    std::size_t now() const { return ready_.load(std::memory_order_acquire); }

private:
    // What each sleeping writer waits for, so that a folder made wakes the
    // writers only when one of them may go on: 3 200 folders made one by one
    // woke every sleeping writer 3 200 times.
    // On the sleeping writer's stack: waiting allocates nothing, so it cannot
    // fail.
    struct Waiter {
        std::size_t until;
        Waiter* prev = nullptr;
        Waiter* next = nullptr;
    };

    std::atomic<std::size_t> ready_{0};
    std::atomic<int> waiting_{0};
    std::mutex waiters_mutex_;
    Waiter* waiters_ = nullptr;
};

// Folder entries, and how they end up once everything else is written: a
// folder takes its time, and, when this extraction made it, its mode. Their
// content changes both, so they are set last.
class FolderPlan {
public:
    explicit FolderPlan(mode_t umask_bits) : umask_(umask_bits) {}

    // Makes the folder of a folder entry, creatable and enterable by us until
    // its content is in. `e` is kept by reference: it must outlive finish().
    void make(DiskWriter& writer, const Entry& e);

    // Before a pool writes the files and links: the folders in the archive's
    // order, so that which of them are ours is decided as it would be one
    // entry after the other, and those that files go into. `ready` tells
    // the pool how far they are.
    void make_first(const std::vector<Entry>& entries, DiskWriter& writer, FoldersReady& ready);

    // Those inside a folder before it, so that no folder is shut before those
    // inside it are done.
    void finish(DiskWriter& writer);

private:
    // Tens of thousands of folders may wait here: each is its entry, not a
    // copy of its name or path.
    struct Fixup {
        const Entry* entry = nullptr;
        std::optional<timespec> mtime;
        std::optional<mode_t> mode;  // only for folders this extraction made
        bool ours = false;           // made by this extraction
    };

    mode_t umask_;
    std::vector<Fixup> fixups_;
    std::unordered_map<std::string_view, std::size_t> index_;  // by the entry's name, into fixups_
};

}  // namespace extract
