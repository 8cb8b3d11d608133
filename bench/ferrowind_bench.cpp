// Ferrowind against the command-line pipeline and a Python script, side by
// side in one run on one machine. See the README's "Performance" section.
//
//   ferrowind_bench [--runs N] [--workdir DIR] [--cache DIR] [--only TEXT]... [--skip-pinned]
//
// Makes a large source-tree-like archive and a small one, and one made by
// `git archive` from a generated source tree as GitHub makes them, serves
// them from the local HTTPS test server (with and without Content-Length),
// and times:
//   (a) the real window, in its own process (bench_client),
//   (b) curl to a file, then bsdtar -xf,
//   (c) a Python standard-library script doing the program's job its way,
//   and the download floor: curl to /dev/null of the same address.
// Then it counts, in one more run of (a) under strace, the file-system calls
// per extracted file. Further rows: the download with a screen reader's
// accessibility bridge on, generated trees of up to 550 000 entries with the
// peak memory per entry, and the owner's list at 100 pages with the longest
// pause of the UI thread.
#include "tests/support/https_server.h"
#include "tests/support/zip_builder.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;
using namespace test_support;

namespace {

// ---------------------------------------------------------------- archives

const char* const WORDS[] = {"int",    "return", "static", "const", "void",  "struct", "if",      "else",
                             "for",    "while",  "buffer", "size",  "value", "count",  "result",  "error",
                             "data",   "node",   "list",   "map",   "self",  "config", "index",   "offset",
                             "length", "name",   "path",   "file",  "read",  "write",  "open",    "close",
                             "begin",  "end",    "next",   "prev",  "true",  "false",  "nullptr", "auto"};

std::string source_text(std::mt19937_64& random, std::size_t size)
{
    std::string text;
    text.reserve(size + 80);
    std::uniform_int_distribution<int> word(0, static_cast<int>(std::size(WORDS)) - 1);
    std::uniform_int_distribution<int> per_line(2, 12);
    std::uniform_int_distribution<int> indent(0, 3);
    while (text.size() < size) {
        text.append(static_cast<std::size_t>(indent(random) * 4), ' ');
        for (int n = per_line(random); n > 0; --n) {
            text += WORDS[word(random)];
            text += n > 1 ? ' ' : ';';
        }
        text += '\n';
    }
    text.resize(size);
    return text;
}

std::string noise(std::mt19937_64& random, std::size_t size)
{
    std::string s(size, '\0');
    for (std::size_t i = 0; i + 8 <= size; i += 8) {
        const std::uint64_t v = random();
        std::memcpy(&s[i], &v, 8);
    }
    return s;
}

struct Shape {
    int folders;
    int text_files;
    int blobs;
    std::size_t blob_min, blob_max;
};

// A GitHub branch archive's shape: one top folder, nested folders, mostly
// small text files, a few large incompressible ones, some executables and a
// symbolic link. The same bytes every time.
std::string make_archive(const std::string& top, const Shape& shape, std::uint64_t seed)
{
    std::mt19937_64 random(seed);
    std::vector<ZipEntry> entries;
    std::vector<std::string> folders = {top + "/"};
    entries.push_back(folder_entry(top + "/"));
    for (int i = 1; i < shape.folders; ++i) {
        const std::string& parent = folders[std::uniform_int_distribution<std::size_t>(0, folders.size() - 1)(random)];
        if (std::count(parent.begin(), parent.end(), '/') > 6) {
            --i;
            continue;
        }
        folders.push_back(parent + "dir" + std::to_string(i) + "/");
        entries.push_back(folder_entry(folders.back()));
    }
    auto folder = [&] { return folders[std::uniform_int_distribution<std::size_t>(0, folders.size() - 1)(random)]; };
    std::uniform_int_distribution<std::size_t> text_size(1000, 8000);
    for (int i = 0; i < shape.text_files; ++i) {
        const bool script = i % 700 == 0;
        ZipEntry e = file_entry(folder() + "file" + std::to_string(i) + (script ? ".sh" : ".c"),
                                source_text(random, text_size(random)), script ? 0100755 : 0100644);
        e.deflate = true;
        entries.push_back(std::move(e));
    }
    std::uniform_int_distribution<std::size_t> blob_size(shape.blob_min, shape.blob_max);
    for (int i = 0; i < shape.blobs; ++i) {
        ZipEntry e = file_entry(folder() + "blob" + std::to_string(i) + ".bin", noise(random, blob_size(random)));
        e.deflate = true;
        e.level = 1;
        entries.push_back(std::move(e));
    }
    // Source trees list folders before their content, in path order.
    std::sort(entries.begin() + 1, entries.end(), [](const ZipEntry& x, const ZipEntry& y) { return x.name < y.name; });
    entries.push_back(file_entry(top + "/README.md", "# " + top + "\n"));
    entries.push_back(link_entry(top + "/LINK-TO-README", "README.md"));
    return build_zip(entries);
}

struct Made {
    std::string zip;
    std::size_t files = 0;
};

// ---------------------------------------------------------------- processes

struct Outcome {
    int status = -1;
    std::string out;
    double seconds = 0;  // wall time of the whole command
};

Outcome run(const std::vector<std::string>& argv)
{
    int pipe_fds[2];
    if (::pipe(pipe_fds) != 0)
        throw std::runtime_error("pipe");
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(pipe_fds[1], STDOUT_FILENO);
        ::close(pipe_fds[0]);
        ::close(pipe_fds[1]);
        std::vector<char*> args;
        for (const auto& a : argv)
            args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        ::execvp(args[0], args.data());
        std::perror(args[0]);
        std::_Exit(127);
    }
    ::close(pipe_fds[1]);
    Outcome outcome;
    char buf[4096];
    for (ssize_t n; (n = ::read(pipe_fds[0], buf, sizeof buf)) > 0;)
        outcome.out.append(buf, static_cast<std::size_t>(n));
    ::close(pipe_fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    outcome.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return outcome;
}

std::optional<std::string> read_whole(const fs::path& file)
{
    FILE* f = std::fopen(file.c_str(), "rb");
    if (!f)
        return std::nullopt;
    std::string bytes(fs::file_size(file), '\0');
    const bool whole = std::fread(bytes.data(), 1, bytes.size(), f) == bytes.size();
    std::fclose(f);
    return whole ? std::optional(std::move(bytes)) : std::nullopt;
}

// A source tree of `files` files in one folder for every ten files, up to
// nine deep (32 000 files: about 230 MB), committed at a fixed time and made
// into an archive by `git archive --format=zip`, as GitHub serves a branch:
// one entry per folder, Unix modes, extended times, the commit as the
// archive's comment. The same tree every time for the same count. Where
// `cache` is set, the archive is kept there and taken from there next time:
// the largest tree takes minutes to make.
Made make_git_archive(const fs::path& work, const std::string& top, std::size_t files, const fs::path& cache = {})
{
    const fs::path cached = cache.empty() ? fs::path() : cache / (top + "-" + std::to_string(files) + ".zip");
    if (!cached.empty())
        if (auto bytes = read_whole(cached))
            return {std::move(*bytes), files};
    std::mt19937_64 random(2026);
    const fs::path tree = work / "git-tree";
    fs::remove_all(tree);
    std::vector<std::pair<fs::path, int>> folders = {{tree, 0}};
    while (folders.size() < files / 10) {
        const auto& [parent, depth] =
            folders[std::uniform_int_distribution<std::size_t>(0, folders.size() - 1)(random)];
        if (depth >= 9)
            continue;
        folders.emplace_back(parent / ("dir" + std::to_string(folders.size())), depth + 1);
    }
    for (const auto& [folder, depth] : folders)
        fs::create_directories(folder);
    std::uniform_int_distribution<std::size_t> text_size(1000, 13000);
    for (std::size_t i = 0; i < files; ++i) {
        const fs::path& folder =
            folders[std::uniform_int_distribution<std::size_t>(0, folders.size() - 1)(random)].first;
        const bool script = i % 700 == 0;
        const fs::path file = folder / ("file" + std::to_string(i) + (script ? ".sh" : ".c"));
        FILE* f = std::fopen(file.c_str(), "wb");
        if (!f)
            throw std::runtime_error("cannot write " + file.string());
        const std::string text = source_text(random, text_size(random));
        std::fwrite(text.data(), 1, text.size(), f);
        std::fclose(f);
        if (script)
            fs::permissions(file, fs::perms(0755));
    }
    const std::string dir = tree.string();
    const std::vector<std::string> env = {"env",
                                          "GIT_AUTHOR_NAME=bench",
                                          "GIT_AUTHOR_EMAIL=bench@example.org",
                                          "GIT_COMMITTER_NAME=bench",
                                          "GIT_COMMITTER_EMAIL=bench@example.org",
                                          "GIT_AUTHOR_DATE=@1700000000 +0000",
                                          "GIT_COMMITTER_DATE=@1700000000 +0000"};
    const auto git = [&](std::vector<std::string> args) {
        std::vector<std::string> argv = env;
        argv.insert(argv.end(), {"git", "-C", dir, "-c", "core.autocrlf=false"});
        argv.insert(argv.end(), args.begin(), args.end());
        const Outcome o = run(argv);
        if (o.status != 0)
            throw std::runtime_error("git " + args.front() + " failed");
        return o.out;
    };
    git({"init", "-q"});
    git({"add", "-A"});
    git({"commit", "-q", "-m", "tree"});
    Made made{git({"archive", "--format=zip", "--prefix=" + top + "/", "HEAD"}), files};
    fs::remove_all(tree);
    if (!cached.empty()) {
        fs::create_directories(cache);
        const fs::path part = cached.string() + ".part";
        FILE* f = std::fopen(part.c_str(), "wb");
        const bool written = f && std::fwrite(made.zip.data(), 1, made.zip.size(), f) == made.zip.size();
        if (f && std::fclose(f) == 0 && written)
            fs::rename(part, cached);
    }
    return made;
}

std::map<std::string, double> figures(const std::string& line)
{
    std::map<std::string, double> values;
    const std::size_t at = line.find("BENCH");
    if (at == std::string::npos)
        return values;  // the client failed before it could say
    std::istringstream in(line.substr(at + 5));
    std::string pair;
    while (in >> pair) {
        const auto eq = pair.find('=');
        values[pair.substr(0, eq)] = std::stod(pair.substr(eq + 1));
    }
    return values;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// ---------------------------------------------------------------- the runs

struct Setup {
    fs::path work;
    std::string client;
    std::string python_script;
    std::string ca;
    std::string connect_to;
    std::uint16_t port;
};

struct Samples {
    std::vector<double> a, b, c, floor, rss, gap, handover_median, handover_p99;
    double calls_per_file = 0;  // 0: not counted
};

// The system's interpreter, the one the benchmark's package list installs;
// an interpreter manager's shim earlier in PATH would measure another.
std::string python()
{
    return fs::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3";
}

std::vector<std::string> pinned(bool pin, std::vector<std::string> argv)
{
    if (pin)
        argv.insert(argv.begin(), {"taskset", "-c", "0,1"});
    return argv;
}

// `cut_from`: the program downloads that repository's body cut short, which
// it reports as an error once the whole cut body is in; only it and the
// floor of the whole body run. That times the download alone.
// `program_env`: put before the program's command (`env NAME=value ...`).
// `peers`: whether curl + bsdtar and the Python script run too.
void run_case(const Setup& s, const std::string& repo, bool pin, int runs, Samples& out,
              const std::string& cut_from = {}, const std::vector<std::string>& program_env = {},
              bool python_too = true)
{
    const std::string address = "https://github.com/bench/" + repo;
    const std::string zip_url =
        "https://github.com/bench/" + (cut_from.empty() ? repo : cut_from) + "/archive/refs/heads/master.zip";
    for (int rep = 0; rep < runs; ++rep) {
        for (int k = 0; k < 4; ++k) {
            const int tool = (rep + k) % 4;  // alternate which goes first
            if ((!cut_from.empty() && (tool == 1 || tool == 2)) || (tool == 2 && !python_too))
                continue;
            const fs::path dest = s.work / ("out-" + std::to_string(tool));
            fs::remove_all(dest);
            fs::create_directories(dest);
            // Each run starts with the disk idle, not writing back the run before.
            ::sync();
            Outcome o;
            if (tool == 0) {
                std::vector<std::string> client = program_env;
                client.insert(client.end(), {s.client, s.ca, s.connect_to, address, dest.string()});
                if (!cut_from.empty())
                    client.push_back("Error");
                o = run(pinned(pin, client));
                const auto f = figures(o.out);
                if (o.status != 0 || !f.count("seconds"))
                    throw std::runtime_error("the program failed: " + o.out);
                if (!program_env.empty() && f.at("accessible") != 1)
                    throw std::runtime_error("the program's accessibility bridge did not come on");
                out.a.push_back(f.at("seconds"));
                out.rss.push_back(f.at("peak_rss_kib") / 1024.0);
                out.gap.push_back(f.at("longest_gap_ms"));
                out.handover_median.push_back(f.at("handover_median_us"));
                out.handover_p99.push_back(f.at("handover_p99_us"));
            } else if (tool == 1) {
                const std::string file = (s.work / "download.zip").string();
                const std::string pipeline =
                    R"(curl -sS --fail --cacert "$1" --connect-to "$2" -o "$3" "$4" && bsdtar -xf "$3" -C "$5")";
                o = run(
                    pinned(pin, {"sh", "-c", pipeline, "pipeline", s.ca, s.connect_to, file, zip_url, dest.string()}));
                if (o.status != 0)
                    throw std::runtime_error("curl and bsdtar failed");
                out.b.push_back(o.seconds);
                fs::remove(file);
            } else if (tool == 2) {
                o = run(pinned(pin, {python(), s.python_script, s.ca, std::to_string(s.port), zip_url, dest.string()}));
                if (o.status != 0)
                    throw std::runtime_error("the Python script failed");
                out.c.push_back(std::stod(o.out));
            } else {
                // The floor: the same body fetched and thrown away.
                o = run(pinned(pin, {"curl", "-sS", "--fail", "--cacert", s.ca, "--connect-to", s.connect_to, "-o",
                                     "/dev/null", zip_url}));
                if (o.status != 0)
                    throw std::runtime_error("curl to /dev/null failed");
                out.floor.push_back(o.seconds);
            }
            fs::remove_all(dest);
        }
    }
}

// The calls that touch the file system, which extraction makes per file: the
// program's start-up opens a few hundred files besides.
const char* const FILE_CALLS =
    "openat,openat2,open,close,write,pwrite64,utimensat,mkdirat,mkdir,fchmod,fchmodat,symlinkat,"
    "newfstatat,fstat,statx,unlinkat,renameat,renameat2,ftruncate,fallocate";

// One more run of the program under strace, untimed: its file-system calls
// over the files the archive holds.
double calls_per_file(const Setup& s, const std::string& repo, std::size_t files)
{
    const fs::path dest = s.work / "out-strace";
    const fs::path counts = s.work / "strace.txt";
    fs::remove_all(dest);
    fs::create_directories(dest);
    const Outcome o = run({"strace", "-f", "-c", "-e", std::string("trace=") + FILE_CALLS, "-o", counts.string(),
                           s.client, s.ca, s.connect_to, "https://github.com/bench/" + repo, dest.string()});
    fs::remove_all(dest);
    if (o.status != 0)
        throw std::runtime_error("the program failed under strace");
    // "100.00    0.123456       1   123456      789 total"
    FILE* f = std::fopen(counts.c_str(), "r");
    if (!f)
        throw std::runtime_error("strace wrote no counts");
    char line[512];
    double calls = 0;
    while (std::fgets(line, sizeof line, f)) {
        if (std::strstr(line, " total")) {
            std::istringstream in(line);
            double percent = 0, seconds = 0, per_call = 0;
            in >> percent >> seconds >> per_call >> calls;
        }
    }
    std::fclose(f);
    fs::remove(counts);
    return files ? calls / static_cast<double>(files) : 0;
}

// ---------------------------------------------------------------- a screen reader's session

// A process of our own in a process group of its own, its standard output
// into `out_fd` where one is given; ended with its group.
pid_t spawn(const std::vector<std::string>& argv, int out_fd = -1)
{
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::setpgid(0, 0);
        const int null = ::open("/dev/null", O_RDWR);
        ::dup2(out_fd >= 0 ? out_fd : null, STDOUT_FILENO);
        ::dup2(null, STDERR_FILENO);
        std::vector<char*> args;
        for (const auto& a : argv)
            args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        ::execvp(args[0], args.data());
        std::_Exit(127);
    }
    if (pid < 0)
        throw std::runtime_error("fork");
    return pid;
}

// The first line `argv` prints; the process goes on running.
std::pair<pid_t, std::string> spawn_and_read_line(const std::vector<std::string>& argv)
{
    int pipe_fds[2];
    if (::pipe(pipe_fds) != 0)
        throw std::runtime_error("pipe");
    const pid_t pid = spawn(argv, pipe_fds[1]);
    ::close(pipe_fds[1]);
    std::string line;
    char c;
    while (::read(pipe_fds[0], &c, 1) == 1 && c != '\n')
        line += c;
    ::close(pipe_fds[0]);
    if (line.empty())
        throw std::runtime_error(argv.front() + " did not start");
    return {pid, line};
}

// What a user with a screen reader runs the program in: an X server (Qt's
// offscreen platform has no accessibility bridge), a session bus and on it
// the accessibility bus, which Qt's AT-SPI bridge finds and takes because
// QT_LINUX_ACCESSIBILITY_ALWAYS_ON is set. The client reports whether the
// bridge came on.
class ScreenReaderSession {
public:
    ScreenReaderSession()
    {
        const auto [x, display] =
            spawn_and_read_line({"Xvfb", "-displayfd", "1", "-nolisten", "tcp", "-screen", "0", "1280x1024x24"});
        pids_.push_back(x);
        const auto [bus, address] = spawn_and_read_line({"dbus-daemon", "--session", "--nofork", "--print-address=1"});
        pids_.push_back(bus);
        env_ = {"env", "DISPLAY=:" + display, "QT_QPA_PLATFORM=xcb", "DBUS_SESSION_BUS_ADDRESS=" + address,
                "QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1"};
        std::vector<std::string> launcher = env_;
        launcher.insert(launcher.end(), {"/usr/libexec/at-spi-bus-launcher", "--launch-immediately"});
        pids_.push_back(spawn(launcher));
        std::vector<std::string> ask = env_;
        ask.insert(ask.end(), {"dbus-send", "--session", "--dest=org.a11y.Bus", "--print-reply", "/org/a11y/bus",
                               "org.a11y.Bus.GetAddress"});
        for (int tries = 0; run(ask).status != 0; ++tries) {
            if (tries == 100)
                throw std::runtime_error("the accessibility bus did not start");
            ::usleep(50'000);
        }
    }
    ~ScreenReaderSession()
    {
        for (auto it = pids_.rbegin(); it != pids_.rend(); ++it) {
            ::kill(-*it, SIGTERM);
            ::waitpid(*it, nullptr, 0);
        }
    }
    ScreenReaderSession(const ScreenReaderSession&) = delete;
    ScreenReaderSession& operator=(const ScreenReaderSession&) = delete;

    // Put before the program's command.
    const std::vector<std::string>& env() const { return env_; }

private:
    std::vector<pid_t> pids_;
    std::vector<std::string> env_;
};

// ---------------------------------------------------------------- the owner's list

// The owner's list as the server answers it: `pages` pages of `per_page`
// records, each page's Link header naming the next.
struct ListServed {
    int pages = 0;
    int per_page = 0;
};

std::string list_page(int per_page, int page)
{
    std::string body = "[";
    for (int i = 0; i < per_page; ++i) {
        const int n = (page - 1) * per_page + i;
        body += (i ? ",{" : "{") + std::string("\"name\":\"repository-") + std::to_string(n) +
                "\",\"description\":\"Generated repository number " + std::to_string(n) +
                " of the benchmark's owner\",\"id\":" + std::to_string(100000 + n) + "}";
    }
    return body + "]";
}

// When the list's requests come in and its answers go out, as the server sees
// them: each load's fetch of all pages, from its first request to its last
// answer.
struct ListTimes {
    using Clock = std::chrono::steady_clock;
    std::mutex lock;
    std::vector<std::pair<Clock::time_point, Clock::time_point>> loads;
    int requests = 0;
    void reset()
    {
        std::lock_guard<std::mutex> held(lock);
        loads.clear();
        requests = 0;
    }
    // The first load's, or 0.
    double seconds()
    {
        std::lock_guard<std::mutex> held(lock);
        return loads.empty() ? 0 : std::chrono::duration<double>(loads.front().second - loads.front().first).count();
    }
};

struct ListSamples {
    std::vector<double> a, fetch, floor, gap, refresh, refresh_gap;
    // The connections the program opened for its two loads, and curl for its one.
    int connections = 0, floor_connections = 0;
};

// (a) the window built until every card of the list is shown, the server's
// span of the program's fetch beside it, then "Refresh List" until the same
// cards are shown again; the floor: curl fetching the same pages in one
// command over one kept-alive connection. `connections`: the server's count
// of connections accepted so far.
void run_list_case(const Setup& s, const ListServed& served, ListTimes& times, int runs,
                   const std::function<int()>& connections, ListSamples& out)
{
    const std::string base = "https://api.github.com/users/tolvarik/repos";
    for (int rep = 0; rep < runs; ++rep) {
        for (int k = 0; k < 2; ++k) {
            times.reset();
            const int connections_before = connections();
            if ((rep + k) % 2 == 0) {
                const Outcome o =
                    run({s.client, s.ca, s.connect_to, "--list", std::to_string(served.pages * served.per_page)});
                const auto f = figures(o.out);
                if (o.status != 0 || !f.count("seconds"))
                    throw std::runtime_error("the program failed: " + o.out);
                out.a.push_back(f.at("seconds"));
                out.gap.push_back(f.at("longest_gap_ms"));
                out.refresh.push_back(f.at("refresh_seconds"));
                out.refresh_gap.push_back(f.at("refresh_gap_ms"));
                out.fetch.push_back(times.seconds());
                out.connections = std::max(out.connections, connections() - connections_before);
            } else {
                std::vector<std::string> curl = {"curl", "-sS",          "--fail",    "--cacert",
                                                 s.ca,   "--connect-to", s.connect_to};
                for (int page = 1; page <= served.pages; ++page)
                    curl.insert(curl.end(),
                                {"-o", "/dev/null", page == 1 ? base : base + "?page=" + std::to_string(page)});
                if (run(curl).status != 0)
                    throw std::runtime_error("curl of the list failed");
                out.floor.push_back(times.seconds());
                out.floor_connections = std::max(out.floor_connections, connections() - connections_before);
            }
            const int loads = (rep + k) % 2 == 0 ? 2 : 1;
            if (times.requests != served.pages * loads)
                throw std::runtime_error("the list took " + std::to_string(times.requests) + " requests, not " +
                                         std::to_string(served.pages * loads));
        }
    }
}

void print_row(const std::string& label, double size_mib, const Samples& s)
{
    const double a = median(s.a), floor = median(s.floor);
    char calls[16] = "-";
    if (s.calls_per_file > 0)
        std::snprintf(calls, sizeof calls, "%.2f", s.calls_per_file);
    // The download-only rows have no peers but the floor.
    const auto cell = [](const std::vector<double>& v, double over, int width) {
        char text[16] = "-";
        if (!v.empty())
            std::snprintf(text, sizeof text, "%.2f", over > 0 ? over / median(v) : median(v));
        return std::string(static_cast<std::size_t>(std::max(0, width - static_cast<int>(std::strlen(text)))), ' ') +
               text;
    };
    std::printf("| %-50s | %7.1f | %7.2f | %s | %s | %7.2f | %s | %s | %7.2f | %7.0f | %6.1f / %6.1f | %5.0f "
                "| %10s |\n",
                label.c_str(), size_mib, a, cell(s.b, 0, 7).c_str(), cell(s.c, 0, 7).c_str(), floor,
                cell(s.b, a, 5).c_str(), cell(s.c, a, 5).c_str(), a / floor, median(s.rss), median(s.handover_median),
                median(s.handover_p99), *std::max_element(s.gap.begin(), s.gap.end()), calls);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv)
{
    int runs = 3;
    bool skip_pinned = false;
    fs::path work = fs::temp_directory_path() / "ferrowind-bench";
    fs::path cache = "/var/tmp/ferrowind-bench-trees";
    std::vector<std::string> only;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--runs" && i + 1 < argc)
            runs = std::max(1, std::atoi(argv[++i]));
        else if (arg == "--workdir" && i + 1 < argc)
            work = argv[++i];
        else if (arg == "--cache" && i + 1 < argc)
            cache = argv[++i];
        else if (arg == "--only" && i + 1 < argc)
            only.push_back(argv[++i]);
        else if (arg == "--skip-pinned")
            skip_pinned = true;
        else {
            std::fprintf(stderr,
                         "usage: %s [--runs N] [--workdir DIR] [--cache DIR] [--only TEXT]... [--skip-pinned]\n",
                         argv[0]);
            return 2;
        }
    }
    // A case runs where its label holds one of the --only texts, or with none.
    const auto wanted = [&](const std::string& label) {
        return only.empty() || std::any_of(only.begin(), only.end(),
                                           [&](const std::string& t) { return label.find(t) != std::string::npos; });
    };
    const fs::path here = fs::canonical("/proc/self/exe").parent_path();
    fs::remove_all(work);
    fs::create_directories(work);

    struct Case {
        std::string label, repo;
        bool pin = false;
        std::size_t files = 0;      // counted under strace where set
        std::string cut_from = {};  // the download alone: the floor is of this repository's whole body
        bool screen_reader = false;
    };
    std::vector<Case> cases = {{"git archive, Content-Length", "git", false, 32000},
                               {"git archive, no Content-Length", "git-nolength"},
                               {"git, download alone, Content-Length", "git-cut", false, 0, "git"},
                               {"git, download alone, no length", "git-nolength-cut", false, 0, "git-nolength"},
                               {"git, download alone, Content-Length, screen reader", "git-cut", false, 0, "git", true},
                               {"git, download alone, no length, screen reader", "git-nolength-cut", false, 0,
                                "git-nolength", true},
                               {"git archive, Content-Length, screen reader", "git", false, 0, {}, true},
                               {"large, Content-Length", "large"},
                               {"large, no Content-Length", "large-nolength"},
                               {"small, Content-Length", "small"},
                               {"small, no Content-Length", "small-nolength"}};
    if (!skip_pinned) {
        cases.push_back({"git archive, Content-Length, 2 cores", "git", true});
        cases.push_back({"large, Content-Length, 2 cores", "large", true});
    }
    std::erase_if(cases, [&](const Case& c) { return !wanted(c.label); });
    // The trees at scale: entries (files and a folder for every ten) and the label.
    const std::vector<std::pair<std::size_t, std::string>> trees = {{32000, "tree of 35 200 entries"},
                                                                    {130000, "tree of 143 000 entries"},
                                                                    {500000, "tree of 550 000 entries"}};
    const std::vector<std::pair<ListServed, std::string>> lists = {{{100, 30}, "list, 100 pages of 30"},
                                                                   {{100, 50}, "list, 5 000 records"}};

    std::fprintf(stderr, "making the archives...\n");
    const std::string large = make_archive("large-master", {3000, 26900, 100, 256 * 1024, 3 * 1024 * 1024}, 42);
    const std::string small = make_archive("small-master", {12, 120, 1, 200 * 1024, 200 * 1024}, 7);
    std::fprintf(stderr, "making the git archive...\n");
    const Made git = make_git_archive(work, "git-master", 32000, cache);
    std::map<std::string, const std::string*> archives = {{"large", &large}, {"large-nolength", &large},
                                                          {"small", &small}, {"small-nolength", &small},
                                                          {"git", &git.zip}, {"git-nolength", &git.zip}};
    std::map<std::size_t, Made> tree_archives;
    for (const auto& [files, label] : trees) {
        if (!wanted(label))
            continue;
        std::fprintf(stderr, "making the %s (kept in %s)...\n", label.c_str(), cache.c_str());
        const Made& made = tree_archives[files] = make_git_archive(work, "tree-master", files, cache);
        archives["tree" + std::to_string(files)] = &made.zip;
    }

    // The body of the download-alone row without a length.
    std::map<std::string, std::string> scrambled = {{"git-nolength", git.zip}};
    for (char& b : scrambled.begin()->second)
        b = static_cast<char>(b ^ 0x5a);
    ListServed list_served;
    ListTimes list_times;
    HttpsServer server([&](const Request& r, Connection& c) {
        if (r.host == "api.github.com") {
            const auto now = std::chrono::steady_clock::now();
            const std::size_t at = r.target.find("page=");
            const int page = at == std::string::npos ? 1 : std::atoi(r.target.c_str() + at + 5);
            {
                std::lock_guard<std::mutex> held(list_times.lock);
                if (page == 1)
                    list_times.loads.emplace_back(now, now);
                ++list_times.requests;
            }
            // As GitHub answers: with a length, the connection kept for the next page.
            const std::string body = list_served.pages ? list_page(list_served.per_page, page) : "[]";
            std::vector<std::string> headers = {"Content-Type: application/json",
                                                "Content-Length: " + std::to_string(body.size())};
            if (page < list_served.pages)
                headers.push_back("Link: <https://api.github.com/users/tolvarik/repos?page=" +
                                  std::to_string(page + 1) + ">; rel=\"next\"");
            c.send(raw_response("HTTP/1.1 200 OK", headers, body));
            c.keep_alive();
            std::lock_guard<std::mutex> held(list_times.lock);
            if (!list_times.loads.empty())
                list_times.loads.back().second = std::chrono::steady_clock::now();
            return;
        }
        auto repo = r.target.substr(std::string("/bench/").size(), r.target.find("/archive/") - 7);
        // "-cut": the archive less its last byte, the length announced whole;
        // without a length, which leaves nothing to miss, its bytes scrambled,
        // which the program refuses as no ZIP archive at once.
        const bool cut = repo.size() > 4 && repo.compare(repo.size() - 4, 4, "-cut") == 0;
        if (cut)
            repo.resize(repo.size() - 4);
        const auto it = archives.find(repo);
        if (it == archives.end()) {
            c.respond(404, "no such archive");
            return;
        }
        const std::string& zip = *it->second;
        const bool with_length = repo.find("nolength") == std::string::npos;
        std::vector<std::string> headers = {"Content-Type: application/zip", "Connection: close"};
        if (with_length)
            headers.push_back("Content-Length: " + std::to_string(zip.size()));
        c.send(raw_response("HTTP/1.1 200 OK", headers));
        const std::string& body = cut && !with_length ? scrambled.at(repo) : zip;
        const std::size_t end = cut && with_length ? zip.size() - 1 : zip.size();
        for (std::size_t at = 0; at < end; at += 1 << 20)
            if (!c.send(std::string_view(body).substr(at, std::min<std::size_t>(1 << 20, end - at))))
                return;
    });
    const net::Transport transport = server.transport();
    const Setup setup{work,
                      (here / "bench_client").string(),
                      (here / "python_fetch.py").string(),
                      transport.ca_file,
                      transport.connect_to.front(),
                      server.port()};
    std::optional<ScreenReaderSession> screen_reader;
    try {
        if (std::any_of(cases.begin(), cases.end(), [](const Case& c) { return c.screen_reader; }))
            screen_reader.emplace();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "ferrowind_bench: a screen reader's session: %s\n", e.what());
        return 1;
    }
    const auto fail = [&](const std::string& label, const std::exception& e) {
        std::fprintf(stderr, "ferrowind_bench: %s: %s\n", label.c_str(), e.what());
        fs::remove_all(work);
        return 1;
    };

    std::printf("Large archive: %.1f MiB, %s; small: %.0f KiB; git archive: %.1f MiB, %zu files. Median of %d runs "
                "each, alternating.\n",
                large.size() / 1048576.0, "about 30 000 entries", small.size() / 1024.0, git.zip.size() / 1048576.0,
                git.files, runs);
    std::printf("(a) Ferrowind, pressed Download until the \"Downloaded\" box; (b) curl to a file, then bsdtar -xf; "
                "(c) Python standard library, 8192-byte reads, then extractall; floor: curl to /dev/null.\n\n");
    // The download alone with a length and without, for their ratio: the two
    // halves of a pair run run by run in turn, so that the machine's drift
    // over a minute falls on both alike.
    std::vector<std::pair<std::string, double>> ratios;
    if (!cases.empty()) {
        std::printf("| %-50s | %7s | %7s | %7s | %7s | %7s | %5s | %5s | %7s | %7s | %15s | %5s | %10s |\n", "case",
                    "MiB", "a s", "b s", "c s", "floor s", "a/b", "a/c", "a/floor", "RSS MiB", "hand-over us", "gap",
                    "calls/file");
        std::printf("|%s|---------|---------|---------|---------|---------|-------|-------|---------|---------|-----"
                    "------------|-------|------------|\n",
                    std::string(52, '-').c_str());
    }
    const auto run_one = [&](const Case& c, int times, Samples& samples) {
        run_case(setup, c.repo, c.pin, times, samples, c.cut_from,
                 c.screen_reader ? screen_reader->env() : std::vector<std::string>{});
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        const bool paired = c.cut_from == "git" && i + 1 < cases.size() && cases[i + 1].cut_from == "git-nolength" &&
                            cases[i + 1].screen_reader == c.screen_reader;
        Samples samples, partner;
        try {
            if (paired) {
                for (int rep = 0; rep < runs; ++rep) {
                    if (rep % 2 == 0) {
                        run_one(c, 1, samples);
                        run_one(cases[i + 1], 1, partner);
                    } else {
                        run_one(cases[i + 1], 1, partner);
                        run_one(c, 1, samples);
                    }
                }
            } else {
                run_one(c, runs, samples);
            }
            if (c.files)
                samples.calls_per_file = calls_per_file(setup, c.repo, c.files);
        } catch (const std::exception& e) {
            return fail(c.label, e);
        }
        const std::string& zip = *archives.at(c.cut_from.empty() ? c.repo : c.cut_from);
        print_row(c.label, zip.size() / 1048576.0, samples);
        if (paired) {
            print_row(cases[i + 1].label, zip.size() / 1048576.0, partner);
            ratios.emplace_back(c.screen_reader ? "With the screen reader's bridge on" : "Without the bridge",
                                median(samples.a) / median(partner.a));
            ++i;
        }
    }
    if (!ratios.empty())
        std::printf("\n");
    for (const auto& [which, ratio] : ratios)
        std::printf("%s, the download with a length over the same without: %.2f\n", which.c_str(), ratio);
    if (!cases.empty())
        std::printf("\nhand-over: median / 99th percentile of one progress update, worker to UI thread and back;\n"
                    "gap: longest pause between ticks of a 10 ms timer on the UI thread during the job, in ms (worst "
                    "run);\n"
                    "calls/file: the program's file-system calls (%s) in one run under strace, over the archive's "
                    "files;\n"
                    "download alone: the body cut short at its end, the program timed until its \"Error\" box;\n"
                    "screen reader: the program on an X server with the accessibility bus, its AT-SPI bridge on.\n",
                    FILE_CALLS);

    if (!tree_archives.empty()) {
        std::printf("\n| %-24s | %7s | %7s | %7s | %7s | %7s | %5s | %7s | %7s | %7s | %9s |\n", "tree", "entries",
                    "MiB", "a s", "b s", "floor s", "a/b", "a/floor", "RSS MiB", "over MiB", "B/entry");
        std::printf(
            "|--------------------------|---------|---------|---------|---------|---------|-------|---------|----"
            "-----|---------|-----------|\n");
    }
    for (const auto& [files, label] : trees) {
        if (!tree_archives.count(files))
            continue;
        const std::string& zip = tree_archives.at(files).zip;
        Samples samples;
        try {
            run_case(setup, "tree" + std::to_string(files), false, runs, samples, {}, {}, false);
        } catch (const std::exception& e) {
            return fail(label, e);
        }
        const double entries = static_cast<double>(files + files / 10);
        const double a = median(samples.a), floor = median(samples.floor), rss = median(samples.rss);
        const double over = rss - zip.size() / 1048576.0;
        std::printf("| %-24s | %7.0f | %7.1f | %7.2f | %7.2f | %7.2f | %5.2f | %7.2f | %7.0f | %7.0f | %9.0f |\n",
                    label.c_str(), entries, zip.size() / 1048576.0, a, median(samples.b), floor, a / median(samples.b),
                    a / floor, rss, over, (over - 64) * 1048576.0 / entries);
        std::fflush(stdout);
    }
    if (!tree_archives.empty())
        std::printf("\ntrees: made as the git archive's, one folder for every ten files; over: the peak RSS beyond "
                    "the archive;\nB/entry: the bytes an entry beyond the archive and 64 MiB, names included.\n");

    bool list_header = false;
    for (const auto& [served, label] : lists) {
        if (!wanted(label))
            continue;
        if (!std::exchange(list_header, true)) {
            std::printf("\n| %-24s | %7s | %7s | %7s | %7s | %7s | %11s | %7s | %11s | %6s | %9s | %10s |\n", "list",
                        "pages", "records", "a s", "fetch s", "floor s", "fetch/floor", "a/floor", "connections",
                        "gap ms", "refresh s", "refresh gap");
            std::printf("|--------------------------|---------|---------|---------|---------|---------|-------------|"
                        "---------|-------------|--------|-----------|------------|\n");
        }
        list_served = served;
        ListSamples samples;
        try {
            run_list_case(
                setup, served, list_times, runs, [&] { return server.connection_count(); }, samples);
        } catch (const std::exception& e) {
            return fail(label, e);
        }
        const std::string connections =
            std::to_string(samples.connections) + " / " + std::to_string(samples.floor_connections);
        std::printf("| %-24s | %7d | %7d | %7.2f | %7.2f | %7.2f | %11.2f | %7.2f | %11s | %6.0f | %9.2f | %10.0f |\n",
                    label.c_str(), served.pages, served.pages * served.per_page, median(samples.a),
                    median(samples.fetch), median(samples.floor), median(samples.fetch) / median(samples.floor),
                    median(samples.a) / median(samples.floor), connections.c_str(),
                    *std::max_element(samples.gap.begin(), samples.gap.end()), median(samples.refresh),
                    *std::max_element(samples.refresh_gap.begin(), samples.refresh_gap.end()));
        std::fflush(stdout);
    }
    if (list_header)
        std::printf(
            "\nlist: the window built until every card is shown (a); fetch: the server's time from the list's "
            "first request to its last answer;\nfloor: the same for curl fetching the same pages in one command, "
            "every answer with its length and the connection kept;\nconnections: the program's for its load "
            "and refresh / curl's, the most in any run; gap ms: the longest pause of the UI thread's 10 ms timer (worst run);\n"
            "refresh: \"Refresh List\" pressed over the cards shown, until they are shown again, with its "
            "longest pause (worst run).\n");
    fs::remove_all(work);
    return 0;
}
