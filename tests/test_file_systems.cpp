#include "archive/zip_archive.h"
#include "tests/support/extraction.h"
#include "tests/support/files.h"
#include "tests/support/loop_mount.h"
#include "tests/support/zip_builder.h"

#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

using namespace test_support;
using extract::NameChange;
namespace fs = std::filesystem;

Q_DECLARE_METATYPE(LoopMount::Kind)
Q_DECLARE_METATYPE(std::vector<test_support::ZipEntry>)

namespace {

using Kind = LoopMount::Kind;

struct Counts {
    int links_as_files = 0;
    int twins = 0;
    int refused = 0;
};

ZipEntry timed(ZipEntry e, std::uint32_t when)
{
    return with_extra(std::move(e), unix_time_extra(when));
}

// Names that Windows forbids, and one that a changed name must not take.
std::vector<ZipEntry> forbidden_names()
{
    std::vector<ZipEntry> entries = {folder_entry("fsnames-master/"), folder_entry("fsnames-master/forbidden/")};
    int n = 0;
    for (const char* name : {"a:b.txt", "what?.md", "star*.c", "<tag>.html", "pipe|x", "quote\".txt", "back\\slash",
                             "dot.", "blank ", "CON", "aux.c", "a_b.txt"})
        entries.push_back(file_entry(std::string("fsnames-master/forbidden/") + name, "bytes " + std::to_string(n++)));
    entries.push_back(file_entry("fsnames-master/bad:dir/inside", "below a refused folder"));
    entries.push_back(file_entry("fsnames-master/bad:dir/a?", "refused in a refused folder"));
    return entries;
}

std::vector<ZipEntry> twins()
{
    return {folder_entry("docs-master/"),
            file_entry("docs-master/15000LikeCoin-CivicLiker.png", "first picture"),
            file_entry("docs-master/15000likecoin-civicliker.png", "second picture"),
            file_entry("docs-master/README", "upper"),
            file_entry("docs-master/readme", "lower"),
            file_entry("docs-master/readme (2)", "a name the numbered one must not take"),
            folder_entry("docs-master/MacOS/"),
            file_entry("docs-master/MacOS/Info.plist", "MacOS plist"),
            folder_entry("docs-master/macOS/"),
            file_entry("docs-master/macOS/Info.plist", "macOS plist"),
            file_entry("docs-master/macOS/only-here", "merged"),
            file_entry("docs-master/Guide", "a file"),
            file_entry("docs-master/guide/page", "a folder's file"),
            file_entry("docs-master/same", "first of the same name"),
            file_entry("docs-master/same", "second of the same name wins")};
}

std::vector<ZipEntry> links()
{
    return {folder_entry("tldr-master/"),
            folder_entry("tldr-master/pages/"),
            file_entry("tldr-master/pages/tar.md", "# tar"),
            link_entry("tldr-master/pages.en", "pages"),
            link_entry("tldr-master/tar.md", "pages/tar.md"),
            link_entry("tldr-master/chain", "tar.md"),
            link_entry("tldr-master/pages/up", "../chain"),
            link_entry("tldr-master/out", "/etc/passwd")};
}

// A thousand files in one folder, as in a repository of pictures, where one
// in ten has a twin of another letter case.
std::vector<ZipEntry> crowded()
{
    std::vector<ZipEntry> entries = {folder_entry("pics-master/"), folder_entry("pics-master/img/")};
    for (int i = 0; i < 1000; ++i)
        entries.push_back(file_entry("pics-master/img/Pic" + std::to_string(i) + ".png", "picture " + std::to_string(i)));
    for (int i = 0; i < 1000; i += 10)
        entries.push_back(file_entry("pics-master/img/pic" + std::to_string(i) + ".png", "twin " + std::to_string(i)));
    return entries;
}

// Files of many sizes, each with its time, in folders with times.
std::vector<ZipEntry> times()
{
    std::vector<ZipEntry> entries = {timed(folder_entry("times-master/"), 1400000000),
                                     timed(folder_entry("times-master/sub/"), 1400000100)};
    for (int i = 0; i < 40; ++i)
        entries.push_back(timed(file_entry("times-master/sub/f" + std::to_string(i), noise(std::size_t(i) * 4099 + 1)),
                                1500000000u + static_cast<std::uint32_t>(i)));
    entries.push_back(timed(file_entry("times-master/big.bin", noise(3 << 20)), 1600000000));
    entries.push_back(timed(link_entry("times-master/link", "big.bin"), 1650000000));
    return entries;
}

// The time a unix_time_extra in the entry gives.
std::optional<std::uint32_t> unix_time_of(const ZipEntry& e)
{
    if (e.extra.size() < 9 || e.extra[0] != 'U' || e.extra[1] != 'T')
        return std::nullopt;
    std::uint32_t t = 0;
    for (int i = 0; i < 4; ++i)
        t |= static_cast<std::uint32_t>(static_cast<unsigned char>(e.extra[5 + i])) << (8 * i);
    return t;
}

// Where an entry's content is, by the changes: folders first, then its own.
std::string located(const std::string& name, const std::vector<NameChange>& changes)
{
    for (auto it = changes.rbegin(); it != changes.rend(); ++it)
        if (!it->folder && it->from == name)
            return it->to;
    std::string at = name;
    for (const NameChange& c : changes)
        if (c.folder && at.rfind(c.from + "/", 0) == 0)
            at = c.to + at.substr(c.from.size());
    return at;
}

}  // namespace

class FileSystemsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Every byte of the archive arrives, whatever the file system refuses
    // or folds, and each change is told with the name it went to.
    void every_entry_arrives_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<std::vector<ZipEntry>>("archive");
        QTest::addColumn<int>("links_as_files");
        QTest::addColumn<int>("twins");
        QTest::addColumn<int>("refused");

        const auto row = [](const char* name, Kind kind, const std::vector<ZipEntry>& entries, Counts counts) {
            QTest::newRow(name) << kind << entries << counts.links_as_files << counts.twins << counts.refused;
        };
        // exFAT holds no links; NTFS does, the one leading out aside.
        row("exFAT, links", Kind::exfat, links(), {4, 0, 0});
        row("NTFS, links", Kind::ntfs, links(), {0, 0, 0});
        // exFAT folds letter case: the later of two is numbered, and a
        // folder in the way of a file, or a file in the way of a folder.
        row("exFAT, twins", Kind::exfat, twins(), {0, 4, 0});
        row("NTFS, twins", Kind::ntfs, twins(), {0, 0, 0});
        // NTFS with windows_names refuses them all; exFAT takes a trailing
        // dot or blank and the device names.
        row("NTFS, forbidden names", Kind::ntfs, forbidden_names(), {0, 0, 13});
        row("exFAT, forbidden names", Kind::exfat, forbidden_names(), {0, 0, 9});
        row("exFAT, a thousand files a folder", Kind::exfat, crowded(), {0, 100, 0});
        row("NTFS, a thousand files a folder", Kind::ntfs, crowded(), {0, 0, 0});
        row("exFAT, times", Kind::exfat, times(), {1, 0, 0});
        row("NTFS, times", Kind::ntfs, times(), {0, 0, 0});
    }
    void every_entry_arrives()
    {
        QFETCH(Kind, kind);
        QFETCH(std::vector<ZipEntry>, archive);
        QFETCH(int, links_as_files);
        QFETCH(int, twins);
        QFETCH(int, refused);
        LoopMount m(kind);
        if (m.not_allowed())
            QSKIP(m.error().c_str());
        QVERIFY2(m.error().empty(), m.error().c_str());

        auto bytes = bytes_of(zip(archive));
        extract::ZipArchive zip_archive(bytes);
        QString error;
        try {
            zip_archive.extract_to(m.dir());
        } catch (const std::exception& e) {
            error = QString::fromUtf8(e.what());
        }
        QCOMPARE(error, QString());
        const std::vector<NameChange> changes = zip_archive.changes();
        QVERIFY2(m.remount(), m.error().c_str());

        Counts counted;
        std::set<std::string> targets;
        for (const NameChange& c : changes) {
            counted.links_as_files += c.why == NameChange::Why::link_as_file;
            counted.twins += c.why == NameChange::Why::twin;
            counted.refused += c.why == NameChange::Why::refused;
            QVERIFY2(targets.insert(c.to).second, c.to.c_str());
        }
        QCOMPARE(counted.links_as_files, links_as_files);
        QCOMPARE(counted.twins, twins);
        QCOMPARE(counted.refused, refused);

        // The later of two entries of the very same name wins; every other
        // entry's bytes, or its link, are where the changes say, each in a
        // place of its own, with its time.
        std::map<std::string, const ZipEntry*> last;
        for (const ZipEntry& e : archive)
            last[e.name.back() == '/' ? e.name.substr(0, e.name.size() - 1) : e.name] = &e;
        std::set<std::string> places;
        for (const auto& [name, e] : last) {
            const std::string at = located(name, changes);
            const std::string path = m.dir() + "/" + at;
            struct stat st {};
            QVERIFY2(::lstat(path.c_str(), &st) == 0, path.c_str());
            if ((e->mode & 0170000) == 0040000) {
                QVERIFY2(S_ISDIR(st.st_mode), path.c_str());
                continue;
            }
            QVERIFY2(places.insert(at).second, at.c_str());
            if ((e->mode & 0170000) == 0120000 && S_ISLNK(st.st_mode))
                QCOMPARE(fs::read_symlink(path).string(), e->data);
            else
                QCOMPARE(read_file(fs::path(path)), e->data);
            if (const auto when = unix_time_of(*e))
                QCOMPARE(static_cast<qint64>(st.st_mtime), static_cast<qint64>(*when));
        }
    }
};

QTEST_GUILESS_MAIN(FileSystemsTest)
#include "test_file_systems.moc"
