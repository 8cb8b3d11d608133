/*
 * Starts a window in a child process pointed at a local HTTPS server, writes "close" to its
 * standard input and expects a normal exit with status 0 within 20 seconds. For downloads, the
 * server's handler and the test share a counter, so that closing waits until the wanted moment is
 * reached. After an interrupted download the destination folder must also list as empty.
 */
#include "tests/support/https_server.h"
#include "tests/support/window_process.h"
#include "tests/support/zip_builder.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>

using namespace test_support;

class ShutdownTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void closing_during_a_download_ends_at_once_data()
    {
        // 0 withholds the whole answer; 1 and 2 send the start of a body, and 2 also runs a second
        // download.
        QTest::addColumn<int>("moment");
        QTest::newRow("before any answer") << 0;
        QTest::newRow("while the body arrives") << 1;
        QTest::newRow("with two downloads running") << 2;
    }

    void closing_during_a_download_ends_at_once()
    {
        QFETCH(int, moment);
        std::atomic<int> bodies_started{0};
        const std::string zip = build_zip({file_entry("repo-master/a.txt", std::string(300000, 'a'))});
        // The server never finishes: the program must not wait for its workers.
        HttpsServer server([&](const Request& r, Connection& c) {
            // Answered at once, so that only the downloads are left hanging.
            if (r.host == "api.github.com") {
                c.respond(200, "[]");
                return;
            }
            if (moment != 0) {
                // The header announces the full archive but at most 50000 bytes follow, so a
                // larger archive keeps the client waiting for the rest.
                c.send(raw_response("HTTP/1.1 200 OK", {"Content-Length: " + std::to_string(zip.size())},
                                    zip.substr(0, 50000)));
                ++bodies_started;
            }
            c.wait_until([] { return false; });
        });
        QTemporaryDir dest;
        WindowProcess window(QStringLiteral(HARNESS_PATH), server, dest.path());
        QVERIFY(window.process.waitForStarted());
        const int downloads = moment == 2 ? 2 : 1;
        for (int i = 0; i < downloads; ++i)
            QVERIFY(window.command(QStringLiteral("download https://github.com/o/r%1").arg(i)));
        // Closing earlier could miss the download altogether. With moment 2 this waits for two
        // requests, then for two bodies begun.
        QTRY_COMPARE_WITH_TIMEOUT(server.requests_to("github.com").size(), std::size_t(downloads), 20000);
        if (moment != 0)
            QTRY_COMPARE_WITH_TIMEOUT(bodies_started.load(), downloads, 20000);

        window.process.write("close\n");
        // Ends although every worker is still blocked on the server.
        QVERIFY(window.process.waitForFinished(20000));
        // Checked first, because an exit code means nothing after a crash.
        QCOMPARE(window.process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(window.process.exitCode(), 0);
        QVERIFY(QDir(dest.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
    }

    void closing_an_idle_window_ends_with_success()
    {
        HttpsServer server([](const Request&, Connection& c) { c.respond(404, "{}"); });
        QTemporaryDir dest;
        WindowProcess window(QStringLiteral(HARNESS_PATH), server, dest.path());
        QVERIFY(window.process.waitForStarted());
        window.process.write("close\n");
        QVERIFY(window.process.waitForFinished(20000));
        QCOMPARE(window.process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(window.process.exitCode(), 0);
    }
};

// No GUI application is needed here, since the windows live in the child processes.
QTEST_GUILESS_MAIN(ShutdownTest)
#include "test_shutdown.moc"
