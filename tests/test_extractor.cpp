#include "archive/zip_archive.h"
#include "archive/format/listing.h"
#include "archive/format/zip_directory.h"
#include "tests/support/extraction.h"
#include "tests/support/files.h"
#include "tests/support/listing_check.h"
#include "tests/support/scratch.h"
#include "tests/support/umask_scope.h"
#include "tests/support/zip_builder.h"

#include <QTemporaryDir>
#include <QTest>

#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <thread>

using namespace test_support;
namespace fs = std::filesystem;

namespace {

ZipEntry flagged(ZipEntry e, void (*set)(ZipEntry&))
{
    set(e);
    return e;
}

// A link target that does not shrink much when deflated: in pieces of 997
// bytes its compressed form always spans two of them.
const std::string& long_target()
{
    static const std::string target = [] {
        std::string t;
        std::uint32_t x = 12345;
        for (int part = 0; part < 300; ++part) {
            for (int c = 0; c < 8; ++c) {
                x = x * 1103515245u + 12345u;
                t += static_cast<char>('a' + (x >> 16) % 26);
            }
            t += '/';
        }
        return t + "small.txt";
    }();
    return target;
}

const std::string& big_content()
{
    static const std::string data = noise(std::size_t{1536} << 10);
    return data;
}

// The strategy that runs when `chosen` is asked for: an archive whose sizes
// come after the data is read by walking it.
Strategy runs_as(Strategy chosen, Layout layout)
{
    return chosen == Strategy::side_by_side && layout == Layout::sizes_after_data ? Strategy::readers_and_writers
                                                                                   : chosen;
}

}  // namespace

class ExtractorTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void extracts_files_and_folders()
    {
        QTemporaryDir dir;
        const QByteArray data = zip({folder_entry("repo-master/"), file_entry("repo-master/README.md", "hello\n"),
                                     file_entry("repo-master/src/main.c", "int main;\n")});
        QCOMPARE(extraction_error(data, dir.path().toStdString()), QString());
        QCOMPARE(read_file(dir.filePath(QStringLiteral("repo-master/README.md"))), std::string("hello\n"));
        QCOMPARE(read_file(dir.filePath(QStringLiteral("repo-master/src/main.c"))), std::string("int main;\n"));
    }

    // Stored names are cleaned into a path below the destination.
    void lands_below_destination_data()
    {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QByteArray>("landing");  // empty: nothing is created
        QTest::addColumn<char>("kind");

        QTest::newRow("plain") << QByteArray("a/b.txt") << QByteArray("a/b.txt") << 'f';
        QTest::newRow("parent") << QByteArray("../x") << QByteArray("x") << 'f';
        QTest::newRow("parents twice") << QByteArray("../../x") << QByteArray("x") << 'f';
        QTest::newRow("climbs past the top") << QByteArray("a/../../b") << QByteArray("a/b") << 'f';
        QTest::newRow("parent in the middle") << QByteArray("a/b/../c") << QByteArray("a/b/c") << 'f';
        QTest::newRow("absolute") << QByteArray("/abs/p") << QByteArray("abs/p") << 'f';
        QTest::newRow("doubled slashes") << QByteArray("//abs//p") << QByteArray("abs/p") << 'f';
        QTest::newRow("drive and slash") << QByteArray("C:/win/p") << QByteArray("win/p") << 'f';
        QTest::newRow("drive, relative") << QByteArray("c:rel") << QByteArray("rel") << 'f';
        QTest::newRow("drive then parent") << QByteArray("C:/../x") << QByteArray("x") << 'f';
        QTest::newRow("drive later is a name") << QByteArray("a/C:/b") << QByteArray("a/C:/b") << 'f';
        QTest::newRow("dot components") << QByteArray("./a/./b") << QByteArray("a/b") << 'f';
        QTest::newRow("dots inside names") << QByteArray("..a/b../...") << QByteArray("..a/b../...") << 'f';
        QTest::newRow("folder climbing") << QByteArray("../f/") << QByteArray("f") << 'd';
        QTest::newRow("absolute folder") << QByteArray("/etc/") << QByteArray("etc") << 'd';
        QTest::newRow("only a parent") << QByteArray("../") << QByteArray() << '-';
        QTest::newRow("only a slash") << QByteArray("/") << QByteArray() << '-';
        QTest::newRow("only dots") << QByteArray("./../.") << QByteArray() << '-';
    }
    void lands_below_destination()
    {
        QFETCH(QByteArray, stored);
        QFETCH(QByteArray, landing);
        QFETCH(char, kind);
        Scratch s;
        const auto before = s.outside();

        const QByteArray data = kind == 'd' || stored.endsWith('/') ? zip({folder_entry(stored.toStdString())})
                                                                    : zip({file_entry(stored.toStdString(), "payload")});
        QCOMPARE(extraction_error(data, s.dest), QString());

        QCOMPARE(s.outside(), before);
        if (landing.isEmpty()) {
            QVERIFY(fs::is_directory(s.dest));
            QVERIFY(fs::is_empty(s.dest));
            return;
        }
        const std::string path = s.at(landing.toStdString());
        QCOMPARE(kind_of(path), kind);
        if (kind == 'f')
            QCOMPARE(read_file(path), std::string("payload"));
    }

    // Links are made only when their text leads to a place inside; others
    // become a small file holding where they pointed.
    void links_from_the_archive_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QByteArray>("target");
        QTest::addColumn<bool>("kept");

        const auto row = [](const char* tag, const char* name, const char* target, bool kept) {
            QTest::newRow(tag) << zip({file_entry("f", "x"), link_entry(name, target)}) << QByteArray(name)
                               << QByteArray(target) << kept;
        };
        row("sibling", "l", "f", true);
        row("into a folder", "l", "sub/f", true);
        row("to the destination", "l", ".", true);
        row("up from a folder", "a/l", "../f", true);
        row("up to the top", "a/b/l", "../../f", true);
        row("dangling, inside", "l", "missing", true);
        row("parent of the destination", "l", "..", false);
        row("up too far", "a/l", "../../f", false);
        row("down then too far up", "a/l", "x/../../..", false);
        row("absolute", "l", "/etc/passwd", false);
        row("absolute, into the scratch folder", "l", "/tmp", false);
        row("empty target", "l", "", false);
        // "a/up" leads to the destination itself, so "a/up/.." is its parent:
        // the text alone of "esc" looks inside.
        QTest::newRow("up through another link")
            << zip({link_entry("a/up", ".."), link_entry("esc", "a/up/../outside")}) << QByteArray("esc")
            << QByteArray("a/up/../outside") << false;
    }
    void links_from_the_archive()
    {
        QFETCH(QByteArray, data);
        QFETCH(QByteArray, name);
        QFETCH(QByteArray, target);
        QFETCH(bool, kept);
        Scratch s;

        QCOMPARE(extraction_error(data, s.dest), QString());

        const std::string path = s.at(name.toStdString());
        QCOMPARE(kind_of(path), kept ? 'l' : 'f');
        if (kept)
            QCOMPARE(fs::read_symlink(path).string(), target.toStdString());
        else
            QCOMPARE(read_file(path), target.toStdString());
        QCOMPARE(s.links_leading_out(), QStringList());
    }

    // No byte goes through a symbolic link, whether the archive made it or it
    // was in the destination before.
    void never_writes_through_links_data()
    {
        QTest::addColumn<QByteArray>("existing_link");  // made before extracting, if set
        QTest::addColumn<QByteArray>("existing_target");
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QStringList>("error");  // fragments of the failure

        const QByteArray none;
        QTest::newRow("archive link out, then a file through it")
            << none << none << zip({link_entry("l", "../outside"), file_entry("l/keep", "evil")})
            << QStringList{QStringLiteral("'l'"), QStringLiteral("'l/keep'")};
        QTest::newRow("archive link out, then a folder through it")
            << none << none << zip({link_entry("l", "../outside"), folder_entry("l/sub/")})
            << QStringList{QStringLiteral("'l'"), QStringLiteral("'l/sub'")};
        QTest::newRow("absolute archive link, then a file through it")
            << none << none << zip({link_entry("l", "/tmp"), file_entry("l/x", "evil")})
            << QStringList{QStringLiteral("'l/x'")};
        QTest::newRow("archive link inside, then a file through it")
            << none << none << zip({folder_entry("sub/"), link_entry("l", "sub"), file_entry("l/x", "x")})
            << QStringList{QStringLiteral("Refusing to write through the symbolic link 'l'"), QStringLiteral("'l/x'")};
        QTest::newRow("archive link inside, then a folder through it")
            << none << none << zip({folder_entry("sub/"), link_entry("l", "sub"), folder_entry("l/deeper/")})
            << QStringList{QStringLiteral("Refusing to write through the symbolic link 'l'"),
                           QStringLiteral("'l/deeper'")};
        QTest::newRow("archive link inside, then a folder of its name")
            << none << none << zip({folder_entry("sub/"), link_entry("l", "sub"), folder_entry("l/")})
            << QStringList{QStringLiteral("'l'"), QStringLiteral("symbolic link")};
        QTest::newRow("archive link through another link, then a file")
            << none << none
            << zip({link_entry("a/up", ".."), link_entry("esc", "a/up/../outside"), file_entry("esc/keep", "evil")})
            << QStringList{QStringLiteral("'esc/keep'")};
        QTest::newRow("link in the destination, then a file through it")
            << QByteArray("pre") << QByteArray("../outside") << zip({file_entry("pre/keep", "evil")})
            << QStringList{QStringLiteral("Refusing to write through the symbolic link 'pre'"),
                           QStringLiteral("'pre/keep'")};
        QTest::newRow("link in the destination, then a folder through it")
            << QByteArray("pre") << QByteArray("../outside") << zip({folder_entry("pre/sub/")})
            << QStringList{QStringLiteral("Refusing to write through the symbolic link 'pre'")};
        QTest::newRow("link in the destination, then a folder of its name")
            << QByteArray("pre") << QByteArray("../outside") << zip({folder_entry("pre/")})
            << QStringList{QStringLiteral("'pre'"), QStringLiteral("symbolic link")};
        QTest::newRow("link in the destination, then a link through it")
            << QByteArray("pre") << QByteArray("../outside") << zip({link_entry("pre/l", "x")})
            << QStringList{QStringLiteral("Refusing to write through the symbolic link 'pre'")};
        QTest::newRow("link deeper in the destination, then a file through it")
            << QByteArray("a/pre") << QByteArray("../../outside") << zip({file_entry("a/pre/keep", "evil")})
            << QStringList{QStringLiteral("Refusing to write through the symbolic link 'a/pre'")};
        QTest::newRow("dangling link in the destination, then a file through it")
            << QByteArray("pre") << QByteArray("../outside/new") << zip({file_entry("pre/x", "evil")})
            << QStringList{QStringLiteral("'pre/x'")};
    }
    void never_writes_through_links()
    {
        QFETCH(QByteArray, existing_link);
        QFETCH(QByteArray, existing_target);
        QFETCH(QByteArray, data);
        QFETCH(QStringList, error);
        Scratch s;
        if (!existing_link.isEmpty()) {
            const fs::path link = s.at(existing_link.toStdString());
            fs::create_directories(link.parent_path());
            fs::create_symlink(existing_target.toStdString(), link);
        }
        const auto before = s.outside();

        const QString message = extraction_error(data, s.dest);

        QVERIFY2(!message.isEmpty(), "extraction went through");
        for (const QString& fragment : error)
            QVERIFY2(message.contains(fragment), qPrintable(message));
        QCOMPARE(s.outside(), before);
    }

    // Whatever is at an entry's name is replaced, never written through.
    void replaces_what_is_in_the_way_data()
    {
        QTest::addColumn<QString>("existing");
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<char>("kind");

        const QByteArray file = zip({file_entry("f", "new")});
        QTest::newRow("file") << QStringLiteral("file") << file << 'f';
        QTest::newRow("read-only file") << QStringLiteral("read-only file") << file << 'f';
        QTest::newRow("link to a file outside") << QStringLiteral("link out") << file << 'f';
        QTest::newRow("dangling link") << QStringLiteral("dangling link") << file << 'f';
        QTest::newRow("hard link to a file outside") << QStringLiteral("hard link") << file << 'f';
        QTest::newRow("link entry over a hard link")
            << QStringLiteral("hard link") << zip({link_entry("f", "new")}) << 'l';
        QTest::newRow("link entry over a link out")
            << QStringLiteral("link out") << zip({link_entry("f", "new")}) << 'l';
    }
    void replaces_what_is_in_the_way()
    {
        QFETCH(QString, existing);
        QFETCH(QByteArray, data);
        QFETCH(char, kind);
        Scratch s;
        fs::create_directories(s.dest);
        const std::string f = s.at("f");
        if (existing == QLatin1String("file") || existing == QLatin1String("read-only file")) {
            write_file(f, "old content");
            if (existing == QLatin1String("read-only file"))
                fs::permissions(f, fs::perms::owner_read);
        } else if (existing == QLatin1String("link out")) {
            fs::create_symlink(s.top + "/victim", f);
        } else if (existing == QLatin1String("dangling link")) {
            fs::create_symlink(s.top + "/outside/created", f);
        } else {
            fs::create_hard_link(s.top + "/victim", f);
        }
        write_file(s.at("other"), "not in the archive");
        const auto before = s.outside();

        QCOMPARE(extraction_error(data, s.dest), QString());

        QCOMPARE(kind_of(f), kind);
        if (kind == 'f')
            QCOMPARE(read_file(f), std::string("new"));
        else
            QCOMPARE(fs::read_symlink(f).string(), std::string("new"));
        QCOMPARE(read_file(s.at("other")), std::string("not in the archive"));
        QCOMPARE(s.outside(), before);
    }

    void makes_the_destination_data()
    {
        QTest::addColumn<QString>("dest");
        QTest::addColumn<bool>("remove_after_first");

        QTest::newRow("missing") << QStringLiteral("dest") << false;
        QTest::newRow("missing with its parents") << QStringLiteral("dest/deeper/still") << false;
        QTest::newRow("removed after a first extraction") << QStringLiteral("dest") << true;
    }
    void makes_the_destination()
    {
        QFETCH(QString, dest);
        QFETCH(bool, remove_after_first);
        Scratch s;
        const std::string target = s.top + "/" + dest.toStdString();
        const QByteArray data = zip({file_entry("repo/a.txt", "a")});
        if (remove_after_first) {
            QCOMPARE(extraction_error(data, target), QString());
            fs::remove_all(target);
        }

        QCOMPARE(extraction_error(data, target), QString());

        QCOMPARE(read_file(target + "/repo/a.txt"), std::string("a"));
    }

    void refuses_a_file_as_destination()
    {
        Scratch s;
        const QString message = extraction_error(zip({file_entry("a", "a")}), s.top + "/victim");
        QVERIFY2(message.contains(QLatin1String("victim")), qPrintable(message));
        QCOMPARE(read_file(s.top + "/victim"), std::string("original"));
    }

    // Only files, folders and links are made; permission bits are the stored
    // ones less set-id and sticky bits, and less the umask.
    void kinds_and_permissions_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<uint>("mode");
        QTest::addColumn<QString>("kinds");  // acceptable outcomes
        QTest::addColumn<int>("perm");       // -1: none to check

        QTest::newRow("plain file") << QByteArray("f") << 0100644u << QStringLiteral("f") << 0640;
        QTest::newRow("executable") << QByteArray("f") << 0100755u << QStringLiteral("f") << 0750;
        QTest::newRow("every bit") << QByteArray("f") << 0100777u << QStringLiteral("f") << 0750;
        QTest::newRow("owner only") << QByteArray("f") << 0100700u << QStringLiteral("f") << 0700;
        QTest::newRow("read-only") << QByteArray("f") << 0100444u << QStringLiteral("f") << 0440;
        QTest::newRow("setuid") << QByteArray("f") << 0104755u << QStringLiteral("f") << 0750;
        QTest::newRow("setgid") << QByteArray("f") << 0102755u << QStringLiteral("f") << 0750;
        QTest::newRow("sticky") << QByteArray("f") << 0101777u << QStringLiteral("f") << 0750;
        QTest::newRow("all special bits") << QByteArray("f") << 0107777u << QStringLiteral("f") << 0750;
        QTest::newRow("made on DOS") << QByteArray("f") << 0u << QStringLiteral("f") << 0640;
        QTest::newRow("folder") << QByteArray("d/") << 040755u << QStringLiteral("d") << 0750;
        QTest::newRow("setgid folder") << QByteArray("d/") << 042775u << QStringLiteral("d") << 0750;
        QTest::newRow("sticky folder") << QByteArray("d/") << 041777u << QStringLiteral("d") << 0750;
        QTest::newRow("folder made on DOS") << QByteArray("d/") << 0u << QStringLiteral("d") << 0750;
        QTest::newRow("file mode, folder name") << QByteArray("d/") << 0100644u << QStringLiteral("d") << -1;
        // libarchive 3.6 reads the FIFO type as a regular file; a FIFO never.
        QTest::newRow("FIFO") << QByteArray("n") << 010644u << QStringLiteral("f-") << -1;
        QTest::newRow("character device") << QByteArray("n") << 020644u << QStringLiteral("-") << -1;
        QTest::newRow("block device") << QByteArray("n") << 060644u << QStringLiteral("-") << -1;
        QTest::newRow("socket") << QByteArray("n") << 0140644u << QStringLiteral("-") << -1;
    }
    void kinds_and_permissions()
    {
        QFETCH(QByteArray, name);
        QFETCH(uint, mode);
        QFETCH(QString, kinds);
        QFETCH(int, perm);
        const UmaskScope mask(027);
        Scratch s;

        const QByteArray data = zip({file_entry(name.toStdString(), "", mode), file_entry("after", "ok")});
        QCOMPARE(extraction_error(data, s.dest), QString());

        std::string path = s.at(name.toStdString());
        if (path.back() == '/')
            path.pop_back();
        const char kind = kind_of(path);
        QVERIFY2(kinds.contains(QLatin1Char(kind)), qPrintable(QStringLiteral("made a '%1'").arg(QLatin1Char(kind))));
        if (perm >= 0)
            QCOMPARE(QString::number(perm_of(path), 8), QString::number(perm, 8));
        // Nothing skipped stops the entries after it.
        QCOMPARE(read_file(s.at("after")), std::string("ok"));
    }

    // Folders whose stored mode shuts their owner out still receive their
    // content; their mode comes last.
    void folder_modes_come_last_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QStringList>("folders");  // parents before what they hold
        QTest::addColumn<QList<int>>("perms");

        QTest::newRow("read-only folder with content")
            << zip({folder_entry("ro/", 040500), file_entry("ro/f", "x")}) << QStringList{QStringLiteral("ro")}
            << QList<int>{0500};
        QTest::newRow("no rights, nested")
            << zip({folder_entry("a/", 040500), folder_entry("a/b/", 040000), file_entry("a/b/f", "x")})
            << QStringList{QStringLiteral("a"), QStringLiteral("a/b")} << QList<int>{0500, 0};
        // Only without root: the outer folder shut first hides the inner one.
        QTest::newRow("not searchable, nested")
            << zip({folder_entry("p/", 040600), folder_entry("p/c/", 040600), file_entry("p/c/f", "x")})
            << QStringList{QStringLiteral("p"), QStringLiteral("p/c")} << QList<int>{0600, 0600};
        QTest::newRow("listed after their content")
            << zip({file_entry("a/b/f", "x"), folder_entry("a/b/", 040500), folder_entry("a/", 040700)})
            << QStringList{QStringLiteral("a"), QStringLiteral("a/b")} << QList<int>{0700, 0500};
        QTest::newRow("listed twice")
            << zip({folder_entry("d/", 040700), file_entry("d/f", "x"), folder_entry("d/", 040751)})
            << QStringList{QStringLiteral("d")} << QList<int>{0751};
    }
    void folder_modes_come_last()
    {
        QFETCH(QByteArray, data);
        QFETCH(QStringList, folders);
        QFETCH(QList<int>, perms);
        const UmaskScope mask(022);
        Scratch s;

        QCOMPARE(extraction_error(data, s.dest), QString());

        // Top down, opening each folder after reading its mode, so that the
        // next one can be reached without root.
        for (qsizetype i = 0; i < folders.size(); ++i) {
            const std::string path = s.at(folders[i].toStdString());
            QCOMPARE(QString::number(perm_of(path), 8), QString::number(perms[i], 8));
            ::chmod(path.c_str(), static_cast<mode_t>(perms[i]) | S_IRWXU);
        }
        const std::string last = folders.last().toStdString() + "/f";
        QCOMPARE(read_file(s.at(last)), std::string("x"));
    }

    // Folders kept open between making them and setting their times and
    // modes are bounded by the descriptors the process may have: with few,
    // most are opened again, and every folder still ends as its entry says,
    // with no descriptor left open.
    void folders_end_right_with_few_descriptors_data()
    {
        QTest::addColumn<Strategy>("strategy");
        for (const auto& [how, strategy] : STRATEGIES)
            QTest::newRow(how) << strategy;
    }
    void folders_end_right_with_few_descriptors()
    {
        QFETCH(Strategy, strategy);
        const UmaskScope mask(022);
        std::vector<ZipEntry> entries = {folder_entry("r/")};
        std::map<std::string, std::pair<std::uint32_t, int>> expected;  // time, permissions
        for (int a = 0; a < 12; ++a) {
            for (int b = 0; b < 25; ++b) {
                const std::string folder = "r/a" + std::to_string(a) + "/b" + std::to_string(b) + "/";
                if (b == 0) {
                    const std::string parent = "r/a" + std::to_string(a) + "/";
                    entries.push_back(folder_entry(parent, 040755));
                    entries.back().extra = unix_time_extra(1600000000u + static_cast<std::uint32_t>(a));
                    expected[parent] = {1600000000u + static_cast<std::uint32_t>(a), 0755};
                }
                const int perm = b % 5 == 0 ? 0500 : b % 3 == 0 ? 0750 : 0755;
                const std::uint32_t when = 1700000000u + static_cast<std::uint32_t>(a * 100 + b);
                entries.push_back(folder_entry(folder, 040000u | static_cast<std::uint32_t>(perm)));
                entries.back().extra = unix_time_extra(when);
                expected[folder] = {when, perm};
                // Folders below it, so that it is opened as a parent.
                for (int c = 0; c < 2; ++c) {
                    const std::string below = folder + "c" + std::to_string(c) + "/";
                    entries.push_back(folder_entry(below, 040755));
                    entries.back().extra = unix_time_extra(when + 100000u + static_cast<std::uint32_t>(c));
                    expected[below] = {when + 100000u + static_cast<std::uint32_t>(c), 0755};
                    entries.push_back(file_entry(below + "f", "x"));
                }
            }
        }
        const QByteArray data = zip(entries);
        const auto open_descriptors = [] {
            return std::distance(fs::directory_iterator("/proc/self/fd"), fs::directory_iterator());
        };
        Scratch s;
        rlimit old_limit{};
        QCOMPARE(::getrlimit(RLIMIT_NOFILE, &old_limit), 0);
        rlimit limit = old_limit;
        limit.rlim_cur = std::min<rlim_t>(old_limit.rlim_cur, 256);
        QCOMPARE(::setrlimit(RLIMIT_NOFILE, &limit), 0);
        const auto before = open_descriptors();
        const QString message = extraction_error(data, s.dest, strategy);
        const auto after = open_descriptors();
        ::setrlimit(RLIMIT_NOFILE, &old_limit);
        QCOMPARE(message, QString());
        QCOMPARE(after, before);
        // Deepest first, opening each folder up again once it is read.
        for (auto it = expected.rbegin(); it != expected.rend(); ++it) {
            const std::string path = s.at(it->first.substr(0, it->first.size() - 1));
            struct stat st {};
            QCOMPARE(::lstat(path.c_str(), &st), 0);
            QCOMPARE(static_cast<std::uint32_t>(st.st_mtime), it->second.first);
            QCOMPARE(QString::number(st.st_mode & 07777, 8), QString::number(it->second.second, 8));
        }
        for (const auto& [folder, wanted] : expected)
            ::chmod(s.at(folder).c_str(), 0755);
    }

    // Stored modification times, applied last to folders.
    void modification_times_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<qint64>("mtime");

        const auto utc = [](ZipEntry e, std::uint32_t t) { return with_extra(std::move(e), unix_time_extra(t)); };
        QTest::newRow("file") << zip({utc(file_entry("f", "x"), 1700000000)}) << QByteArray("f") << qint64{1700000000};
        QTest::newRow("folder written into later")
            << zip({utc(folder_entry("d/"), 1600000000), file_entry("d/f", "x"), folder_entry("d/e/")})
            << QByteArray("d") << qint64{1600000000};
        QTest::newRow("folder listed after its content")
            << zip({file_entry("d/f", "x"), utc(folder_entry("d/"), 1600000000)}) << QByteArray("d")
            << qint64{1600000000};
        QTest::newRow("link") << zip({file_entry("f", "x"), utc(link_entry("l", "f"), 1500000000)}) << QByteArray("l")
                              << qint64{1500000000};
        QTest::newRow("link kept as a file")
            << zip({utc(link_entry("l", "/etc"), 1500000000)}) << QByteArray("l") << qint64{1500000000};

        // Without the extra field the time is the DOS one, in local time.
        std::tm local{};
        local.tm_year = 2025 - 1900;
        local.tm_mon = 5;
        local.tm_mday = 15;
        local.tm_hour = 12;
        local.tm_min = 30;
        local.tm_isdst = -1;
        QTest::newRow("DOS time") << zip({file_entry("f", "x")}) << QByteArray("f")
                                  << static_cast<qint64>(std::mktime(&local));
    }

    void modification_times()
    {
        QFETCH(QByteArray, data);
        QFETCH(QByteArray, name);
        QFETCH(qint64, mtime);
        Scratch s;

        QCOMPARE(extraction_error(data, s.dest), QString());

        struct stat st {};
        QCOMPARE(::lstat(s.at(name.toStdString()).c_str(), &st), 0);
        QCOMPARE(static_cast<qint64>(st.st_mtime), mtime);
    }

    // An entry that cannot be read or written fails the extraction with a
    // text naming it and saying why.
    void failing_entries_data()
    {
        QTest::addColumn<QByteArray>("existing");  // made before: a name ending in '/' is a folder
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QStringList>("error");

        const QByteArray none;
        const auto bad_crc = [](ZipEntry e) {
            e.bad_crc = true;
            return e;
        };
        auto deflated = file_entry("crc.txt", "hello hello hello");
        deflated.deflate = true;
        auto described = deflated;
        described.data_descriptor = true;
        QTest::newRow("bad CRC, stored") << none << zip({bad_crc(file_entry("crc.txt", "hello"))})
                                         << QStringList{QStringLiteral("'crc.txt'"), QStringLiteral("CRC")};
        QTest::newRow("bad CRC, deflated") << none << zip({bad_crc(deflated)})
                                           << QStringList{QStringLiteral("'crc.txt'"), QStringLiteral("CRC")};
        QTest::newRow("bad CRC, data descriptor") << none << zip({bad_crc(described)})
                                                  << QStringList{QStringLiteral("'crc.txt'"), QStringLiteral("CRC")};
        QTest::newRow("bad CRC, in a folder") << none << zip({bad_crc(file_entry("repo/src/x.c", "int x;"))})
                                              << QStringList{QStringLiteral("'repo/src/x.c'"), QStringLiteral("CRC")};

        auto corrupt = file_entry("bad.bin", std::string("\xff\xff\xff\xff garbage", 12));
        corrupt.method_override = 8;
        QTest::newRow("damaged deflate data") << none << zip({corrupt}) << QStringList{QStringLiteral("'bad.bin'")};

        auto encrypted = file_entry("secret.txt", std::string(24, 'z'));
        encrypted.encrypted_flag = true;
        QTest::newRow("encrypted") << none << zip({encrypted})
                                   << QStringList{QStringLiteral("'secret.txt' is encrypted")};
        auto aes = file_entry("aes.bin", "xxxx");
        aes.method_override = 99;
        QTest::newRow("method 99") << none << zip({aes})
                                   << QStringList{QStringLiteral("'aes.bin' is encrypted")};
        auto unknown = file_entry("odd.bin", "xxxx");
        unknown.method_override = 77;
        QTest::newRow("unknown method") << none << zip({unknown})
                                        << QStringList{QStringLiteral("'odd.bin'"), QStringLiteral("compression method")};

        auto bad_name = file_entry("bad\xff" "name", "x");
        bad_name.utf8 = true;
        QTest::newRow("flagged UTF-8 name that is not UTF-8")
            << none << zip({file_entry("good", "x"), bad_name})
            << QStringList{QStringLiteral("entry 2"), QStringLiteral("UTF-8")};

        // libarchive loses the name; the directory's reading refuses it alike.
        QTest::newRow("Unicode path field that is not UTF-8")
            << none << zip({with_extra(file_entry("plain.txt", "x"), unicode_path_extra("plain.txt", "bad\xd2\xd0.txt"))})
            << QStringList{QStringLiteral("has no name")};

        QTest::newRow("name too long") << none << zip({file_entry("repo/" + std::string(300, 'n'), "x")})
                                       << QStringList{QStringLiteral("Entry name too long: 'repo/nnn"),
                                                      QStringLiteral("a part of 300 bytes")};

        QTest::newRow("folder where a file was")
            << none << zip({file_entry("x", "1"), folder_entry("x/")})
            << QStringList{QStringLiteral("'x'"), QStringLiteral("file of that name exists")};
        QTest::newRow("file where a folder was")
            << none << zip({folder_entry("x/"), file_entry("x", "1")})
            << QStringList{QStringLiteral("'x'"), QStringLiteral("folder")};
        QTest::newRow("link where a folder was")
            << none << zip({folder_entry("x/"), link_entry("x", "y")})
            << QStringList{QStringLiteral("'x'"), QStringLiteral("folder")};
        QTest::newRow("file below a file")
            << none << zip({file_entry("x", "1"), file_entry("x/y", "2")})
            << QStringList{QStringLiteral("'x'"), QStringLiteral("'x/y'"), QStringLiteral("file of that name exists")};
        QTest::newRow("file where a folder exists")
            << QByteArray("x/") << zip({file_entry("x", "1")})
            << QStringList{QStringLiteral("'x'"), QStringLiteral("folder")};
        QTest::newRow("folder where a file exists")
            << QByteArray("x") << zip({folder_entry("x/")})
            << QStringList{QStringLiteral("'x'"), QStringLiteral("file of that name exists")};
    }
    void failing_entries()
    {
        QFETCH(QByteArray, existing);
        QFETCH(QByteArray, data);
        QFETCH(QStringList, error);
        Scratch s;
        fs::create_directories(s.dest);
        if (existing.endsWith('/'))
            fs::create_directories(s.at(existing.toStdString()));
        else if (!existing.isEmpty())
            write_file(s.at(existing.toStdString()), "existing");

        const QString message = extraction_error(data, s.dest);

        QVERIFY2(!message.isEmpty(), "extraction went through");
        for (const QString& fragment : error)
            QVERIFY2(message.contains(fragment), qPrintable(message));
        if (existing.endsWith('/'))
            QCOMPARE(kind_of(s.at(existing.chopped(1).toStdString())), 'd');
        else if (!existing.isEmpty())
            QCOMPARE(read_file(s.at(existing.toStdString())), std::string("existing"));
    }

    void reports_permission_denied()
    {
        if (::geteuid() == 0)
            QSKIP("root may write into any folder");
        Scratch s;
        fs::create_directories(s.at("shut"));
        fs::permissions(s.at("shut"), fs::perms::owner_read | fs::perms::owner_exec);

        const QString message = extraction_error(zip({file_entry("shut/f", "x")}), s.dest);

        QVERIFY2(message.contains(QLatin1String("'shut/f'")), qPrintable(message));
        QVERIFY2(message.contains(QLatin1String("Permission denied")), qPrintable(message));
    }


    // Archives with many files are written by several threads; the outcome
    // must be the one of writing the entries one after the other, which the
    // same archive gets when one of its names appears twice.
    void many_entries_end_as_one_by_one_data()
    {
        QTest::addColumn<std::size_t>("large");
        QTest::addColumn<Layout>("layout");
        QTest::addColumn<Strategy>("strategy");
        for (const auto& [name, large] : {std::pair{"source tree", std::size_t{0}},
                                          std::pair{"with a file larger than the read-ahead", std::size_t{24} << 20}})
            for (const auto& [label, layout] : LAYOUTS)
                for (const auto& [how, strategy] : PARALLEL)
                    QTest::addRow("%s, %s, %s", name, label, how) << large << layout << strategy;
    }
    void many_entries_end_as_one_by_one()
    {
        QFETCH(std::size_t, large);
        QFETCH(Layout, layout);
        QFETCH(Strategy, strategy);
        const UmaskScope mask(022);
        const std::vector<ZipEntry> entries = many_entries(large);
        const QByteArray data = laid_out(entries, layout);
        std::vector<ZipEntry> named_twice = entries;
        named_twice.push_back(entries[5]);  // the same file again: order matters now

        Scratch any_order;
        Scratch in_order;
        Scratch automatic;
        Strategy used = Strategy::automatic;
        Strategy used_for_twice = Strategy::automatic;
        QCOMPARE(extraction_error(data, any_order.dest, strategy, &used), QString());
        QCOMPARE(used, runs_as(strategy, layout));
        QCOMPARE(extraction_error(data, in_order.dest, Strategy::one_by_one), QString());
        QCOMPARE(extraction_error(zip(named_twice), automatic.dest, strategy, &used_for_twice), QString());
        QCOMPARE(used_for_twice, Strategy::one_by_one);
        unlock_tree(any_order.dest + "/tree/locked");  // readable for the comparison
        unlock_tree(in_order.dest + "/tree/locked");
        const auto got = snapshot(any_order.dest);
        for (const ZipEntry& e : entries) {
            const std::string name = e.name.back() == '/' ? e.name.substr(0, e.name.size() - 1) : e.name;
            QVERIFY2(got.count(name), name.c_str());
        }
        QVERIFY(got == snapshot(in_order.dest));
        unlock_tree(automatic.dest + "/tree/locked");
        QVERIFY(got == snapshot(automatic.dest));
        QCOMPARE(any_order.outside(), in_order.outside());
        QVERIFY(any_order.links_leading_out().isEmpty());
        // Spot checks that the tree is what the archive says, not just alike.
        QCOMPARE(kind_of(any_order.at("tree/d1/to-f1")), 'l');
        QCOMPARE(kind_of(any_order.at("tree/d2/out")), 'f');
        QCOMPARE(perm_of(any_order.at("tree/d0/sub/f0")), -1);  // f0 lives in locked/
        QCOMPARE(perm_of(any_order.at("tree/locked/f0")), 0755);
        QCOMPARE(perm_of(any_order.at("tree/d1/sub/f1")), 0644);
        if (large)
            QCOMPARE(read_file(any_order.at("tree/big.bin")), noise(large));
    }

    // Where openat2 is missing (an older kernel) or refused (a sandbox), every
    // file is created folder by folder and the result is the same; links in
    // the way are refused all the same.
    void same_without_openat2_data()
    {
        QTest::addColumn<int>("refusal");  // what the call fails with
        QTest::addColumn<Strategy>("strategy");
        for (const auto& [how, strategy] : STRATEGIES) {
            QTest::addRow("missing, %s", how) << ENOSYS << strategy;
            QTest::addRow("refused, %s", how) << EPERM << strategy;
        }
    }
    void same_without_openat2()
    {
        QFETCH(int, refusal);
        QFETCH(Strategy, strategy);
        const UmaskScope mask(022);
        const QByteArray data = zip(many_entries());
        const QByteArray through_link = zip({folder_entry("sub/"), link_entry("l", "sub"), file_entry("l/x", "x")});
        Scratch with, without, link_with, link_without;
        QCOMPARE(extraction_error(data, with.dest, strategy), QString());
        const QString link_refusal = extraction_error(through_link, link_with.dest, strategy);
        QString error, link_error;
        bool filtered = false;
        // A filter on one thread alone, and on the pool threads it starts.
        std::thread sandboxed([&] {
            sock_filter filter[] = {
                BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
                BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_openat2, 0, 1),
                BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | (static_cast<unsigned>(refusal) & SECCOMP_RET_DATA)),
                BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
            };
            sock_fprog program{static_cast<unsigned short>(std::size(filter)), filter};
            filtered = ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
                       ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
            if (!filtered)
                return;
            error = extraction_error(data, without.dest, strategy);
            link_error = extraction_error(through_link, link_without.dest, strategy);
        });
        sandboxed.join();
        QVERIFY(filtered);
        QCOMPARE(error, QString());
        unlock_tree(with.dest + "/tree/locked");
        unlock_tree(without.dest + "/tree/locked");
        QVERIFY(snapshot(with.dest) == snapshot(without.dest));
        QVERIFY2(link_error.contains(QLatin1String("Refusing to write through the symbolic link 'l'")),
                 qPrintable(link_error));
        QCOMPARE(link_error, link_refusal);
        QCOMPARE(link_without.outside(), link_with.outside());
    }

    // With many files, the failure reported is the earliest in archive order,
    // and everything listed before it is written, as one by one.
    void many_entries_fail_at_the_earliest_data()
    {
        QTest::addColumn<QList<int>>("damaged");  // entries with a bad CRC
        QTest::addColumn<int>("in_the_way");      // entry with a folder already at its name, or -1
        QTest::addColumn<QString>("blocked");     // a file already where a folder goes, if set
        QTest::addColumn<int>("failing");
        QTest::addColumn<QString>("error");
        QTest::addColumn<Layout>("layout");
        QTest::addColumn<Strategy>("strategy");
        // Entry 14 + i is the file "f<i>".
        for (const auto& [label, layout] : LAYOUTS) {
            for (const auto& [how, strategy] : PARALLEL) {
                QTest::addRow("damaged data, %s, %s", label, how)
                    << QList<int>{150} << -1 << QString() << 150 << "Cannot extract 'tree/d4/sub/f136'" << layout
                    << strategy;
                QTest::addRow("two damaged, the first counts, %s, %s", label, how)
                    << QList<int>{150, 300} << -1 << QString() << 150 << "Cannot extract 'tree/d4/sub/f136'"
                    << layout << strategy;
                QTest::addRow("a folder in the way before the damage, %s, %s", label, how)
                    << QList<int>{350} << 120 << QString() << 120
                    << "Cannot replace the folder 'tree/d10/sub/f106' with a file" << layout << strategy;
                // Folders are made while files are written: those before the
                // folder that cannot be made are still written.
                QTest::addRow("a file where a folder goes, %s, %s", label, how)
                    << QList<int>{350} << -1 << QStringLiteral("tree/d7/sub") << 21
                    << "Cannot create folder 'tree/d7/sub' for 'tree/d7/sub/f7': a file of that name exists"
                    << layout << strategy;
            }
        }
    }
    void many_entries_fail_at_the_earliest()
    {
        QFETCH(QList<int>, damaged);
        QFETCH(int, in_the_way);
        QFETCH(QString, blocked);
        QFETCH(int, failing);
        QFETCH(QString, error);
        QFETCH(Layout, layout);
        QFETCH(Strategy, strategy);
        std::vector<ZipEntry> entries = many_entries();
        for (int i : damaged)
            entries[static_cast<std::size_t>(i)].bad_crc = true;
        const QByteArray data = laid_out(entries, layout);
        // Which thread meets the failure first varies; some timings lost
        // entries before it, so each case runs a number of times.
        for (int round = 0; round < 20; ++round) {
            Scratch s;
            if (in_the_way >= 0)
                fs::create_directories(s.at(entries[static_cast<std::size_t>(in_the_way)].name));
            if (!blocked.isEmpty()) {
                fs::create_directories(fs::path(s.at(blocked.toStdString())).parent_path());
                write_file(s.at(blocked.toStdString()), "in the way");
            }
            const QString said = extraction_error(data, s.dest, strategy);
            QVERIFY2(said.startsWith(error), qPrintable(said));
            for (int i = 14; i < failing; ++i)
                QVERIFY2(kind_of(s.at(entries[static_cast<std::size_t>(i)].name)) == 'f',
                         qPrintable(QStringLiteral("round %1: %2 missing")
                                        .arg(round)
                                        .arg(QString::fromStdString(entries[static_cast<std::size_t>(i)].name))));
            QCOMPARE(s.outside().size(), std::size_t{3});
        }
    }


    // Memory that no thread will read again goes back during extraction.
    // Entries are taken in the order they lie in the archive, whatever order
    // the central directory lists them in, whether each is read on its own
    // or the archive is walked.
    void large_archives_give_memory_back_data()
    {
        QTest::addColumn<bool>("listed_backwards");
        QTest::addColumn<bool>("sizes_after_data");
        QTest::addColumn<Strategy>("strategy");
        for (const auto& [how, strategy] : STRATEGIES) {
            QTest::addRow("listed in file order, %s", how) << false << false << strategy;
            QTest::addRow("listed in reverse, %s", how) << true << false << strategy;
            QTest::addRow("listed in file order, sizes after the data, %s", how) << false << true << strategy;
            QTest::addRow("listed in reverse, sizes after the data, %s", how) << true << true << strategy;
        }
    }
    void large_archives_give_memory_back()
    {
        QFETCH(bool, listed_backwards);
        QFETCH(bool, sizes_after_data);
        QFETCH(Strategy, strategy);
        std::vector<ZipEntry> entries;
        for (int i = 0; i < 300; ++i) {
            entries.push_back(file_entry("big/f" + std::to_string(i), noise(24 * 1024 + static_cast<std::size_t>(i))));
            entries.back().data_descriptor = sizes_after_data;
        }
        ZipOptions layout;
        layout.reverse_central_directory = listed_backwards;
        auto buffer = bytes_of(zip(entries, layout));
        Scratch s;
        {
            extract::ZipArchive archive(buffer);
            extract::ExtractOptions options;
            options.strategy = strategy;
            QCOMPARE(archive.extract_to(s.dest, options),
                     runs_as(strategy, sizes_after_data ? Layout::sizes_after_data : Layout::plain));
            // Once only: what was extracted may be gone from memory.
            QVERIFY_THROWS_EXCEPTION(extract::ExtractError, archive.extract_to(s.dest));
        }
        for (int i = 0; i < 300; ++i)
            QVERIFY(read_file(s.at("big/f" + std::to_string(i))) == noise(24 * 1024 + static_cast<std::size_t>(i)));
        QVERIFY(buffer.discarded() > buffer.size() / 2);
    }


    // What the entries say they hold is compared with the free space before
    // anything is written: an archive too large for the disk, or a ZIP bomb,
    // fails at once.
    void refuses_what_cannot_fit_data()
    {
        QTest::addColumn<QByteArray>("data");
        ZipOptions zip64;
        zip64.zip64 = true;
        ZipEntry exabyte = file_entry("repo/huge.bin", "tiny");
        exabyte.declared_size = std::uint64_t{1} << 60;
        QTest::newRow("one entry of an exabyte") << zip({folder_entry("repo/"), exabyte}, zip64);
        std::vector<ZipEntry> bomb = {folder_entry("repo/")};
        for (int i = 0; i < 8; ++i) {
            ZipEntry e = file_entry("repo/part" + std::to_string(i), std::string(1000, 'z'));
            e.deflate = true;
            e.declared_size = std::uint64_t{1} << 45;  // 32 TiB each
            bomb.push_back(std::move(e));
        }
        QTest::newRow("many entries adding up") << zip(bomb, zip64);
    }
    void refuses_what_cannot_fit()
    {
        QFETCH(QByteArray, data);
        Scratch s;
        const QString said = extraction_error(data, s.dest);
        QVERIFY2(said.startsWith(QStringLiteral("Not enough space in '")), qPrintable(said));
        QVERIFY2(said.contains(QStringLiteral(" are free")), qPrintable(said));
        QCOMPARE(kind_of(s.dest), '-');  // not even the destination was made
        QCOMPARE(s.outside().size(), std::size_t{3});
    }

    // A disk that fills up although the check said it would fit: the entry
    // being written fails with the system's reason. A file size limit stands
    // in for the full disk (with SIGXFSZ ignored, writes past it fail).
    void a_write_that_fails_fails_its_entry_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<Strategy>("strategy");
        QTest::newRow("one by one, large file")
            << zip({folder_entry("repo/"), file_entry("repo/big.bin", noise(3 << 20))}) << "repo/big.bin"
            << Strategy::one_by_one;
        std::vector<ZipEntry> many = {folder_entry("repo/")};
        for (int i = 0; i < 200; ++i)
            many.push_back(file_entry("repo/f" + std::to_string(i), "small"));
        many.push_back(file_entry("repo/large.bin", noise(512 << 10)));
        QTest::newRow("side by side, small file")
            << laid_out(many, Layout::plain) << "repo/large.bin" << Strategy::side_by_side;
        QTest::newRow("readers and writers, small file")
            << laid_out(many, Layout::sizes_after_data) << "repo/large.bin" << Strategy::readers_and_writers;
        many.back() = file_entry("repo/huge.bin", noise(3 << 20));
        QTest::newRow("side by side, large file")
            << laid_out(many, Layout::plain) << "repo/huge.bin" << Strategy::side_by_side;
        QTest::newRow("readers and writers, file inflated by its reader")
            << laid_out(many, Layout::sizes_after_data) << "repo/huge.bin" << Strategy::readers_and_writers;
    }
    void a_write_that_fails_fails_its_entry()
    {
        QFETCH(QByteArray, data);
        QFETCH(QString, entry);
        QFETCH(Strategy, strategy);
        Scratch s;
        const auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit old_limit{};
        QCOMPARE(::getrlimit(RLIMIT_FSIZE, &old_limit), 0);
        rlimit limit = old_limit;
        limit.rlim_cur = 256 * 1024;
        QCOMPARE(::setrlimit(RLIMIT_FSIZE, &limit), 0);
        const QString said = extraction_error(data, s.dest, strategy);
        ::setrlimit(RLIMIT_FSIZE, &old_limit);
        std::signal(SIGXFSZ, old_handler);
        QCOMPARE(said, QStringLiteral("Cannot write '%1': %2").arg(entry, QString::fromUtf8(std::strerror(EFBIG))));
        QCOMPARE(s.outside().size(), std::size_t{3});
    }

    void later_duplicate_wins_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<char>("kind");
        QTest::addColumn<QByteArray>("content");  // or link target
        QTest::addColumn<int>("perm");            // -1: none to check

        QTest::newRow("file twice") << zip({file_entry("f", "one"), file_entry("f", "two")}) << 'f'
                                    << QByteArray("two") << -1;
        QTest::newRow("file twice, mode of the later")
            << zip({file_entry("f", "one", 0100644), file_entry("f", "two", 0100755)}) << 'f' << QByteArray("two")
            << 0755;
        QTest::newRow("link, then file") << zip({link_entry("f", "target"), file_entry("f", "two")}) << 'f'
                                         << QByteArray("two") << -1;
        QTest::newRow("file, then link") << zip({file_entry("f", "one"), link_entry("f", "target")}) << 'l'
                                         << QByteArray("target") << -1;
        QTest::newRow("climbing name, then plain name")
            << zip({file_entry("../f", "one"), file_entry("f", "two")}) << 'f' << QByteArray("two") << -1;
        QTest::newRow("folder twice") << zip({folder_entry("f/", 040700), folder_entry("f/", 040755)}) << 'd'
                                      << QByteArray() << 0755;
    }
    void later_duplicate_wins()
    {
        QFETCH(QByteArray, data);
        QFETCH(char, kind);
        QFETCH(QByteArray, content);
        QFETCH(int, perm);
        const UmaskScope mask(022);
        Scratch s;

        QCOMPARE(extraction_error(data, s.dest), QString());

        const std::string f = s.at("f");
        QCOMPARE(kind_of(f), kind);
        if (kind == 'f')
            QCOMPARE(read_file(f), content.toStdString());
        if (kind == 'l')
            QCOMPARE(fs::read_symlink(f).string(), content.toStdString());
        if (perm >= 0)
            QCOMPARE(QString::number(perm_of(f), 8), QString::number(perm, 8));
    }

    // The same content, laid out the ways ZIP writers do.
    void archive_layouts_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<int>("chunk");  // >0: handed over in pieces of this size
        QTest::addColumn<Strategy>("strategy");

        const auto entries = [](void (*set)(ZipEntry&)) {
            return std::vector<ZipEntry>{flagged(folder_entry("repo/"), set),
                                         flagged(file_entry("repo/small.txt", "small\n"), set),
                                         flagged(file_entry("repo/empty", ""), set),
                                         flagged(file_entry("repo/big.bin", big_content()), set),
                                         flagged(link_entry("repo/link", long_target()), set)};
        };
        const auto stored = [](ZipEntry&) {};
        const auto deflated = [](ZipEntry& e) { e.deflate = true; };
        const auto described = [](ZipEntry& e) { e.data_descriptor = true; };
        const auto deflated_described = [](ZipEntry& e) {
            e.deflate = true;
            e.data_descriptor = true;
        };
        ZipOptions zip64;
        zip64.zip64 = true;
        ZipOptions prefixed;
        prefixed.prefix = "#!/bin/sh\nexit 0\n" + std::string(1000, '\n');
        ZipOptions prefix_counted = prefixed;
        prefix_counted.offsets_include_prefix = true;

        for (const auto& [how, strategy] : STRATEGIES) {
            QTest::addRow("stored, %s", how) << zip(entries(stored)) << 0 << strategy;
            QTest::addRow("deflated, %s", how) << zip(entries(deflated)) << 0 << strategy;
            QTest::addRow("data descriptors, %s", how) << zip(entries(described)) << 0 << strategy;
            QTest::addRow("deflated with data descriptors, %s", how) << zip(entries(deflated_described)) << 0 << strategy;
            QTest::addRow("ZIP64, %s", how) << zip(entries(stored), zip64) << 0 << strategy;
            QTest::addRow("ZIP64, deflated with data descriptors, %s", how) << zip(entries(deflated_described), zip64) << 0 << strategy;
            // libarchive finds the central directory from the end record, so
            // leading bytes are fine whichever way the offsets were counted.
            QTest::addRow("data before the archive, %s", how) << zip(entries(deflated), prefixed) << 0 << strategy;
            QTest::addRow("data before the archive, counted in offsets, %s", how) << zip(entries(deflated), prefix_counted) << 0 << strategy;
            // A compressed link's target is read from what one run holds.
            QTest::addRow("received in small pieces, %s", how) << zip(entries(deflated)) << 997 << strategy;
        }
    }
    void archive_layouts()
    {
        QFETCH(QByteArray, data);
        QFETCH(int, chunk);
        QFETCH(Strategy, strategy);
        Scratch s;
        const auto before = s.outside();

        extract::ByteBuffer buffer;
        if (chunk > 0) {
            for (qsizetype at = 0; at < data.size(); at += chunk) {
                const QByteArray piece = data.mid(at, chunk);
                // Announcing only this piece makes the buffer grow with each.
                buffer.expect(buffer.size() + static_cast<std::uint64_t>(piece.size()));
                buffer.append({piece.constData(), static_cast<std::size_t>(piece.size())});
            }
            QCOMPARE(buffer.contiguous_at(0).size(), static_cast<std::size_t>(data.size()));
        } else {
            buffer.append({data.constData(), static_cast<std::size_t>(data.size())});
        }
        try {
            extract::ZipArchive archive(buffer);
            extract::ExtractOptions options;
            options.strategy = strategy;
            archive.extract_to(s.dest, options);
        } catch (const extract::ExtractError& e) {
            QFAIL(e.what());
        }

        QCOMPARE(kind_of(s.at("repo")), 'd');
        QCOMPARE(read_file(s.at("repo/small.txt")), std::string("small\n"));
        QCOMPARE(kind_of(s.at("repo/empty")), 'f');
        QCOMPARE(fs::file_size(s.at("repo/empty")), std::uintmax_t{0});
        QVERIFY(read_file(s.at("repo/big.bin")) == big_content());
        QCOMPARE(kind_of(s.at("repo/link")), 'l');
        QCOMPARE(fs::read_symlink(s.at("repo/link")).string(), long_target());
        QCOMPARE(s.outside(), before);
    }

    void closed_archive_refuses()
    {
        Scratch s;
        auto buffer = bytes_of(zip({file_entry("a", "a")}));
        extract::ZipArchive archive(buffer);
        archive.close();
        QVERIFY_THROWS_EXCEPTION(extract::ExtractError, archive.extract_to(s.dest));
        QCOMPARE(kind_of(s.at("a")), '-');
    }

    // However it grew, the buffer holds every byte in order, in one run.
    void byte_buffer_data()
    {
        QTest::addColumn<int>("total");
        QTest::addColumn<int>("chunk");
        QTest::addColumn<qint64>("announced");  // -1: nothing announced

        QTest::newRow("nothing announced, grown many times") << (3 << 20) << 65521 << qint64{-1};
        QTest::newRow("nothing announced, one large append") << (3 << 20) << (3 << 20) << qint64{-1};
        QTest::newRow("announced exactly") << (3 << 20) << 65521 << qint64{3 << 20};
        QTest::newRow("announced too little") << 25 << 4 << qint64{10};
        QTest::newRow("announced too much") << 25 << 4 << qint64{1000};
    }
    void byte_buffer()
    {
        QFETCH(int, total);
        QFETCH(int, chunk);
        QFETCH(qint64, announced);
        const std::string data = noise(static_cast<std::size_t>(total));

        extract::ByteBuffer buffer;
        QVERIFY(buffer.empty());
        QVERIFY(buffer.contiguous_at(0).empty());
        if (announced >= 0)
            buffer.expect(static_cast<std::uint64_t>(announced));
        for (std::size_t at = 0; at < data.size(); at += static_cast<std::size_t>(chunk))
            buffer.append(std::span<const char>(data).subspan(at, std::min<std::size_t>(chunk, data.size() - at)));

        QCOMPARE(buffer.size(), data.size());
        const auto whole = buffer.contiguous_at(0);
        QVERIFY(std::string(whole.data(), whole.size()) == data);
        const std::uint64_t mid = data.size() / 2 + 1;
        const auto from_mid = buffer.contiguous_at(mid);
        QVERIFY(std::string(from_mid.data(), from_mid.size()) == data.substr(mid));
        QVERIFY(buffer.contiguous_at(data.size()).empty());
        QVERIFY(buffer.contiguous_at(data.size() + 100).empty());

        // Moved, it is the same bytes; the one moved from is empty.
        extract::ByteBuffer moved(std::move(buffer));
        QCOMPARE(moved.size(), data.size());
        QVERIFY(moved.contiguous_at(0).size() == data.size());
        QVERIFY(buffer.empty());
        QVERIFY(buffer.contiguous_at(0).empty());
    }
};

QTEST_GUILESS_MAIN(ExtractorTest)
#include "test_extractor.moc"
