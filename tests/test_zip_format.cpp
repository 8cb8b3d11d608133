/*
 * Checks ZIP reading and extraction against small archives built in memory, with rows that vary
 * details of the format. A slot ending in _data builds the archives and the expected results, and
 * Qt Test runs the slot of the same name once per row, which fetches them by column name. Some
 * tests compare the listing taken from the central directory with libarchive's reading; others
 * extract into a temporary folder and look at the files, the error text or what lies outside the
 * destination. Damaged and block-sized streams run under the strategies in STRATEGIES. The time
 * zone is process-wide state, so the test that changes it does so through a guard object.
 */
#include "archive/zip_archive.h"
#include "archive/format/listing.h"
#include "archive/format/zip_directory.h"
#include "tests/support/extraction.h"
#include "tests/support/files.h"
#include "tests/support/listing_check.h"
#include "tests/support/scratch.h"
#include "tests/support/zip_builder.h"

#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <optional>
#include <set>
#include <string>

using namespace test_support;
namespace fs = std::filesystem;

namespace {

// Text that deflates about as source code does, the same on every run.
std::string source_like_text(std::size_t size)
{
    // The state steps through a linear congruential generator whose unsigned arithmetic wraps at
    // 32 bits, so the sequence depends on nothing but the fixed seed. The word is picked from the
    // upper half because the low bits of such a generator repeat after short cycles. The 9 in the
    // index must stay equal to the number of words.
    static const char* const words[] = {"int", "return", "static", "const", "buffer", "count", "if", "(x)", ";\n"};
    std::string text;
    std::uint32_t state = 12345;
    while (text.size() < size) {
        state = state * 1103515245 + 12345;
        text += words[(state >> 16) % 9];
        text += ' ';
    }
    // The loop stops at or past the size, often in the middle of a word, so the excess is cut
    // here. Callers rely on the exact length when they work out declared sizes; a size of 0 skips
    // the loop and gives an empty string.
    text.resize(size);
    return text;
}

// TZ set for as long as it lives, and restored after.
class TimeZone {
public:
    // The old value is copied before setenv(), which may invalidate the pointer getenv() returned.
    // tzset() then makes the C library take up the new zone.
    explicit TimeZone(const char* zone)
    {
        if (const char* old = std::getenv("TZ"))
            saved_ = old;
        ::setenv("TZ", zone, 1);
        ::tzset();
    }
    ~TimeZone()
    {
        // A variable that was not set is removed again instead of being set to an empty string,
        // which the C library would treat as a setting of its own. tzset() has to come after
        // either change.
        if (saved_)
            ::setenv("TZ", saved_->c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }
    // A copy would restore TZ a second time, possibly while another object still relies on its own
    // setting.
    TimeZone(const TimeZone&) = delete;
    TimeZone& operator=(const TimeZone&) = delete;

private:
    // Empty when TZ was not set at all, which differs from TZ set to an empty string.
    std::optional<std::string> saved_;
};

}  // namespace

// The private slots are the test functions. QFETCH looks up a column by the variable's name and
// type, so a column renamed or retyped in a _data slot must change in its test slot too.
class ZipFormatTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The directory's own reading of a plain archive gives each entry as
    // libarchive's reading of the headers does, or leaves the archive to it.
    void directory_listing_data()
    {
        QTest::addColumn<QByteArray>("data");
        // Whether list_entries() is expected to give a listing. False does not mean a broken
        // archive: the test still demands a readable directory and no difference in the listing
        // check.
        QTest::addColumn<bool>("listed");

        // Writes the low bytes of v, lowest first, as ZIP stores numbers: le(0xcafe, 2) gives FE
        // CA. Higher bits are dropped silently. The count must not exceed 4, since shifting a
        // 32-bit value by 32 or more is undefined; an eight-byte value is therefore joined from
        // two calls, low half first.
        const auto le = [](std::uint32_t v, int bytes) {
            std::string out;
            for (int i = 0; i < bytes; ++i)
                out += static_cast<char>((v >> (8 * i)) & 0xff);
            return out;
        };
        // Builds one extra field: a two-byte ID, a two-byte length and the data. field(0x5455,
        // "\x02") gives 55 54 01 00 02. Rows that need a length at odds with the data put the
        // bytes together by hand instead.
        const auto field = [&](std::uint16_t id, const std::string& data) {
            return le(id, 2) + le(static_cast<std::uint32_t>(data.size()), 2) + data;
        };
        // The upper byte of the "made by" number names the system, which decides how the
        // attributes are read: 0x031e is Unix, with the mode in the upper 16 bits, while 20 is
        // 0x0014 and so DOS, with its attribute bits at the bottom.
        const auto made = [](ZipEntry e, std::uint16_t by, std::uint32_t attributes) {
            e.made_by = by;
            e.attributes = attributes;
            return e;
        };
        // Sets the extra fields of the local header and of the directory record apart, for rows
        // where the two disagree or where just one has them.
        const auto extras = [](ZipEntry e, std::string local, std::string central) {
            e.extra = std::move(local);
            e.central_extra = std::move(central);
            return e;
        };
        // Takes a plain function pointer, so the lambdas passed in must capture nothing. The entry
        // is changed as a copy and returned, which lets the rows below be written as single
        // expressions.
        const auto with = [](ZipEntry e, void (*set)(ZipEntry&)) {
            set(e);
            return e;
        };
        const auto commented = [](std::vector<ZipEntry> entries, std::string comment) {
            ZipOptions options;
            options.comment = std::move(comment);
            return zip(entries, options);
        };

        ZipEntry deflated = file_entry("r-master/bin/run", std::string(3000, 'x'), 0100755);
        deflated.deflate = true;
        QTest::newRow("source tree")
            << zip({with_extra(folder_entry("r-master/"), unix_time_extra(1700000000)),
                    with(with_extra(file_entry("r-master/README.md", "hi\n"), unix_time_extra(1700000001)),
                         [](ZipEntry& e) { e.utf8 = true; }),
                    deflated, file_entry("r-master/empty", ""), link_entry("r-master/link", "README.md"),
                    link_entry("r-master/nowhere", "")})
            << true;
        // In DOS attributes 0x01 is read-only and 0x10 is a folder. The last two entries have the
        // folder bit but no slash at the end of their names, so name and attributes contradict
        // each other, and the listing must settle that as libarchive does.
        QTest::newRow("made on DOS") << zip({folder_entry("d/", 0), file_entry("d/f", "x", 0),
                                             made(file_entry("ro", "x", 0), 20, 0x01),
                                             made(folder_entry("rod/", 0), 20, 0x11),
                                             made(file_entry("bit", "", 0), 20, 0x10),
                                             made(file_entry("ro-bit", "", 0), 20, 0x11)})
                                     << true;
        // Here the mode's type bits and the name's trailing slash disagree, or one of them is
        // missing. "file-mode/" has a slash with a regular file's mode, "folder-mode" has a
        // folder's mode and no slash, and "type-less/" has permissions 0755 without type bits,
        // which leaves the slash alone to say it is a folder.
        QTest::newRow("odd Unix modes")
            << zip({made(file_entry("zero", "x"), 0x031e, 0), file_entry("fifo", "x", 010644),
                    file_entry("device", "", 020644), file_entry("socket", "", 0140644),
                    file_entry("file-mode/", "", 0100644), file_entry("folder-mode", "", 040750),
                    file_entry("link-mode/", "", 0120777), file_entry("setuid", "x", 0104755),
                    made(folder_entry("type-less/"), 0x031e, 0755u << 16)})
            << true;
        // The same attributes field is read in two ways here: the Mac entry has a Unix mode in the
        // upper half, the other two have DOS bits at the bottom, where 0x10 marks the folder.
        QTest::newRow("other systems") << zip({made(file_entry("mac", "x"), 0x071e, 0100644u << 16),
                                               made(file_entry("ntfs", "x"), 0x0a1e, 0x20),
                                               made(folder_entry("vfat/"), 0x0e1e, 0x10)})
                                       << true;
        // Times can come from the DOS fields or from extra fields, and these rows pit the sources
        // against each other. In field 0x5455 the first byte is a set of flags, with bit 0 for a
        // modification time: 0x02 leaves it out, and 01 02 03 announces one but has two of its
        // four bytes. Field 0x5855 holds the access time first, then the modification time, here
        // 1650000000. The value 0xf0000000 fits 32 bits only when read as unsigned. Zero bytes too
        // few to form a field header count as padding.
        QTest::newRow("times")
            << zip({file_entry("dos", "x"),
                    extras(file_entry("local", "x"), unix_time_extra(1700000000), unix_time_extra(1600000000)),
                    extras(file_entry("central", "x"), "", unix_time_extra(1600000000)),
                    with_extra(file_entry("ux", "x"), field(0x5855, le(1, 4) + le(1650000000, 4))),
                    with_extra(file_entry("ut-no-mtime", "x"), field(0x5455, std::string(1, '\x02'))),
                    with_extra(file_entry("ut-short", "x"), field(0x5455, std::string("\x01\x02\x03", 3))),
                    with_extra(file_entry("ut-then-ux", "x"),
                               unix_time_extra(1700000000) + field(0x5855, le(1, 4) + le(1650000000, 4))),
                    with_extra(file_entry("past-2038", "x"), unix_time_extra(0xf0000000u)),
                    with_extra(file_entry("others", "x"),
                               field(0xcafe, "abc") + field(0x7855, le(1000, 2) + le(1000, 2)) +
                                   field(0x7875, std::string("\x01\x04", 2) + le(1000, 4) + "\x04" + le(1000, 4)) +
                                   unix_time_extra(1700000002)),
                    with_extra(file_entry("padding", "x"), std::string(2, '\0')),
                    with_extra(file_entry("padding-after", "x"), unix_time_extra(1700000003) + std::string(3, '\0'))})
            << true;
        // These names have dot parts, a leading slash, a doubled slash, a drive letter or nothing
        // but a step up. The directory's listing must clean them to the same result as the other
        // reading.
        QTest::newRow("names to clean") << zip({file_entry("./a/../b", "x"), file_entry("/abs", "x"),
                                                folder_entry("x//y/"), file_entry("C:/drive", "x"),
                                                folder_entry("../")})
                                        << true;
        QTest::newRow("comment") << commented({file_entry("f", "x")}, "a commit id") << true;

        // Names are the directory's own: libarchive's reading of them need not be re-created.
        QTest::newRow("UTF-8 name") << zip({with(file_entry("r/\xc3\xa9.txt", "x"), [](ZipEntry& e) {
            e.utf8 = true;
        })}) << true;
        // Without the UTF-8 flag the bytes are code page 437, where 0x82 is é and 0xE9 is Θ.
        QTest::newRow("code page 437 name") << zip({file_entry("r/\x82t\xe9", "x")}) << true;
        QTest::newRow("control character") << zip({file_entry("a\tb", "x")}) << true;
        QTest::newRow("backslash") << zip({file_entry("a\\b", "x")}) << true;
        QTest::newRow("backslash and slash") << zip({file_entry("a/b\\c", "x")}) << true;
        // The byte 0xFF occurs nowhere in valid UTF-8, so the flag is untrue and no listing may
        // come from the directory.
        QTest::newRow("flagged UTF-8 that is not")
            << zip({with(file_entry("a\xff", "x"), [](ZipEntry& e) { e.utf8 = true; })}) << false;
        QTest::newRow("empty name") << zip({file_entry("", "x")}) << false;
        QTest::newRow("Mac resource fork") << zip({file_entry("f", "x"), file_entry("__MACOSX/._f", "x")}) << false;
        QTest::newRow("Unicode path field")
            << zip({with_extra(file_entry("plain.txt", "x"), unicode_path_extra("plain.txt", "\xc3\xbc.txt"))}) << true;
        // The extra field carries attributes with a link's mode, 0120777 in the upper 16 bits, for
        // an entry built as a plain file. The local header thus contradicts the directory, and the
        // listing must be given up.
        QTest::newRow("attributes in the local header")
            << zip({with_extra(file_entry("f", "x"), field(0x6c78, "\x04" + le(0120777u << 16, 4)))}) << false;
        // The data is a single eight-byte number, 1, made from its low and high halves.
        QTest::newRow("ZIP64 field") << zip({with_extra(file_entry("f", "x"), field(0x0001, le(1, 4) + le(0, 4)))})
                                     << true;
        // The field's header promises 9 bytes and 2 follow, so reading it by its length would run
        // past the end of the extra data.
        QTest::newRow("extra field overflowing")
            << zip({with_extra(file_entry("f", "x"), le(0xcafe, 2) + le(9, 2) + "ab")}) << false;
        // A length of 0 leaves no room even for the flags byte that this field starts with.
        QTest::newRow("empty time field") << zip({with_extra(file_entry("f", "x"), field(0x5455, ""))}) << false;
        // Two bytes are too few for a field's four-byte header. Unlike the "padding" row above,
        // they are not both zero, and that alone turns the expected result from true to false.
        QTest::newRow("short extra field")
            << zip({with_extra(file_entry("f", "x"), std::string("\x01\x00", 2))}) << false;
        // The local header's extra data is empty here, so the fault can be noticed only by reading
        // the directory's own copy.
        QTest::newRow("bad extra in the directory only")
            << zip({extras(file_entry("f", "x"), "", field(0x5455, ""))}) << false;
        // A link's target is the entry's data, so with deflate set it cannot be read straight from
        // the archive's bytes.
        QTest::newRow("compressed link") << zip({with(link_entry("l", "target"), [](ZipEntry& e) {
            e.deflate = true;
        })}) << false;
        QTest::newRow("link target not ASCII") << zip({link_entry("l", "\xc3\xbc")}) << false;
        // One byte more than 65536, written as a literal so that the row sits just past that size.
        QTest::newRow("link target too long") << zip({link_entry("l", std::string(65537, 'a'))}) << false;
        // With a data descriptor the local header does not give the sizes; they follow the data.
        QTest::newRow("sizes after the data")
            << zip({with(file_entry("f", "x"), [](ZipEntry& e) { e.data_descriptor = true; })}) << false;
        QTest::newRow("encrypted") << zip({with(file_entry("f", "x"), [](ZipEntry& e) { e.encrypted_flag = true; })})
                                   << false;
        // Only the method number is overridden; the row needs no real bzip2 stream, since the
        // listing is expected to stop at the method.
        QTest::newRow("bzip2") << zip({with(file_entry("f", "x"), [](ZipEntry& e) { e.method_override = 12; })})
                               << false;
        QTest::newRow("data in front") << laid_out({file_entry("f", "x")}, Layout::data_in_front) << true;
        QTest::newRow("ZIP64") << laid_out({file_entry("f", "x")}, Layout::zip64) << true;
        // A search backwards from the end of the file meets this false signature before the real
        // record. Finding the four bytes is therefore not enough to accept an end record.
        QTest::newRow("end signature in the comment")
            << commented({file_entry("f", "x")}, "PK\x05\x06 looks like an end") << true;
        // 20000 bytes is still a valid comment, as its length is a 16-bit number and may reach
        // 65535. The directory must be found even so.
        QTest::newRow("comment beyond where libarchive looks for the end")
            << commented({file_entry("f", "x")}, std::string(20000, 'c')) << true;
        // An archive without entries is valid, and its listing is an empty one, not a missing one:
        // has_value() must be true.
        QTest::newRow("no entries") << zip({}) << true;
        // An end record without a comment is the last 22 bytes of the file. The entry counts are
        // two-byte numbers at offsets 8 and 10 within it; writing 2 to their low bytes declares
        // two entries while the directory holds one record.
        QTest::newRow("more entries declared than the directory holds") << [&] {
            std::string z = build_zip({file_entry("f", "x")});
            z[z.size() - 22 + 8] = z[z.size() - 22 + 10] = 2;  // entries on this disk, entries in all
            return QByteArray::fromStdString(z);
        }() << false;
    }
    // Both kinds of row need a directory that reads, and QVERIFY leaves the function if there is
    // none, so the dereference after it is sound. The difference check runs for unlisted rows too:
    // an empty string means the listings agree.
    void directory_listing()
    {
        QFETCH(QByteArray, data);
        QFETCH(bool, listed);
        auto buffer = bytes_of(data);
        const auto directory = extract::read_directory(buffer);
        QVERIFY(directory.has_value());
        QCOMPARE(extract::list_entries(buffer, *directory).has_value(), listed);
        QCOMPARE(test_support::listing_difference(buffer), std::string());
    }

    // The directory's records go back to the system as the listing passes
    // them; one given up near the end must leave the walk a whole directory.
    void a_listing_given_up_late_still_extracts_every_entry_data()
    {
        QTest::addColumn<bool>("in_order");
        QTest::newRow("the directory in the headers' order") << true;
        QTest::newRow("the directory last to first") << false;
    }

    void a_listing_given_up_late_still_extracts_every_entry()
    {
        QFETCH(bool, in_order);
        // The path is built from the number, i % 50 for the folder and i for the file, and the
        // content is the number itself. A file that received another entry's data would show it.
        constexpr int files = 5000;  // records over many pages
        std::vector<ZipEntry> entries = {folder_entry("repo-master/")};
        for (int i = 0; i < files; ++i)
            entries.push_back(
                file_entry("repo-master/d" + std::to_string(i % 50) + "/f" + std::to_string(i), std::to_string(i)));
        // A name the directory stores otherwise than libarchive 3.6 reads it
        // (decomposed, which it composes): the walk takes it from the directory.
        entries.push_back(file_entry("repo-master/cafe\xCC\x81", "decomposed"));
        entries.back().utf8 = true;
        // Moves the entry just added to index 1, right after the folder, and shifts the numbered
        // files back by one. back() is then file 4999 again, and the next step marks that one, not
        // the decomposed name.
        std::rotate(entries.begin() + 1, entries.end() - 1, entries.end());
        // The last one's sizes come after its data: no listing from the directory.
        entries.back().data_descriptor = true;
        ZipOptions options;
        // Only the directory's order changes, not that of the headers, so the record that stops
        // the listing comes first in the directory in one row and last in the other.
        options.reverse_central_directory = !in_order;
        const QByteArray data = QByteArray::fromStdString(build_zip(entries, options));
        auto buffer = bytes_of(data);
        // Makes sure that the listing really is refused; otherwise the extraction below would not
        // test the fallback. The extraction starts from data, not from this buffer.
        QVERIFY(!extract::list_entries(buffer, *extract::read_directory(buffer)));
        QTemporaryDir dir;
        QCOMPARE(extraction_error(data, dir.path().toStdString()), QString());
        // The step of 499 is no multiple of 50, so the sample moves through different folders: 0
        // is in d0, 499 in d49, 998 in d48. It ends at 4990, which is why file 4999, the one that
        // stops the listing, is checked on its own.
        for (int i = 0; i < files; i += 499)
            QCOMPARE(read_file(dir.filePath(QStringLiteral("repo-master/d%1/f%2").arg(i % 50).arg(i))),
                     std::to_string(i));
        QCOMPARE(read_file(dir.filePath(QStringLiteral("repo-master/d%1/f%2").arg((files - 1) % 50).arg(files - 1))),
                 std::to_string(files - 1));
        // The name is looked up in its decomposed form, e followed by U+0301. QString::fromUtf8()
        // does not compose it, so a file written under the composed é would not match on a file
        // system that compares bytes.
        QCOMPARE(read_file(dir.filePath(QString::fromUtf8("repo-master/cafe\xCC\x81"))), std::string("decomposed"));
    }

    // An MS-DOS time in an hour that comes twice, or not at all, is whatever
    // mktime() makes of it after the conversion before it; the times written
    // are libarchive's reading, whatever the process converted last.
    void times_near_a_clock_change_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<int>("month_before");  // of the process's previous conversion

        // Packs the DOS fields: years since 1980 from bit 9, the month from bit 5 and the day
        // below; hours from bit 11 and minutes from bit 5. For 30 October at 02:30 the date is
        // 21504 + 320 + 30 = 21854 and the time 4096 + 960 = 5056. No zone is stored, so the value
        // means local time.
        const auto at = [](std::string name, int month, int day, int hour) {
            ZipEntry e = file_entry(std::move(name), "x");
            e.dos_date = static_cast<std::uint16_t>((42 << 9) | (month << 5) | day);  // 2022
            e.dos_time = static_cast<std::uint16_t>((hour << 11) | (30 << 5));
            return e;
        };
        // In central Europe 02:30 came twice on 30 October 2022, and not at all on 27 March.
        QTest::newRow("repeated hour first, a summer time last") << zip({at("a", 10, 30, 2), at("b", 7, 1, 12)}) << 1;
        // "b" brings its own time in an extra field while its DOS time lies in winter. The two
        // entries with the repeated hour stand on either side of it, so it matters whether reading
        // "b" converts its DOS time as well.
        QTest::newRow("repeated hour after an entry with its own time")
            << zip({at("a", 10, 30, 2), with_extra(at("b", 1, 15, 12), unix_time_extra(1650000000)), at("c", 10, 30, 2),
                    at("d", 7, 1, 12)})
            << 7;
        QTest::newRow("skipped hour") << zip({at("a", 3, 27, 2), at("b", 1, 15, 12)}) << 7;
        // 02:30 on 29 October exists once, so this row must come out the same whichever conversion
        // ran before.
        QTest::newRow("the day before the change") << zip({at("a", 10, 29, 2), at("b", 7, 1, 12)}) << 1;
    }
    void times_near_a_clock_change()
    {
        QFETCH(QByteArray, data);
        QFETCH(int, month_before);
        // A rule, not a zone file: no time zone data needed.
        const TimeZone zone("CET-1CEST,M3.5.0,M10.5.0/3");
        // Leaves the C library as it is after converting noon on the 15th of the given month, an
        // hour that is never ambiguous. tm_year counts from 1900 and tm_mon from 0, so 7 becomes
        // 6, July, in summer time, and 1 becomes January, in winter time. With tm_isdst at -1,
        // mktime() works out which applies.
        const auto convert_before = [&] {
            std::tm t{};
            t.tm_year = 2022 - 1900;
            t.tm_mon = month_before - 1;
            t.tm_mday = 15;
            t.tm_hour = 12;
            t.tm_isdst = -1;
            std::mktime(&t);
        };
        // The same conversion is made right before the headers are read and again right before
        // extraction. Without the second one the extraction would start from whatever the first
        // reading converted last, and the two results could differ for that reason alone.
        auto read_buffer = bytes_of(data);
        convert_before();
        const auto read = extract::ZipArchive::read_headers(read_buffer);

        Scratch s;
        auto buffer = bytes_of(data);
        convert_before();
        extract::ZipArchive(buffer).extract_to(s.dest);
        // lstat() looks at the entry itself and would not follow a link. The time must be present
        // before it is dereferenced, and only whole seconds are compared.
        for (const extract::Entry& e : read) {
            struct stat st {};
            QCOMPARE(::lstat(s.at(e.name).c_str(), &st), 0);
            QVERIFY(e.mtime.has_value());
            QCOMPARE(static_cast<qint64>(st.st_mtime), static_cast<qint64>(e.mtime->tv_sec));
        }
    }

    // A link's target is read as its name is: as UTF-8 bytes where the entry
    // is flagged so, else in code page 437. One that would lead out is kept
    // as a file holding it.
    void link_targets_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QByteArray>("name");
        // What must be found on disk under the name: 'l' for a link, 'f' for a regular file whose
        // content is the target.
        QTest::addColumn<char>("kind");
        QTest::addColumn<QByteArray>("target");

        const auto link = [](std::string name, std::string target, bool utf8, bool deflate) {
            ZipEntry e = link_entry(std::move(name), std::move(target));
            e.utf8 = utf8;
            e.deflate = deflate;
            return e;
        };
        // The literal is split because a hex escape takes in all hex digits that follow: "\xbcf"
        // would be read as one escape too large for a char. The expected target is split for the
        // same reason.
        QTest::newRow("flagged") << zip({link("l",
                                              "d\xc3\xbc"
                                              "f",
                                              true, false)})
                                 << QByteArray("l") << 'l'
                                 << QByteArray("d\xc3\xbc"
                                               "f");
        // Deflated, the target's bytes have to be inflated before they can be read as UTF-8; the
        // repeated part gives the compressor something to shorten.
        QTest::newRow("flagged, deflated") << zip({link("l",
                                                        "d\xc3\xbc"
                                                        "f/d\xc3\xbc"
                                                        "f/d\xc3\xbc"
                                                        "f",
                                                        true, true)})
                                           << QByteArray("l") << 'l'
                                           << QByteArray("d\xc3\xbc"
                                                         "f/d\xc3\xbc"
                                                         "f/d\xc3\xbc"
                                                         "f");
        QTest::newRow("flagged, name not ASCII either")
            << zip({file_entry("f", "x"), link("\xc3\xa9", "\xc3\xa9t\xc3\xa9", true, false)}) << QByteArray("\xc3\xa9")
            << 'l' << QByteArray("\xc3\xa9t\xc3\xa9");
        // 0xED opens a three-byte sequence, but "A" cannot continue it. The target is still
        // expected byte for byte, neither replaced nor converted from code page 437.
        QTest::newRow("flagged, not UTF-8") << zip({link("l",
                                                         "d\xed"
                                                         "Af",
                                                         true, false)})
                                            << QByteArray("l") << 'l'
                                            << QByteArray("d\xed"
                                                          "Af");
        // Cut at the NUL, as the link would be made: ".." leads out.
        QTest::newRow("flagged, up and out before a NUL")
            << zip({link("l", std::string("..\0\xc3\xa9", 5), true, false)}) << QByteArray("l") << 'f'
            << QByteArray("..");
        // 0x81 is ü in code page 437, so the link made on disk must hold the UTF-8 bytes C3 BC in
        // its place.
        QTest::newRow("not flagged") << zip({link("l",
                                                  "d\x81"
                                                  "f",
                                                  false, false)})
                                     << QByteArray("l") << 'l'
                                     << QByteArray("d\xc3\xbc"
                                                   "f");
    }
    void link_targets()
    {
        QFETCH(QByteArray, data);
        QFETCH(QByteArray, name);
        QFETCH(char, kind);
        QFETCH(QByteArray, target);
        Scratch s;
        // The state outside the destination is taken before extraction and compared at the end, so
        // a target or file that got out would show even when extraction reports no error.
        const auto before = s.outside();
        QCOMPARE(extraction_error(data, s.dest), QString());
        const std::string at = s.at(name.toStdString());
        QCOMPARE(kind_of(at), kind);
        // The link is read without following it, since its target need not exist. For a kept
        // target the file's content is compared instead.
        if (kind == 'l')
            QCOMPARE(QByteArray::fromStdString(fs::read_symlink(at).string()), target);
        else
            QCOMPARE(QByteArray::fromStdString(read_file(at)), target);
        QCOMPARE(s.outside(), before);
    }

    // Names are UTF-8 where the entry says so, else code page 437, whatever
    // the locale; this test runs under LC_ALL=C.
    void names_decode_without_locale_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QByteArray>("expected");  // UTF-8

        const auto utf8 = [](std::string name) {
            ZipEntry e = file_entry(std::move(name), "x");
            e.utf8 = true;
            return e;
        };
        // The literal is split after the escape because "b" and "e" are hex digits and would be
        // taken into it.
        QTest::newRow("CP437 u-umlaut") << zip({file_entry("\x81"
                                                           "ber.txt",
                                                           "x")})
                                        << QByteArray("über.txt");
        QTest::newRow("CP437 e-acute") << zip({file_entry("caf\x82"
                                                          ".txt",
                                                          "x")})
                                       << QByteArray("café.txt");
        QTest::newRow("CP437 box drawing") << zip({file_entry("\xc9\xcd\xbb", "x")}) << QByteArray("╔═╗");
        QTest::newRow("CP437 folder") << zip({file_entry("d\x84"
                                                         "r/f",
                                                         "x")})
                                      << QByteArray("där/f");
        QTest::newRow("UTF-8 flagged") << zip({utf8("über.txt")}) << QByteArray("über.txt");
        QTest::newRow("UTF-8 flagged, CJK") << zip({utf8("日本語/文書.txt")}) << QByteArray("日本語/文書.txt");
        // Without the flag the two UTF-8 bytes of ü, C3 and BC, are two characters of code page
        // 437, ├ and ╝. The name must not be guessed to be UTF-8 just because its bytes would be
        // valid.
        QTest::newRow("UTF-8 bytes without the flag") << zip({file_entry("über", "x")}) << QByteArray("├╝ber");
        QTest::newRow("Unicode path field")
            << zip({with_extra(file_entry("plain.txt", "x"), unicode_path_extra("plain.txt", "ünicode.txt"))})
            << QByteArray("ünicode.txt");
        // The field holds a CRC of the name it was made for. Here that is "other.txt", so the
        // field does not belong to this entry and the header's name stands.
        QTest::newRow("Unicode path field for another name")
            << zip({with_extra(file_entry("plain.txt", "x"), unicode_path_extra("other.txt", "ünicode.txt"))})
            << QByteArray("plain.txt");
        // A name from the extra field needs the same cleaning as one from the header: both steps
        // up are dropped and the file lands directly in the destination.
        QTest::newRow("Unicode path field climbing")
            << zip({with_extra(file_entry("plain.txt", "x"), unicode_path_extra("plain.txt", "../../escape.txt"))})
            << QByteArray("escape.txt");
    }
    void names_decode_without_locale()
    {
        QFETCH(QByteArray, data);
        QFETCH(QByteArray, expected);
        Scratch s;
        const auto before = s.outside();

        QCOMPARE(extraction_error(data, s.dest), QString());

        const std::string path = s.at(expected.toStdString());
        QVERIFY2(kind_of(path) == 'f', path.c_str());
        // Compares the whole set of top-level names, not just the expected one, so that a second,
        // misread spelling beside it fails the test. For a path with folders only the first part
        // counts: "där/f" leaves "där".
        std::set<std::string> top_names;
        for (const auto& e : fs::directory_iterator(s.dest))
            top_names.insert(e.path().filename().string());
        QCOMPARE(top_names, std::set<std::string>{expected.split('/').first().toStdString()});
        QCOMPARE(s.outside(), before);
    }

    void rejects_what_is_not_a_zip_data()
    {
        QTest::addColumn<QByteArray>("data");

        const QByteArray whole = zip({file_entry("repo/a.txt", "hello")});
        ZipOptions no_end;
        no_end.omit_end = true;
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("HTML page") << QByteArray("<!DOCTYPE html><html><body>Not Found</body></html>\n");
        QTest::newRow("end record missing") << zip({file_entry("repo/a.txt", "hello")}, no_end);
        QTest::newRow("cut in half") << whole.left(whole.size() / 2);
        // The final byte belongs to the end record, whose fixed part is 22 bytes. With 21 left,
        // the signature is still there but the record is incomplete.
        QTest::newRow("last byte missing") << whole.chopped(1);
        // The length is given because the data contains NUL bytes; without it the array would end
        // before the first one, after three bytes.
        QTest::newRow("gzip header") << QByteArray("\x1f\x8b\x08\x00\x00\x00\x00\x00\x00\x03", 10);
    }
    void rejects_what_is_not_a_zip()
    {
        QFETCH(QByteArray, data);
        auto buffer = bytes_of(data);
        // The constructor itself must throw; nothing is read from the archive afterwards. An
        // exception of another type is not caught here and fails the test as well.
        try {
            extract::ZipArchive archive(buffer);
            QFAIL("opened");
        } catch (const extract::ExtractError& e) {
            // The fixed beginning is 19 characters long, so a message longer than that is sure to
            // give some reason after it.
            const QString message = QString::fromUtf8(e.what());
            QVERIFY2(message.startsWith(QLatin1String("Not a ZIP archive: ")), qPrintable(message));
            QVERIFY2(message.size() > 19, qPrintable(message));
        }
    }

    // Deflated data that is not what its headers say fails its entry in every
    // strategy, as libarchive fails it, and writes nothing past what it declares.
    void damaged_deflate_streams_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<Strategy>("strategy");
        QTest::addColumn<QStringList>("error");

        const std::string text = source_like_text(20000);
        const Deflated whole = deflated_of(text);
        // The entry is made with empty content and then given a ready-made stream, so that body,
        // CRC and size can contradict one another, which compressing real content would not allow.
        const auto entry = [](const std::string& name, Deflated d) {
            ZipEntry e = file_entry(name, "");
            e.deflated = std::move(d);
            return e;
        };
        // The variants start from copies of one valid stream and change one thing in each, so an
        // error points to that change. "shorter" and "longer" describe the stream against its
        // declaration: 20000 real bytes against 20010 and 19990 declared.
        Deflated cut = whole;
        cut.body.resize(cut.body.size() / 2);
        Deflated trailing = whole;
        trailing.body += "trailing bytes";
        Deflated wrong_crc = whole;
        wrong_crc.crc ^= 1;
        Deflated shorter = whole;
        shorter.size += 10;
        Deflated longer = whole;
        longer.size -= 10;
        // An empty body is not even an empty deflate stream, which still needs an end marker. The
        // expected message counts 0 bytes held of the 5 declared.
        Deflated no_body{"", whole.crc, 5};
        // The fragments of a row must all appear in the message, so they pin down the entry's name
        // and the kind of error while leaving the rest of the wording free.
        const std::pair<const char*, std::pair<Deflated, QStringList>> cases[] = {
            {"stream cut short", {cut, {QStringLiteral("'r/f'"), QStringLiteral("decompression failed")}}},
            {"bytes after the stream's end", {trailing, {QStringLiteral("'r/f'"), QStringLiteral("wrong size")}}},
            {"CRC of other data", {wrong_crc, {QStringLiteral("'r/f'"), QStringLiteral("CRC")}}},
            {"declares more than it holds", {shorter, {QStringLiteral("'r/f' holds only 20000 bytes of the 20010")}}},
            {"holds more than it declares", {longer, {QStringLiteral("'r/f' holds more than the 19990 bytes")}}},
            {"no body, 5 bytes declared", {no_body, {QStringLiteral("'r/f' holds only 0 bytes of the 5")}}},
        };
        for (const auto& [label, c] : cases) {
            // A good file on either side: the damage must not leak into them.
            const QByteArray data = zip(
                {folder_entry("r/"), file_entry("r/a", "before"), entry("r/f", c.first), file_entry("r/z", "after")});
            for (const auto& [how, strategy] : STRATEGIES)
                QTest::addRow("%s, %s", label, how) << data << strategy << c.second;
        }
    }
    void damaged_deflate_streams()
    {
        QFETCH(QByteArray, data);
        QFETCH(Strategy, strategy);
        QFETCH(QStringList, error);
        Scratch s;
        const QString message = extraction_error(data, s.dest, strategy);
        for (const QString& fragment : error)
            QVERIFY2(message.contains(fragment), qPrintable(message));
        // A failed entry may leave no file at all, so the size is looked at only if a regular file
        // is there. The limit is the length of the undamaged text.
        if (kind_of(s.at("r/f")) == 'f')
            QVERIFY(fs::file_size(s.at("r/f")) <= 20000);
    }

    // Inflated data goes to the file in blocks of 256 KiB: either side of a
    // block's edge the bytes arrive whole, and a stream one byte off its
    // declared size there fails as it does elsewhere.
    void inflates_either_side_of_one_block_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<Strategy>("strategy");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("error");

        // 262144 bytes. The sizes and the numbers in the expected messages below rest on it and
        // must change with it.
        constexpr std::size_t BLOCK = std::size_t{256} << 10;
        const struct {
            const char* label;
            std::size_t size;
            std::int64_t declared_off;  // declared size less the real one
            const char* error;
        } cases[] = {
            {"empty", 0, 0, ""},
            {"one byte", 1, 0, ""},
            {"a block less one byte", BLOCK - 1, 0, ""},
            {"one block", BLOCK, 0, ""},
            {"a block and one byte", BLOCK + 1, 0, ""},
            {"four blocks and a half", 4 * BLOCK + BLOCK / 2, 0, ""},
            {"a block and one byte, a block declared", BLOCK + 1, -1, "holds more than the 262144 bytes"},
            {"one block, a block and one byte declared", BLOCK, 1, "holds only 262144 bytes of the 262145"},
            {"a block less one byte, a block declared", BLOCK - 1, 1, "holds only 262143 bytes of the 262144"},
        };
        // The text has its real size and only the declared one is shifted. The sum is made with
        // signed numbers so that -1 works: 262145 real bytes with -1 declare 262144. A small file
        // follows the entry to show whether the next one is reached intact.
        for (const auto& c : cases) {
            const std::string text = source_like_text(c.size);
            ZipEntry e = file_entry("r/f", "");
            e.deflated = deflated_of(text);
            e.deflated->size = static_cast<std::uint64_t>(static_cast<std::int64_t>(text.size()) + c.declared_off);
            const QByteArray data = zip({folder_entry("r/"), e, file_entry("r/z", "after")});
            for (const auto& [how, strategy] : STRATEGIES)
                QTest::addRow("%s, %s", c.label, how)
                    << data << strategy << QByteArray::fromStdString(text) << QString::fromLatin1(c.error);
        }
    }
    void inflates_either_side_of_one_block()
    {
        QFETCH(QByteArray, data);
        QFETCH(Strategy, strategy);
        QFETCH(QByteArray, text);
        QFETCH(QString, error);
        Scratch s;
        const QString message = extraction_error(data, s.dest, strategy);
        // An empty error column stands for success, where both files are compared in full. For the
        // rows that fail, only the message is checked, with the entry's name right before the
        // expected text.
        if (error.isEmpty()) {
            QCOMPARE(message, QString());
            QCOMPARE(read_file(s.at("r/f")), text.toStdString());
            QCOMPARE(read_file(s.at("r/z")), std::string("after"));
        } else {
            QVERIFY2(message.contains(QLatin1String("'r/f' ") + error), qPrintable(message));
        }
    }

    // A stream that failed half way leaves nothing behind for the next one
    // inflated on the same thread.
    void inflates_again_after_a_failure()
    {
        // The stream inflates to 8 MiB of zeros but declares 100 bytes, so it is abandoned with
        // most of its output still to come. That leaves the inflater in mid-stream, the state that
        // the next use must not inherit.
        ZipEntry bomb = file_entry("r/bomb", "");
        bomb.deflated = deflated_zeros(std::uint64_t{8} << 20);
        bomb.declared_size = 100;
        const std::string text = source_like_text(50000);
        ZipEntry good = file_entry("r/good", text);
        good.deflate = true;
        for (const auto& [how, strategy] : STRATEGIES) {
            Scratch s;
            // The order matters: the failing archive goes first, then the good one through the
            // same strategy, called from the same thread. Each strategy gets a fresh destination,
            // so a file left by an earlier round cannot satisfy the last check.
            QVERIFY(extraction_error(zip({bomb}), s.dest, strategy).contains(QLatin1String("holds more than")));
            QCOMPARE(extraction_error(zip({good}), s.dest, strategy), QString());
            QCOMPARE(read_file(s.at("r/good")), text);
        }
    }
};

// Runs the tests with a QCoreApplication and needs no display. The moc file is included at the end
// because the class with Q_OBJECT is defined in this source file, and moc's output needs its full
// definition.
QTEST_GUILESS_MAIN(ZipFormatTest)
#include "test_zip_format.moc"
