#include "archive/disk/folder_plan.h"

#include <archive_entry.h>
#include <sys/stat.h>

#include <algorithm>
#include <string_view>
#include <unordered_set>
#include <utility>

namespace extract {

namespace {

// How often the folders made so far are told to the writers waiting for them.
constexpr std::size_t READY_STEP = 8;

// Whether `x` comes before `y` as their lists of components compare, one
// component after the other: a slash sorts before every other byte.
bool before_in_path_order(std::string_view x, std::string_view y)
{
    const auto key = [](char c) { return c == '/' ? -1 : static_cast<int>(static_cast<unsigned char>(c)); };
    return std::lexicographical_compare(x.begin(), x.end(), y.begin(), y.end(),
                                        [&](char a, char b) { return key(a) < key(b); });
}

}  // namespace

void FoldersReady::reached(std::size_t n)
{
    // Both sequentially consistent, as the writer's count and look: either
    // it sees the new value or this sees it waiting.
    ready_.store(n);
    // Only a writer that went to sleep needs the system call, and only one
    // that may go on now.
    if (waiting_.load() == 0)
        return;
    bool wake = false;
    {
        const std::lock_guard lock(waiters_mutex_);
        for (const Waiter* w = waiters_; w && !wake; w = w->next)
            wake = w->until <= n;
    }
    if (wake)
        ready_.notify_all();
}

void FoldersReady::wait_for(std::size_t n)
{
    std::size_t seen = ready_.load(std::memory_order_acquire);
    if (seen >= n)
        return;
    Waiter me{n};
    {
        const std::lock_guard lock(waiters_mutex_);
        me.next = waiters_;
        if (waiters_)
            waiters_->prev = &me;
        waiters_ = &me;
        // Counted inside the lock: a maker that sees the count finds the
        // waiter when it takes the lock.
        waiting_.fetch_add(1);
    }
    while ((seen = ready_.load(std::memory_order_acquire)) < n)
        ready_.wait(seen, std::memory_order_acquire);
    const std::lock_guard lock(waiters_mutex_);
    (me.prev ? me.prev->next : waiters_) = me.next;
    if (me.next)
        me.next->prev = me.prev;
    waiting_.fetch_sub(1);
}

void FolderPlan::make(DiskWriter& writer, const Entry& e)
{
    bool made_now = false;
    bool ours = writer.make_folder(e, e.perm | S_IRWXU, &made_now);
    const auto earlier = index_.find(e.name);
    // Named before by an entry that made it.
    if (earlier != index_.end() && fixups_[earlier->second].ours)
        ours = true;
    Fixup fixup{&e, e.mtime, std::nullopt, ours};
    // Made by this entry with its own mode, the folder has what a file made
    // with it has: the mode less the umask, or what a default ACL gives.
    // Only a mode that had to let us in meanwhile is set at the end.
    if (ours && !(made_now && (e.perm | S_IRWXU) == e.perm))
        fixup.mode = e.perm & ~umask_;
    if (!fixup.mtime && !fixup.mode && !ours)
        return;
    // Of a folder listed twice, the later entry wins.
    if (earlier == index_.end()) {
        index_.emplace(std::string_view(e.name), fixups_.size());
        fixups_.push_back(std::move(fixup));
    } else {
        fixups_[earlier->second] = std::move(fixup);
    }
}

void FolderPlan::finish(DiskWriter& writer)
{
    // Folder by folder, later in path order first: every folder comes after
    // all those inside it, and siblings come together, so the writer opens
    // each parent once.
    std::sort(fixups_.begin(), fixups_.end(),
              [](const Fixup& x, const Fixup& y) { return before_in_path_order(y.entry->name, x.entry->name); });
    for (const Fixup& fixup : fixups_) {
        const std::vector<std::string> path = fixup.entry->path();
        if (fixup.mtime)
            writer.set_mtime(path, *fixup.mtime);
        if (fixup.mode)
            writer.set_folder_mode(path, *fixup.mode);
    }
}

void FolderPlan::make_first(const std::vector<Entry>& entries, DiskWriter& writer, FoldersReady& ready)
{
    // A file whose folder an entry made needs nothing more here: the
    // writers create it there.
    std::unordered_set<std::string_view> made;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const Entry& e = entries[i];
        if (i % READY_STEP == 0)
            ready.reached(i);
        if (e.name.empty())
            continue;
        try {
            if (e.type == AE_IFDIR) {
                make(writer, e);
                made.insert(e.name);
                continue;
            }
            const std::size_t slash = e.name.rfind('/');
            if (slash != std::string::npos && !made.count(std::string_view(e.name).substr(0, slash)))
                writer.make_parents(e);
        } catch (...) {
            // Those before it may still be written.
            ready.reached(i);
            throw;
        }
    }
}

}  // namespace extract
