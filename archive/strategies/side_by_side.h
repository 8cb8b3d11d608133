#pragma once

#include "archive/byte_buffer.h"
#include "archive/strategies/earliest_failure.h"
#include "archive/disk/folder_plan.h"
#include "archive/disk/written_tree.h"
#include "archive/entry.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace extract {

// Files and links of an archive whose directory tells where each entry lies,
// each read on its own by the pool thread that writes it: inflating and
// writing spread over every core, while the calling thread makes the
// folders they go into.
class SideBySide {
public:
    SideBySide(ByteBuffer& bytes, const std::vector<Entry>& entries, int root, WrittenTree& tree, std::size_t threads,
               bool in_file_order);

    // Runs `make_folders` on the calling thread while the pool writes what
    // it has made room for. Throws the failure of the earliest entry in
    // archive order once every thread has stopped; the entries before it
    // are written. A failure of `make_folders` counts for the first entry
    // it had not reached.
    void run(const std::function<void(FoldersReady&)>& make_folders);

private:
    // The next entries for thread `me`, in archive order, giving back on the
    // way the memory that no thread will read again: a run of neighbours,
    // which in a source archive share most of their folders, so that the
    // writer opens each of them once for the run.
    struct Run {
        std::size_t first, end;
    };
    std::optional<Run> take(std::size_t me);
    void work(std::size_t me);

    ByteBuffer& bytes_;
    const std::vector<Entry>& entries_;
    const int root_;
    WrittenTree& tree_;
    const std::size_t threads_;
    const bool in_file_order_;

    std::mutex taking_;
    std::size_t next_ = 0;  // the next entry to take
    // Where each thread is reading: the local header of the entry it took
    // last, or UINT64_MAX once it is done. Below all of them and the next
    // entry, nothing is read again.
    std::unique_ptr<std::uint64_t[]> busy_;
    std::uint64_t handed_back_ = 0;
    std::mutex giving_back_;
    EarliestFailure failure_;
    FoldersReady folders_;
};

}  // namespace extract
