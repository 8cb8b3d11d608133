#pragma once

#include "archive/byte_buffer.h"
#include "archive/disk/disk_writer.h"
#include "archive/disk/folder_plan.h"
#include "archive/disk/written_tree.h"
#include "archive/strategies/job_queue.h"
#include "archive/libarchive/readers.h"
#include "archive/entry.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace extract {

// Files and links of an archive that has to be walked from its start: a few
// libarchive readers, each over the same bytes, take turns at the entries
// and inflate them (the reader on the calling thread among them); a pool of
// writer threads creates and writes the files, which is what takes the time.
// Small files travel to the writers in batches; a file too large to hold a
// copy of is written by its reader as it inflates. Folders are made before.
class ReadersAndWriters {
public:
    // `first` is a reader at the archive's start, for the calling thread.
    ReadersAndWriters(ByteBuffer& bytes, const std::vector<Entry>& entries, int root, WrittenTree& tree,
                      std::size_t threads, bool in_file_order, WalkingReader& first);

    // Runs `make_folders` on the calling thread, then the readers and the
    // pool. Throws the failure of the earliest entry in archive order once
    // every thread has stopped; the entries before it are written. A failure
    // of `make_folders` counts for the first entry it had not reached.
    void run(const std::function<void(FoldersReady&)>& make_folders);

private:
    void read_entries(WalkingReader& reader, DiskWriter& writer, std::size_t me);
    void write_batches();
    // Gives back the memory below every reader.
    void give_back();

    ByteBuffer& bytes_;
    const std::vector<Entry>& entries_;
    const int root_;
    WrittenTree& tree_;
    // Folders each writer keeps open on its way: every thread has one.
    const std::size_t levels_;
    const std::size_t threads_;
    const bool in_file_order_;
    WalkingReader& first_;
    const std::size_t reader_count_;

    JobQueue queue_;
    // Whether a reader has taken the entry: each goes out once.
    std::unique_ptr<std::atomic<bool>[]> taken_;
    // Where each reader is: the place of the entry it read last.
    std::unique_ptr<std::atomic<std::uint64_t>[]> passed_;
    std::mutex giving_back_;
};

}  // namespace extract
