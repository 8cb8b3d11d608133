#include "archive/zip_archive.h"

#include "archive/entry_path.h"
#include "archive/zip_directory.h"

#include <archive.h>
#include <archive_entry.h>
#include <locale.h>
#include <sched.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace extract {

namespace {

// libarchive converts names through the calling thread's locale; under "C"
// every non-ASCII name would be lost. A UTF-8 locale for this thread alone
// makes names come out as UTF-8 whatever the process runs under.
class ScopedUtf8Locale {
public:
    ScopedUtf8Locale()
    {
        for (const char* name : {"C.UTF-8", "C.utf8", "en_US.UTF-8"}) {
            locale_ = newlocale(LC_CTYPE_MASK, name, static_cast<locale_t>(nullptr));
            if (locale_)
                break;
        }
        if (locale_)
            previous_ = uselocale(locale_);
    }
    ~ScopedUtf8Locale()
    {
        if (locale_) {
            uselocale(previous_);
            freelocale(locale_);
        }
    }
    ScopedUtf8Locale(const ScopedUtf8Locale&) = delete;
    ScopedUtf8Locale& operator=(const ScopedUtf8Locale&) = delete;

private:
    locale_t locale_ = static_cast<locale_t>(nullptr);
    locale_t previous_ = static_cast<locale_t>(nullptr);
};

std::string reader_error(struct archive* a, const char* fallback)
{
    const char* text = archive_error_string(a);
    return text && *text ? text : fallback;
}

void write_all(int fd, const char* data, std::size_t size, off_t offset, const std::vector<std::string>& path)
{
    while (size > 0) {
        const ssize_t n = ::pwrite(fd, data, size, offset);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            throw ExtractError("Cannot write '" + join_path(path) + "': " + std::strerror(errno));
        }
        data += n;
        size -= static_cast<std::size_t>(n);
        offset += n;
    }
}

struct FolderFixup {
    std::vector<std::string> path;
    std::optional<timespec> mtime;
    std::optional<mode_t> mode;  // only for folders this extraction made
};

// Folder entries, and how they end up once everything else is written.
class FolderPlan {
public:
    explicit FolderPlan(mode_t umask_bits) : umask_(umask_bits) {}

    void make(DiskWriter& writer, const Entry& e)
    {
        // Creatable and enterable by us until its content is in. A folder
        // made here takes the stored mode at the end, also one first made
        // for an entry listed before it.
        std::vector<std::string> path = e.path();
        const bool ours = writer.make_folder(path, e.perm | S_IRWXU);
        FolderFixup fixup{std::move(path), e.mtime, std::nullopt};
        if (ours)
            fixup.mode = e.perm & ~umask_;
        if (!fixup.mtime && !fixup.mode)
            return;
        // Of a folder listed twice, the later entry wins.
        const auto [at, added] = index_.try_emplace(e.name, fixups_.size());
        if (added)
            fixups_.push_back(std::move(fixup));
        else
            fixups_[at->second] = std::move(fixup);
    }

    // Folder times and rights last: writing their content changed both.
    // Deepest first, so that no folder is shut before those inside it are done.
    void finish(DiskWriter& writer)
    {
        std::stable_sort(fixups_.begin(), fixups_.end(),
                         [](const FolderFixup& x, const FolderFixup& y) { return x.path.size() > y.path.size(); });
        for (const FolderFixup& fixup : fixups_) {
            if (fixup.mtime)
                writer.set_mtime(fixup.path, *fixup.mtime);
            if (fixup.mode)
                writer.set_folder_mode(fixup.path, *fixup.mode);
        }
    }

private:
    mode_t umask_;
    std::vector<FolderFixup> fixups_;
    std::unordered_map<std::string, std::size_t> index_;
};

void finish_file(UniqueFd& fd, const Entry& e)
{
    if (e.mtime) {
        const timespec times[2] = {{0, UTIME_OMIT}, *e.mtime};
        if (::futimens(fd.get(), times) != 0)
            throw ExtractError("Cannot set the time of '" + e.name + "': " + std::strerror(errno));
    }
    if (const int err = fd.close())
        throw ExtractError("Cannot write '" + e.name + "': " + std::strerror(err));
}

void write_file(DiskWriter& writer, const Entry& e, const char* data, std::size_t size)
{
    const auto path = e.path();
    UniqueFd fd = writer.create_file(path, e.perm);
    write_all(fd.get(), data, size, 0, path);
    finish_file(fd, e);
}

void write_link(DiskWriter& writer, const Entry& e)
{
    const auto path = e.path();
    if (link_stays_inside(path, e.link)) {
        writer.make_symlink(path, e.link);
    } else {
        // A link leading out of the folder is kept as a note of where it pointed.
        UniqueFd fd = writer.create_file(path, 0666);
        write_all(fd.get(), e.link.data(), e.link.size(), 0, path);
        if (const int err = fd.close())
            throw ExtractError("Cannot write '" + e.name + "': " + std::strerror(err));
    }
    if (e.mtime)
        writer.set_mtime(path, *e.mtime);
}

// The current entry's data, block by block. A bad CRC comes as a mere
// warning once the data is out, and fails the entry all the same.
template <typename Sink>
void read_data(struct archive* handle, const Entry& e, Sink&& sink)
{
    for (;;) {
        const void* block = nullptr;
        size_t size = 0;
        la_int64_t offset = 0;
        const int d = archive_read_data_block(handle, &block, &size, &offset);
        if (d == ARCHIVE_EOF)
            return;
        if (d != ARCHIVE_OK)
            throw ExtractError("Cannot extract '" + e.name + "': " + reader_error(handle, "damaged data"));
        sink(static_cast<const char*>(block), size, static_cast<off_t>(offset));
    }
}

template <typename Reader>
void stream_file(Reader& reader, DiskWriter& writer, const Entry& e)
{
    const auto path = e.path();
    UniqueFd fd = writer.create_file(path, e.perm);
    reader.data(e, [&](const char* block, std::size_t size, off_t offset) {
        write_all(fd.get(), block, size, offset, path);
    });
    finish_file(fd, e);
}

// Whether writing entries in any order leaves what writing them in the
// archive's order would: no name twice, and nothing written below an entry
// that is not a folder.
bool order_is_free(const std::vector<Entry>& entries)
{
    std::unordered_set<std::string> names;
    std::unordered_set<std::string> folders_needed;
    names.reserve(entries.size());
    for (const Entry& e : entries) {
        if (e.name.empty())
            continue;
        for (std::size_t slash = e.name.find('/'); slash != std::string::npos; slash = e.name.find('/', slash + 1))
            folders_needed.insert(e.name.substr(0, slash));
        if (!names.insert(e.name).second)
            return false;
    }
    return std::none_of(entries.begin(), entries.end(), [&](const Entry& e) {
        return e.type != AE_IFDIR && !e.name.empty() && folders_needed.count(e.name) != 0;
    });
}

// libarchive's read callback for both readers: the run of bytes from
// `position` on, handed over without a copy.
la_ssize_t hand_over_run(const ByteBuffer& bytes, std::uint64_t& position, const void** out)
{
    const auto run = bytes.contiguous_at(position);
    *out = run.data();
    position += run.size();
    return static_cast<la_ssize_t>(run.size());
}

struct ArchiveFree {
    void operator()(struct archive* a) const { archive_read_free(a); }
};
using ArchiveHandle = std::unique_ptr<struct archive, ArchiveFree>;

// The folder itself, or the nearest one above it that exists.
std::string existing_folder(std::string path)
{
    struct stat st {};
    while (!path.empty() && ::stat(path.c_str(), &st) != 0) {
        const auto slash = path.find_last_of('/');
        path = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
        if (path == "." || path == "/")
            break;
    }
    return path.empty() ? "." : path;
}

std::string in_megabytes(std::uint64_t bytes)
{
    return std::to_string((bytes + (1 << 20) - 1) >> 20) + " MB";
}

// Before anything is written: what the entries say they hold must fit in the
// free space (and free file slots) of the destination's file system. This
// stops an archive that would fill the disk, however honest, and a ZIP bomb,
// whose sizes are written in its directory, before it starts.
void check_space(const std::vector<Entry>& entries, const std::string& destination)
{
    struct statvfs fs {};
    if (::statvfs(existing_folder(destination).c_str(), &fs) != 0)
        return;  // nothing to compare with; a full disk still fails the entry being written
    const std::uint64_t block = fs.f_frsize ? fs.f_frsize : 4096;
    std::uint64_t needed = 0;
    for (const Entry& e : entries) {
        // Each file takes whole blocks; a folder or link at least one.
        const std::uint64_t bytes = e.type == AE_IFREG ? e.size : e.type == AE_IFLNK ? e.link.size() : block;
        const std::uint64_t blocks = bytes / block + (bytes % block != 0);
        if (needed > UINT64_MAX / 2 || blocks > UINT64_MAX / 2 / block)
            needed = UINT64_MAX / 2;
        else
            needed += blocks * block;
    }
    const std::uint64_t free_bytes = static_cast<std::uint64_t>(fs.f_bavail) * block;
    if (needed > free_bytes)
        throw ExtractError("Not enough space in '" + destination + "': the archive needs " + in_megabytes(needed) +
                           ", " + in_megabytes(free_bytes) + " are free");
    // File systems with no fixed number of files report none free and none in all.
    if (fs.f_files != 0 && entries.size() > fs.f_favail)
        throw ExtractError("Not enough space in '" + destination + "': the archive holds " +
                           std::to_string(entries.size()) + " entries, room is left for " +
                           std::to_string(fs.f_favail));
}

std::size_t usable_cpus()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0)
        return static_cast<std::size_t>(std::max(1, CPU_COUNT(&set)));
    return std::max(1u, std::thread::hardware_concurrency());
}

// Below this many files, threads cost more than they bring.
constexpr std::size_t PARALLEL_FROM = 64;
// For archives walked by readers that hand files to writers:
// bytes read ahead for the writers at most, so memory stays near the archive's size.
constexpr std::size_t IN_FLIGHT = std::size_t{4} << 20;
// Each reader holds a copy of the central directory, some 160 bytes an entry.
constexpr std::size_t MAX_READERS = 2;
// Kept below the lowest place still to be read when memory is given back, for
// libarchive's read-ahead.
constexpr std::uint64_t DISCARD_MARGIN = std::uint64_t{1} << 20;
// Jobs go to the writers in batches: waking a thread for every small file
// costs more than writing it.
constexpr std::size_t BATCH_JOBS = 16;
constexpr std::size_t BATCH_BYTES = std::size_t{256} << 10;
constexpr std::size_t MAX_SPARE = IN_FLIGHT / BATCH_BYTES;

// A file's bytes on their way from the reader to a writer thread.
struct Job {
    const Entry* entry;
    std::size_t index;
    std::size_t offset = 0;  // of its bytes in the batch
    std::size_t size = 0;
};

// Small files travel together, their bytes one after the other in one buffer.
struct Batch {
    std::vector<Job> jobs;
    std::vector<char> bytes;
};

// One entry read on its own, from its local header on: any thread can take
// any entry of a plain archive without walking those before it.
class EntryReader {
public:
    EntryReader(const ByteBuffer& bytes, std::uint64_t at) : bytes_(bytes), position_(at)
    {
        if (!handle_)
            throw ExtractError("Out of memory");
        if (archive_read_support_format_zip_streamable(handle_.get()) != ARCHIVE_OK ||
            archive_read_set_format_option(handle_.get(), "zip", "hdrcharset", "CP437") < ARCHIVE_OK)
            throw ExtractError(reader_error(handle_.get(), "ZIP reader unavailable"));
        archive_read_set_callback_data(handle_.get(), this);
        archive_read_set_read_callback(handle_.get(), &EntryReader::read);
        struct archive_entry* raw = nullptr;
        if (archive_read_open1(handle_.get()) != ARCHIVE_OK || archive_read_next_header(handle_.get(), &raw) < ARCHIVE_WARN)
            throw ExtractError("Cannot read the archive: " + reader_error(handle_.get(), "damaged entry header"));
    }

    template <typename Sink>
    void data(const Entry& e, Sink&& sink)
    {
        read_data(handle_.get(), e, sink);
    }

private:
    static la_ssize_t read(struct archive*, void* self, const void** out)
    {
        auto* r = static_cast<EntryReader*>(self);
        return hand_over_run(r->bytes_, r->position_, out);
    }

    const ByteBuffer& bytes_;
    std::uint64_t position_;
    ArchiveHandle handle_{archive_read_new()};
};

// The failure of the earliest entry in archive order, among threads that
// write entries side by side.
class EarliestFailure {
public:
    void record(std::size_t index, const std::exception_ptr& error)
    {
        std::lock_guard lock(mutex_);
        if (!error_ || index < index_) {
            error_ = error;
            index_ = index;
        }
    }

    // After a failure, only entries listed before it are still written, as
    // writing one entry after the other would have.
    bool still_wanted(std::size_t index) const
    {
        std::lock_guard lock(mutex_);
        return !error_ || index < index_;
    }

    void rethrow() const
    {
        if (error_)
            std::rethrow_exception(error_);
    }

private:
    mutable std::mutex mutex_;
    std::exception_ptr error_;
    std::size_t index_ = 0;
};

// Hands batches of jobs from the readers to the writer threads, with at most
// IN_FLIGHT bytes read but not yet written, and keeps the first failure in
// archive order.
class JobQueue {
public:
    // False when the batch is no longer wanted: a failure came before it.
    bool push(Batch batch)
    {
        std::unique_lock lock(mutex_);
        room_.wait(lock, [&] { return stopping_ || bytes_ == 0 || bytes_ + batch.bytes.size() <= IN_FLIGHT; });
        if (stopping_ && !failure_.still_wanted(batch.jobs.front().index))
            return false;
        bytes_ += batch.bytes.size();
        batches_.push_back(std::move(batch));
        ready_.notify_one();
        return true;
    }

    // Empty once the readers are done and every batch is taken. A failure
    // does not end it early: readers still hand in what lies before it.
    std::optional<Batch> pop()
    {
        std::unique_lock lock(mutex_);
        ready_.wait(lock, [&] { return closed_ || !batches_.empty(); });
        if (batches_.empty())
            return std::nullopt;
        Batch batch = std::move(batches_.front());
        batches_.pop_front();
        return batch;
    }

    // Written batches come back, so that their buffers are used again and
    // memory stays where it was instead of spreading over every thread's heap.
    // A batch's bytes count as in flight until it has been written.
    void recycle(Batch batch)
    {
        std::lock_guard lock(mutex_);
        bytes_ -= batch.bytes.size();
        room_.notify_one();
        batch.jobs.clear();
        batch.bytes.clear();
        // A buffer grown for one large file is not kept.
        if (spare_.size() < MAX_SPARE && batch.bytes.capacity() <= 2 * BATCH_BYTES)
            spare_.push_back(std::move(batch));
    }

    Batch fresh()
    {
        std::lock_guard lock(mutex_);
        if (spare_.empty())
            return {};
        Batch batch = std::move(spare_.back());
        spare_.pop_back();
        return batch;
    }

    void close()
    {
        std::lock_guard lock(mutex_);
        closed_ = true;
        ready_.notify_all();
    }

    void fail(std::size_t index, const std::exception_ptr& error)
    {
        failure_.record(index, error);
        std::lock_guard lock(mutex_);
        stopping_ = true;
        ready_.notify_all();
        room_.notify_all();
    }

    bool still_wanted(std::size_t index) const { return failure_.still_wanted(index); }
    void rethrow_failure() const { failure_.rethrow(); }

private:
    mutable std::mutex mutex_;
    std::condition_variable ready_;
    std::condition_variable room_;
    std::deque<Batch> batches_;
    std::vector<Batch> spare_;
    std::size_t bytes_ = 0;
    bool closed_ = false;
    bool stopping_ = false;
    EarliestFailure failure_;
};

// Whether entries lie in the archive in the order they are read, so that
// what lies before every reader is done with.
bool lies_in_file_order(const std::vector<Entry>& entries)
{
    return std::is_sorted(entries.begin(), entries.end(),
                          [](const Entry& x, const Entry& y) { return x.offset < y.offset; });
}

// Files and links of a plain archive, each read on its own by the thread that
// writes it.
void extract_side_by_side(ByteBuffer& bytes, const std::vector<Entry>& entries, int root, std::size_t threads)
{
    // Entries are taken in archive order; where each thread is, and the next
    // entry to take, tell which bytes no thread will read again. Every take
    // looks, so a thread that lags behind holds memory only until it moves on.
    // The offsets are those of the local headers here.
    const bool in_file_order = lies_in_file_order(entries);
    std::mutex taking;
    std::size_t next = 0;
    std::uint64_t handed_back = 0;
    const auto busy = std::make_unique<std::uint64_t[]>(threads);
    std::fill_n(busy.get(), threads, UINT64_MAX);
    std::mutex giving_back;
    auto take = [&](std::size_t me) -> std::optional<std::size_t> {
        std::optional<std::size_t> at;
        std::uint64_t low = 0;
        {
            const std::lock_guard lock(taking);
            busy[me] = next < entries.size() ? entries[next].offset : UINT64_MAX;
            if (next < entries.size())
                at = next++;
            // Whatever is taken from now on lies at or above `low`.
            low = next < entries.size() ? entries[next].offset : bytes.size();
            for (std::size_t t = 0; t < threads; ++t)
                low = std::min(low, busy[t]);
            if (!in_file_order || low < handed_back + 2 * DISCARD_MARGIN)
                return at;
            handed_back = low - DISCARD_MARGIN;
        }
        // Pages go back outside the lock that every take waits for.
        const std::lock_guard lock(giving_back);
        bytes.discard_before(low - DISCARD_MARGIN);
        return at;
    };
    EarliestFailure failure;
    std::vector<std::thread> pool;
    for (std::size_t me = 0; me < threads; ++me) {
        pool.emplace_back([&, me] {
            ScopedUtf8Locale utf8;
            DiskWriter writer(root);
            while (const auto at = take(me)) {
                // After a failure, entries listed before it are still written.
                if (!failure.still_wanted(*at))
                    continue;
                const Entry& e = entries[*at];
                if (e.name.empty() || (e.type != AE_IFREG && e.type != AE_IFLNK))
                    continue;
                try {
                    if (e.type == AE_IFLNK) {
                        write_link(writer, e);
                    } else {
                        EntryReader reader(bytes, e.offset);
                        stream_file(reader, writer, e);
                    }
                } catch (...) {
                    failure.record(*at, std::current_exception());
                }
            }
        });
    }
    for (auto& t : pool)
        t.join();
    // One failure, reported once every thread has stopped: the earliest.
    failure.rethrow();
}

}  // namespace

struct ZipArchive::Reader {
    explicit Reader(ByteBuffer& data) : bytes(data), owner(archive_read_new()), handle(owner.get())
    {
        ScopedUtf8Locale utf8;
        if (!handle)
            throw ExtractError("Out of memory");
        // Only the seekable reader: it works from the central directory and so
        // refuses a cut archive instead of extracting what precedes the cut.
        if (archive_read_support_format_zip_seekable(handle) != ARCHIVE_OK ||
            archive_read_set_format_option(handle, "zip", "hdrcharset", "CP437") < ARCHIVE_OK)
            throw ExtractError(reader_error(handle, "ZIP reader unavailable"));
        archive_read_set_callback_data(handle, this);
        archive_read_set_read_callback(handle, &Reader::read);
        archive_read_set_skip_callback(handle, &Reader::skip);
        archive_read_set_seek_callback(handle, &Reader::seek);
        if (archive_read_open1(handle) != ARCHIVE_OK) {
            if (holds_no_entries(data))
                return;  // libarchive finds no archive in an end record alone
            throw ExtractError("Not a ZIP archive: " + reader_error(handle, "unrecognized data"));
        }
        opened = true;
    }
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;

    // The next entry's header, or nothing at the end. Throws on a damaged one.
    std::optional<Entry> next(unsigned long number)
    {
        if (!opened)
            return std::nullopt;
        struct archive_entry* raw = nullptr;
        const int r = archive_read_next_header(handle, &raw);
        if (r == ARCHIVE_EOF)
            return std::nullopt;
        if (r != ARCHIVE_OK) {
            // A warning or failure concerns this entry; a name libarchive could
            // not convert is gone, so its place in the archive names it then.
            const char* known = r == ARCHIVE_FATAL || !raw ? nullptr : archive_entry_pathname(raw);
            const std::string which = known && *known ? "the entry '" + std::string(known) + "'"
                                                      : "entry " + std::to_string(number) + " of the archive";
            throw ExtractError("Cannot read " + which + ": " + reader_error(handle, "damaged entry header"));
        }
        const char* name = archive_entry_pathname_utf8(raw);
        if (!name)
            name = archive_entry_pathname(raw);
        if (!name)
            throw ExtractError("Cannot read the archive: an entry has no name");
        Entry e;
        e.name = join_path(clean_entry_path(name));
        e.offset = static_cast<std::uint64_t>(std::max<la_int64_t>(archive_read_header_position(handle), 0));
        e.type = archive_entry_filetype(raw);
        e.perm = static_cast<mode_t>(archive_entry_perm(raw) & 0777);
        if (archive_entry_mtime_is_set(raw))
            e.mtime = timespec{archive_entry_mtime(raw), archive_entry_mtime_nsec(raw)};
        if (archive_entry_size_is_set(raw))
            e.size = static_cast<std::uint64_t>(std::max<la_int64_t>(archive_entry_size(raw), 0));
        if (e.type == AE_IFLNK) {
            const char* target = archive_entry_symlink_utf8(raw);
            if (!target)
                target = archive_entry_symlink(raw);
            e.link = target ? target : "";
        }
        return e;
    }

    // Every header, in archive order.
    std::vector<Entry> all()
    {
        std::vector<Entry> entries;
        for (unsigned long number = 1; auto e = next(number); ++number)
            entries.push_back(std::move(*e));
        return entries;
    }

    // Moves to the next entry, which must be `e`: entries listed from the
    // directory are read here through libarchive, and its data must never
    // go out under another entry's name.
    void skip(const Entry& e)
    {
        struct archive_entry* raw = nullptr;
        const int r = archive_read_next_header(handle, &raw);
        if (r < ARCHIVE_WARN)
            throw ExtractError("Cannot read the archive: " + reader_error(handle, "damaged entry header"));
        const bool same = r != ARCHIVE_EOF && raw && archive_entry_filetype(raw) == e.type &&
                          (e.type != AE_IFREG ||
                           static_cast<std::uint64_t>(std::max<la_int64_t>(archive_entry_size(raw), 0)) == e.size);
        if (!same)
            throw ExtractError("Cannot read the archive: its entries do not read the same twice");
    }

    template <typename Sink>
    void data(const Entry& e, Sink&& sink)
    {
        read_data(handle, e, sink);
    }

    static la_ssize_t read(struct archive*, void* self, const void** out)
    {
        auto* r = static_cast<Reader*>(self);
        return hand_over_run(r->bytes, r->position, out);
    }

    // As lseek() on a file: past the end as well, where reading then finds
    // nothing. libarchive 3.6 skips a compressed link's data twice, which
    // for a link at the end of the archive goes past it.
    static la_int64_t skip(struct archive*, void* self, la_int64_t request)
    {
        auto* r = static_cast<Reader*>(self);
        const auto step = std::min<std::uint64_t>(static_cast<std::uint64_t>(std::max<la_int64_t>(request, 0)),
                                                  static_cast<std::uint64_t>(INT64_MAX) - r->position);
        r->position += step;
        return static_cast<la_int64_t>(step);
    }

    static la_int64_t seek(struct archive*, void* self, la_int64_t offset, int whence)
    {
        auto* r = static_cast<Reader*>(self);
        const auto size = static_cast<la_int64_t>(r->bytes.size());
        la_int64_t base = 0;
        if (whence == SEEK_CUR)
            base = static_cast<la_int64_t>(r->position);
        else if (whence == SEEK_END)
            base = size;
        const la_int64_t target = base + offset;
        // Below what was given back there is nothing left to read.
        if (target < static_cast<la_int64_t>(r->bytes.discarded()) || target > size)
            return ARCHIVE_FATAL;
        r->position = static_cast<std::uint64_t>(target);
        return target;
    }

    ByteBuffer& bytes;
    std::uint64_t position = 0;
    bool opened = false;  // false for a valid archive without entries
    // Freed also when opening fails in the constructor.
    ArchiveHandle owner;
    struct archive* handle;
};

ZipArchive::ZipArchive(ByteBuffer& bytes) : bytes_(bytes), reader_(std::make_unique<Reader>(bytes)) {}

ZipArchive::~ZipArchive() = default;

std::vector<Entry> ZipArchive::read_headers(ByteBuffer& bytes)
{
    ScopedUtf8Locale utf8;
    return Reader(bytes).all();
}

void ZipArchive::close()
{
    reader_.reset();
}

void ZipArchive::extract_to(const std::string& destination)
{
    if (!reader_)
        throw ExtractError("The archive is closed");
    if (std::exchange(extracted_, true))
        throw ExtractError("The archive has been extracted already");
    ScopedUtf8Locale utf8;

    // Every header first: a damaged one fails before anything is written,
    // and the names tell whether the entries may be written in any order.
    // A plain archive's directory gives them at once; libarchive walks the
    // others, which costs it several microseconds an entry.
    std::vector<Entry> entries;
    auto listed = list_plain_entries(bytes_);
    const bool plain_listed = listed.has_value();
    if (plain_listed) {
        entries = std::move(*listed);
    } else {
        entries = reader_->all();
        take_flagged_link_targets(bytes_, entries);
        // A second pass over the data needs a reader at the start again.
        reader_ = std::make_unique<Reader>(bytes_);
    }
    Reader& reader = *reader_;

    check_space(entries, destination);
    const UniqueFd root = open_destination(destination);
    DiskWriter writer(root.get());
    FolderPlan folders(process_umask());

    const std::size_t files = static_cast<std::size_t>(std::count_if(
        entries.begin(), entries.end(), [](const Entry& e) { return e.type == AE_IFREG || e.type == AE_IFLNK; }));
    const std::size_t threads = std::min(usable_cpus(), files / PARALLEL_FROM + 1);

    const bool in_file_order = lies_in_file_order(entries);

    if (threads < 2 || !order_is_free(entries)) {
        // In the archive's order, one entry after the other.
        for (const Entry& e : entries) {
            reader.skip(e);
            // In steps of a megabyte or more, whatever the entries' sizes.
            if (in_file_order && e.offset >= bytes_.discarded() + 2 * DISCARD_MARGIN)
                bytes_.discard_before(e.offset - DISCARD_MARGIN);
            if (e.name.empty())
                continue;  // names the destination itself
            switch (e.type) {
            case AE_IFDIR:
                folders.make(writer, e);
                break;
            case AE_IFLNK:
                write_link(writer, e);
                break;
            case AE_IFREG:
                stream_file(reader, writer, e);
                break;
            default:
                // Devices, FIFOs and sockets are never created.
                break;
            }
        }
        folders.finish(writer);
        return;
    }

    // Folders first, in the archive's order, so that which of them are ours is
    // decided as it would be one entry after the other...
    for (const Entry& e : entries) {
        if (e.name.empty())
            continue;
        if (e.type == AE_IFDIR)
            folders.make(writer, e);
        else if (e.name.find('/') != std::string::npos)
            writer.make_parents(e.path());
    }

    if (plain_listed || locate_plain_entries(bytes_, entries)) {
        // ...then files and links, each read on its own by the thread that
        // writes it: inflating and writing spread over every core.
        extract_side_by_side(bytes_, entries, root.get(), threads);
        folders.finish(writer);
        return;
    }

    // ...or, in an archive that has to be walked from its start, files and
    // links: this thread reads and inflates, the others create and write,
    // which is what takes the time.
    JobQueue queue;
    std::vector<std::thread> writers;
    for (std::size_t t = 0; t < threads; ++t) {
        writers.emplace_back([&] {
            DiskWriter own(root.get());
            while (auto batch = queue.pop()) {
                for (const Job& job : batch->jobs) {
                    if (!queue.still_wanted(job.index))
                        break;
                    try {
                        if (job.entry->type == AE_IFLNK)
                            write_link(own, *job.entry);
                        else
                            write_file(own, *job.entry, batch->bytes.data() + job.offset, job.size);
                    } catch (...) {
                        queue.fail(job.index, std::current_exception());
                    }
                }
                queue.recycle(std::move(*batch));
            }
        });
    }
    // Inflating is the other half of the work: a few readers share it, each
    // over the same bytes, taking the next entry that no other has taken.
    const std::size_t reader_count = std::min(threads, MAX_READERS);
    const auto taken = std::make_unique<std::atomic<bool>[]>(entries.size());
    // Where each reader is: memory below all of them can go back.
    std::atomic<std::uint64_t> passed[MAX_READERS];
    for (auto& p : passed)
        p.store(0);
    std::mutex giving_back;
    auto give_back = [&] {
        const std::lock_guard lock(giving_back);
        std::uint64_t low = UINT64_MAX;
        for (std::size_t r = 0; r < reader_count; ++r)
            low = std::min(low, passed[r].load());
        if (in_file_order && low != UINT64_MAX && low > DISCARD_MARGIN)
            bytes_.discard_before(low - DISCARD_MARGIN);
    };
    auto read_entries = [&](Reader& own_reader, DiskWriter& own_writer, std::size_t me) {
        std::size_t at = 0;
        Batch batch = queue.fresh();
        try {
            // After a failure, entries listed before it are still written.
            for (; at < entries.size() && queue.still_wanted(at); ++at) {
                const Entry& e = entries[at];
                own_reader.skip(e);
                passed[me].store(e.offset);
                if (at % 64 == 0)
                    give_back();
                if (e.name.empty() || (e.type != AE_IFREG && e.type != AE_IFLNK) ||
                    taken[at].exchange(true, std::memory_order_relaxed))
                    continue;
                if (e.type == AE_IFREG && e.size > IN_FLIGHT / 2) {
                    // Too large to hold a copy of: written from here as it inflates.
                    stream_file(own_reader, own_writer, e);
                    continue;
                }
                // A file larger than a batch travels alone.
                if (e.type == AE_IFREG && e.size > BATCH_BYTES && !batch.jobs.empty() &&
                    !queue.push(std::exchange(batch, queue.fresh())))
                    break;
                Job job{&e, at, batch.bytes.size(), 0};
                if (e.type == AE_IFREG) {
                    own_reader.data(e, [&](const char* block, std::size_t size, off_t offset) {
                        if (size == 0)
                            return;
                        const auto end = job.offset + static_cast<std::size_t>(offset) + size;
                        if (batch.bytes.size() < end)
                            batch.bytes.resize(end);
                        std::memcpy(batch.bytes.data() + job.offset + offset, block, size);
                    });
                    job.size = batch.bytes.size() - job.offset;
                }
                batch.jobs.push_back(job);
                if ((batch.jobs.size() >= BATCH_JOBS || batch.bytes.size() >= BATCH_BYTES) &&
                    !queue.push(std::exchange(batch, queue.fresh())))
                    break;
            }
        } catch (...) {
            queue.fail(at, std::current_exception());
        }
        passed[me].store(UINT64_MAX);
        if (!batch.jobs.empty())
            queue.push(std::move(batch));
    };
    std::vector<std::thread> readers;
    for (std::size_t r = 1; r < reader_count; ++r) {
        readers.emplace_back([&, r] {
            ScopedUtf8Locale thread_utf8;
            try {
                Reader own_reader(bytes_);
                DiskWriter own_writer(root.get());
                read_entries(own_reader, own_writer, r);
            } catch (...) {
                passed[r].store(UINT64_MAX);
                queue.fail(0, std::current_exception());
            }
        });
    }
    read_entries(reader, writer, 0);
    for (auto& t : readers)
        t.join();
    queue.close();
    for (auto& t : writers)
        t.join();
    // One failure, reported once every thread has stopped: the earliest.
    queue.rethrow_failure();
    folders.finish(writer);
}

}  // namespace extract
