#pragma once

#include <string>
#include <string_view>

namespace extract {

// What a file system may refuse or fold, learnt from what its calls answer:
// the names it will not take, the links it cannot hold, and the names put in
// their place. No file system is known by its type: FUSE mounts all look
// alike, and a case-insensitive folder may sit on any ext4.

// Whether a create of a new name, made against an open parent folder, failed
// because the file system will not take that name: ntfs-3g with
// windows_names answers EINVAL, exfat-fuse 1.3 ENOENT, a file system that
// holds names to UTF-8 EILSEQ.
bool refuses_name(int err);

// Whether symlinkat failed because the file system holds no symbolic links:
// exfat-fuse answers ENOSYS, vfat EPERM, others EOPNOTSUPP.
bool holds_no_links(int err);

// A close name for one that was refused, or empty when there is none left to
// try. Step 1 writes each character Windows forbids (<>:"\|?* and controls)
// as '_', a trailing dot or blank as '_', and a device name (CON, aux.c,
// LPT1 ...) with '_' after its stem. Step 2 keeps only ASCII letters,
// digits, '.', '-' and '_', for a file system that refuses still more.
std::string close_name(std::string_view name, int step);

// "readme (2).md", "docs (3)": the name numbered before its extension (none
// for a folder, a name that starts with its only dot, or a dot at its end).
std::string numbered_name(std::string_view name, unsigned n, bool folder);

}  // namespace extract

namespace extract {

// Whether the file system of the open folder `dir` takes names that differ
// for one: letter case, or a letter composed and decomposed. Found by
// making a folder there and looking it up under other names; false where
// nothing can be made.
bool folds_names(int dir);

}  // namespace extract
