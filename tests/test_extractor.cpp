/*
 * Builds small ZIP archives in memory, extracts them into throwaway folders and compares what is
 * left on disk, and the failure text, with what was expected. The extraction tests go through
 * extraction_error(), whose empty result stands for success. Slots ending in _data fill the table
 * that the slot of the same name reads row by row, and each row builds its own folder or buffer,
 * so no state passes between them. The last table leaves the disk out and checks ByteBuffer, the
 * container that holds an archive's bytes.
 */
#include "archive/zip_archive.h"
#include "tests/support/extraction.h"
#include "tests/support/files.h"
#include "tests/support/scratch.h"
#include "tests/support/zip_builder.h"

#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

using namespace test_support;
namespace fs = std::filesystem;

class ExtractorTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void extracts_files_and_folders()
    {
        QTemporaryDir dir;
        // There is no entry for the folder repo-master/src, so it has to be made from the path of
        // the file in it.
        const QByteArray data = zip({folder_entry("repo-master/"), file_entry("repo-master/README.md", "hello\n"),
                                     file_entry("repo-master/src/main.c", "int main;\n")});
        QCOMPARE(extraction_error(data, dir.path().toStdString()), QString());
        QCOMPARE(read_file(dir.filePath(QStringLiteral("repo-master/README.md"))), std::string("hello\n"));
        QCOMPARE(read_file(dir.filePath(QStringLiteral("repo-master/src/main.c"))), std::string("int main;\n"));
    }

    // An entry that cannot be read or written fails the extraction with a
    // text naming it and saying why.
    void failing_entries_data()
    {
        QTest::addColumn<QByteArray>("existing");  // made before: a name ending in '/' is a folder
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QStringList>("error");

        const QByteArray none;
        // Takes the entry by value, so a row spoils the checksum of a copy: deflated and described
        // themselves stay good.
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
        QTest::newRow("bad CRC, deflated")
            << none << zip({bad_crc(deflated)}) << QStringList{QStringLiteral("'crc.txt'"), QStringLiteral("CRC")};
        QTest::newRow("bad CRC, data descriptor")
            << none << zip({bad_crc(described)}) << QStringList{QStringLiteral("'crc.txt'"), QStringLiteral("CRC")};
        QTest::newRow("bad CRC, in a folder") << none << zip({bad_crc(file_entry("repo/src/x.c", "int x;"))})
                                              << QStringList{QStringLiteral("'repo/src/x.c'"), QStringLiteral("CRC")};

        // The length is spelled out: four 0xff bytes and the eight of ' garbage' make 12. Method 8
        // is deflate, and the first byte already asks for block type 3, which deflate reserves, so
        // inflating fails at once.
        auto corrupt = file_entry("bad.bin", std::string("\xff\xff\xff\xff garbage", 12));
        corrupt.method_override = 8;
        QTest::newRow("damaged deflate data") << none << zip({corrupt}) << QStringList{QStringLiteral("'bad.bin'")};

        auto encrypted = file_entry("secret.txt", std::string(24, 'z'));
        encrypted.encrypted_flag = true;
        QTest::newRow("encrypted") << none << zip({encrypted})
                                   << QStringList{QStringLiteral("'secret.txt' is encrypted")};
        auto aes = file_entry("aes.bin", "xxxx");
        aes.method_override = 99;
        QTest::newRow("method 99") << none << zip({aes}) << QStringList{QStringLiteral("'aes.bin' is encrypted")};
        auto unknown = file_entry("odd.bin", "xxxx");
        unknown.method_override = 77;
        QTest::newRow("unknown method") << none << zip({unknown})
                                        << QStringList{QStringLiteral("'odd.bin'"),
                                                       QStringLiteral("compression method")};

        // 0xff can occur nowhere in UTF-8, yet the flag set below says the name is UTF-8. The good
        // entry goes first, so 'entry 2' in the text shows that entries are counted from one.
        auto bad_name = file_entry("bad\xff"
                                   "name",
                                   "x");
        bad_name.utf8 = true;
        QTest::newRow("flagged UTF-8 name that is not UTF-8")
            << none << zip({file_entry("good", "x"), bad_name})
            << QStringList{QStringLiteral("entry 2"), QStringLiteral("UTF-8")};

        // libarchive loses the name; the directory's reading refuses it alike.
        QTest::newRow("Unicode path field that is not UTF-8")
            << none
            << zip({with_extra(file_entry("plain.txt", "x"), unicode_path_extra("plain.txt", "bad\xd2\xd0.txt"))})
            << QStringList{QStringLiteral("has no name")};

        // The path has 305 bytes, but the text has to give the 300 of the part that is too long.
        // The quote stays open after the first letters because only the start of the name is
        // compared.
        QTest::newRow("name too long") << none << zip({file_entry("repo/" + std::string(300, 'n'), "x")})
                                       << QStringList{QStringLiteral("Entry name too long: 'repo/nnn"),
                                                      QStringLiteral("a part of 300 bytes")};

        // Order inside the archive decides this row and the next three: the first entry is
        // extracted, and the second then meets it in its way.
        QTest::newRow("folder where a file was")
            << none << zip({file_entry("x", "1"), folder_entry("x/")})
            << QStringList{QStringLiteral("'x'"), QStringLiteral("file of that name exists")};
        QTest::newRow("file where a folder was") << none << zip({folder_entry("x/"), file_entry("x", "1")})
                                                 << QStringList{QStringLiteral("'x'"), QStringLiteral("folder")};
        QTest::newRow("link where a folder was") << none << zip({folder_entry("x/"), link_entry("x", "y")})
                                                 << QStringList{QStringLiteral("'x'"), QStringLiteral("folder")};
        QTest::newRow("file below a file")
            << none << zip({file_entry("x", "1"), file_entry("x/y", "2")})
            << QStringList{QStringLiteral("'x'"), QStringLiteral("'x/y'"), QStringLiteral("file of that name exists")};
        // Here the obstacle was on disk before the extraction. The slash in 'x/' makes
        // failing_entries() create a folder and not a file.
        QTest::newRow("file where a folder exists") << QByteArray("x/") << zip({file_entry("x", "1")})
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
        // What stood in the way must outlast the failure. chopped(1) turns 'x/' into 'x', the
        // folder's own name.
        if (existing.endsWith('/'))
            QCOMPARE(kind_of(s.at(existing.chopped(1).toStdString())), 'd');
        else if (!existing.isEmpty())
            QCOMPARE(read_file(s.at(existing.toStdString())), std::string("existing"));
    }

    // What the entries say they hold is compared with the free space before
    // anything is written: an archive too large for the disk, or a ZIP bomb,
    // fails at once.
    void refuses_what_cannot_fit_data()
    {
        QTest::addColumn<QByteArray>("data");
        ZipOptions zip64;
        // Sizes of 2^45 and 2^60 do not fit the 32-bit fields of a plain ZIP, so both rows write
        // ZIP64 records.
        zip64.zip64 = true;
        ZipEntry exabyte = file_entry("repo/huge.bin", "tiny");
        exabyte.declared_size = std::uint64_t{1} << 60;
        QTest::newRow("one entry of an exabyte") << zip({folder_entry("repo/"), exabyte}, zip64);
        std::vector<ZipEntry> bomb = {folder_entry("repo/")};
        // Eight entries of 2^45 bytes declare 2^48 together, 256 TiB, while each holds 1000. The
        // sum has to be checked, as one part of 32 TiB might fit on a large disk.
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

    void closed_archive_refuses()
    {
        Scratch s;
        auto buffer = bytes_of(zip({file_entry("a", "a")}));
        extract::ZipArchive archive(buffer);
        // The buffer is declared before the archive and so outlives it: the bytes are still there,
        // and closing alone has to make extract_to() throw.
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

        // These are 49 appends: 48 of 65521 bytes come to 3145008, and the last brings the
        // remaining 720 of 3145728. The odd chunk size keeps the pieces from lining up with round
        // capacities.
        QTest::newRow("nothing announced, grown many times") << (3 << 20) << 65521 << qint64{-1};
        QTest::newRow("nothing announced, one large append") << (3 << 20) << (3 << 20) << qint64{-1};
        QTest::newRow("announced exactly") << (3 << 20) << 65521 << qint64{3 << 20};
        // 25 bytes in fours are seven appends, the last of one byte. The announced 10 is passed
        // during the third, from 8 to 12, so the buffer has to grow after an announcement too.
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
        // At -1 the call is left out, since the cast to unsigned would turn it into an enormous
        // announcement.
        if (announced >= 0)
            buffer.expect(static_cast<std::uint64_t>(announced));
        for (std::size_t at = 0; at < data.size(); at += static_cast<std::size_t>(chunk))
            buffer.append(std::span<const char>(data).subspan(at, std::min<std::size_t>(chunk, data.size() - at)));

        QCOMPARE(buffer.size(), data.size());
        const auto whole = buffer.contiguous_at(0);
        QVERIFY(std::string(whole.data(), whole.size()) == data);
        // One past the middle: for 25 bytes this is 13, leaving 12. A view from inside the data
        // has to reach the end without a break, too.
        const std::uint64_t mid = data.size() / 2 + 1;
        const auto from_mid = buffer.contiguous_at(mid);
        QVERIFY(std::string(from_mid.data(), from_mid.size()) == data.substr(mid));
        QVERIFY(buffer.contiguous_at(data.size()).empty());
        QVERIFY(buffer.contiguous_at(data.size() + 100).empty());

        // Moved, it is the same bytes; the one moved from is empty.
        extract::ByteBuffer moved(std::move(buffer));
        QCOMPARE(moved.size(), data.size());
        QVERIFY(moved.contiguous_at(0).size() == data.size());
        // Using the moved-from buffer is intended: C++ does not promise that a moved-from object
        // is empty, so the move constructor has to see to it.
        QVERIFY(buffer.empty());
        QVERIFY(buffer.contiguous_at(0).empty());
    }
};

// No widgets are used, so a QCoreApplication is enough and no display is needed.
QTEST_GUILESS_MAIN(ExtractorTest)
#include "test_extractor.moc"
