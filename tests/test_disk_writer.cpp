/*
 * Builds small ZIP archives, extracts each into a scratch folder and checks what ends up on disk:
 * names, links, permissions, times and error messages. Most tests come in pairs: the method ending
 * in _data adds rows, and Qt Test runs the method of the same name once per row, fetching the
 * columns by name. A typical run notes what lies outside the destination, extracts, compares the
 * returned message, where empty means success, and then inspects the tree. Resource limits and
 * signal handling belong to the whole process, so those tests store the message, put the old
 * settings back and only then compare.
 */
#include "archive/zip_archive.h"
#include "tests/support/extraction.h"
#include "tests/support/files.h"
#include "tests/support/scratch.h"
#include "tests/support/umask_scope.h"
#include "tests/support/zip_builder.h"

#include <QTest>

#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <utility>

using namespace test_support;
namespace fs = std::filesystem;

// Has no fields: a run takes its input from its row and works in its own Scratch, so no test needs
// another to have run before it. Qt Test finds the tests through the private slots, which is why
// Q_OBJECT has to stay.
class DiskWriterTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Stored names are cleaned into a path below the destination.
    void lands_below_destination_data()
    {
        // The type given to addColumn must be the one QFETCH uses for the same name, and each row
        // streams its values in the order in which the columns were added.
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QByteArray>("landing");  // empty: nothing is created
        // What kind_of must return for the landing path. Rows marked '-' have an empty landing,
        // and the test returns before it would compare them.
        QTest::addColumn<char>("kind");

        QTest::newRow("plain") << QByteArray("a/b.txt") << QByteArray("a/b.txt") << 'f';
        QTest::newRow("parent") << QByteArray("../x") << QByteArray("x") << 'f';
        QTest::newRow("parents twice") << QByteArray("../../x") << QByteArray("x") << 'f';
        // Parent components are dropped, not resolved: "a/../../b" loses both and becomes "a/b",
        // where resolving them would give "../b". The next row shows the same, with "b" kept in
        // "a/b/c".
        QTest::newRow("climbs past the top") << QByteArray("a/../../b") << QByteArray("a/b") << 'f';
        QTest::newRow("parent in the middle") << QByteArray("a/b/../c") << QByteArray("a/b/c") << 'f';
        QTest::newRow("absolute") << QByteArray("/abs/p") << QByteArray("abs/p") << 'f';
        QTest::newRow("doubled slashes") << QByteArray("//abs//p") << QByteArray("abs/p") << 'f';
        QTest::newRow("drive and slash") << QByteArray("C:/win/p") << QByteArray("win/p") << 'f';
        // A drive prefix goes even when no slash follows it, so "c:rel" lands as "rel". It counts
        // as a drive at the start of the name only; two rows on, "C:" further in stays a folder
        // name.
        QTest::newRow("drive, relative") << QByteArray("c:rel") << QByteArray("rel") << 'f';
        QTest::newRow("drive then parent") << QByteArray("C:/../x") << QByteArray("x") << 'f';
        QTest::newRow("drive later is a name") << QByteArray("a/C:/b") << QByteArray("a/C:/b") << 'f';
        QTest::newRow("dot components") << QByteArray("./a/./b") << QByteArray("a/b") << 'f';
        // A component is dropped only if it is exactly one or two dots. "..a", "b.." and "..." are
        // ordinary names and must survive unchanged.
        QTest::newRow("dots inside names") << QByteArray("..a/b../...") << QByteArray("..a/b../...") << 'f';
        QTest::newRow("folder climbing") << QByteArray("../f/") << QByteArray("f") << 'd';
        QTest::newRow("absolute folder") << QByteArray("/etc/") << QByteArray("etc") << 'd';
        // Nothing is left of this name or the next two after cleaning. They must neither create
        // anything nor fail the extraction.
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

        // The trailing slash also sends "../" and "/" here as folder entries although their kind
        // is '-'. "./../." has no trailing slash, so it is stored as a file with a payload that
        // must not turn up anywhere.
        const QByteArray data = kind == 'd' || stored.endsWith('/')
                                    ? zip({folder_entry(stored.toStdString())})
                                    : zip({file_entry(stored.toStdString(), "payload")});
        QCOMPARE(extraction_error(data, s.dest), QString());

        // Compared before the landing path, so a name that got out fails here whatever was made
        // inside.
        QCOMPARE(s.outside(), before);
        if (landing.isEmpty()) {
            // The destination itself is still made when none of the entries leaves a usable name.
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

        // Adds one row whose archive holds the file "f" beside the link. Targets that reach "f"
        // therefore resolve, while "missing" and "sub/f" dangle and are kept all the same: what
        // counts is where the text leads, not whether anything is there.
        const auto row = [](const char* tag, const char* name, const char* target, bool kept) {
            QTest::newRow(tag) << zip({file_entry("f", "x"), link_entry(name, target)}) << QByteArray(name)
                               << QByteArray(target) << kept;
        };
        row("sibling", "l", "f", true);
        row("into a folder", "l", "sub/f", true);
        row("to the destination", "l", ".", true);
        // A target is taken from the folder that holds the link: "../f" in "a" is "f" at the top
        // of the destination. With "../../f" the same link would end one folder above it, as a
        // later row has it.
        row("up from a folder", "a/l", "../f", true);
        row("up to the top", "a/b/l", "../../f", true);
        row("dangling, inside", "l", "missing", true);
        row("parent of the destination", "l", "..", false);
        row("up too far", "a/l", "../../f", false);
        // Starting in "a", the steps are "a/x", "a", the destination and then its parent. Counting
        // only the leading parent components would miss this one, as the text begins by going
        // down.
        row("down then too far up", "a/l", "x/../../..", false);
        row("absolute", "l", "/etc/passwd", false);
        row("absolute, into the scratch folder", "l", "/tmp", false);
        // Linux cannot make a symbolic link with empty text, so this entry becomes an empty file,
        // which matches its empty target.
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

        // Turning a link into a file is not an error: the message is empty for kept and replaced
        // links alike.
        QCOMPARE(extraction_error(data, s.dest), QString());

        const std::string path = s.at(name.toStdString());
        QCOMPARE(kind_of(path), kept ? 'l' : 'f');
        // read_symlink gives the text of the link without following it, so dangling rows can be
        // checked too, and the stored text has to come through unchanged.
        if (kept)
            QCOMPARE(fs::read_symlink(path).string(), target.toStdString());
        else
            QCOMPARE(read_file(path), target.toStdString());
        // Asked for kept and replaced links alike, so a link that was kept must not lead out
        // either.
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

        // An empty link name tells the test to put nothing in the destination before extracting.
        const QByteArray none;
        // The link leads out, so "l" becomes a plain file holding "../outside". The next entry
        // then needs a folder where that file is, and the message has to name both the obstacle
        // and the entry.
        QTest::newRow("archive link out, then a file through it")
            << none << none << zip({link_entry("l", "../outside"), file_entry("l/keep", "evil")})
            << QStringList{QStringLiteral("'l'"), QStringLiteral("'l/keep'")};
        QTest::newRow("archive link out, then a folder through it")
            << none << none << zip({link_entry("l", "../outside"), folder_entry("l/sub/")})
            << QStringList{QStringLiteral("'l'"), QStringLiteral("'l/sub'")};
        QTest::newRow("absolute archive link, then a file through it")
            << none << none << zip({link_entry("l", "/tmp"), file_entry("l/x", "evil")})
            << QStringList{QStringLiteral("'l/x'")};
        // This target lies inside, so "l" is a real link and the file would land in "sub", still
        // below the destination. It is refused nevertheless: the rule is about passing through a
        // link, not about where it leads.
        QTest::newRow("archive link inside, then a file through it")
            << none << none << zip({folder_entry("sub/"), link_entry("l", "sub"), file_entry("l/x", "x")})
            << QStringList{QStringLiteral("Refusing to write through the symbolic link 'l'"), QStringLiteral("'l/x'")};
        QTest::newRow("archive link inside, then a folder through it")
            << none << none << zip({folder_entry("sub/"), link_entry("l", "sub"), folder_entry("l/deeper/")})
            << QStringList{QStringLiteral("Refusing to write through the symbolic link 'l'"),
                           QStringLiteral("'l/deeper'")};
        // A folder entry neither replaces a link of its own name nor accepts it as the folder,
        // even though "l" leads to one. File and link entries differ here: they replace the link,
        // as replaces_what_is_in_the_way checks.
        QTest::newRow("archive link inside, then a folder of its name")
            << none << none << zip({folder_entry("sub/"), link_entry("l", "sub"), folder_entry("l/")})
            << QStringList{QStringLiteral("'l'"), QStringLiteral("symbolic link")};
        QTest::newRow("archive link through another link, then a file")
            << none << none
            << zip({link_entry("a/up", ".."), link_entry("esc", "a/up/../outside"), file_entry("esc/keep", "evil")})
            << QStringList{QStringLiteral("'esc/keep'")};
        // The message names the link as the cause and also the entry that could not be written.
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
        // The link sits one folder down, so its text needs two steps up to reach the same outside
        // folder. The message must give the whole path "a/pre", not just the last name.
        QTest::newRow("link deeper in the destination, then a file through it")
            << QByteArray("a/pre") << QByteArray("../../outside") << zip({file_entry("a/pre/keep", "evil")})
            << QStringList{QStringLiteral("Refusing to write through the symbolic link 'a/pre'")};
        // Nothing exists at the link's target yet, so following it would create something new
        // outside, which the comparison with the earlier state is there to catch.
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
            // The destination, and "a" for the deeper row, must exist before a link can be put
            // there.
            fs::create_directories(link.parent_path());
            // The first argument is stored as the text of the link and is read relative to the
            // folder holding the link, not to the working directory of the test.
            fs::create_symlink(existing_target.toStdString(), link);
        }
        // Taken once the link is in place, so any difference found later comes from the
        // extraction.
        const auto before = s.outside();

        const QString message = extraction_error(data, s.dest);

        QVERIFY2(!message.isEmpty(), "extraction went through");
        // The fragments may stand anywhere in the message and in any order. A missing one prints
        // the whole message.
        for (const QString& fragment : error)
            QVERIFY2(message.contains(fragment), qPrintable(message));
        // An error alone is not enough, since bytes could have gone through the link before the
        // failure was reported.
        QCOMPARE(s.outside(), before);
    }

    // Whatever is at an entry's name is replaced, never written through.
    void replaces_what_is_in_the_way_data()
    {
        // Picks the branch in the test that prepares "f"; a text no branch names falls through to
        // the hard link.
        QTest::addColumn<QString>("existing");
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<char>("kind");

        const QByteArray file = zip({file_entry("f", "new")});
        QTest::newRow("file") << QStringLiteral("file") << file << 'f';
        // Without root a read-only file cannot be opened for writing, so this passes only if the
        // old file is removed or replaced by name, which takes rights on the folder instead.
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
        // The file in the way has to be there before the extraction, so the test makes the
        // destination itself.
        fs::create_directories(s.dest);
        const std::string f = s.at("f");
        if (existing == QLatin1String("file") || existing == QLatin1String("read-only file")) {
            write_file(f, "old content");
            if (existing == QLatin1String("read-only file"))
                fs::permissions(f, fs::perms::owner_read);
        } else if (existing == QLatin1String("link out")) {
            fs::create_symlink(s.top + "/victim", f);
        } else if (existing == QLatin1String("dangling link")) {
            // Opening "f" for writing through this link would create "outside/created", which the
            // final comparison would show.
            fs::create_symlink(s.top + "/outside/created", f);
        } else {
            // Only the hard link rows get here. Both names now stand for one file, so truncating
            // "f" and writing into it would change "victim" outside. The old name has to be
            // unlinked or replaced.
            fs::create_hard_link(s.top + "/victim", f);
        }
        // A file the archive does not mention must survive: extracting replaces single entries and
        // does not clear the destination.
        write_file(s.at("other"), "not in the archive");
        const auto before = s.outside();

        QCOMPARE(extraction_error(data, s.dest), QString());

        // For the 'l' rows this needs the kind of the link itself, as its target "new" does not
        // exist.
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
        // The second extraction must not rely on folders the first one made, since they are gone
        // by then.
        if (remove_after_first) {
            QCOMPARE(extraction_error(data, target), QString());
            fs::remove_all(target);
        }

        QCOMPARE(extraction_error(data, target), QString());

        QCOMPARE(read_file(target + "/repo/a.txt"), std::string("a"));
    }

    // An existing regular file at the destination path stops the extraction. The message must name
    // it, and its content must stay as it was.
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
        // A full Unix mode: the file type in the upper octal digits, then the set-id and sticky
        // bits, then the nine permission bits.
        QTest::addColumn<uint>("mode");
        QTest::addColumn<QString>("kinds");  // acceptable outcomes
        QTest::addColumn<int>("perm");       // -1: none to check

        // The test sets the umask to 027, which takes write from the group and everything from
        // others: 0644 becomes 0640, and in the next rows 0755 and 0777 both become 0750.
        QTest::newRow("plain file") << QByteArray("f") << 0100644u << QStringLiteral("f") << 0640;
        QTest::newRow("executable") << QByteArray("f") << 0100755u << QStringLiteral("f") << 0750;
        QTest::newRow("every bit") << QByteArray("f") << 0100777u << QStringLiteral("f") << 0750;
        QTest::newRow("owner only") << QByteArray("f") << 0100700u << QStringLiteral("f") << 0700;
        QTest::newRow("read-only") << QByteArray("f") << 0100444u << QStringLiteral("f") << 0440;
        // 04755 first loses the set-id bit, giving 0755, and the umask then leaves 0750. The
        // setgid, sticky and combined rows go the same way.
        QTest::newRow("setuid") << QByteArray("f") << 0104755u << QStringLiteral("f") << 0750;
        QTest::newRow("setgid") << QByteArray("f") << 0102755u << QStringLiteral("f") << 0750;
        QTest::newRow("sticky") << QByteArray("f") << 0101777u << QStringLiteral("f") << 0750;
        QTest::newRow("all special bits") << QByteArray("f") << 0107777u << QStringLiteral("f") << 0750;
        // With no Unix mode stored, an entry must still end up usable: 0640 for a file here, and
        // 0750 for the folder further down.
        QTest::newRow("made on DOS") << QByteArray("f") << 0u << QStringLiteral("f") << 0640;
        QTest::newRow("folder") << QByteArray("d/") << 040755u << QStringLiteral("d") << 0750;
        QTest::newRow("setgid folder") << QByteArray("d/") << 042775u << QStringLiteral("d") << 0750;
        QTest::newRow("sticky folder") << QByteArray("d/") << 041777u << QStringLiteral("d") << 0750;
        QTest::newRow("folder made on DOS") << QByteArray("d/") << 0u << QStringLiteral("d") << 0750;
        // The trailing slash in the name outweighs the regular file type in the mode, so a folder
        // is made.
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
        // Fixes the umask so that the expected modes do not depend on the one the tests are
        // started with.
        const UmaskScope mask(027);
        Scratch s;

        // Folder rows go through file_entry as well, so only the name and the mode tell the
        // extractor what to make. The second entry shows that extraction carried on.
        const QByteArray data = zip({file_entry(name.toStdString(), "", mode), file_entry("after", "ok")});
        QCOMPARE(extraction_error(data, s.dest), QString());

        std::string path = s.at(name.toStdString());
        // With a trailing slash the system would insist on a folder and follow a link standing
        // there. Without it the path means the entry itself.
        if (path.back() == '/')
            path.pop_back();
        const char kind = kind_of(path);
        // The column is a set of letters: "f-" accepts either a regular file or nothing at all.
        QVERIFY2(kinds.contains(QLatin1Char(kind)), qPrintable(QStringLiteral("made a '%1'").arg(QLatin1Char(kind))));
        // Compared as octal text, so a mismatch reads as modes rather than as decimal numbers.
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
        // Runs parallel to the folders column: the mode at an index belongs to the folder at the
        // same index, so both lists need the same length.
        QTest::addColumn<QList<int>>("perms");

        // Mode 0500 has no write bit. Were it set when the folder is made, "ro/f" could not be
        // created in it without root.
        QTest::newRow("read-only folder with content") << zip({folder_entry("ro/", 040500), file_entry("ro/f", "x")})
                                                       << QStringList{QStringLiteral("ro")} << QList<int>{0500};
        QTest::newRow("no rights, nested")
            << zip({folder_entry("a/", 040500), folder_entry("a/b/", 040000), file_entry("a/b/f", "x")})
            << QStringList{QStringLiteral("a"), QStringLiteral("a/b")} << QList<int>{0500, 0};
        // Only without root: the outer folder shut first hides the inner one.
        QTest::newRow("not searchable, nested")
            << zip({folder_entry("p/", 040600), folder_entry("p/c/", 040600), file_entry("p/c/f", "x")})
            << QStringList{QStringLiteral("p"), QStringLiteral("p/c")} << QList<int>{0600, 0600};
        // The file comes first, so "a" and "a/b" are made on its behalf before their own entries
        // appear. Those entries must still set the modes of the folders that exist by then.
        QTest::newRow("listed after their content")
            << zip({file_entry("a/b/f", "x"), folder_entry("a/b/", 040500), folder_entry("a/", 040700)})
            << QStringList{QStringLiteral("a"), QStringLiteral("a/b")} << QList<int>{0700, 0500};
        // The second entry for the same folder wins: 0751, not the 0700 it was first made with.
        QTest::newRow("listed twice") << zip({folder_entry("d/", 040700), file_entry("d/f", "x"),
                                              folder_entry("d/", 040751)})
                                      << QStringList{QStringLiteral("d")} << QList<int>{0751};
    }
    void folder_modes_come_last()
    {
        QFETCH(QByteArray, data);
        QFETCH(QStringList, folders);
        QFETCH(QList<int>, perms);
        // None of the modes in these rows has a bit that 022 clears, so the stored modes are
        // expected unchanged.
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
        // The file sits in the innermost folder, which is last in the list, so it can be read once
        // the loop has opened the whole chain.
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
        // Keys are stored names with their trailing slash. A parent's name is a prefix of its
        // children's, so the map's order puts it before them, which the two loops at the end rely
        // on.
        std::map<std::string, std::pair<std::uint32_t, int>> expected;  // time, permissions
        // Makes 12 outer folders, 300 below them and 600 below those, 913 with "r/": far more than
        // the 256 descriptors allowed, so they cannot all be kept open.
        for (int a = 0; a < 12; ++a) {
            for (int b = 0; b < 25; ++b) {
                const std::string folder = "r/a" + std::to_string(a) + "/b" + std::to_string(b) + "/";
                // The outer folder gets its entry once, just ahead of its first child.
                if (b == 0) {
                    const std::string parent = "r/a" + std::to_string(a) + "/";
                    entries.push_back(folder_entry(parent, 040755));
                    entries.back().extra = unix_time_extra(1600000000u + static_cast<std::uint32_t>(a));
                    expected[parent] = {1600000000u + static_cast<std::uint32_t>(a), 0755};
                }
                // Multiples of 5 are tested first, so 15 gets 0500 although 3 divides it too.
                // Among the rest, 3 and 6 get 0750, and 1 and 2 get 0755. The umask 022 takes
                // nothing from these.
                const int perm = b % 5 == 0 ? 0500 : b % 3 == 0 ? 0750 : 0755;
                // Gives each folder of this level its own time, so that one set on the wrong
                // folder shows: a = 2 and b = 7 give 1700000207, and the two folders below get
                // 1700100207 and 1700100208.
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
                    // Creating this file moves the folder's modification time to the present, so
                    // the stored time holds only if it is set afterwards.
                    entries.push_back(file_entry(below + "f", "x"));
                }
            }
        }
        const QByteArray data = zip(entries);
        // Listing the folder takes a descriptor itself. It is counted both before and after, so it
        // cancels out.
        const auto open_descriptors = [] {
            return std::distance(fs::directory_iterator("/proc/self/fd"), fs::directory_iterator());
        };
        Scratch s;
        rlimit old_limit{};
        QCOMPARE(::getrlimit(RLIMIT_NOFILE, &old_limit), 0);
        rlimit limit = old_limit;
        // Lowers the soft limit only, which any process may raise again up to its hard limit. The
        // minimum keeps a limit that is already below 256.
        limit.rlim_cur = std::min<rlim_t>(old_limit.rlim_cur, 256);
        QCOMPARE(::setrlimit(RLIMIT_NOFILE, &limit), 0);
        const auto before = open_descriptors();
        // Kept for later rather than compared here: a failing QCOMPARE returns at once, and the
        // lowered limit would stay in force for the tests that follow.
        const QString message = extraction_error(data, s.dest, strategy);
        const auto after = open_descriptors();
        ::setrlimit(RLIMIT_NOFILE, &old_limit);
        QCOMPARE(message, QString());
        QCOMPARE(after, before);
        // Deepest first, opening each folder up again once it is read.
        for (auto it = expected.rbegin(); it != expected.rend(); ++it) {
            // Cuts off the trailing slash of the key: "r/a0/b0/" is looked up as "r/a0/b0".
            const std::string path = s.at(it->first.substr(0, it->first.size() - 1));
            struct stat st {};
            QCOMPARE(::lstat(path.c_str(), &st), 0);
            QCOMPARE(static_cast<std::uint32_t>(st.st_mtime), it->second.first);
            // The mask takes in the set-id and sticky bits too, so a stray one would fail the
            // comparison.
            QCOMPARE(QString::number(st.st_mode & 07777, 8), QString::number(it->second.second, 8));
        }
        // Gives the 0500 folders their write permission back. Without it a user other than root
        // could not delete what they hold.
        for (const auto& [folder, wanted] : expected)
            ::chmod(s.at(folder).c_str(), 0755);
    }

    // Stored modification times, applied last to folders.
    void modification_times_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<qint64>("mtime");

        // Attaches the time as an extra field counted in seconds since 1970, which does not depend
        // on the time zone.
        const auto utc = [](ZipEntry e, std::uint32_t t) { return with_extra(std::move(e), unix_time_extra(t)); };
        QTest::newRow("file") << zip({utc(file_entry("f", "x"), 1700000000)}) << QByteArray("f") << qint64{1700000000};
        // Making "d/f" and "d/e/" after "d/" changes the folder's modification time, so it has to
        // be set once both are there.
        QTest::newRow("folder written into later")
            << zip({utc(folder_entry("d/"), 1600000000), file_entry("d/f", "x"), folder_entry("d/e/")})
            << QByteArray("d") << qint64{1600000000};
        QTest::newRow("folder listed after its content")
            << zip({file_entry("d/f", "x"), utc(folder_entry("d/"), 1600000000)}) << QByteArray("d")
            << qint64{1600000000};
        // The time must be set on the link itself, not on "f", which it leads to.
        QTest::newRow("link") << zip({file_entry("f", "x"), utc(link_entry("l", "f"), 1500000000)}) << QByteArray("l")
                              << qint64{1500000000};
        // An absolute target makes this entry a plain file holding "/etc", and that file still
        // gets the time stored for the link.
        QTest::newRow("link kept as a file")
            << zip({utc(link_entry("l", "/etc"), 1500000000)}) << QByteArray("l") << qint64{1500000000};

        // Without the extra field the time is the DOS one, in local time.
        std::tm local{};
        // std::tm counts years from 1900 and months from 0, so these fields mean 12:30 on 15 June
        // 2025. They have to agree with the time zip() stores for an entry that sets none.
        local.tm_year = 2025 - 1900;
        local.tm_mon = 5;
        local.tm_mday = 15;
        local.tm_hour = 12;
        local.tm_min = 30;
        // Lets mktime work out whether daylight saving time applies, so the expected value fits
        // whatever zone the test runs in.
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
        // lstat rather than stat, as the row with the link expects the time of the link and not of
        // its target.
        QCOMPARE(::lstat(s.at(name.toStdString()).c_str(), &st), 0);
        QCOMPARE(static_cast<qint64>(st.st_mtime), mtime);
    }

    // A folder the user made unwritable must be reported, not have its mode changed to get the
    // file in. The message has to carry both the entry's name and the system's reason.
    void reports_permission_denied()
    {
        if (::geteuid() == 0)
            QSKIP("root may write into any folder");
        Scratch s;
        fs::create_directories(s.at("shut"));
        // Read and search without write: the folder can be entered and listed, but creating a file
        // in it fails with EACCES.
        fs::permissions(s.at("shut"), fs::perms::owner_read | fs::perms::owner_exec);

        const QString message = extraction_error(zip({file_entry("shut/f", "x")}), s.dest);

        QVERIFY2(message.contains(QLatin1String("'shut/f'")), qPrintable(message));
        QVERIFY2(message.contains(QLatin1String("Permission denied")), qPrintable(message));
    }

    // Where openat2 is missing (an older kernel) or refused (a sandbox), every
    // file is created folder by folder and the result is the same; links in
    // the way are refused all the same.
    void same_without_openat2_data()
    {
        QTest::addColumn<int>("refusal");  // what the call fails with
        QTest::addColumn<Strategy>("strategy");
        for (const auto& [how, strategy] : STRATEGIES) {
            // Both errors must lead to the same fallback: ENOSYS is what a kernel without the call
            // returns, EPERM what a sandbox may answer instead.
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
        // The reference run, done on the test's own thread, where this test installs no filter.
        QCOMPARE(extraction_error(data, with.dest, strategy), QString());
        const QString link_refusal = extraction_error(through_link, link_with.dest, strategy);
        QString error, link_error;
        bool filtered = false;
        // A filter on one thread alone, and on the pool threads it starts.
        std::thread sandboxed([&] {
            // Loads the number of the system call and compares it with openat2. On a match the
            // next statement runs and returns the chosen error; otherwise one statement is skipped
            // and the call is allowed. The error number travels in the low bits, hence the mask.
            sock_filter filter[] = {
                BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
                BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_openat2, 0, 1),
                BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | (static_cast<unsigned>(refusal) & SECCOMP_RET_DATA)),
                BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
            };
            sock_fprog program{static_cast<unsigned short>(std::size(filter)), filter};
            // A process without privileges may install a filter only after giving up the chance to
            // gain any. A filter cannot be taken off again, so it is put on a thread that ends
            // with this test.
            filtered = ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
                       ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
            // A failed check in here would only leave the lambda, so the outcome goes out through
            // variables and is checked on the test's own thread.
            if (!filtered)
                return;
            error = extraction_error(data, without.dest, strategy);
            link_error = extraction_error(through_link, link_without.dest, strategy);
        });
        // The variables filled by the lambda may be read only after the join.
        sandboxed.join();
        QVERIFY(filtered);
        QCOMPARE(error, QString());
        // Applied to both trees alike, so that it cannot itself make the snapshots differ.
        unlock_tree(with.dest + "/tree/locked");
        unlock_tree(without.dest + "/tree/locked");
        QVERIFY(snapshot(with.dest) == snapshot(without.dest));
        QVERIFY2(link_error.contains(QLatin1String("Refusing to write through the symbolic link 'l'")),
                 qPrintable(link_error));
        // The wording must not depend on how the link was noticed: with or without openat2 the
        // user reads the same message.
        QCOMPARE(link_error, link_refusal);
        QCOMPARE(link_without.outside(), link_with.outside());
    }

    // Writers side by side that open their folders one by one (no openat2)
    // share the descriptors: deep chains of folders in a process allowed 256
    // once failed with "Too many open files" part-way.
    void deep_chains_within_the_descriptors_without_openat2_data()
    {
        QTest::addColumn<Strategy>("strategy");
        for (const auto& [how, strategy] : STRATEGIES)
            QTest::newRow(how) << strategy;
    }
    void deep_chains_within_the_descriptors_without_openat2()
    {
        QFETCH(Strategy, strategy);
        std::vector<ZipEntry> entries;
        // Each chain is 42 folders deep: "top", "c0" and 40 levels. A writer holding all of them
        // open would need 42 descriptors, so seven at once would need 294, more than the 256
        // allowed.
        for (int chain = 0; chain < 125; ++chain) {
            std::string folder = "top/c" + std::to_string(chain);
            for (int level = 0; level < 40; ++level)
                folder += "/l" + std::to_string(level);
            // Files sit only at the bottom of a chain, so each needs the whole way down: 125
            // chains of 8 make 1000 files.
            for (int f = 0; f < 8; ++f)
                entries.push_back(file_entry(folder + "/f" + std::to_string(f), "x"));
        }
        // The strategy with separate readers and writers is run on an archive whose sizes follow
        // the data; the others get the plain layout.
        const QByteArray data = laid_out(entries, strategy == Strategy::readers_and_writers ? Layout::sizes_after_data
                                                                                            : Layout::plain);
        Scratch s;
        QString error;
        bool filtered = false;
        std::thread sandboxed([&] {
            // Fails openat2 with ENOSYS and lets the other calls through, which forces the way
            // that opens folders one by one.
            sock_filter filter[] = {
                BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
                BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_openat2, 0, 1),
                BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | ENOSYS),
                BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
            };
            sock_fprog program{static_cast<unsigned short>(std::size(filter)), filter};
            filtered = ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
                       ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
            // Leaves before the limit is touched, so there is nothing to put back on this path.
            if (!filtered)
                return;
            // The limit belongs to the whole process, not to this thread. It is lowered just
            // around the extraction and put back before the thread ends, so the checks after the
            // join run under the old one.
            rlimit old_limit{};
            ::getrlimit(RLIMIT_NOFILE, &old_limit);
            rlimit limit = old_limit;
            limit.rlim_cur = std::min<rlim_t>(old_limit.rlim_cur, 256);
            ::setrlimit(RLIMIT_NOFILE, &limit);
            error = extraction_error(data, s.dest, strategy);
            ::setrlimit(RLIMIT_NOFILE, &old_limit);
        });
        sandboxed.join();
        QVERIFY(filtered);
        QCOMPARE(error, QString());
        std::size_t files = 0;
        for (const auto& p : fs::recursive_directory_iterator(s.dest))
            files += p.is_regular_file();
        // The list holds nothing but file entries, so its size is the number of files expected. An
        // empty message alone would not show that a file was left out.
        QCOMPARE(files, entries.size());
    }

    // A disk that fills up although the check said it would fit: the entry
    // being written fails with the system's reason. A file size limit stands
    // in for the full disk (with SIGXFSZ ignored, writes past it fail).
    void a_write_that_fails_fails_its_entry_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<Strategy>("strategy");
        // 3 MiB of noise against a limit of 256 KiB, so the file fails part-way and not at its
        // first byte.
        QTest::newRow("one by one, large file")
            << zip({folder_entry("repo/"), file_entry("repo/big.bin", noise(3 << 20))}) << "repo/big.bin"
            << Strategy::one_by_one;
        std::vector<ZipEntry> many = {folder_entry("repo/")};
        // These files are far below the limit and must not fail, so the one added after them is
        // the one the message has to name.
        for (int i = 0; i < 200; ++i)
            many.push_back(file_entry("repo/f" + std::to_string(i), "small"));
        // 512 KiB is twice the limit, yet small beside the 3 MiB file that takes its place in the
        // later rows.
        many.push_back(file_entry("repo/large.bin", noise(512 << 10)));
        QTest::newRow("side by side, small file")
            << laid_out(many, Layout::plain) << "repo/large.bin" << Strategy::side_by_side;
        QTest::newRow("readers and writers, small file")
            << laid_out(many, Layout::sizes_after_data) << "repo/large.bin" << Strategy::readers_and_writers;
        // Takes the place of the last entry in the list. The rows above hold archives already
        // built from it, so they keep "large.bin".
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
        // By default this signal ends the process. Ignored, it leaves write to fail with EFBIG,
        // which the extractor can report.
        const auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit old_limit{};
        QCOMPARE(::getrlimit(RLIMIT_FSIZE, &old_limit), 0);
        rlimit limit = old_limit;
        // The limit is on the size of a single file, not on the total written. It applies to any
        // file this process writes, so it is lifted before the results are compared.
        limit.rlim_cur = 256 * 1024;
        QCOMPARE(::setrlimit(RLIMIT_FSIZE, &limit), 0);
        const QString said = extraction_error(data, s.dest, strategy);
        ::setrlimit(RLIMIT_FSIZE, &old_limit);
        std::signal(SIGXFSZ, old_handler);
        // Compares the whole message, so nothing may be added to it, such as a second failure from
        // another thread.
        QCOMPARE(said, QStringLiteral("Cannot write '%1': %2").arg(entry, QString::fromUtf8(std::strerror(EFBIG))));
        // No earlier state was recorded in this test, so a count of three stands for nothing
        // having been added outside.
        QCOMPARE(s.outside().size(), std::size_t{3});
    }

    void later_duplicate_wins_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<char>("kind");
        QTest::addColumn<QByteArray>("content");  // or link target
        QTest::addColumn<int>("perm");            // -1: none to check

        QTest::newRow("file twice") << zip({file_entry("f", "one"), file_entry("f", "two")}) << 'f' << QByteArray("two")
                                    << -1;
        // Both content and permissions come from the later entry; a mode left over from the first
        // would read 0644.
        QTest::newRow("file twice, mode of the later")
            << zip({file_entry("f", "one", 0100644), file_entry("f", "two", 0100755)}) << 'f' << QByteArray("two")
            << 0755;
        // The file must replace the link. Written through it, "two" would end up in "target" and
        // "f" would still be a link.
        QTest::newRow("link, then file") << zip({link_entry("f", "target"), file_entry("f", "two")}) << 'f'
                                         << QByteArray("two") << -1;
        QTest::newRow("file, then link") << zip({file_entry("f", "one"), link_entry("f", "target")}) << 'l'
                                         << QByteArray("target") << -1;
        // "../f" is cleaned to "f", so the two entries meet at one path although their stored
        // names differ.
        QTest::newRow("climbing name, then plain name")
            << zip({file_entry("../f", "one"), file_entry("f", "two")}) << 'f' << QByteArray("two") << -1;
        // A folder has no content to compare, so only the mode tells the entries apart: 0755 from
        // the later one, not 0700.
        QTest::newRow("folder twice") << zip({folder_entry("f/", 040700), folder_entry("f/", 040755)}) << 'd'
                                      << QByteArray() << 0755;
    }
    void later_duplicate_wins()
    {
        QFETCH(QByteArray, data);
        QFETCH(char, kind);
        QFETCH(QByteArray, content);
        QFETCH(int, perm);
        // 022 takes nothing from the modes expected here, so 0755 is compared as stored.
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
};

// Runs the tests under a QCoreApplication, so no display is needed. The moc file has to be
// included after it because the class with Q_OBJECT is defined in this source file and not in a
// header.
QTEST_GUILESS_MAIN(DiskWriterTest)
#include "test_disk_writer.moc"
