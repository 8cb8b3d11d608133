#include "archive/zip_archive.h"

#include "archive/disk/disk_writer.h"
#include "archive/disk/folder_plan.h"
#include "archive/disk/name_rules.h"
#include "archive/disk/own_folder.h"
#include "archive/libarchive/readers.h"
#include "archive/format/listing.h"
#include "archive/strategies/one_by_one.h"
#include "archive/strategies/readers_and_writers.h"
#include "archive/strategies/side_by_side.h"

#include <algorithm>
#include <utility>

namespace extract {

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
        throw ExtractError(FW_WORDS("archive", "The archive is closed"));
    if (std::exchange(extracted_, true))
        throw ExtractError(FW_WORDS("archive", "The archive has been extracted already"));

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
    // What cannot be read fails the archive before a file is made. Listed
    // entries are all stored or deflated and none encrypted, and the
    // listing gave the records' pages back: reading them again would only
    // fault in a page of zeros for each.
    if (directory_ && !listed_)
        check_readable(*directory_);
    // Nothing of the directory is read from here on: its bytes may go back.
    directory_.reset();

    check_name_limits(entries);
    const NameSurvey survey = survey_names(entries);
    check_space(entries, survey, destination);
    Plan plan = make_plan(entries, survey, located, walkable, options);

    UniqueFd root = open_destination(destination);
    const bool guarded = !options.own_folder.empty() || !options.top_folder.empty();
    if (guarded && !entries.empty() && !below_top_folder(entries, options.top_folder)) {
        OwnFolder own = make_own_folder(root.get(), own_folder_name(options.own_folder));
        root = std::move(own.fd);
        folder_made_ = std::move(own.name);
    } else if (guarded) {
        // Spelt as the archive spells it, which the letter case may not be.
        const auto named = std::find_if(entries.begin(), entries.end(), [](const Entry& e) { return !e.name.empty(); });
        if (named != entries.end())
            top_found_ = std::string(named->name.view().substr(0, named->name.find('/')));
    }
    // Where the file system takes two names for one, which of two such
    // entries keeps its name goes by their order: one after the other.
    if (plan.strategy != Strategy::one_by_one && folds_names(root.get()))
        plan.strategy = Strategy::one_by_one;
    mark_links_through_links(root.get(), entries);
    WrittenTree tree(entries);
    try {
        // It walks the folders again at the end, to set their times and modes.
        DiskWriter writer(root.get(), tree, folders_to_keep());
        FolderPlan folders(process_umask());
        // A second pass over the archive needs a reader at its start again.
        const auto fresh_walker = [&] { return std::make_unique<WalkingReader>(bytes_); };
        // The pools' folders, made on the calling thread.
        const auto make_folders = [&](FoldersReady& ready) { folders.make_first(entries, writer, ready); };
        if (plan.strategy == Strategy::side_by_side) {
            SideBySide(bytes_, entries, root.get(), tree, plan.threads, plan.in_file_order).run(make_folders);
        } else if (plan.strategy == Strategy::readers_and_writers) {
            const auto first = fresh_walker();
            ReadersAndWriters(bytes_, entries, root.get(), tree, plan.threads, plan.in_file_order, *first)
                .run(make_folders);
        } else {
            const auto walker = located ? nullptr : fresh_walker();
            OneByOne(bytes_, entries, writer, folders, plan.in_file_order, walker.get()).run();
        }
        folders.finish(writer);
    } catch (...) {
        changes_ = tree.changes();
        throw;
    }
    changes_ = tree.changes();
    return plan.strategy;
}

}  // namespace extract
