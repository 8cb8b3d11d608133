#include "archive/disk/folder_plan.h"

#include <sys/stat.h>

#include <algorithm>
#include <utility>

namespace extract {

void FolderPlan::make(DiskWriter& writer, const Entry& e)
{
    std::vector<std::string> path = e.path();
    bool made_now = false;
    bool ours = writer.make_folder(path, e.perm | S_IRWXU, &made_now);
    const auto earlier = index_.find(e.name);
    // Named before by an entry that made it.
    if (earlier != index_.end() && fixups_[earlier->second].ours)
        ours = true;
    Fixup fixup{std::move(path), e.mtime, std::nullopt, ours};
    // Made by this entry with its own mode, the folder has what a file made
    // with it has: the mode less the umask, or what a default ACL gives.
    // Only a mode that had to let us in meanwhile is set at the end.
    if (ours && !(made_now && (e.perm | S_IRWXU) == e.perm))
        fixup.mode = e.perm & ~umask_;
    if (!fixup.mtime && !fixup.mode && !ours)
        return;
    // Of a folder listed twice, the later entry wins.
    if (earlier == index_.end()) {
        index_.emplace(e.name, fixups_.size());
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
    std::sort(fixups_.begin(), fixups_.end(), [](const Fixup& x, const Fixup& y) { return y.path < x.path; });
    for (const Fixup& fixup : fixups_) {
        if (fixup.mtime)
            writer.set_mtime(fixup.path, *fixup.mtime);
        if (fixup.mode)
            writer.set_folder_mode(fixup.path, *fixup.mode);
    }
}

}  // namespace extract
