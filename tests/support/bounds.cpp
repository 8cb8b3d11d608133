/*
 * Measures how far this process's resident memory rises and runs a callback on a small tmpfs that
 * only a forked child can see. The memory half resets and reads the kernel's counters under
 * /proc/self. In the other half the child mounts, works and sends one marked string down a pipe,
 * while the parent reads to the end of the pipe, reaps the child, removes the folder and turns the
 * mark into a result.
 */
#include "tests/support/bounds.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

namespace test_support {

namespace {

// Returns bytes, despite the name: "VmRSS:   2048 kB" gives 2048 * 1024 = 2097152, as stoull skips
// the blanks and stops before the unit. The field is matched as a prefix, so it has to carry its
// colon.
std::optional<std::uint64_t> status_kib(const char* field)
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind(field, 0) == 0)
            return std::stoull(line.substr(std::strlen(field))) * 1024;
    }
    return std::nullopt;
}

// Without O_CREAT this only writes to files that exist already. The text goes out in one write,
// because the id maps must be set by a single one, and a short write counts as failure.
bool write_text(const std::string& path, const std::string& text)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    ::close(fd);
    return written;
}

// In the child: a mount namespace of its own, with a tmpfs at `folder`.
bool make_small_file_system(const std::string& folder, std::uint64_t bytes, std::uint64_t files)
{
    // Read before unshare: in a new user namespace without a map, both calls would give the
    // overflow id instead.
    const uid_t uid = ::geteuid();
    const gid_t gid = ::getegid();
    if (uid == 0) {
        if (::unshare(CLONE_NEWNS) != 0)
            return false;
    } else {
        // The order matters: an unprivileged process may write gid_map only after setgroups is
        // denied. User 1000 gets the map "1000 1000 1", so it keeps its own id inside.
        if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0 || !write_text("/proc/self/setgroups", "deny") ||
            !write_text("/proc/self/uid_map", std::to_string(uid) + " " + std::to_string(uid) + " 1") ||
            !write_text("/proc/self/gid_map", std::to_string(gid) + " " + std::to_string(gid) + " 1"))
            return false;
    }
    // Nothing mounted here reaches the parent's namespace.
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return false;
    const std::string options = "size=" + std::to_string(bytes) + ",nr_inodes=" + std::to_string(files) + ",mode=0700";
    return ::mount("tmpfs", folder.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) == 0;
}

}  // namespace

PeakMemory::PeakMemory()
{
    // Where the reset is refused, start_ stays empty and growth() gives nothing.
    if (write_text("/proc/self/clear_refs", "5"))
        start_ = status_kib("VmRSS:");
}

std::optional<std::uint64_t> PeakMemory::growth() const
{
    const auto peak = status_kib("VmHWM:");
    if (!start_ || !peak)
        return std::nullopt;
    // The values are unsigned, so a peak below the start would wrap round; it counts as no growth.
    return *peak > *start_ ? *peak - *start_ : 0;
}

std::optional<std::string> in_small_file_system(std::uint64_t bytes, std::uint64_t files,
                                                const std::function<std::string(const std::string&)>& work)
{
    const char* tmp = std::getenv("TMPDIR");
    std::string folder = std::string(tmp && *tmp ? tmp : "/tmp") + "/ferrowind-small-XXXXXX";
    if (!::mkdtemp(folder.data()))
        return std::nullopt;
    int pipe_fds[2];
    if (::pipe2(pipe_fds, O_CLOEXEC) != 0) {
        ::rmdir(folder.c_str());
        return std::nullopt;
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipe_fds[0]);
        // 'x': no namespace here; '=': what the work said follows.
        std::string said = "x";
        if (make_small_file_system(folder, bytes, files)) {
            try {
                said = "=" + work(folder);
            } catch (const std::exception& e) {
                said = std::string("=the check threw: ") + e.what();
            }
        }
        for (std::size_t at = 0; at < said.size();) {
            const ssize_t n = ::write(pipe_fds[1], said.data() + at, said.size() - at);
            if (n <= 0)
                break;
            at += static_cast<std::size_t>(n);
        }
        ::_exit(0);
    }
    ::close(pipe_fds[1]);
    // Reading ends when the last write end closes, hence the parent's close just above. It comes
    // before waitpid so that an answer larger than the pipe's buffer cannot block both sides.
    std::string said;
    char buffer[4096];
    for (ssize_t n; (n = ::read(pipe_fds[0], buffer, sizeof buffer)) > 0;)
        said.append(buffer, static_cast<std::size_t>(n));
    ::close(pipe_fds[0]);
    int status = 0;
    if (child > 0)
        ::waitpid(child, &status, 0);
    ::rmdir(folder.c_str());
    if (child < 0 || said == "x")
        return std::nullopt;
    // Nothing arrives when the child dies before it writes, for instance from a crash inside the
    // work.
    if (said.empty() || said[0] != '=')
        return "the child ended without a word, status " + std::to_string(status);
    return said.substr(1);
}

}  // namespace test_support
