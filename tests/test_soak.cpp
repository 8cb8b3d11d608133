// Long use and abrupt ends: hundreds of downloads in one window leave no
// descriptors, threads or memory behind, and closing the window at any moment
// ends the process with success.
#include "app/ferrowind.h"
#include "tests/support/gui.h"
#include "tests/support/https_server.h"
#include "tests/support/window_process.h"
#include "tests/support/zip_builder.h"
#include "tests/support/window_parts.h"

#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <curl/curl.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <random>

using namespace test_support;
namespace fs = std::filesystem;

namespace {

std::size_t entries_in(const char* folder)
{
    std::size_t n = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(folder))
        ++n;
    return n;
}

// Qt's painting thread pool grows and shrinks on its own, each of its
// threads with an event descriptor: those are not ours to count.
std::size_t pooled_threads()
{
    std::size_t n = 0;
    for (const auto& e : fs::directory_iterator("/proc/self/task")) {
        std::ifstream comm(e.path() / "comm");
        std::string name;
        std::getline(comm, name);
        n += name == "Thread (pooled)";
    }
    return n;
}

std::size_t threads_of_ours()
{
    return entries_in("/proc/self/task") - pooled_threads();
}

std::size_t descriptors_of_ours()
{
    return entries_in("/proc/self/fd") - pooled_threads();
}

// What the open descriptors are, for a message.
QString descriptors()
{
    QStringList kinds;
    for (const auto& e : fs::directory_iterator("/proc/self/fd")) {
        std::error_code ec;
        kinds << QString::fromStdString(fs::read_symlink(e.path(), ec).string());
    }
    kinds.sort();
    return kinds.join(QLatin1Char(' '));
}

long rss_kib()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stol(line.substr(6));
    return -1;
}

// Successes and failures of several kinds, chosen by the repository's name.
void serve(const Request& r, Connection& c, const std::string& zip)
{
    if (r.host == "api.github.com") {
        c.respond(200, R"([{"name":"one","description":"first"},{"name":"two"}])");
    } else if (r.target.find("/missing") != std::string::npos) {
        c.respond(404, "not here");
    } else if (r.target.find("/page") != std::string::npos) {
        c.respond(200, "<html>not an archive</html>");
    } else if (r.target.find("/cut") != std::string::npos) {
        c.send(raw_response("HTTP/1.1 200 OK", {"Content-Length: " + std::to_string(zip.size())}, zip.substr(0, 1000)));
        c.reset();
    } else {
        c.respond(200, zip);
    }
}

}  // namespace

class SoakTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QCOMPARE(curl_global_init(CURL_GLOBAL_DEFAULT), CURLE_OK); }

    void hundreds_of_downloads_leave_nothing_behind()
    {
        const std::string zip =
            build_zip({folder_entry("ok-master/"), file_entry("ok-master/a.txt", std::string(20000, 'a')),
                       file_entry("ok-master/b/c.txt", "c")});
        HttpsServer server([&](const Request& r, Connection& c) { serve(r, c, zip); });
        QTemporaryDir dest;
        DialogAnswerer answers;
        auto window = std::make_unique<Ferrowind>(server.transport());
        window->install_path = QFile::encodeName(dest.path());
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QPushButton* download = button(window->tab_github, QStringLiteral("Download"));
        QVERIFY(download);

        const QStringList kinds = {QStringLiteral("ok"),   QStringLiteral("missing"), QStringLiteral("ok"),
                                   QStringLiteral("page"), QStringLiteral("ok"),      QStringLiteral("cut")};
        int done = 0;
        const auto one_after_another = [&](int count) {
            for (int i = 0; i < count; ++i, ++done) {
                const QString kind = kinds[done % kinds.size()];
                window->repo_entry->setText(QStringLiteral("https://github.com/o/") + kind);
                download->click();
                if (!answers.wait_for_boxes(static_cast<std::size_t>(done + 1)))
                    return false;
                const QString end = kind == QStringLiteral("ok") ? QStringLiteral("Done!") : QStringLiteral("Error");
                if (!wait_until([&] { return window->progress_label->text() == end; }))
                    return false;
            }
            return true;
        };
        const auto settled = [&](std::size_t fds, std::size_t threads) {
            // A worker ends a moment after its last hand-over.
            return wait_until([&] { return descriptors_of_ours() <= fds && threads_of_ours() <= threads; }, 10000);
        };

        const auto all_at_once = [&](int count) {
            const std::size_t before = answers.boxes.size();
            for (int i = 0; i < count; ++i, ++done) {
                window->repo_entry->setText(QStringLiteral("https://github.com/o/") + kinds[done % kinds.size()]);
                download->click();
            }
            return answers.wait_for_boxes(before + static_cast<std::size_t>(count));
        };

        // Warming up: the first downloads, one by one and twenty at once, set
        // up what stays for the process's life (heaps for the threads among it).
        QVERIFY(one_after_another(20));
        QVERIFY(all_at_once(20));
        QTest::qWait(200);
        const std::size_t fds = descriptors_of_ours();
        const std::size_t threads = threads_of_ours();
        const long rss = rss_kib();
        const QString open_before = descriptors();

        QVERIFY(one_after_another(280));
        QVERIFY2(settled(fds, threads), qPrintable(QStringLiteral("%1 threads (%2 before); open now: %3; before: %4")
                                                       .arg(threads_of_ours())
                                                       .arg(threads)
                                                       .arg(descriptors(), open_before)));

        // Twenty at once again, all of them ending with their own box.
        QVERIFY(all_at_once(20));
        QVERIFY(settled(fds, threads));
        int downloaded = 0;
        for (std::size_t i = 0; i < answers.boxes.size(); ++i)
            downloaded += answers.boxes[i].title == QStringLiteral("Downloaded");
        QStringList failures;
        for (const ShownBox& b : answers.boxes)
            if (b.title != QStringLiteral("Downloaded") && !b.text.contains(QStringLiteral("HTTP 404")) &&
                !b.text.contains(QStringLiteral("Not a ZIP")) && !b.text.contains(QStringLiteral("Recv failure")))
                failures << b.text;
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('|'))));
        QCOMPARE(downloaded, done / 2);  // every other kind succeeds
        QVERIFY(fs::exists(dest.filePath(QStringLiteral("ok-master/b/c.txt")).toStdString()));

        const long grown = rss_kib() - rss;
        qInfo(
            "SOAK %d downloads: RSS %ld KiB after the first 40, %+ld KiB after all; descriptors and threads as before",
            done, rss, grown);
#if defined(__SANITIZE_ADDRESS__)
        // AddressSanitizer holds freed memory back (256 MiB by default) to
        // catch use after free, so resident size says nothing here; its leak
        // check at exit does this test's job.
        Q_UNUSED(grown);
#else
        QVERIFY2(grown * 10 <= rss, "memory grew by more than a tenth");
#endif
        retire(window);
    }

    // The real window process, closed at random moments of downloads and list
    // loads: it always ends, with success, although its workers may still wait.
    void closing_at_any_moment_ends_with_success()
    {
        const std::string zip = build_zip({file_entry("r-master/a.txt", std::string(300000, 'a'))});
        std::mt19937 random(20261218);
        std::atomic<int> mood{0};  // how the server answers this round
        HttpsServer server([&](const Request& r, Connection& c) {
            const int m = mood.load();
            if (m % 3 == 1) {  // slow: trickles until the client goes
                c.send(raw_response("HTTP/1.1 200 OK", {"Content-Length: " + std::to_string(zip.size())}));
                for (std::size_t at = 0; at < zip.size(); at += 4096) {
                    if (!c.send(zip.substr(at, 4096)))
                        return;
                    std::this_thread::sleep_for(std::chrono::milliseconds(5));
                }
            } else if (m % 3 == 2 && r.host == "api.github.com") {
                c.wait_until([] { return false; });  // a list load that never ends
            } else {
                serve(r, c, zip);
            }
        });
        qint64 slowest = 0;
        for (int round = 0; round < 50; ++round) {
            mood = static_cast<int>(random() % 3);
            QTemporaryDir dest;
            WindowProcess harness(QStringLiteral(HARNESS_PATH), server, dest.path());
            QProcess& window = harness.process;
            QVERIFY(window.waitForStarted());
            // The moments count from a window that is up and downloading,
            // not from a process still starting.
            const int downloads = static_cast<int>(random() % 3);
            QVERIFY(harness.command(QStringLiteral("tab 0")));
            for (int i = 0; i < downloads; ++i)
                QVERIFY(harness.command(QStringLiteral("download https://github.com/o/r%1").arg(i)));
            QTest::qWait(static_cast<int>(random() % 400));
            QElapsedTimer closing;
            closing.start();
            window.write("close\n");
            QVERIFY2(window.waitForFinished(20000), "the window process did not end");
            slowest = std::max(slowest, closing.elapsed());
            QCOMPARE(window.exitStatus(), QProcess::NormalExit);
            QCOMPARE(window.exitCode(), 0);
        }
        qInfo("SOAK closed at 50 moments: every time status 0, the slowest end after %lld ms",
              static_cast<long long>(slowest));
    }
};

QTEST_MAIN(SoakTest)
#include "test_soak.moc"
