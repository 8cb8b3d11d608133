#pragma once

#include "archive/entry.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace extract {

// How the entries are written.
enum class Strategy {
    automatic,
    // In the archive's order, one after the other, on the calling thread.
    one_by_one,
    // Folders first, then files and links, each read on its own from where
    // the directory says it lies by the thread of a pool that writes it.
    side_by_side,
    // Folders first, then a few libarchive readers walk the archive and
    // hand files to a pool of writers.
    readers_and_writers,
};

struct ExtractOptions {
    // The tests' and the fuzzer's choice. A strategy the archive does not
    // allow gives way: names that collide are always written one by one, and
    // only an archive whose directory tells where every entry lies is read
    // side by side.
    Strategy strategy = Strategy::automatic;
    // Writer threads for the pools; 0: by the cores usable and the files.
    std::size_t threads = 0;
    // Where this or `top_folder` is set, an archive goes into a new folder
    // of this name below the destination ("repository" where it names none;
    // " (2)", " (3)" ... when it is taken) unless every entry lies below the
    // one top folder `top_folder`: an archive whose top is anything else
    // (".ssh", "Documents", several entries) could replace the user's own
    // files there.
    std::string own_folder;
    // The top folder the host gives the archives it serves ("hello-master"),
    // compared without regard to ASCII case: the host takes a repository's
    // name in any case and names the folder as the repository spells it.
    std::string top_folder;
};

// Throws ExtractError for the first name, or link target, that is beyond a limit.
void check_name_limits(const std::vector<Entry>& entries);

// Throws ExtractError for a link whose target is longer than any path the
// system resolves, so that no symbolic link can be made of it.
void check_link_target(const Entry& e);

// What the names add up to, found from the names in sorted order, in time and
// memory linear in their bytes (besides the sort).
struct NameSurvey {
    // No name twice, and nothing below an entry that is not a folder: then
    // writing the entries in any order leaves what the archive's order does.
    bool order_is_free = true;
    std::uint64_t folders = 0;  // distinct folders, named or implied by a name below them
};
NameSurvey survey_names(const std::vector<Entry>& entries);

// Before anything is written: what the entries say they hold, and the folders
// they imply, must fit in the free space and the free file slots of the
// destination's file system. Each entry is held to its declared size.
void check_space(const std::vector<Entry>& entries, const NameSurvey& survey, const std::string& destination);

struct Plan {
    Strategy strategy = Strategy::one_by_one;  // never automatic
    std::size_t threads = 1;
    // Entries lie in the archive in the order they are written, so that what
    // lies before every reader can be given back.
    bool in_file_order = false;
};

// The strategy for these entries: `located` when the directory told where
// every entry lies, `walkable` when libarchive's seekable reader reads the
// archive.
Plan make_plan(const std::vector<Entry>& entries, const NameSurvey& survey, bool located, bool walkable,
               const ExtractOptions& options);

}  // namespace extract
