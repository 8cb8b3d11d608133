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
