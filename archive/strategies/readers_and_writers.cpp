#include "archive/strategies/readers_and_writers.h"

#include "archive/strategies/give_back.h"

#include <archive_entry.h>

#include <algorithm>
#include <cstring>
#include <system_error>
#include <thread>
#include <utility>

namespace extract {

namespace {

// Bytes read ahead for the writers at most, so memory stays near the archive's size.
constexpr std::size_t IN_FLIGHT = std::size_t{4} << 20;
// Each reader holds a copy of the central directory, some 160 bytes an entry.
constexpr std::size_t MAX_READERS = 2;
// Jobs go to the writers in batches: waking a thread for every small file
// costs more than writing it.
constexpr std::size_t BATCH_JOBS = 16;
constexpr std::size_t BATCH_BYTES = std::size_t{256} << 10;

}  // namespace

ReadersAndWriters::ReadersAndWriters(ByteBuffer& bytes, const std::vector<Entry>& entries, int root,
                                     WrittenTree& tree, std::size_t threads, bool in_file_order, WalkingReader& first)
    : bytes_(bytes), entries_(entries), root_(root), tree_(tree),
      levels_(levels_for(threads + std::min(threads, MAX_READERS) + 1)), threads_(threads), in_file_order_(in_file_order), first_(first),
      reader_count_(std::min(threads, MAX_READERS)), queue_(IN_FLIGHT, BATCH_BYTES),
      taken_(std::make_unique<std::atomic<bool>[]>(entries.size())),
      passed_(std::make_unique<std::atomic<std::uint64_t>[]>(reader_count_))
{
    for (std::size_t r = 0; r < reader_count_; ++r)
        passed_[r].store(0);
}

void ReadersAndWriters::give_back()
{
    // Readers may arrive here together; the lock keeps the look at discarded() and the discard
    // that follows in one step.
    const std::lock_guard lock(giving_back_);
    std::uint64_t low = UINT64_MAX;
    // With readers at 3 MiB and 5 MiB and nothing given back so far, `low` is 3 MiB and memory
    // goes back up to 2 MiB.
    for (std::size_t r = 0; r < reader_count_; ++r)
        low = std::min(low, passed_[r].load());
    if (in_file_order_)
        if (const auto point = give_back_point(low, bytes_.discarded()))
            bytes_.discard_before(*point);
}

void ReadersAndWriters::read_entries(WalkingReader& reader, DiskWriter& writer, std::size_t me)
{
    std::size_t at = 0;
    Batch batch = queue_.fresh();
    try {
        // After a failure, entries listed before it are still written.
        for (; at < entries_.size() && queue_.still_wanted(at); ++at) {
            const Entry& e = entries_[at];
            reader.skip_to(e);
            passed_[me].store(e.offset);
            if (at % 64 == 0)
                give_back();
            // The exchange stands last, so only named files and links are claimed, and just one
            // reader gets false for each. Relaxed order is enough because the flag guards no other
            // data.
            if (e.name.empty() || (e.type != AE_IFREG && e.type != AE_IFLNK) ||
                taken_[at].exchange(true, std::memory_order_relaxed))
                continue;
            if (e.type == AE_IFREG && e.size > IN_FLIGHT / 2) {
                // Too large to hold a copy of: written from here as it inflates.
                stream_file(writer, e, [&](auto&& sink) { read_entry_data(reader.handle(), e, sink); });
                continue;
            }
            // A file larger than a batch travels alone.
            if (e.type == AE_IFREG && e.size > BATCH_BYTES && !batch.jobs.empty() &&
                !queue_.push(std::exchange(batch, queue_.fresh())))
                break;
            Job job{&e, at, batch.bytes.size(), 0};
            if (e.type == AE_IFREG) {
                // The declared size bounds the copy: a block beyond it fails first.
                read_entry_data(reader.handle(), e, [&](const char* block, std::size_t size, off_t offset) {
                    if (size == 0)
                        return;
                    // Block offsets count from the file's start. If the batch held 1000 bytes, a
                    // block of 300 at offset 500 ends at 1800; resize fills a gap before it with
                    // zeros, and the job's size becomes 800.
                    const auto end = job.offset + static_cast<std::size_t>(offset) + size;
                    if (batch.bytes.size() < end)
                        batch.bytes.resize(end);
                    std::memcpy(batch.bytes.data() + job.offset + offset, block, size);
                });
                job.size = batch.bytes.size() - job.offset;
            }
            batch.jobs.push_back(job);
            if ((batch.jobs.size() >= BATCH_JOBS || batch.bytes.size() >= BATCH_BYTES) &&
                !queue_.push(std::exchange(batch, queue_.fresh())))
                break;
        }
    } catch (...) {
        queue_.fail(at, std::current_exception());
    }
    // A finished reader no longer holds back what the others may give back.
    passed_[me].store(UINT64_MAX);
    // Jobs gathered before the loop ended come before entry `at`, so they may still be wanted
    // after a failure there. A file that failed halfway has no job in the batch.
    if (!batch.jobs.empty())
        queue_.push(std::move(batch));
}

void ReadersAndWriters::write_batches()
{
    DiskWriter writer(root_, tree_, 0, levels_);
    while (auto batch = queue_.pop()) {
        for (const Job& job : batch->jobs) {
            if (!queue_.still_wanted(job.index))
                break;
            try {
                if (job.entry->type == AE_IFLNK)
                    write_link(writer, *job.entry);
                else
                    write_file(writer, *job.entry, batch->bytes.data() + job.offset, job.size);
            } catch (...) {
                queue_.fail(job.index, std::current_exception());
            }
        }
        queue_.recycle(std::move(*batch));
    }
}

void ReadersAndWriters::run(const std::function<void(FoldersReady&)>& make_folders)
{
    FoldersReady ready;
    try {
        make_folders(ready);
    } catch (...) {
        queue_.fail_from_start(ready.now(), std::current_exception());
    }
    std::vector<std::thread> writers;
    std::vector<std::thread> readers;
    try {
        for (std::size_t t = 0; t < threads_; ++t)
            writers.emplace_back([this] { write_batches(); });
        for (std::size_t r = 1; r < reader_count_; ++r) {
            readers.emplace_back([this, r] {
                ScopedUtf8Locale utf8;
                try {
                    WalkingReader own(bytes_);
                    DiskWriter writer(root_, tree_, 0, levels_);
                    read_entries(own, writer, r);
                } catch (...) {
                    passed_[r].store(UINT64_MAX);
                    queue_.fail(0, std::current_exception());
                }
            });
        }
    } catch (const std::system_error&) {
        // The reader here takes every entry that no other does.
        for (std::size_t r = 1 + readers.size(); r < reader_count_; ++r)
            passed_[r].store(UINT64_MAX);
        if (writers.empty()) {
            queue_.close();
            throw ExtractError(FW_WORDS("archive", "Cannot start the threads that write the files"));
        }
    }
    {
        ScopedUtf8Locale utf8;
        DiskWriter writer(root_, tree_, 0, levels_);
        read_entries(first_, writer, 0);
    }
    for (auto& t : readers)
        t.join();
    queue_.close();
    for (auto& t : writers)
        t.join();
    queue_.rethrow_failure();
}

}  // namespace extract
