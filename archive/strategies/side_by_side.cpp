#include "archive/strategies/side_by_side.h"

#include "archive/disk/disk_writer.h"
#include "archive/libarchive/readers.h"
#include "archive/strategies/give_back.h"
#include "archive/strategies/located_file.h"

#include <archive_entry.h>

#include <algorithm>
#include <system_error>
#include <thread>

namespace extract {

namespace {

// A run stays short enough, in entries and in bytes, to share the work out
// evenly between the threads.
constexpr std::size_t MAX_RUN = 64;
constexpr std::uint64_t MAX_RUN_BYTES = std::uint64_t{1} << 20;

}  // namespace

SideBySide::SideBySide(ByteBuffer& bytes, const std::vector<Entry>& entries, int root, WrittenTree& tree,
                       std::size_t threads, bool in_file_order)
    : bytes_(bytes), entries_(entries), root_(root), tree_(tree), threads_(threads), in_file_order_(in_file_order),
      busy_(std::make_unique<std::uint64_t[]>(threads))
{
    std::fill_n(busy_.get(), threads_, UINT64_MAX);
}

std::optional<SideBySide::Run> SideBySide::take(std::size_t me)
{
    // Every take looks, so a thread that lags behind holds memory only
    // until it moves on.
    std::optional<Run> at;
    std::optional<std::uint64_t> point;
    {
        const std::lock_guard lock(taking_);
        busy_[me] = next_ < entries_.size() ? entries_[next_].offset : UINT64_MAX;
        if (next_ < entries_.size()) {
            const std::size_t first = next_;
            std::uint64_t bytes = entries_[first].size;
            while (++next_ < entries_.size() && next_ - first < MAX_RUN &&
                   bytes + entries_[next_].size <= MAX_RUN_BYTES)
                bytes += entries_[next_].size;
            at = Run{first, next_};
        }
        // Whatever is taken from now on lies at or above `low`.
        std::uint64_t low = next_ < entries_.size() ? entries_[next_].offset : bytes_.size();
        for (std::size_t t = 0; t < threads_; ++t)
            low = std::min(low, busy_[t]);
        if (in_file_order_)
            point = give_back_point(low, handed_back_);
        if (!point)
            return at;
        handed_back_ = *point;
    }
    // Pages go back outside the lock that every take waits for.
    const std::lock_guard lock(giving_back_);
    bytes_.discard_before(*point);
    return at;
}

void SideBySide::work(std::size_t me)
{
    ScopedUtf8Locale utf8;
    // The folders' writer on the calling thread counts too.
    DiskWriter writer(root_, tree_, 0, levels_for(threads_ + 1));
    while (const auto run = take(me)) {
        folders_.wait_for(run->end);
        for (std::size_t at = run->first; at < run->end; ++at) {
            // After a failure, entries listed before it are still written.
            if (!failure_.still_wanted(at))
                break;
            const Entry& e = entries_[at];
            if (e.name.empty() || (e.type != AE_IFREG && e.type != AE_IFLNK))
                continue;
            try {
                if (e.type == AE_IFLNK)
                    write_link(writer, e);
                else
                    write_located_file(writer, bytes_, e);
            } catch (...) {
                failure_.record(at, std::current_exception());
                break;  // the rest of the run comes after it
            }
        }
    }
}

void SideBySide::run(const std::function<void(FoldersReady&)>& make_folders)
{
    std::vector<std::thread> pool;
    try {
        for (std::size_t me = 0; me < threads_; ++me)
            pool.emplace_back([this, me] { work(me); });
    } catch (const std::system_error&) {
        // Fewer threads take all the same entries; none is a failure.
        if (pool.empty())
            throw ExtractError(FW_WORDS("archive", "Cannot start the threads that write the files"));
    }
    try {
        make_folders(folders_);
    } catch (...) {
        failure_.record(folders_.now(), std::current_exception());
    }
    // Every writer goes on; those past a failure stop at once.
    folders_.reached(SIZE_MAX);
    for (auto& t : pool)
        t.join();
    failure_.rethrow();
}

}  // namespace extract
