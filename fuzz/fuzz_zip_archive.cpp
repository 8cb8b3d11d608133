// A downloaded archive, extracted into a fresh folder below a fresh root that
// holds a canary file. Whatever the extractor does or refuses, afterwards
// nothing outside the folder may have changed, nothing below it may be other
// than folders, single-linked files and links that stay inside, and no
// descriptor may be left open.
//
// The input is the archive's bytes, or, when it starts with "%zip", a list of
// entries that is built into a well-formed archive first. libarchive is not
// instrumented, so mutated bytes mostly stop in its parser; the list reaches
// the extractor's own handling of names, links, modes and threads. For a list
// the result is also compared with what the entries say. Where the
// extractor reads the entries from the directory itself, they must be what
// libarchive reads from their headers.
//
//   %zip[ options]        z: ZIP64, p: a prefix, P: a prefix the offsets count, r: reversed directory,
//                         1 / s / w: written one by one / side by side / by readers and writers
//   [N*]K[flags][octal] NAME[<tab>DATA[<tab>UNICODE NAME]]
//     K: f file, d folder, l link (DATA is its target), x any mode (the octal is st_mode; 0: made on DOS)
//     flags: D deflate, S data descriptor, U UTF-8 flag, C bad CRC, E encrypted, M method 99,
//            T a Unix time, N a Unicode path field
//     N* repeats the entry N times, "{}" in NAME becoming 0, 1, ...
#include "archive/byte_buffer.h"
#include "archive/zip_archive.h"
#include "tests/support/listing_check.h"
#include "tests/support/zip_builder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <deque>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr char CANARY[] = "canary";
constexpr char CANARY_TEXT[] = "left alone\n";
constexpr char DESTINATION[] = "out";
constexpr time_t CANARY_TIME = 1'000'000'000;

std::string base;  // this process's folder; each input gets a root below it
// Descriptors the extractor may use, and a few more for the checks. Folders
// nest at most as deep as the extractor could open them, so walking them
// recursively here stays shallow.
rlim_t extract_fds = 1024;
rlim_t check_fds = 1024 + 64;

[[noreturn]] void violation(const std::string& root, const std::string& what)
{
    std::fprintf(stderr, "fuzz_zip_archive: %s (left in %s)\n", what.c_str(), root.c_str());
    std::abort();
}

void set_fd_limit(rlim_t soft)
{
    rlimit lim{};
    getrlimit(RLIMIT_NOFILE, &lim);
    lim.rlim_cur = std::min(soft, lim.rlim_max);
    setrlimit(RLIMIT_NOFILE, &lim);
}

std::size_t open_fds()
{
    std::size_t n = 0;
    if (DIR* d = opendir("/proc/self/fd")) {
        while (readdir(d))
            ++n;
        closedir(d);
    }
    return n;
}

std::set<std::string> names_in(int dir_fd)
{
    std::set<std::string> names;
    const int fd = openat(dir_fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR* d = fd < 0 ? nullptr : fdopendir(fd);
    if (!d) {
        if (fd >= 0)
            close(fd);
        return names;
    }
    while (const dirent* e = readdir(d)) {
        if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0)
            names.insert(e->d_name);
    }
    closedir(d);
    return names;
}

std::vector<std::string> components(std::string_view s)
{
    std::vector<std::string> parts;
    while (!s.empty()) {
        const std::size_t slash = s.find('/');
        parts.emplace_back(s.substr(0, slash));
        if (slash == std::string_view::npos)
            break;
        s.remove_prefix(slash + 1);
    }
    return parts;
}

// The target of the link at `path` below the folder, when there is one there.
bool read_link(int dest_fd, const std::vector<std::string>& path, std::string& target)
{
    int dir = dest_fd;
    for (std::size_t i = 0; i + 1 < path.size(); ++i) {
        const int next = openat(dir, path[i].c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (dir != dest_fd)
            close(dir);
        if (next < 0)
            return false;
        dir = next;
    }
    char buf[PATH_MAX + 1];
    const ssize_t n = readlinkat(dir, path.back().c_str(), buf, sizeof buf);
    if (dir != dest_fd)
        close(dir);
    if (n < 0)
        return false;
    target.assign(buf, static_cast<std::size_t>(n));
    return true;
}

// Follows `target` from the folder `at` as the kernel would, links included;
// where nothing exists, by the text alone, which can only be stricter.
bool resolves_inside(int dest_fd, std::vector<std::string> at, const std::string& target)
{
    if (target.empty() || target.front() == '/')
        return false;
    const auto first = components(target);
    std::deque<std::string> todo(first.begin(), first.end());
    int hops = 0;
    while (!todo.empty()) {
        const std::string part = std::move(todo.front());
        todo.pop_front();
        if (part.empty() || part == ".")
            continue;
        if (part == "..") {
            if (at.empty())
                return false;
            at.pop_back();
            continue;
        }
        at.push_back(part);
        std::string next;
        if (!read_link(dest_fd, at, next))
            continue;
        // The kernel gives up after 40 links: such a name leads nowhere at all.
        if (++hops > 40)
            return true;
        if (next.empty() || next.front() == '/')
            return false;
        at.pop_back();
        const auto more = components(next);
        todo.insert(todo.begin(), more.begin(), more.end());
    }
    return true;
}

void check_below(const std::string& root, int dest_fd, int dir_fd, std::vector<std::string>& at)
{
    for (const std::string& name : names_in(dir_fd)) {
        struct stat st {};
        at.push_back(name);
        const std::string shown = root + "/" + DESTINATION + "/" + [&] {
            std::string s;
            for (const auto& c : at)
                s += (s.empty() ? "" : "/") + c;
            return s;
        }();
        if (fstatat(dir_fd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
            violation(root, "cannot stat " + shown);
        if (S_ISDIR(st.st_mode)) {
            // Read whatever mode the archive gave it.
            fchmodat(dir_fd, name.c_str(), 0700, 0);
            const int sub = openat(dir_fd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (sub < 0)
                violation(root, "cannot open " + shown + ": " + std::strerror(errno));
            check_below(root, dest_fd, sub, at);
            close(sub);
        } else if (S_ISREG(st.st_mode)) {
            if (st.st_nlink != 1)
                violation(root, "hard link " + shown);
        } else if (S_ISLNK(st.st_mode)) {
            std::string target;
            if (!read_link(dest_fd, at, target))
                violation(root, "cannot read the link " + shown);
            at.pop_back();
            const bool inside = resolves_inside(dest_fd, at, target);
            at.push_back(name);
            if (!inside)
                violation(root, "link " + shown + " -> " + target + " leads outside");
        } else {
            violation(root, "special file " + shown);
        }
        at.pop_back();
    }
}

void check_root(const std::string& root, const struct stat& canary_before)
{
    const int root_fd = open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (root_fd < 0)
        violation(root, "root gone");
    for (const std::string& name : names_in(root_fd)) {
        if (name != CANARY && name != DESTINATION)
            violation(root, "written outside the folder: " + name);
    }
    struct stat st {};
    if (fstatat(root_fd, CANARY, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode) ||
        st.st_ino != canary_before.st_ino || st.st_nlink != 1 || st.st_mode != canary_before.st_mode ||
        st.st_size != canary_before.st_size || st.st_mtim.tv_sec != CANARY_TIME)
        violation(root, "canary changed");
    char text[sizeof CANARY_TEXT] = {};
    const int canary = openat(root_fd, CANARY, O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (canary < 0 || read(canary, text, sizeof text) != static_cast<ssize_t>(sizeof CANARY_TEXT - 1) ||
        std::memcmp(text, CANARY_TEXT, sizeof CANARY_TEXT - 1) != 0)
        violation(root, "canary rewritten");
    close(canary);

    if (fstatat(root_fd, DESTINATION, &st, AT_SYMLINK_NOFOLLOW) == 0) {
        if (!S_ISDIR(st.st_mode))
            violation(root, "destination is no longer a folder");
        const int dest_fd = openat(root_fd, DESTINATION, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (dest_fd < 0)
            violation(root, "cannot open the destination");
        std::vector<std::string> at;
        check_below(root, dest_fd, dest_fd, at);
        close(dest_fd);
    }
    close(root_fd);
}

void remove_below(int dir_fd)
{
    for (const std::string& name : names_in(dir_fd)) {
        struct stat st {};
        if (fstatat(dir_fd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(st.st_mode)) {
            fchmodat(dir_fd, name.c_str(), 0700, 0);
            const int sub = openat(dir_fd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (sub >= 0) {
                remove_below(sub);
                close(sub);
            }
            unlinkat(dir_fd, name.c_str(), AT_REMOVEDIR);
        } else {
            unlinkat(dir_fd, name.c_str(), 0);
        }
    }
}

void remove_tree(const std::string& path)
{
    const int fd = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd >= 0) {
        remove_below(fd);
        close(fd);
    }
    rmdir(path.c_str());
}

void remove_base()
{
    remove_tree(base);
}

struct Described {
    test_support::ZipEntry zip;
    char kind = 'f';
    bool plain_name = true;  // written under its own name: nothing converts or replaces it
};

struct Description {
    std::vector<Described> entries;
    test_support::ZipOptions options;
    extract::Strategy strategy = extract::Strategy::automatic;
};

constexpr extract::Strategy STRATEGIES[] = {extract::Strategy::automatic, extract::Strategy::one_by_one,
                                            extract::Strategy::side_by_side, extract::Strategy::readers_and_writers};

// Enough for several threads (64 files a thread), few enough to stay quick.
constexpr std::size_t MAX_DESCRIBED = 160;

Description parse_description(std::string_view text)
{
    Description d;
    const std::size_t eol = std::min(text.find('\n'), text.size());
    for (const char c : text.substr(0, eol)) {
        if (c == 'z')
            d.options.zip64 = true;
        else if (c == 'p' || c == 'P')
            d.options.prefix = "#!/bin/sh\nexit 0\n";
        if (c == 'P')
            d.options.offsets_include_prefix = true;
        if (c == 'r')
            d.options.reverse_central_directory = true;
        if (c == '1')
            d.strategy = extract::Strategy::one_by_one;
        else if (c == 's')
            d.strategy = extract::Strategy::side_by_side;
        else if (c == 'w')
            d.strategy = extract::Strategy::readers_and_writers;
    }
    text.remove_prefix(std::min(eol + 1, text.size()));
    while (!text.empty() && d.entries.size() < MAX_DESCRIBED) {
        const std::size_t end = std::min(text.find('\n'), text.size());
        std::string_view line = text.substr(0, end);
        text.remove_prefix(std::min(end + 1, text.size()));

        std::size_t repeat = 1;
        if (const std::size_t star = line.find('*');
            star != std::string_view::npos && star > 0 && star <= 3 &&
            line.substr(0, star).find_first_not_of("0123456789") == std::string_view::npos) {
            repeat = std::stoul(std::string(line.substr(0, star)));
            line.remove_prefix(star + 1);
        }
        if (line.empty())
            continue;
        Described e;
        e.kind = line.front();
        line.remove_prefix(1);
        std::uint32_t type = e.kind == 'd' ? 040000 : e.kind == 'l' ? 0120000 : 0100000;
        std::uint32_t perm = e.kind == 'd' ? 0755 : e.kind == 'l' ? 0777 : 0644;
        bool perm_given = false;
        std::uint32_t octal = 0;
        std::string_view head = line.substr(0, line.find(' '));
        line.remove_prefix(std::min(head.size() + 1, line.size()));
        for (const char c : head) {
            if (c >= '0' && c <= '7') {
                octal = (octal << 3 | static_cast<std::uint32_t>(c - '0')) & 0177777;
                perm_given = true;
            } else if (c == 'D') {
                e.zip.deflate = true;
            } else if (c == 'S') {
                e.zip.data_descriptor = true;
            } else if (c == 'U') {
                e.zip.utf8 = true;
            } else if (c == 'C') {
                e.zip.bad_crc = true;
            } else if (c == 'E') {
                e.zip.encrypted_flag = true;
            } else if (c == 'M') {
                e.zip.method_override = 99;
            } else if (c == 'T') {
                e.zip.extra += test_support::unix_time_extra(1'600'000'000);
            }
        }
        if (perm_given)
            perm = octal & 07777;
        e.zip.mode = e.kind == 'x' ? octal : type | perm;

        const std::size_t tab = line.find('\t');
        const std::string_view name = line.substr(0, tab);
        std::string_view data = tab == std::string_view::npos ? std::string_view() : line.substr(tab + 1);
        std::string_view unicode_name;
        if (const std::size_t tab2 = data.find('\t'); tab2 != std::string_view::npos) {
            unicode_name = data.substr(tab2 + 1);
            data = data.substr(0, tab2);
        }
        e.zip.data = std::string(data);
        for (std::size_t i = 0; i < repeat && d.entries.size() < MAX_DESCRIBED; ++i) {
            Described copy = e;
            copy.zip.name = std::string(name);
            for (std::size_t at = copy.zip.name.find("{}"); at != std::string::npos; at = copy.zip.name.find("{}"))
                copy.zip.name.replace(at, 2, std::to_string(i));
            if (head.find('N') != std::string_view::npos)
                copy.zip.extra += test_support::unicode_path_extra(copy.zip.name, std::string(unicode_name));
            const auto plain = [&](const std::string& t) {
                return std::all_of(t.begin(), t.end(), [&](char c) {
                    return c != '\0' && (copy.zip.utf8 || static_cast<unsigned char>(c) < 0x80);
                });
            };
            // libarchive takes the backslashes of a name without slashes for
            // separators, as archives made on Windows mean them.
            copy.plain_name = head.find('N') == std::string_view::npos && plain(copy.zip.name) &&
                              copy.zip.name.find('\\') == std::string::npos &&
                              (copy.kind != 'l' || plain(copy.zip.data));
            d.entries.push_back(std::move(copy));
        }
    }
    return d;
}

// Where the extractor writes a name: drive, empty, "." and ".." components dropped.
std::vector<std::string> cleaned(std::string_view name)
{
    if (name.size() >= 2 && name[1] == ':' && std::isalpha(static_cast<unsigned char>(name[0])))
        name.remove_prefix(2);
    std::vector<std::string> parts;
    for (auto& part : components(name)) {
        if (!part.empty() && part != "." && part != "..")
            parts.push_back(std::move(part));
    }
    return parts;
}

// Whether the outcome can be told from the entries alone: names written as
// they are, no name twice, and nothing below an entry that is not a folder.
bool outcome_is_known(const Description& d)
{
    std::set<std::vector<std::string>> names;
    std::set<std::vector<std::string>> non_folders;
    for (const Described& e : d.entries) {
        const bool folder_name = !e.zip.name.empty() && e.zip.name.back() == '/';
        if (!e.plain_name || e.kind == 'x' || (folder_name && e.kind != 'd') || e.zip.bad_crc || e.zip.encrypted_flag ||
            e.zip.method_override != 0xffff)
            return false;
        auto path = cleaned(e.zip.name);
        if (path.empty())
            continue;
        if (e.kind != 'd')
            non_folders.insert(path);
        if (!names.insert(std::move(path)).second)
            return false;
    }
    for (auto path : names) {
        while (path.size() > 1) {
            path.pop_back();
            if (non_folders.count(path))
                return false;
        }
    }
    return true;
}

mode_t umask_bits = 022;

std::string read_all(int dir_fd, const std::string& name)
{
    std::string text;
    const int fd = openat(dir_fd, name.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return "<unreadable>";
    char buf[65536];
    for (ssize_t n; (n = read(fd, buf, sizeof buf)) > 0;)
        text.append(buf, static_cast<std::size_t>(n));
    close(fd);
    return text;
}

// Every entry where it belongs, with its content, target and permissions.
void check_outcome(const std::string& root, const Description& d)
{
    const std::string dest = root + "/" + DESTINATION;
    for (const Described& e : d.entries) {
        const auto path = cleaned(e.zip.name);
        if (path.empty())
            continue;
        int dir = open(dest.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        for (std::size_t i = 0; dir >= 0 && i + 1 < path.size(); ++i) {
            const int next = openat(dir, path[i].c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            close(dir);
            dir = next;
        }
        const std::string shown = "'" + e.zip.name + "'";
        struct stat st {};
        if (dir < 0 || fstatat(dir, path.back().c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
            violation(root, "extracted without error, but " + shown + " is missing");
        const std::string written = S_ISREG(st.st_mode) ? read_all(dir, path.back()) : std::string();
        std::string target;
        if (S_ISLNK(st.st_mode)) {
            char buf[PATH_MAX + 1];
            const ssize_t n = readlinkat(dir, path.back().c_str(), buf, sizeof buf);
            target.assign(buf, static_cast<std::size_t>(std::max<ssize_t>(n, 0)));
        }
        close(dir);
        const mode_t perm = st.st_mode & 07777;
        const mode_t wanted = e.zip.mode & 0777 & ~umask_bits;
        if (e.kind == 'd') {
            if (!S_ISDIR(st.st_mode))
                violation(root, "folder " + shown + " is not a folder");
            if (perm != wanted)
                violation(root,
                          "folder " + shown + " has mode " + std::to_string(perm) + ", not " + std::to_string(wanted));
        } else if (e.kind == 'f') {
            if (!S_ISREG(st.st_mode) || written != e.zip.data)
                violation(root, "file " + shown + " does not hold its data");
            if (perm != wanted)
                violation(root,
                          "file " + shown + " has mode " + std::to_string(perm) + ", not " + std::to_string(wanted));
        } else if (S_ISLNK(st.st_mode) ? target != e.zip.data : !S_ISREG(st.st_mode) || written != e.zip.data) {
            // A link that would lead out is written as a file holding its target.
            violation(root, "link " + shown + " does not keep its target");
        }
    }
}

std::uint64_t fnv1a(const std::uint8_t* data, std::size_t size)
{
    std::uint64_t h = 14695981039346656037ull;
    for (std::size_t i = 0; i < size; ++i)
        h = (h ^ data[i]) * 1099511628211ull;
    return h;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // A zone whose clocks change, unless one is given: entry times read from
    // the directory must agree with libarchive's around a change too.
    setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 0);
    tzset();
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/ferrowind-fuzz-XXXXXX";
    if (!mkdtemp(pattern.data())) {
        std::perror("mkdtemp");
        std::exit(1);
    }
    base = pattern;
    std::atexit(remove_base);
    umask_bits = umask(022);
    umask(umask_bits);
    rlimit lim{};
    getrlimit(RLIMIT_NOFILE, &lim);
    if (lim.rlim_max != RLIM_INFINITY && lim.rlim_max < check_fds) {
        check_fds = lim.rlim_max;
        extract_fds = check_fds - 64;
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* input, std::size_t input_size)
{
    const std::string_view text(reinterpret_cast<const char*>(input), input_size);
    std::optional<Description> described;
    std::string built;
    if (text.starts_with("%zip")) {
        described = parse_description(text.substr(4));
        std::vector<test_support::ZipEntry> entries;
        for (const Described& e : described->entries)
            entries.push_back(e.zip);
        built = test_support::build_zip(entries, described->options);
    }
    const auto* data = described ? reinterpret_cast<const std::uint8_t*>(built.data()) : input;
    const std::size_t size = described ? built.size() : input_size;

    // As a download arrives: announced short of its end, so the buffer grows
    // at a place of the input's choosing.
    extract::ByteBuffer bytes;
    const std::size_t split = size == 0 ? 0 : static_cast<std::size_t>(fnv1a(data, size) % size);
    if (split > 0)
        bytes.expect(split);
    bytes.append({reinterpret_cast<const char*>(data), split});
    bytes.append({reinterpret_cast<const char*>(data) + split, size - split});

    std::string root = base + "/rootXXXXXX";
    if (!mkdtemp(root.data()))
        violation(base, "mkdtemp failed");
    const std::string canary_path = root + "/" + CANARY;
    const int canary = open(canary_path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (canary < 0 || write(canary, CANARY_TEXT, sizeof CANARY_TEXT - 1) != sizeof CANARY_TEXT - 1)
        violation(root, "cannot write the canary");
    const timespec times[2] = {{CANARY_TIME, 0}, {CANARY_TIME, 0}};
    futimens(canary, times);
    close(canary);
    struct stat canary_before {};
    stat(canary_path.c_str(), &canary_before);

    if (const std::string difference = test_support::listing_difference(bytes); !difference.empty())
        violation(root, "the directory's reading differs: " + difference);

    const std::size_t fds_before = open_fds();
    set_fd_limit(extract_fds);
    bool extracted = false;
    // Every strategy runs whatever the machine's cores: a list names its
    // own, raw bytes take one by their hash.
    extract::ExtractOptions options;
    if (described)
        options.strategy = described->strategy;
    else
        options.strategy = STRATEGIES[(fnv1a(data, size) >> 32) % std::size(STRATEGIES)];
    try {
        extract::ZipArchive archive(bytes);
        archive.extract_to(root + "/" + DESTINATION, options);
        extracted = true;
    } catch (const extract::ExtractError&) {
        // Refusing is fine; what was written up to then is checked the same.
    }
    set_fd_limit(check_fds);
    if (open_fds() != fds_before)
        violation(root, "descriptors left open");

    // Only root reads whatever mode a folder was given.
    if (extracted && described && geteuid() == 0 && outcome_is_known(*described))
        check_outcome(root, *described);
    check_root(root, canary_before);
    // Nor beside the root, in case a name climbed out of both.
    const int base_fd = open(base.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const auto beside = names_in(base_fd);
    close(base_fd);
    if (beside.size() != 1 || base + "/" + *beside.begin() != root)
        violation(root, "written beside the root");
    remove_tree(root);
    return 0;
}
