#include "archive/zip_archive.h"

#include "archive/disk_writer.h"
#include "archive/folder_plan.h"
#include "archive/libarchive_glue.h"
#include "archive/libarchive_reading.h"
#include "archive/one_by_one.h"
#include "archive/readers_and_writers.h"
#include "archive/side_by_side.h"

#include <archive_entry.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include <string_view>
#include <unordered_set>
#include <utility>

namespace extract {

namespace {

// How often the folders made so far are told to the writers waiting for them.
constexpr std::size_t READY_STEP = 8;

// Folders in the archive's order, so that which of them are ours is decided
// as it would be one entry after the other; and those that files go into.
void make_folders_first(const std::vector<Entry>& entries, DiskWriter& writer, FolderPlan& folders,
                        FoldersReady& ready)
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
                folders.make(writer, e);
                made.insert(e.name);
                continue;
            }
            const std::size_t slash = e.name.rfind('/');
            if (slash != std::string::npos && !made.count(std::string_view(e.name).substr(0, slash)))
                writer.make_parents(e.path());
        } catch (...) {
            // Those before it may still be written.
            ready.reached(i);
            throw;
        }
    }
}

// A new folder below `destination` for the entries: `name`, else "name (2)"
// and so on, made by us and never one that was there.
std::pair<UniqueFd, std::string> make_own_folder(int destination, const std::string& name)
{
    constexpr int MAX_TRIES = 10000;
    for (int n = 1; n <= MAX_TRIES; ++n) {
        const std::string candidate = n == 1 ? name : name + " (" + std::to_string(n) + ")";
        if (::mkdirat(destination, candidate.c_str(), 0777) != 0) {
            if (errno == EEXIST)
                continue;
            throw ExtractError("Cannot create folder '" + candidate + "': " + std::strerror(errno));
        }
        const int fd = ::openat(destination, candidate.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0)
            throw ExtractError("Cannot open folder '" + candidate + "': " + std::strerror(errno));
        return {UniqueFd(fd), candidate};
    }
    throw ExtractError("Cannot create a folder for the archive: '" + name + "' and its numbered names are all taken");
}

}  // namespace

ZipArchive::ZipArchive(ByteBuffer& bytes) : bytes_(bytes), directory_(read_directory(bytes))
{
    if (directory_) {
        // Listed, the entries need no record any more: every one is stored
        // or deflated and not encrypted, which is all check_readable asks.
        // Else the walk needs the directory whole again.
        listed_ = list_entries_using_up(bytes_, *directory_);
        if (!listed_)
            directory_ = read_directory(bytes_);
    }
    if (!listed_)
        walker_ = std::make_unique<WalkingReader>(bytes_);
}

ZipArchive::~ZipArchive() = default;

std::vector<Entry> ZipArchive::read_headers(ByteBuffer& bytes)
{
    return WalkingReader(bytes).all();
}

void ZipArchive::close()
{
    walker_.reset();
    listed_.reset();
    closed_ = true;
}

Strategy ZipArchive::extract_to(const std::string& destination, const ExtractOptions& options)
{
    if (closed_)
        throw ExtractError("The archive is closed");
    if (std::exchange(extracted_, true))
        throw ExtractError("The archive has been extracted already");

    // Every header first: a damaged one fails before anything is written,
    // and the names tell whether the entries may be written in any order.
    // The directory gives them at once where it can; libarchive walks the
    // others, which costs it several microseconds an entry.
    std::vector<Entry> entries;
    bool located = listed_.has_value();
    bool walkable = false;
    if (listed_) {
        entries = std::move(*listed_);
        if (options.strategy == Strategy::readers_and_writers && directory_->where_libarchive_looks) {
            try {
                walker_ = std::make_unique<WalkingReader>(bytes_);
                walkable = true;
            } catch (const ExtractError&) {
            }
        }
    } else {
        entries = walker_->all();
        take_directory_names(bytes_, directory_, entries);
        located = directory_ && locate_entries(*directory_, entries);
        walkable = true;
    }
    // What cannot be read fails the archive before a file is made.
    if (directory_)
        check_readable(*directory_);
    // Nothing of the directory is read from here on: its bytes may go back.
    directory_.reset();

    check_name_limits(entries);
    const NameSurvey survey = survey_names(entries);
    check_space(entries, survey, destination);
    const Plan plan = make_plan(entries, survey, located, walkable, options);

    UniqueFd root = open_destination(destination);
    if (!options.own_folder.empty() && !entries.empty() && !below_one_top_folder(entries)) {
        auto [folder, name] = make_own_folder(root.get(), own_folder_name(options.own_folder));
        root = std::move(folder);
        folder_made_ = std::move(name);
    }
    mark_links_through_links(root.get(), entries);
    // It walks the folders again at the end, to set their times and modes.
    DiskWriter writer(root.get(), folders_to_keep());
    FolderPlan folders(process_umask());
    // A second pass over the archive needs a reader at its start again.
    const auto fresh_walker = [&] { return std::make_unique<WalkingReader>(bytes_); };
    switch (plan.strategy) {
    case Strategy::automatic:
    case Strategy::one_by_one: {
        const auto walker = located ? nullptr : fresh_walker();
        OneByOne(bytes_, entries, writer, folders, plan.in_file_order, walker.get()).run();
        break;
    }
    case Strategy::side_by_side:
        SideBySide(bytes_, entries, root.get(), plan.threads, plan.in_file_order).run([&](FoldersReady& ready) {
            make_folders_first(entries, writer, folders, ready);
        });
        break;
    case Strategy::readers_and_writers: {
        const auto first = fresh_walker();
        ReadersAndWriters pool(bytes_, entries, root.get(), plan.threads, plan.in_file_order, *first);
        FoldersReady ready;
        try {
            make_folders_first(entries, writer, folders, ready);
        } catch (...) {
            pool.fail_from(ready.now(), std::current_exception());
        }
        pool.run();
        break;
    }
    }
    folders.finish(writer);
    return plan.strategy;
}

}  // namespace extract
