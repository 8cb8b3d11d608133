// The real window on a real display, closed through a window manager as its
// user closes it: in every state, with any box in front of it too.
#include "project_config.h"
#include "tests/support/https_server.h"
#include "tests/support/window_process.h"
#include "tests/support/x_session.h"
#include "tests/support/zip_builder.h"

#include <QTemporaryDir>
#include <QTest>

#include <atomic>

using namespace test_support;

namespace {

// The literals are joined at compile time, so FERROWIND_VERSION has to be a string literal itself.
const QString TITLE = QStringLiteral("Ferrowind v" FERROWIND_VERSION);

}  // namespace

// Each data row gets its own X session, server, folder and window process, all locals of the test
// function, so no box or request count carries over to the next row.
class WindowManagerTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void closing_with_boxes_open_ends_at_once_data()
    {
        QTest::addColumn<QStringList>("commands");
        // Has to match the number of download commands in the row: set higher, the server would
        // hold back its answers; set lower, one box could come up before the other download was
        // even requested.
        QTest::addColumn<int>("archives");  // archive requests answered together
        QTest::addColumn<QStringList>("dialogs");
        QTest::newRow("no box") << QStringList{} << 0 << QStringList{};
        QTest::newRow("Missing URL") << QStringList{QStringLiteral("press Download")} << 0
                                     << QStringList{QStringLiteral("Missing URL")};
        QTest::newRow("Downloaded") << QStringList{QStringLiteral("download https://github.com/o/good")} << 1
                                    << QStringList{QStringLiteral("Downloaded")};
        QTest::newRow("Error") << QStringList{QStringLiteral("download https://github.com/o/missing")} << 1
                               << QStringList{QStringLiteral("Error")};
        // The empty title stands for a dialog that is counted but not matched by name.
        QTest::newRow("folder chooser") << QStringList{QStringLiteral("press Select Download Folder")} << 0
                                        << QStringList{QString()};
        QTest::newRow("two boxes of two downloads")
            << QStringList{QStringLiteral("download https://github.com/o/good"),
                           QStringLiteral("download https://github.com/o/missing")}
            << 2 << QStringList{QStringLiteral("Downloaded"), QStringLiteral("Error")};
    }

    void closing_with_boxes_open_ends_at_once()
    {
        QFETCH(QStringList, commands);
        QFETCH(int, archives);
        QFETCH(QStringList, dialogs);
        XSession x;
        QVERIFY2(x.failure().isEmpty(), qPrintable(x.failure()));

        const std::string zip = build_zip({file_entry("good-master/a.txt", "a")});
        // Declared before the server, as is the zip, because the handler uses both by reference
        // and locals are destroyed in reverse order. Atomic, since requests may be handled at the
        // same time.
        std::atomic<int> archive_requests{0};
        HttpsServer server([&](const Request& r, Connection& c) {
            if (r.host == "api.github.com") {
                c.respond(200, "[]");
                return;
            }
            // Every download's box comes up while the others' are still to come.
            ++archive_requests;
            // With archives at 2, the first request is held here until the second has raised the
            // count; with 1, the count is already reached.
            c.wait_until([&] { return archive_requests.load() >= archives; });
            if (r.target.find("/good/") != std::string::npos)
                c.respond(200, zip);
            else
                c.respond(404, "Not Found");
        });
        QTemporaryDir dest;
        WindowProcess window(QStringLiteral(HARNESS_PATH), server, dest.path(),
                             x.environment(QProcessEnvironment::systemEnvironment()));
        QVERIFY(window.process.waitForStarted());
        const qint64 pid = window.process.processId();
        QString main_window;
        QVERIFY2(poll([&] {
                     // The title tells the main window from others of the process; its id is kept
                     // for the close further down, when boxes are open too.
                     for (const auto& w : x.windows_of(pid))
                         if (w.title == TITLE)
                             main_window = w.id;
                     return !main_window.isEmpty();
                 }),
                 "the window never came up");

        for (const QString& command : commands)
            QVERIFY(window.command(command));
        // On screen, as the program and the manager both see it.
        QStringList shown;
        // A false here only means "not yet", as poll() asks again. The last answer stays in shown,
        // so a timeout can print it.
        const auto all_shown = [&] {
            const auto lines = window.command(QStringLiteral("dialogs"));
            if (!lines)
                return false;
            shown = *lines;
            if (shown.size() != dialogs.size())
                return false;
            for (const QString& title : dialogs)
                if (!title.isEmpty() && !shown.contains(QStringLiteral("dialog ") + title))
                    return false;
            // The manager has to list the main window as well as the boxes: two boxes make three
            // windows.
            return x.windows_of(pid).size() == std::size_t(dialogs.size()) + 1;
        };
        QVERIFY2(poll(all_shown), qPrintable(shown.join(QLatin1Char('|'))));

        // Only the main window is asked to close; the boxes are left unanswered.
        QVERIFY(x.close(main_window));
        QVERIFY2(window.process.waitForFinished(10000), "still running after its window was closed");
        // A crash ends the process too, so having finished is not enough: the end must be a normal
        // one with code 0.
        QCOMPARE(window.process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(window.process.exitCode(), 0);
    }
};

QTEST_GUILESS_MAIN(WindowManagerTest)
#include "test_window_manager.moc"
