// Archives written by other programs, git archive and Info-ZIP's zip, from a
// source tree on disk. A misreading that our own ZIP builder shares with the
// reader cannot show in the other tests; here the tree on disk is the answer,
// and every strategy must give it back: kinds, bytes, link targets, the
// executable bit, and each writer's times.
#include "archive/byte_buffer.h"
#include "archive/format/entry_names.h"
#include "archive/zip_archive.h"
#include "tests/support/files.h"
#include "tests/support/listing_check.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <iconv.h>
#include <sys/stat.h>
#include <utime.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using extract::Strategy;

Q_DECLARE_METATYPE(Strategy)

namespace {

constexpr time_t COMMIT_TIME = 1'600'000'000;  // 2020-09-13, a whole second
constexpr time_t FILE_TIME = 1'500'000'000;

void write_file(const fs::path& path, const std::string& data, fs::perms perms = fs::perms(0644))
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << data;
    fs::permissions(path, perms);
}

// A repository's tree with what trips readers: a decomposed and a composed
// spelling of one name, a name that is not ASCII in a folder that is not
// either, an executable, links to a file and to a folder, an empty file, a
// deep path, a file larger than any read-ahead, and bytes that do not
// compress.
void make_tree(const fs::path& root)
{
    const std::string noise = test_support::noise(300 << 10, 7);
    write_file(root / "README.md", "# demo\n");
    write_file(root / "cafe\xcc\x81.txt", "decomposed\n");  // NFD
    write_file(root / "caf\xc3\xa9.txt", "composed\n");     // NFC
    write_file(root / "d\xc3\xa9j\xc3\xa0/\xe6\x97\xa5\xe6\x9c\xac.md", "names\n");
    write_file(root / "scripts/build.sh", "#!/bin/sh\necho hi\n", fs::perms(0755));
    write_file(root / "src/empty.c", "");
    write_file(root / "src/a/b/c/d/e/f/g/h/deep.txt", "deep\n");
    write_file(root / "src/with space.txt", "space\n");
    write_file(root / "data/large.txt", std::string(24 << 20, 'l'));
    write_file(root / "data/noise.bin", noise);
    for (int i = 0; i < 300; ++i)  // enough for the pools to share out
        write_file(root / ("many/f" + std::to_string(i % 17) + "/n" + std::to_string(i)), std::to_string(i * i));
    fs::create_directory_symlink("src/a", root / "to-folder");
    fs::create_symlink("README.md", root / "to-file");
    for (const auto& e : fs::recursive_directory_iterator(root)) {
        if (!e.is_symlink()) {
            const utimbuf times{FILE_TIME, FILE_TIME};
            ::utime(e.path().c_str(), &times);
        }
    }
}

// Every entry below `root` (without `.git`): kind, bytes or target, and
// whether the owner may run it.
std::map<std::string, std::string> described(const fs::path& root)
{
    std::map<std::string, std::string> out;
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
        const std::string name = it->path().lexically_relative(root).string();
        if (name == ".git") {
            it.disable_recursion_pending();
            continue;
        }
        const fs::file_status st = it->symlink_status();
        if (fs::is_symlink(st))
            out[name] = "link " + fs::read_symlink(it->path()).string();
        else if (fs::is_directory(st))
            out[name] = "folder";
        else
            out[name] = std::string((st.permissions() & fs::perms::owner_exec) != fs::perms::none ? "x " : "- ") +
                        test_support::read_file(it->path());
    }
    return out;
}

// The program's output; the test stops where it fails.
std::string run(const std::string& program, const std::vector<std::string>& args, const fs::path& folder,
                const std::vector<std::string>& environment = {})
{
    QProcess p;
    p.setWorkingDirectory(QString::fromStdString(folder.string()));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const std::string& pair : environment) {
        const std::size_t eq = pair.find('=');
        env.insert(QString::fromStdString(pair.substr(0, eq)), QString::fromStdString(pair.substr(eq + 1)));
    }
    p.setProcessEnvironment(env);
    p.setStandardInputFile(QProcess::nullDevice());
    QStringList arguments;
    for (const std::string& a : args)
        arguments << QString::fromStdString(a);
    p.start(QString::fromStdString(program), arguments);
    if (!p.waitForFinished(120'000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        qFatal("%s failed: %s", program.c_str(), p.readAllStandardError().constData());
    return p.readAllStandardOutput().toStdString();
}

enum class Writer { git_archive, zip_seekable, zip_streamed };

time_t mtime_of(const fs::path& path)
{
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 ? st.st_mtime : -1;
}

}  // namespace

Q_DECLARE_METATYPE(Writer)

class OtherWritersTest : public QObject {
    Q_OBJECT

    QTemporaryDir work_;
    fs::path source_;  // work/repo-master, a git repository
    std::map<Writer, std::string> archives_;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(work_.isValid());
        const fs::path work = work_.path().toStdString();
        source_ = work / "repo-master";
        make_tree(source_);
        const std::string date = "@" + std::to_string(COMMIT_TIME) + " +0000";
        const std::vector<std::string> who{"GIT_AUTHOR_NAME=a",       "GIT_AUTHOR_EMAIL=a@example.org",
                                           "GIT_COMMITTER_NAME=a",    "GIT_COMMITTER_EMAIL=a@example.org",
                                           "GIT_AUTHOR_DATE=" + date, "GIT_COMMITTER_DATE=" + date,
                                           "TZ=Europe/Berlin"};
        run("git", {"init", "-q"}, source_);
        run("git", {"-c", "core.precomposeunicode=false", "add", "-A"}, source_);
        run("git", {"commit", "-q", "-m", "tree"}, source_, who);
        // As GitHub makes them: a prefix, and the commit as the archive comment.
        archives_[Writer::git_archive] =
            run("git", {"archive", "--format=zip", "--prefix=repo-master/", "HEAD"}, source_, who);
        // -y keeps links as links.
        run("zip", {"-q", "-r", "-y", "seekable.zip", "repo-master", "-x", "repo-master/.git/*"}, work);
        archives_[Writer::zip_seekable] = test_support::read_file(work / "seekable.zip");
        // Written to a pipe, zip cannot seek back and puts each entry's sizes
        // after its data. Zip 3.0 stores no links there.
        archives_[Writer::zip_streamed] =
            run("zip", {"-q", "-r", "-y", "-", "repo-master", "-x", "repo-master/.git/*", "repo-master/to-*"}, work);
        QVERIFY(archives_[Writer::zip_streamed] != archives_[Writer::zip_seekable]);
    }

    void writes_the_tree_back_data()
    {
        QTest::addColumn<Writer>("writer");
        QTest::addColumn<Strategy>("strategy");
        const std::pair<const char*, Writer> writers[] = {{"git archive", Writer::git_archive},
                                                          {"zip", Writer::zip_seekable},
                                                          {"zip to a pipe", Writer::zip_streamed}};
        const std::pair<const char*, Strategy> strategies[] = {{"automatic", Strategy::automatic},
                                                               {"one by one", Strategy::one_by_one},
                                                               {"side by side", Strategy::side_by_side},
                                                               {"readers and writers", Strategy::readers_and_writers}};
        for (const auto& [writer_name, writer] : writers)
            for (const auto& [strategy_name, strategy] : strategies)
                QTest::addRow("%s, %s", writer_name, strategy_name) << writer << strategy;
    }
    void writes_the_tree_back()
    {
        QFETCH(Writer, writer);
        QFETCH(Strategy, strategy);
        const std::string& data = archives_.at(writer);
        extract::ByteBuffer bytes;
        bytes.append({data.data(), data.size()});
        const std::string difference = test_support::listing_difference(bytes);
        QVERIFY2(difference.empty(), difference.c_str());

        QTemporaryDir dest;
        QVERIFY(dest.isValid());
        try {
            extract::ZipArchive archive(bytes);
            extract::ExtractOptions options;
            options.strategy = strategy;
            archive.extract_to(dest.path().toStdString(), options);
        } catch (const extract::ExtractError& e) {
            QFAIL(e.what());
        }
        const fs::path out = fs::path(dest.path().toStdString()) / "repo-master";
        auto want = described(source_);
        if (writer == Writer::zip_streamed) {
            want.erase("to-file");
            want.erase("to-folder");
        }
        const auto got = described(out);
        for (const auto& [stored, what] : want) {
            // Info-ZIP's zip 3.0 flags no name as UTF-8: the bytes are read as code page 437.
            const std::string name = writer == Writer::git_archive ? stored : extract::from_cp437(stored);
            QVERIFY2(got.count(name), ("missing: " + name).c_str());
            QVERIFY2(got.at(name) == what, (name + ": " + got.at(name).substr(0, 60)).c_str());
        }
        QCOMPARE(got.size(), want.size());

        // git gives every entry the commit's time; zip keeps each file's own.
        const time_t expected = writer == Writer::git_archive ? COMMIT_TIME : FILE_TIME;
        for (const char* name : {"README.md", "data/large.txt", "src/a/b/c/d/e/f/g/h/deep.txt", "many/f3/n3"})
            QCOMPARE(mtime_of(out / name), expected);
    }

    // The table behind names without the UTF-8 flag, against glibc's own.
    void code_page_437_is_glibcs()
    {
        iconv_t cd = iconv_open("UTF-8", "CP437");
        QVERIFY(cd != reinterpret_cast<iconv_t>(-1));
        for (int byte = 1; byte < 256; ++byte) {
            char in[1] = {static_cast<char>(byte)};
            char out[8] = {};
            char* from = in;
            char* to = out;
            std::size_t in_left = 1;
            std::size_t out_left = sizeof out;
            QVERIFY(iconv(cd, &from, &in_left, &to, &out_left) != static_cast<std::size_t>(-1));
            const std::string glibc(out, sizeof out - out_left);
            QVERIFY2(extract::from_cp437(std::string_view(in, 1)) == glibc, qPrintable(QString::number(byte, 16)));
        }
        iconv_close(cd);
    }
};

QTEST_GUILESS_MAIN(OtherWritersTest)
#include "test_other_writers.moc"
