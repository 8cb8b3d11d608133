#include "archive/disk/disk_writer.h"

#include "archive/disk/name_rules.h"
#include "archive/disk/paths.h"

#include <archive_entry.h>
#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string_view>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace extract {

namespace {

// How often a name another writer keeps putting back is replaced before giving up.
constexpr int REPLACE_ATTEMPTS = 16;
// Folders kept open along the way to the current entry, at most: a name a
// thousand folders deep would otherwise hold a thousand descriptors for
// every writer thread.
constexpr std::size_t OPEN_LEVELS = 32;
// Numbered names tried for one entry at most, past those taken.
constexpr unsigned NUMBERED_ATTEMPTS = 10000;

// The archive's name of path's first `count` components.
std::string joined(const std::vector<std::string>& path, std::size_t count)
{
    return join_path({path.begin(), path.begin() + static_cast<std::ptrdiff_t>(count)});
}

// A time for utimensat: exfat-fuse 1.3 drops a change of the modification
// time alone (the access time UTIME_OMIT), so the access time is set to now,
// as a file just written has it anyway.
void set_times(timespec (&times)[2], const timespec& mtime)
{
    times[0] = {0, UTIME_NOW};
    times[1] = mtime;
}

std::string quoted(const std::vector<std::string>& path, std::size_t count)
{
    return "'" + join_path({path.begin(), path.begin() + static_cast<std::ptrdiff_t>(count)}) + "'";
}

// Names the entry too when the trouble is with a folder on its way.
words::Said for_entry(const std::vector<std::string>& path, std::size_t count)
{
    return count < path.size() ? words::Said(FW_WORDS("archive", " for '%1'"), {join_path(path)}) : words::Said();
}

// `what` names the folder with %1, the entry with %2 and the reason with %3.
[[noreturn]] void fail(words::Source what, const std::vector<std::string>& path, std::size_t count, int err)
{
    throw ExtractError({what, {quoted(path, count), for_entry(path, count), std::strerror(err)}});
}

// Why an O_NOFOLLOW open of a component failed, in words.
[[noreturn]] void fail_component(int dir, const std::vector<std::string>& path, std::size_t count, int err)
{
    struct stat st {};
    if ((err == ELOOP || err == ENOTDIR) && fstatat(dir, path[count - 1].c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
        if (S_ISLNK(st.st_mode))
            throw ExtractError({FW_WORDS("archive", "Refusing to write through the symbolic link %1%2"),
                                {quoted(path, count), for_entry(path, count)}});
        if (!S_ISDIR(st.st_mode))
            throw ExtractError({FW_WORDS("archive", "Cannot create folder %1%2: a file of that name exists"),
                                {quoted(path, count), for_entry(path, count)}});
    }
    fail(FW_WORDS("archive", "Cannot open folder %1%2: %3"), path, count, err);
}

// Whether the kernel has openat2 (Linux 5.6); a sandbox may also refuse it.
// Each thread finds out for itself, at the cost of one call.
thread_local bool have_openat2 = true;

// Opens `relative` below `root` in one call where the kernel can: it
// refuses every symbolic link on the way and every step out of `root`
// itself, as opening each folder with O_NOFOLLOW would. -1 with errno
// set otherwise, ENOSYS where the call is missing.
int open_beneath(int root, const std::string& relative, int flags, mode_t mode)
{
    if (!have_openat2) {
        errno = ENOSYS;
        return -1;
    }
    open_how how{};
    how.flags = static_cast<std::uint64_t>(flags);
    how.mode = mode;
    how.resolve = RESOLVE_BENEATH | RESOLVE_NO_SYMLINKS | RESOLVE_NO_MAGICLINKS;
    const long fd = ::syscall(SYS_openat2, root, relative.c_str(), &how, sizeof how);
    if (fd < 0 && errno == ENOSYS)
        have_openat2 = false;
    return static_cast<int>(fd);
}

void write_all(int fd, const char* data, std::size_t size, off_t offset, const Entry& e)
{
    while (size > 0) {
        const ssize_t n = ::pwrite(fd, data, size, offset);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            throw ExtractError({FW_WORDS("archive", "Cannot write '%1': %2"), {std::string(e.name), std::strerror(errno)}});
        }
        data += n;
        size -= static_cast<std::size_t>(n);
        offset += n;
    }
}

}  // namespace

UniqueFd open_destination(const std::string& path)
{
    const int flags = O_PATH | O_DIRECTORY | O_CLOEXEC;
    int fd = ::open(path.c_str(), flags);
    if (fd < 0 && errno == ENOENT) {
        // A link on the way to a folder that is gone is the user's: it is
        // not followed to make folders wherever it points, and
        // create_directories() would say only "File exists".
        for (std::size_t end = path.find('/', 1);; end = path.find('/', end + 1)) {
            const std::string step = path.substr(0, end);
            struct stat st {};
            if (::lstat(step.c_str(), &st) == 0 && S_ISLNK(st.st_mode) && ::stat(step.c_str(), &st) != 0 &&
                errno == ENOENT) {
                std::error_code ec;
                throw ExtractError(
                    {FW_WORDS("archive", "Cannot create folder '%1': '%2' is a symbolic link to '%3', which does not exist"),
                     {path, step, std::filesystem::read_symlink(step, ec).string()}});
            }
            if (end == std::string::npos)
                break;
        }
        std::error_code ec;
        std::filesystem::create_directories(path, ec);
        if (ec)
            throw ExtractError({FW_WORDS("archive", "Cannot create folder '%1': %2"), {path, ec.message()}});
        fd = ::open(path.c_str(), flags);
    }
    if (fd < 0)
        throw ExtractError({FW_WORDS("archive", "Cannot open folder '%1': %2"), {path, std::strerror(errno)}});
    return UniqueFd(fd);
}

mode_t process_umask()
{
    // /proc tells without the set-and-restore dance, which races other threads.
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("Umask:", 0) == 0)
            return static_cast<mode_t>(std::stoul(line.substr(6), nullptr, 8));
    }
    const mode_t mask = ::umask(022);
    ::umask(mask);
    return mask;
}

std::size_t folders_to_keep()
{
    constexpr std::size_t MOST = 2048;
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return MOST;
    return std::min<std::size_t>(MOST, limit.rlim_cur / 4);
}

std::size_t levels_for(std::size_t writers)
{
    constexpr std::size_t FEWEST = 4;
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return OPEN_LEVELS;
    const std::size_t share = limit.rlim_cur / 4 / std::max<std::size_t>(writers, 1);
    return std::clamp(share, FEWEST, OPEN_LEVELS);
}

DiskWriter::DiskWriter(int root_fd, WrittenTree& tree, std::size_t keep, std::size_t levels)
    : root_(root_fd), tree_(tree), levels_(std::clamp<std::size_t>(levels, 1, OPEN_LEVELS)), keep_(keep)
{
}

void DiskWriter::keep_levels(std::size_t from)
{
    if (from >= chain_.size())
        return;  // the chain stays as it is
    std::string path;
    for (std::size_t i = 0; i < chain_.size(); ++i) {
        if (i > 0)
            path += '/';
        path += chain_[i].name;
        if (i < from || !chain_[i].fd)
            continue;
        if (kept_at_.count(path) != 0)
            continue;  // the same folder, opened again meanwhile: this copy closes
        kept_.push_front({path, std::move(chain_[i].fd)});
        kept_at_.emplace(kept_.front().path, kept_.begin());
        if (kept_.size() > keep_) {
            kept_at_.erase(kept_.back().path);
            kept_.pop_back();
        }
    }
}

void DiskWriter::add_made(int dir, const std::vector<std::string>& path, std::size_t count, const std::string& name,
                          const Entry* e, Kind kind)
{
    if (kind == Kind::folder && e && count == path.size()) {
        unseen_.push_back(e);
    } else if (kind == Kind::folder) {
        struct stat st {};
        if (::fstatat(dir, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0)
            made_.insert({st.st_dev, st.st_ino});
    }
    if (e && count == path.size())
        tree_.mark_written(*e, name == path.back() ? nullptr : &name);
}

bool DiskWriter::made_here(const struct stat& st)
{
    for (const Entry* e : unseen_) {
        struct stat made {};
        if (::fstatat(root_, join_path(tree_.written_path(e->path())).c_str(), &made, AT_SYMLINK_NOFOLLOW) == 0)
            made_.insert({made.st_dev, made.st_ino});
    }
    unseen_.clear();
    return made_.count({st.st_dev, st.st_ino}) != 0;
}

template <typename Make>
DiskWriter::Made DiskWriter::make_new(int dir, const std::vector<std::string>& path, std::size_t count,
                                      const std::string& wanted, const Entry* e, Kind kind, Make&& make)
{
    int err = 0;
    {
        const std::shared_lock shared(tree_.creating());
        err = make(wanted);
        if (err == 0) {
            add_made(dir, path, count, wanted, e, kind);
            return {wanted, true, true};
        }
        // A folder there is used as it is, whoever made it: folders are
        // made one after the other, so none is half made.
        struct stat st {};
        if (err == EEXIST && kind == Kind::folder && ::fstatat(dir, wanted.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISDIR(st.st_mode))
            return {wanted, made_here(st), false};
    }
    if (err != EEXIST && !refuses_name(err)) {
        if (kind == Kind::link && holds_no_links(err))
            return {};
        fail(kind == Kind::folder ? FW_WORDS("archive", "Cannot create folder %1%2: %3")
             : kind == Kind::link ? FW_WORDS("archive", "Cannot create the link %1%2: %3")
                                  : FW_WORDS("archive", "Cannot create %1%2: %3"),
             path, count, err);
    }
    const std::unique_lock alone(tree_.creating());
    return make_new_alone(dir, path, count, wanted, e, kind, err, make);
}

template <typename Make>
DiskWriter::Made DiskWriter::make_new_alone(int dir, const std::vector<std::string>& path, std::size_t count,
                                            const std::string& wanted, const Entry* e, Kind kind, int err,
                                            Make&& make)
{
    const words::Source what = kind == Kind::folder ? FW_WORDS("archive", "Cannot create folder %1%2: %3")
                               : kind == Kind::link ? FW_WORDS("archive", "Cannot create the link %1%2: %3")
                                                    : FW_WORDS("archive", "Cannot create %1%2: %3");
    const std::vector<std::string> head(path.begin(), path.begin() + static_cast<std::ptrdiff_t>(count));
    if (kind == Kind::folder && tree_.any_folder_renamed()) {
        // Renamed by another writer meanwhile.
        const std::string now = tree_.written_path(head).back();
        if (now != wanted)
            return {now, true, false};
    }
    // The name this object is written under, where it is another.
    const auto written_as = [&](const Made& made) {
        std::vector<std::string> written = tree_.written_path(head);
        written.back() = made.name;
        if (kind == Kind::folder)
            tree_.rename_folder(path, count, made.name);
        return join_path(written);
    };
    if (err != EEXIST) {
        // A name the file system will not take: the closest one it does.
        const int refusal = err;
        for (int step = 1; step <= 2; ++step) {
            const std::string changed = close_name(wanted, step);
            if (changed.empty())
                continue;
            Made made = make_numbered(dir, path, count, changed, e, kind, true, make);
            if (!made.name.empty()) {
                tree_.record({joined(path, count), written_as(made), NameChange::Why::refused, kind == Kind::folder});
                return made;
            }
        }
        if (kind == Kind::link && holds_no_links(refusal))
            return {};
        fail(what, path, count, refusal);
    }
    for (int attempt = 0; attempt <= REPLACE_ATTEMPTS; ++attempt) {
        struct stat st {};
        if (::fstatat(dir, wanted.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno != ENOENT)
                fail(kind == Kind::folder ? FW_WORDS("archive", "Cannot create folder %1%2: %3")
                                          : FW_WORDS("archive", "Cannot replace %1%2: %3"),
                     path, count, errno);
            // Gone meanwhile: take the name.
        } else {
            if (!(kind == Kind::folder && S_ISDIR(st.st_mode)) && tree_.another_entrys(root_, head, st)) {
                // Another entry's, under a name the file system takes for
                // this one: both are kept, this one numbered.
                Made made = make_numbered(dir, path, count, wanted, e, kind, false, make);
                if (made.name.empty())
                    fail(what, path, count, EEXIST);
                tree_.record({joined(path, count), written_as(made), NameChange::Why::twin, kind == Kind::folder});
                return made;
            }
            if (kind == Kind::folder) {
                // A folder there is used as it is, another entry's too: the
                // file system takes both names for one.
                if (S_ISDIR(st.st_mode))
                    return {wanted, made_here(st), false};
                if (S_ISLNK(st.st_mode))
                    throw ExtractError(
                        {FW_WORDS("archive", "Cannot create folder %1%2: a symbolic link of that name exists"),
                         {quoted(path, count), for_entry(path, count)}});
                throw ExtractError({FW_WORDS("archive", "Cannot create folder %1%2: a file of that name exists"),
                                    {quoted(path, count), for_entry(path, count)}});
            }
            // What an earlier download or the user left, or an earlier
            // entry of the very same name: replaced, never written through.
            if (S_ISDIR(st.st_mode))
                throw ExtractError({kind == Kind::link ? FW_WORDS("archive", "Cannot replace the folder %1 with a link")
                                                       : FW_WORDS("archive", "Cannot replace the folder %1 with a file"),
                                    {quoted(path, count)}});
            if (::unlinkat(dir, wanted.c_str(), 0) != 0 && errno != ENOENT)
                fail(FW_WORDS("archive", "Cannot replace %1%2: %3"), path, count, errno);
        }
        err = make(wanted);
        if (err == 0) {
            add_made(dir, path, count, wanted, e, kind);
            return {wanted, true, true};
        }
        if (err != EEXIST) {
            if (kind == Kind::link && holds_no_links(err))
                return {};
            fail(what, path, count, err);
        }
    }
    fail(what, path, count, EEXIST);
}

template <typename Make>
DiskWriter::Made DiskWriter::make_numbered(int dir, const std::vector<std::string>& path, std::size_t count,
                                           const std::string& base, const Entry* e, Kind kind, bool try_base,
                                           Make&& make)
{
    // Names are kept apart by the archive's path of the folder they go in.
    std::string folder = joined(path, count - 1);
    if (!folder.empty())
        folder += '/';
    for (unsigned attempt = 0; attempt < NUMBERED_ATTEMPTS; ++attempt) {
        const std::string candidate = attempt == 0 && try_base
                                          ? base
                                          : numbered_name(base, tree_.next_number(folder + base), kind == Kind::folder);
        if (tree_.name_taken(folder + candidate))
            continue;  // another entry's, or given to one already
        int err = make(candidate);
        if (err == EEXIST) {
            // Left by an earlier download or the user: replaced, as any
            // name of the archive is; anything of this extraction's is kept.
            struct stat st {};
            if (::fstatat(dir, candidate.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || S_ISDIR(st.st_mode) ||
                kind == Kind::folder)
                continue;
            if (::unlinkat(dir, candidate.c_str(), 0) != 0)
                continue;
            err = make(candidate);
        }
        if (err == 0) {
            add_made(dir, path, count, candidate, e, kind);
            tree_.take_name(folder + candidate);
            return {candidate, true, true};
        }
        if (err != EEXIST && !refuses_name(err))
            fail(kind == Kind::folder ? FW_WORDS("archive", "Cannot create folder %1%2: %3")
                                      : FW_WORDS("archive", "Cannot create %1%2: %3"),
                 path, count, err);
        if (refuses_name(err) && attempt == 0 && try_base)
            return {};  // this close name will not do either
    }
    return {};
}

int DiskWriter::parent_of(const std::vector<std::string>& path, const Entry* e)
{
    const std::size_t depth = path.size() - 1;
    std::size_t keep = 0;
    while (keep < chain_.size() && keep < depth && chain_[keep].name == path[keep])
        ++keep;
    const bool open_already = keep == depth && (depth == 0 || chain_[depth - 1].fd);
    if (!kept_.empty() && !open_already) {
        // The folder itself may have been kept by an earlier pass. The
        // chain above it is kept too, and left closed: closed ones are a run
        // from the top.
        std::string parent;
        for (std::size_t i = 0; i < depth; ++i) {
            if (i > 0)
                parent += '/';
            parent += path[i];
        }
        if (const auto found = kept_at_.find(parent); found != kept_at_.end()) {
            UniqueFd fd = std::move(found->second->fd);
            kept_.erase(found->second);
            kept_at_.erase(found);
            keep_levels(0);
            chain_.clear();
            for (std::size_t i = 0; i + 1 < depth; ++i)
                chain_.push_back({path[i], UniqueFd()});
            chain_.push_back({path[depth - 1], std::move(fd)});
            return chain_.back().fd.get();
        }
    }
    if (keep_ > 0)
        keep_levels(keep);
    chain_.resize(keep);

    // From the deepest folder on the way that is still open, or the destination.
    std::size_t from = keep;
    while (from > 0 && !chain_[from - 1].fd)
        --from;
    int dir = from == 0 ? root_ : chain_[from - 1].fd.get();
    std::vector<std::string> renamed;
    if (from < depth && tree_.any_folder_renamed())
        renamed = tree_.written_path(path);
    // Closed ones are a run from the top, kept so on the way down: writers
    // side by side that each held a whole deep chain at once would run out
    // of descriptors.
    std::size_t first_open = 0;
    while (first_open < from && !chain_[first_open].fd)
        ++first_open;
    for (std::size_t i = from; i < depth; ++i) {
        const std::string& name = renamed.empty() ? path[i] : renamed[i];
        int fd = ::openat(dir, name.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0 && (errno == ENOENT || errno == ENOTDIR)) {
            // Not there, or something else of that name: made, or made
            // under another name where that is another entry's file.
            struct stat st {};
            if (errno == ENOTDIR && ::fstatat(dir, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode))
                fail_component(dir, path, i + 1, ENOTDIR);
            const Made made = make_new(dir, path, i + 1, name, e, Kind::folder, [&](const std::string& n) {
                return ::mkdirat(dir, n.c_str(), 0777) == 0 ? 0 : errno;
            });
            if (made.name != name)
                renamed = tree_.written_path(path);
            fd = ::openat(dir, made.name.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        }
        if (fd < 0)
            fail_component(dir, path, i + 1, errno);
        if (i < chain_.size())
            chain_[i].fd = UniqueFd(fd);
        else
            chain_.push_back({path[i], UniqueFd(fd)});
        dir = fd;
        while (i + 1 - first_open > levels_)
            chain_[first_open++].fd.close();
    }
    while (chain_.size() - first_open > levels_)
        chain_[first_open++].fd.close();
    return dir;
}

bool DiskWriter::make_folder(const Entry& e, mode_t mode, bool* made_now)
{
    const std::vector<std::string> path = e.path();
    const int dir = parent_of(path, &e);
    std::string name = path.back();
    if (tree_.any_folder_renamed())
        name = tree_.written_path(path).back();
    const Made made = make_new(dir, path, path.size(), name, &e, Kind::folder,
                               [&](const std::string& n) { return ::mkdirat(dir, n.c_str(), mode) == 0 ? 0 : errno; });
    if (made_now && made.now)
        *made_now = true;
    return made.ours;
}

UniqueFd DiskWriter::create_file(const Entry& e, mode_t mode, std::string* written)
{
    const int flags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
    const std::vector<std::string> archive_path = e.path();
    const bool renamed = tree_.any_folder_renamed();
    const std::vector<std::string> path = renamed ? tree_.written_path(archive_path) : archive_path;
    // The common case, a new name in folders that are there, in one call
    // and without opening them. Anything else, a name to replace, a folder
    // to make, a link in the way, goes step by step, which also says why.
    if (path.size() > 1) {
        const std::shared_lock shared(tree_.creating());
        if (const int fd = open_beneath(root_, join_path(path), flags, mode); fd >= 0) {
            tree_.mark_written(e);
            if (written)
                *written = path.back();
            return UniqueFd(fd);
        }
    }
    const int dir = parent_of(archive_path, &e);
    int fd = -1;
    const Made made = make_new(dir, archive_path, archive_path.size(), path.back(), &e, Kind::file,
                               [&](const std::string& n) {
                                   fd = ::openat(dir, n.c_str(), flags, mode);
                                   return fd < 0 ? errno : 0;
                               });
    if (written)
        *written = made.name;
    return UniqueFd(fd);
}

bool DiskWriter::make_symlink(const Entry& e, const std::string& target, std::string* written)
{
    const std::vector<std::string> path = e.path();
    const int dir = parent_of(path, &e);
    std::string name = path.back();
    if (tree_.any_folder_renamed())
        name = tree_.written_path(path).back();
    const Made made = make_new(dir, path, path.size(), name, &e, Kind::link, [&](const std::string& n) {
        return ::symlinkat(target.c_str(), dir, n.c_str()) == 0 ? 0 : errno;
    });
    if (made.name.empty())
        return false;
    if (written)
        *written = made.name;
    return true;
}

void DiskWriter::set_mtime(const std::vector<std::string>& path, const timespec& mtime, const std::string* written)
{
    const int dir = parent_of(path, nullptr);
    std::string name = written ? *written : path.back();
    if (!written && tree_.any_folder_renamed())
        name = tree_.written_path(path).back();
    timespec times[2];
    set_times(times, mtime);
    if (::utimensat(dir, name.c_str(), times, AT_SYMLINK_NOFOLLOW) != 0)
        fail(FW_WORDS("archive", "Cannot set the time of %1%2: %3"), path, path.size(), errno);
}

void DiskWriter::set_folder_mode(const std::vector<std::string>& path, mode_t mode)
{
    const int dir = parent_of(path, nullptr);
    std::string name = path.back();
    if (tree_.any_folder_renamed())
        name = tree_.written_path(path).back();
    // Most folders were made with the mode they keep: one call instead of three.
    struct stat st {};
    if (::fstatat(dir, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(st.st_mode) &&
        (st.st_mode & 07777) == mode)
        return;
    UniqueFd fd(::openat(dir, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!fd || ::fchmod(fd.get(), mode) != 0)
        fail(FW_WORDS("archive", "Cannot set the permissions of %1%2: %3"), path, path.size(), errno);
}

FileWrite::FileWrite(DiskWriter& writer, const Entry& e) : entry_(e), fd_(writer.create_file(e, e.perm)) {}

void FileWrite::write(const char* data, std::size_t size, off_t offset)
{
    write_all(fd_.get(), data, size, offset, entry_);
}

void FileWrite::finish()
{
    if (entry_.mtime) {
        timespec times[2];
        set_times(times, *entry_.mtime);
        if (::futimens(fd_.get(), times) != 0)
            throw ExtractError(
                {FW_WORDS("archive", "Cannot set the time of '%1': %2"), {std::string(entry_.name), std::strerror(errno)}});
    }
    if (const int err = fd_.close())
        throw ExtractError({FW_WORDS("archive", "Cannot write '%1': %2"), {std::string(entry_.name), std::strerror(err)}});
}

void write_file(DiskWriter& writer, const Entry& e, const char* data, std::size_t size)
{
    FileWrite file(writer, e);
    file.write(data, size, 0);
    file.finish();
}

namespace {

// The names of the archive's links, component by component: whether a path
// names one is found in time linear in the path, where looking each of its
// prefixes up as a whole would take time quadratic in it.
class LinkNames {
public:
    explicit LinkNames(const std::vector<Entry>& entries)
    {
        for (const Entry& e : entries) {
            if (e.type != AE_IFLNK || e.name.empty())
                continue;
            std::size_t node = 0;
            std::size_t start = 0;
            for (;;) {
                const std::size_t slash = std::min(e.name.find('/', start), e.name.size());
                node = add(node, std::string_view(e.name).substr(start, slash - start));
                if (slash == e.name.size())
                    break;
                start = slash + 1;
            }
            links_[node] = true;
        }
    }

    static constexpr std::size_t NONE = SIZE_MAX;
    static constexpr std::size_t TOP = 0;

    // The node for `part` below `node`, NONE where no link's name goes on so.
    std::size_t below(std::size_t node, std::string_view part) const
    {
        if (node == NONE)
            return NONE;
        const auto found = children_.find({node, part});
        return found == children_.end() ? NONE : found->second;
    }
    bool is_link(std::size_t node) const { return node != NONE && links_[node]; }

private:
    struct Key {
        std::size_t parent;
        std::string_view part;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const { return std::hash<std::string_view>()(k.part) * 31 + k.parent; }
    };

    std::size_t add(std::size_t node, std::string_view part)
    {
        const auto [at, added] = children_.emplace(Key{node, part}, links_.size());
        if (added)
            links_.push_back(false);
        return at->second;
    }

    std::unordered_map<Key, std::size_t, KeyHash> children_;
    std::vector<bool> links_ = {false};  // by node; the first is the destination
};

}  // namespace

void mark_links_through_links(int root, std::vector<Entry>& entries)
{
    const LinkNames names(entries);
    for (Entry& e : entries) {
        if (e.type != AE_IFLNK)
            continue;
        const auto path = e.path();
        const auto lands = link_lands_at(path, e.link);
        if (!lands)
            continue;  // leads out by its text alone
        // Folder by folder from the destination, each opened from the one
        // before: one look at each component, however deep it lies.
        UniqueFd folder;
        bool on_disk = true;  // so far, every component is there already
        std::size_t node = LinkNames::TOP;
        for (std::size_t i = 0; i < lands->size() && !e.link_passes_a_link; ++i) {
            const std::string_view part = (*lands)[i];
            const bool last = i + 1 == lands->size();
            node = names.below(node, part);
            // The archive's own link, written as a link or as a note, is
            // what the last component comes to, whatever is there before.
            if (names.is_link(node)) {
                e.link_passes_a_link = !last;
                break;
            }
            if (!on_disk)
                continue;
            const int dir = folder ? folder.get() : root;
            const std::string name(part);
            struct stat st {};
            if (::fstatat(dir, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
                if (errno == ENOENT || errno == ENOTDIR)
                    on_disk = false;  // not there yet, or below a file: nothing of the user's further on
                else
                    e.link_passes_a_link = true;  // what cannot be told counts as a link
            } else if (S_ISLNK(st.st_mode)) {
                e.link_passes_a_link = true;  // the user's, which may lead anywhere
            } else if (!last && !S_ISDIR(st.st_mode)) {
                on_disk = false;  // below a file: nothing further on
            } else if (!last) {
                folder = UniqueFd(::openat(dir, name.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
                if (!folder)
                    e.link_passes_a_link = true;  // swapped meanwhile: what cannot be told counts as a link
            }
        }
    }
}

void write_link(DiskWriter& writer, const Entry& e)
{
    const auto path = e.path();
    std::string written;
    const bool leads_out = e.link_passes_a_link || !link_stays_inside(path, e.link);
    const bool made = !leads_out && writer.make_symlink(e, e.link, &written);
    if (!made) {
        // A link leading out of the folder, or one the file system cannot
        // hold, is kept as a note of where it pointed.
        UniqueFd fd = writer.create_file(e, 0666, &written);
        write_all(fd.get(), e.link.data(), e.link.size(), 0, e);
        if (const int err = fd.close())
            throw ExtractError({FW_WORDS("archive", "Cannot write '%1': %2"), {std::string(e.name), std::strerror(err)}});
        if (!leads_out) {
            std::vector<std::string> at = writer.tree().written_path(path);
            at.back() = written;
            writer.tree().record({std::string(e.name), join_path(at), NameChange::Why::link_as_file});
        }
    }
    if (e.mtime)
        writer.set_mtime(path, *e.mtime, &written);
}

}  // namespace extract
