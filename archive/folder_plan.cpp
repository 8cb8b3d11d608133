#include "archive/folder_plan.h"

#include <sys/stat.h>

#include <algorithm>
#include <utility>

namespace extract {

namespace {

// Whether `x` comes before `y` as their lists of components compare, one
// component after the other: a slash sorts before every other byte.
bool before_in_path_order(std::string_view x, std::string_view y)
{
    const auto key = [](char c) { return c == '/' ? -1 : static_cast<int>(static_cast<unsigned char>(c)); };
    return std::lexicographical_compare(x.begin(), x.end(), y.begin(), y.end(),
                                        [&](char a, char b) { return key(a) < key(b); });
}

}  // namespace

void FolderPlan::make(DiskWriter& writer, const Entry& e)
{
    bool made_now = false;
    bool ours = writer.make_folder(e.path(), e.perm | S_IRWXU, &made_now);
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

}  // namespace extract
