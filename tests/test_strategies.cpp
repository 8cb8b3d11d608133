#include "archive/zip_archive.h"
#include "tests/support/extraction.h"
#include "tests/support/files.h"
#include "tests/support/scratch.h"
#include "tests/support/umask_scope.h"
#include "tests/support/zip_builder.h"

#include <QTest>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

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

class StrategiesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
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
                    << QList<int>{150, 300} << -1 << QString() << 150 << "Cannot extract 'tree/d4/sub/f136'" << layout
                    << strategy;
                QTest::addRow("a folder in the way before the damage, %s, %s", label, how)
                    << QList<int>{350} << 120 << QString() << 120
                    << "Cannot replace the folder 'tree/d10/sub/f106' with a file" << layout << strategy;
                // Folders are made while files are written: those before the
                // folder that cannot be made are still written.
                QTest::addRow("a file where a folder goes, %s, %s", label, how)
                    << QList<int>{350} << -1 << QStringLiteral("tree/d7/sub") << 21
                    << "Cannot create folder 'tree/d7/sub' for 'tree/d7/sub/f7': a file of that name exists" << layout
                    << strategy;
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
            QTest::addRow("deflated with data descriptors, %s", how)
                << zip(entries(deflated_described)) << 0 << strategy;
            QTest::addRow("ZIP64, %s", how) << zip(entries(stored), zip64) << 0 << strategy;
            QTest::addRow("ZIP64, deflated with data descriptors, %s", how)
                << zip(entries(deflated_described), zip64) << 0 << strategy;
            // libarchive finds the central directory from the end record, so
            // leading bytes are fine whichever way the offsets were counted.
            QTest::addRow("data before the archive, %s", how) << zip(entries(deflated), prefixed) << 0 << strategy;
            QTest::addRow("data before the archive, counted in offsets, %s", how)
                << zip(entries(deflated), prefix_counted) << 0 << strategy;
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
};

QTEST_GUILESS_MAIN(StrategiesTest)
#include "test_strategies.moc"
