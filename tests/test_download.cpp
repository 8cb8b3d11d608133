/*
 * Drives the application's main window through its GitHub tab as a user would, typing an address
 * and clicking Download, while a local HTTPS server plays the remote hosts. A test hands its
 * server behaviour to start(), which builds the server, the dialog answerer, the window and a
 * temporary destination folder. press_download() then sets a download going in the background, and
 * wait_for_outcome() waits for its message box and final label. The tests compare the requests
 * received, the boxes shown, the recorded progress and the files on disk. Server handlers run
 * beside the GUI thread, so flags shared with them are atomic, and cleanup() tears the parts down
 * in dependency order.
 */
#include "app/ferrowind.h"
#include "tests/support/files.h"
#include "tests/support/gui.h"
#include "tests/support/https_server.h"
#include "tests/support/loop_mount.h"
#include "tests/support/zip_builder.h"
#include "tests/support/window_parts.h"
#include "app/progress_bar.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <curl/curl.h>

#include <unistd.h>
#include <sys/stat.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <cmath>
#include <memory>
#include <random>

using namespace test_support;

namespace {

// Follows the repository's path in each archive request, so the data rows give only the part
// before it: "/o/r" stands for a request of "/o/r/archive/refs/heads/master.zip".
constexpr char ARCHIVE_PATH[] = "/archive/refs/heads/master.zip";

// Builds an archive with a single top folder named by top. Its data.bin sets the size that the
// progress tests rely on: they need many 8192-byte steps and a body longer than 100000 bytes.
// noise() must give the same bytes for the same arguments, because the tests call it again to
// check the unpacked file.
std::string repo_zip(const std::string& top = "repo-master")
{
    // Mode 0100755 is a regular file with rwxr-xr-x; a test checks that the executable bit
    // survives unpacking.
    return build_zip({folder_entry(top + "/"), file_entry(top + "/README.md", "# hello\n"),
                      file_entry(top + "/src/tool.sh", "#!/bin/sh\necho hi\n", 0100755),
                      file_entry(top + "/data.bin", noise(200 * 1024, 7))});
}

// Everything that update_progress put on screen, in order.
class DisplayRecorder : public QObject {
public:
    // Must be built before the window is shown, or the first "Ready" is painted unrecorded.
    explicit DisplayRecorder(Ferrowind& w) : window(w)
    {
        // Passing this as the context object ends the connection when the recorder is destroyed,
        // so the lambda cannot run on a dead recorder.
        connect(window.progress, &ProgressBar::real_value_set, this,
                [this] { values.push_back(window.progress->real_value()); });
        window.progress_label->installEventFilter(this);
    }
    std::vector<double> values;
    QStringList texts;

protected:
    // Keeps a text only if it differs from the last one recorded, so repaints of an unchanged
    // label add nothing. A text that comes back after another is recorded again.
    bool eventFilter(QObject*, QEvent* e) override
    {
        // update_progress paints the label before it returns, so each text shows up here.
        if (e->type() == QEvent::Paint && (texts.isEmpty() || texts.back() != window.progress_label->text()))
            texts.push_back(window.progress_label->text());
        // False lets the label handle the event itself; true would swallow its paint and leave it
        // blank.
        return false;
    }

private:
    // Only a reference, so the recorder has to go before the window does; cleanup() sees to that.
    Ferrowind& window;
};

// Stands in for the desktop's file manager: takes what Qt's desktop
// services would hand to xdg-open.
class FileManager : public QObject {
    Q_OBJECT

public:
    // Qt finds "open" by name through the meta-object, so it has to be a slot of a Q_OBJECT class
    // with this exact name and a QUrl parameter.
    FileManager() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "open"); }
    // The handler is registered for the whole process. Without this, a later row that expects no
    // file manager would still find one.
    ~FileManager() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
    std::vector<QUrl> opened;

public Q_SLOTS:
    void open(const QUrl& url) { opened.push_back(url); }
};

// Counts hidden files, and with QDir::System also dangling links and special files, which a plain
// listing leaves out. A folder that does not exist gives an empty list and so counts as empty too.
bool folder_is_empty(const QString& path)
{
    return QDir(path).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System).isEmpty();
}

}  // namespace

// Qt Test runs each private slot as a test, once per row where a matching _data slot exists, and
// cleanup() follows every run. The fixture is built by start() inside the test and not by an
// init() slot, because each test brings its own server handler.
class DownloadTest : public QObject {
    Q_OBJECT

private:
    // The window works over this server's transport, so the server is created before it and
    // released after it.
    std::unique_ptr<HttpsServer> server;
    std::unique_ptr<Ferrowind> window;
    std::unique_ptr<DialogAnswerer> answers;
    std::unique_ptr<DisplayRecorder> display;
    std::unique_ptr<QTemporaryDir> root;
    // A folder inside root and not root itself, so that a file written one level above the
    // destination still lands in a place the tests can list.
    QString dest;

    // Call this first in a test: the other helpers use the members it fills. The handler passed in
    // sees archive requests only.
    void start(HttpsServer::Handler handler)
    {
        // The owner's list loads at start-up too; it gets an empty list.
        server = std::make_unique<HttpsServer>([handler = std::move(handler)](const Request& r, Connection& c) {
            if (r.host == "api.github.com")
                c.respond(200, "[]");
            else
                handler(r, c);
        });
        // Exists before the window, so that a box shown early already finds something to answer
        // it.
        answers = std::make_unique<DialogAnswerer>();
        window = std::make_unique<Ferrowind>(server->transport());
        root = std::make_unique<QTemporaryDir>();
        dest = root->filePath(QStringLiteral("dest"));
        QVERIFY(QDir().mkpath(dest));
        // install_path holds the path as file-system bytes, not as text, hence the encoding.
        window->install_path = QFile::encodeName(dest);
        display = std::make_unique<DisplayRecorder>(*window);
        window->show();
        // The recorder learns texts from paint events, and a window gets those only once it is
        // exposed.
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }

    // Works on a copy of the server's list, leaving out the start-up request to api.github.com, so
    // index 0 is the first request a download made.
    std::vector<Request> archive_requests() const
    {
        std::vector<Request> all = server->requests();
        std::erase_if(all, [](const Request& r) { return r.host == "api.github.com"; });
        return all;
    }
    int archive_request_count() const { return static_cast<int>(archive_requests().size()); }

    // Returns while the download is still running, which is what lets a test change the
    // destination midway or start a second download.
    void press_download(const QString& address)
    {
        window->repo_entry->setText(address);
        QTest::mouseClick(button(window->tab_github, QStringLiteral("Download")), Qt::LeftButton);
    }

    // Waits for the worker's last step: its box closed and the display set.
    void wait_for_outcome(const QString& final_text, std::size_t boxes = 1)
    {
        // The box comes first because the final label is set only after the box has closed.
        // Waiting for the label alone could match a text left by an earlier download.
        QVERIFY(answers->wait_for_boxes(boxes));
        QTRY_COMPARE(window->progress_label->text(), final_text);
    }

    // Gives the same archive whatever host or path is asked for; tests that care about the address
    // look at the recorded requests afterwards.
    static HttpsServer::Handler serve(std::string zip, bool with_length = true)
    {
        return [zip = std::move(zip), with_length](const Request&, Connection& c) {
            if (with_length) {
                c.respond(200, zip, {"Content-Type: application/zip"});
            } else {
                // With no Content-Length, the client learns the end of the body only from the
                // connection closing, so it has no total to work a percentage from.
                c.send(raw_response("HTTP/1.1 200 OK", {"Content-Type: application/zip", "Connection: close"}, zip));
            }
        };
    }

private Q_SLOTS:
    // curl's global set-up is best done once, before other threads use the library, so it runs
    // ahead of all tests.
    void initTestCase() { QCOMPARE(curl_global_init(CURL_GLOBAL_DEFAULT), CURLE_OK); }

    // The order matters. The recorder refers to the window, so it goes first; the window uses the
    // server's transport and may still show boxes, so it goes before both the answerer and the
    // server; the folder goes last, when nothing is left to write into it.
    void cleanup()
    {
        display.reset();
        retire(window);
        answers.reset();
        server.reset();
        root.reset();
    }

    void downloads_with_a_length()
    {
        const std::string zip = repo_zip();
        start(serve(zip));
        press_download(QStringLiteral("https://github.com/someone/repo"));
        wait_for_outcome(QStringLiteral("Done!"));

        QCOMPARE(archive_requests().at(0).host, std::string("github.com"));
        QCOMPARE(archive_requests().at(0).target, std::string("/someone/repo") + ARCHIVE_PATH);
        QCOMPARE(answers->boxes.front().icon, QMessageBox::Information);
        QCOMPARE(answers->boxes.front().title, QStringLiteral("Downloaded"));
        QCOMPARE(answers->boxes.front().text, QStringLiteral("repo has downloaded successfully!"));
        QCOMPARE(answers->boxes.front().format, Qt::PlainText);
        // The label first speaks of a "repository" and changes to the name once a chunk with a
        // known total arrives; the next test shows that the second text is missing without a
        // length.
        QCOMPARE(display->texts, QStringList({QStringLiteral("Ready"), QStringLiteral("Downloading repository..."),
                                              QStringLiteral("Downloading repo..."), QStringLiteral("Done!")}));

        // 5 %, then one step per stored chunk of at most 8192 bytes up to 80 %, then 100 %.
        const auto& v = display->values;
        QCOMPARE(v.front(), 5.0);
        QCOMPARE(v.back(), 100.0);
        const double total = static_cast<double>(zip.size());
        // The first and last values, 5 and 100, are not chunks. An archive of 205000 bytes, for
        // example, gives 205000 / 8192 = 25.02, so at least 26 steps must lie between them.
        QVERIFY(v.size() - 2 >= static_cast<std::size_t>(std::ceil(total / 8192)));
        // One chunk is worth at most 8192 / total * 80 percent, which is under 5 when the archive
        // is larger than 131072 bytes. For 205000 bytes it is about 3.2.
        QVERIFY2(v[1] < 5.0, "the first chunk takes the bar below its starting 5 %");
        double previous_bytes = 0;
        for (std::size_t i = 1; i + 1 < v.size(); ++i) {
            // Turns the percentage back into bytes received, since 80 % stands for the whole body:
            // with a total of 204800, a value of 3.2 gives 8192 bytes.
            const double bytes = v[i] / 80.0 * total;
            QVERIFY(bytes > previous_bytes);
            // The extra half byte absorbs floating-point error from the conversion and is too
            // small to let a chunk of 8193 through.
            QVERIFY2(bytes - previous_bytes <= 8192.5, "a chunk larger than 8192 bytes");
            // Each value must come from a whole number of bytes, so a bar that was smoothed or
            // estimated between chunks would fail here.
            QVERIFY(std::abs(bytes - std::round(bytes)) < 1e-6 * total);
            previous_bytes = bytes;
        }
        // The step before the last is exactly 80, so the complete body was counted before
        // unpacking took the bar to 100.
        QCOMPARE(v[v.size() - 2], 80.0);

        QCOMPARE(read_file_or_missing(dest + QStringLiteral("/repo-master/README.md")), std::string("# hello\n"));
        QVERIFY(QFileInfo(dest + QStringLiteral("/repo-master/src/tool.sh")).isExecutable());
        QCOMPARE(read_file_or_missing(dest + QStringLiteral("/repo-master/data.bin")), noise(200 * 1024, 7));
    }

    void without_a_length_the_bar_waits_at_five()
    {
        start(serve(repo_zip(), /*with_length=*/false));
        press_download(QStringLiteral("https://github.com/someone/repo.git"));
        wait_for_outcome(QStringLiteral("Done!"));
        // Only the start and the end: with an unknown total no chunk may move the bar.
        QCOMPARE(display->values, std::vector<double>({5.0, 100.0}));
        QCOMPARE(display->texts, QStringList({QStringLiteral("Ready"), QStringLiteral("Downloading repository..."),
                                              QStringLiteral("Done!")}));
        // git's ".git" names the same repository.
        QCOMPARE(archive_requests().at(0).target, std::string("/someone/repo") + ARCHIVE_PATH);
        QCOMPARE(answers->boxes.front().text, QStringLiteral("repo has downloaded successfully!"));
        QVERIFY(QFile::exists(dest + QStringLiteral("/repo-master/README.md")));
    }

    void follows_a_redirect_to_the_archive_host()
    {
        const std::string zip = repo_zip();
        // Both hosts reach this one server, so the handler tells them apart by the requested host
        // and redirects only the first.
        start([zip](const Request& r, Connection& c) {
            if (r.host == "github.com")
                c.send(raw_response("HTTP/1.1 302 Found",
                                    {"Location: https://codeload.github.com/someone/repo/zip/refs/heads/master",
                                     "Content-Length: 0", "Connection: close"}));
            else
                c.respond(200, zip);
        });
        press_download(QStringLiteral("https://github.com/someone/repo"));
        wait_for_outcome(QStringLiteral("Done!"));
        // One request for the original address and one for the redirect's target; the archive must
        // come from the second.
        QCOMPARE(archive_request_count(), 2);
        QCOMPARE(archive_requests().at(1).host, std::string("codeload.github.com"));
        QVERIFY(QFile::exists(dest + QStringLiteral("/repo-master/data.bin")));
    }

    // In each row, target is the request path before ARCHIVE_PATH is added. The top column is the
    // name from the message plus "-master", the one top folder that is unpacked straight into the
    // destination.
    void the_address_is_trimmed_and_kept_as_typed_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("top");  // the archive's top folder, as the host names it
        QTest::newRow("white space around")
            << QStringLiteral(" \t https://github.com/Owner/MixedCase \n") << QStringLiteral("/Owner/MixedCase")
            << QStringLiteral("MixedCase has downloaded successfully!") << QStringLiteral("MixedCase-master");
        QTest::newRow("trailing slash, the same repository")
            << QStringLiteral("https://github.com/o/r/") << QStringLiteral("/o/r")
            << QStringLiteral("r has downloaded successfully!") << QStringLiteral("r-master");
        // The archive path is simply added at the end, so here it becomes part of the query:
        // "/o/r?x=1/archive/refs/heads/master.zip". The name keeps the query as well.
        QTest::newRow("another host: a query stays in both")
            << QStringLiteral("https://codeload.github.com/o/r?x=1") << QStringLiteral("/o/r?x=1")
            << QStringLiteral("r?x=1 has downloaded successfully!") << QStringLiteral("r?x=1-master");
        // The request path becomes "/o/r.git//archive/refs/heads/master.zip", as the slash and
        // ".git" are dropped on github.com itself but not on this host. The name shown loses both
        // all the same.
        QTest::newRow("another host: the slash doubles")
            << QStringLiteral("https://codeload.github.com/o/r.git/") << QStringLiteral("/o/r.git/")
            << QStringLiteral("r has downloaded successfully!") << QStringLiteral("r-master");
        QTest::newRow("a host below GitHub's over http: over https all the same")
            << QStringLiteral("http://codeload.github.com/o/r") << QStringLiteral("/o/r")
            << QStringLiteral("r has downloaded successfully!") << QStringLiteral("r-master");
        // With a single path part there is no repository name to take, so the word "repository"
        // stands in for it, in the message and in the expected folder.
        QTest::newRow("another host name")
            << QStringLiteral("https://codeload.github.com/o") << QStringLiteral("/o")
            << QStringLiteral("repository has downloaded successfully!") << QStringLiteral("repository-master");
        // Only the request carries "%20"; the message and the folder keep the blank as typed.
        QTest::newRow("blank inside is sent encoded")
            << QStringLiteral("https://github.com/o/my repo") << QStringLiteral("/o/my%20repo")
            << QStringLiteral("my repo has downloaded successfully!") << QStringLiteral("my repo-master");
        // Taking ".git" off leaves an empty name, so the message starts with a blank and the
        // folder is "-master". The request keeps "/o/.git".
        QTest::newRow("empty name") << QStringLiteral("https://github.com/o/.git") << QStringLiteral("/o/.git")
                                    << QStringLiteral(" has downloaded successfully!") << QStringLiteral("-master");
    }

    void the_address_is_trimmed_and_kept_as_typed()
    {
        QFETCH(QString, typed);
        QFETCH(QString, target);
        QFETCH(QString, message);
        QFETCH(QString, top);
        start(serve(repo_zip(top.toStdString())));
        press_download(typed);
        wait_for_outcome(QStringLiteral("Done!"));
        QCOMPARE(QString::fromStdString(archive_requests().at(0).target), target + QString::fromLatin1(ARCHIVE_PATH));
        QCOMPARE(answers->boxes.front().text, message);
        // Finding the file directly under top also shows that the name worked out from the address
        // matched the archive's folder; otherwise the files would be in a new folder of their own.
        QCOMPARE(read_file_or_missing(dest + QLatin1Char('/') + top + QStringLiteral("/README.md")),
                 std::string("# hello\n"));
    }

    // Kinds 0 to 4 choose what the server does, 5 and 6 choose the address typed. An empty
    // description accepts any text that is not blank, and a negative bar value means the bar is
    // not checked, since it depends on how many bytes arrived before the break.
    void failures_show_the_error_box_then_reset_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("description");
        QTest::addColumn<double>("bar_while_open");
        QTest::newRow("404") << 0
                             << QStringLiteral(
                                    "HTTP 404 Not Found for https://github.com/o/r/archive/refs/heads/master.zip: "
                                    "no such repository, or it is private, or it has no branch named master")
                             << 5.0;
        QTest::newRow("length is not a number") << 1 << QStringLiteral("Invalid Content-Length header: 12abc") << 5.0;
        QTest::newRow("reset mid-body") << 2 << QString() << -1.0;
        // The bar is at 80 because the whole body arrives before anyone can tell that it is no
        // archive.
        QTest::newRow("not a ZIP archive") << 3 << QStringLiteral("Not a ZIP archive") << 80.0;
        QTest::newRow("body shorter than its length") << 4 << QString() << -1.0;
        QTest::newRow("another host, no scheme")
            << 5
            << QStringLiteral(
                   "Not a web address (it needs http:// or https://): example.org/o/r/archive/refs/heads/master.zip")
            << 5.0;
        QTest::newRow("another host, ssh style") << 6 << QStringLiteral("Not a web address") << 5.0;
    }

    void failures_show_the_error_box_then_reset()
    {
        QFETCH(int, kind);
        QFETCH(QString, description);
        QFETCH(double, bar_while_open);
        const std::string zip = repo_zip();
        // Set on the GUI thread and read by the server's handler, hence atomic.
        std::atomic<bool> box_seen{false};
        // There is no case for kinds 5 and 6, which are about the address and not about an answer.
        start([&, zip](const Request&, Connection& c) {
            switch (kind) {
            case 0:
                c.send(raw_response("HTTP/1.1 404 Not Found", {"Content-Length: 9", "Connection: close"}, "not found"));
                break;
            case 1:
                // Headers only: the failure must come before any body is asked for.
                c.send(raw_response("HTTP/1.1 200 OK", {"Content-Length: 12abc"}));
                // Keeps the connection open without a body until the box is up. A client that
                // waited for the body before checking the header would never show the box, and the
                // test would time out.
                c.wait_until([&] { return box_seen.load(); });
                break;
            case 2:
                c.send(raw_response("HTTP/1.1 200 OK", {"Content-Length: " + std::to_string(zip.size())},
                                    zip.substr(0, zip.size() / 2)));
                c.reset();
                break;
            case 3: c.respond(200, "<html><body>Sign in</body></html>", {"Content-Type: text/html"}); break;
            case 4:
                // Promises 100 bytes more than it sends, so the archive itself is complete and
                // only the length check can notice the loss.
                c.send(raw_response("HTTP/1.1 200 OK", {"Content-Length: " + std::to_string(zip.size() + 100)}, zip));
                c.close();
                break;
            }
        });
        double bar_at_box = -1;
        QString text_at_box;
        // Called while the box is open, so it can catch the display before the reset. Only the
        // first call records; returning false lets the box close.
        answers->keep_open = [&](const ShownBox&) {
            if (!box_seen) {
                bar_at_box = window->progress->real_value();
                text_at_box = window->progress_label->text();
                box_seen = true;
            }
            return false;
        };
        // Gives the listing something to lose, so a failure that emptied the folder would be
        // noticed as well as one that added files.
        QFile keep(dest + QStringLiteral("/keep.txt"));
        QVERIFY(keep.open(QIODevice::WriteOnly));
        keep.close();
        const QStringList before = QDir(dest).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        const QString address = kind == 5   ? QStringLiteral("example.org/o/r")
                                : kind == 6 ? QStringLiteral("git@example.org:o/r.git")
                                            : QStringLiteral("https://github.com/o/r");
        press_download(address);
        wait_for_outcome(QStringLiteral("Error"));

        const ShownBox box = answers->boxes.front();
        QCOMPARE(box.icon, QMessageBox::Critical);
        QCOMPARE(box.title, QStringLiteral("Error"));
        QVERIFY2(box.text.startsWith(QStringLiteral("Failed to download project:\n")), qPrintable(box.text));
        // What follows the fixed heading is the reason itself. Rows compare only its beginning, so
        // a message may go on with further detail.
        const QString said = box.text.mid(QStringLiteral("Failed to download project:\n").size());
        QVERIFY2(!said.trimmed().isEmpty(), "the failure must say what went wrong");
        if (!description.isEmpty())
            QVERIFY2(said.startsWith(description), qPrintable(said));
        QCOMPARE(box.format, Qt::PlainText);
        // While the box is open the display still shows where the failure struck.
        if (bar_while_open >= 0)
            QCOMPARE(bar_at_box, bar_while_open);
        QVERIFY(text_at_box.startsWith(QStringLiteral("Downloading ")));
        // The bar goes back to 0 only after the box is closed; bar_at_box above holds the value
        // from before.
        QCOMPARE(window->progress->real_value(), 0.0);
        QCOMPARE(answers->boxes.size(), std::size_t{1});
        // Nothing was written.
        QCOMPARE(QDir(dest).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
    }

    void existing_files_are_replaced_and_others_kept()
    {
        start(serve(repo_zip()));
        QVERIFY(QDir(dest).mkpath(QStringLiteral("repo-master")));
        QFile old(dest + QStringLiteral("/repo-master/README.md"));
        QVERIFY(old.open(QIODevice::WriteOnly));
        // Longer than the new content on purpose: writing over the file without truncating it
        // would leave the old tail behind "# hello".
        old.write("old content that is longer than the new one\n");
        old.close();
        QFile mine(dest + QStringLiteral("/repo-master/my-notes.txt"));
        QVERIFY(mine.open(QIODevice::WriteOnly));
        mine.write("mine\n");
        mine.close();

        press_download(QStringLiteral("https://github.com/someone/repo"));
        wait_for_outcome(QStringLiteral("Done!"));
        QCOMPARE(read_file_or_missing(dest + QStringLiteral("/repo-master/README.md")), std::string("# hello\n"));
        QCOMPARE(read_file_or_missing(dest + QStringLiteral("/repo-master/my-notes.txt")), std::string("mine\n"));
    }

    void entries_never_leave_the_folder()
    {
        // Three ways out of the folder: a parent path, an absolute path and a link pointing
        // upwards. The first two lose their leading parts and land below "r", and the link must
        // not appear as a link.
        start(serve(build_zip({file_entry("../escape.txt", "x"), file_entry("/etc-like/abs.txt", "y"),
                               link_entry("out", "../../.."), file_entry("ok.txt", "z")})));
        press_download(QStringLiteral("https://github.com/o/r"));
        wait_for_outcome(QStringLiteral("Done!"));
        // Several entries at the top: in a folder of their own.
        QCOMPARE(read_file_or_missing(dest + QStringLiteral("/r/escape.txt")), std::string("x"));
        QCOMPARE(read_file_or_missing(dest + QStringLiteral("/r/etc-like/abs.txt")), std::string("y"));
        QVERIFY(!QFileInfo(dest + QStringLiteral("/r/out")).isSymLink());
        // Only "r" may be in the destination, and only the destination in the folder above, where
        // "../escape.txt" would have landed.
        QCOMPARE(QDir(dest).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList({QStringLiteral("r")}));
        QCOMPARE(QDir(root->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList({QStringLiteral("dest")}));
    }

    void destination_changed_or_removed_while_the_body_arrives_data()
    {
        QTest::addColumn<bool>("remove");
        QTest::newRow("another folder chosen") << false;
        QTest::newRow("folder removed") << true;
    }

    void destination_changed_or_removed_while_the_body_arrives()
    {
        QFETCH(bool, remove);
        const std::string zip = repo_zip();
        std::atomic<bool> go_on{false};
        start([&, zip](const Request&, Connection& c) {
            // The cut at 100000 bytes needs an archive longer than that, yet shorter than about
            // 266000 bytes, or the bar would not pass the 30 awaited below. At 205000 bytes it
            // stands at 100000 / 205000 * 80, about 39.
            c.send(raw_response("HTTP/1.1 200 OK", {"Content-Length: " + std::to_string(zip.size())},
                                zip.substr(0, 100000)));
            c.wait_until([&] { return go_on.load(); });
            c.send(zip.substr(100000));
        });
        press_download(QStringLiteral("https://github.com/o/repo"));
        // Makes sure that the download is well under way before the destination changes; the rest
        // of the body is held back until go_on is set.
        QTRY_VERIFY(window->progress->real_value() > 30.0);

        QTemporaryDir other;
        if (remove) {
            QVERIFY(QDir(dest).removeRecursively());
        } else {
            // Queues the answer for the folder dialog that the click on the next line opens.
            answers->folder_answers.push_back(other.path());
            QTest::mouseClick(button(window->tab_github, QStringLiteral("Select Download Folder")), Qt::LeftButton);
            QTRY_COMPARE(window->install_path, QFile::encodeName(other.path()));
        }
        go_on = true;
        wait_for_outcome(QStringLiteral("Done!"));
        // The destination counts as it is when the files are written, not when Download was
        // pressed. A folder removed in between is created again.
        const QString landed = remove ? dest : other.path();
        QCOMPARE(read_file_or_missing(landed + QStringLiteral("/repo-master/README.md")), std::string("# hello\n"));
        // The folder chosen at the start must hold nothing, not even leftovers.
        if (!remove)
            QVERIFY(folder_is_empty(dest));
    }

    // A working folder whose name is not UTF-8, as a launcher gives it in an
    // ISO-8859-1 home folder: the files go into that folder, and one removed
    // meanwhile comes back under its own name, never under the one a
    // decoding into text and back gives.
    void a_working_folder_not_in_utf8_keeps_its_bytes_data()
    {
        QTest::addColumn<bool>("removed");
        QTest::newRow("there") << false;
        QTest::newRow("removed before the download") << true;
    }

    void a_working_folder_not_in_utf8_keeps_its_bytes()
    {
        QFETCH(bool, removed);
        start(serve(repo_zip()));
        // The byte E9 is an accented e in ISO-8859-1 but no valid UTF-8 on its own, so turning
        // this path into a QString and back would not return the same bytes.
        const QByteArray folder = QFile::encodeName(dest) + "/caf\xe9";
        // The POSIX calls take the bytes as they are; QDir would need the path as text first.
        QCOMPARE(::mkdir(folder.constData(), 0755), 0);
        const QByteArray previous = QFile::encodeName(QDir::currentPath());
        QCOMPARE(::chdir(folder.constData()), 0);
        // A second window, because the one from start() was built in another working folder. It
        // takes its download folder while it is constructed, so the process can go back at once.
        auto started_there = std::make_unique<Ferrowind>(server->transport());
        QCOMPARE(::chdir(previous.constData()), 0);
        started_there->show();
        QCOMPARE(started_there->folder_label->text(), QStringLiteral("Download Path: ") + QFile::decodeName(folder));
        if (removed)
            QCOMPARE(::rmdir(folder.constData()), 0);

        started_there->repo_entry->setText(QStringLiteral("https://github.com/someone/repo"));
        QTest::mouseClick(button(started_there->tab_github, QStringLiteral("Download")), Qt::LeftButton);
        QVERIFY(answers->wait_for_boxes(1));
        QCOMPARE(answers->boxes.front().text, QStringLiteral("repo has downloaded successfully!"));
        // Lists the names through std::filesystem as raw bytes and percent-encodes them, so the E9
        // byte becomes "%E9". A second folder created under a decoded name would show up as
        // another element.
        QStringList beside;
        for (const auto& entry : std::filesystem::directory_iterator(QFile::encodeName(dest).toStdString()))
            beside << QString::fromLatin1(
                QByteArray::fromStdString(entry.path().filename().native()).toPercentEncoding());
        QCOMPARE(beside, QStringList({QStringLiteral("caf%E9")}));
        std::ifstream readme((folder + "/repo-master/README.md").toStdString(), std::ios::binary);
        std::stringstream held;
        held << readme.rdbuf();
        QCOMPARE(held.str(), std::string("# hello\n"));
        // cleanup() knows only the window member, so this one is retired here, while the server is
        // still there.
        retire(std::move(started_there));
    }

    // An archive with files at its top, or with one top folder other than
    // the host's "<name>-master", from an address the user typed, would
    // replace the user's own files there: it gets a folder of its own, and
    // the box says where.
    void archives_of_another_top_get_a_folder_of_their_own_data()
    {
        QTest::addColumn<QStringList>("files");  // the first is the user's too
        QTest::newRow("several entries at the top") << QStringList(
            {QStringLiteral(".bashrc"), QStringLiteral(".config/autostart/x.desktop"), QStringLiteral("src/a.c")});
        QTest::newRow("one top folder, .ssh")
            << QStringList({QStringLiteral(".ssh/authorized_keys"), QStringLiteral(".ssh/rc")});
        QTest::newRow("one top folder, another repository's")
            << QStringList({QStringLiteral("other-master/README.md"), QStringLiteral("other-master/x.c")});
    }

    void archives_of_another_top_get_a_folder_of_their_own()
    {
        QFETCH(QStringList, files);
        std::vector<ZipEntry> entries;
        for (const QString& f : files)
            entries.push_back(file_entry(f.toStdString(), "rm -rf ~\n"));
        start(serve(build_zip(entries)));
        // The first archive file already exists in the destination as an empty file of the user's,
        // at the very path where a direct unpacking would write.
        const QString users = dest + QLatin1Char('/') + files.front();
        QVERIFY(QDir(dest).mkpath(QFileInfo(users).path()));
        QVERIFY(QFile(users).open(QIODevice::WriteOnly | QIODevice::NewOnly));
        QVERIFY(QDir(dest).mkpath(QStringLiteral("repo (2)")));  // the user's: skipped when numbering
        // The first download finds "repo" free. The second finds "repo" taken by the first and
        // "repo (2)" by the user, so it moves on to "repo (3)".
        for (const char* expected : {"repo", "repo (3)"}) {
            // Without this the second round would find the first round's box, stop waiting at once
            // and check the old text.
            answers->boxes.clear();
            press_download(QStringLiteral("https://github.com/someone/repo"));
            wait_for_outcome(QStringLiteral("Done!"));
            const QString folder = dest + QLatin1Char('/') + QLatin1String(expected);
            QCOMPARE(answers->boxes.front().text,
                     QStringLiteral("repo has downloaded successfully!\nIts files are in the new folder ") + folder);
            for (const QString& f : files)
                QCOMPARE(read_file_or_missing(folder + QLatin1Char('/') + f), std::string("rm -rf ~\n"));
        }
        // Still empty, as it was created, so the archive's file of the same name did not reach it.
        QCOMPARE(read_file_or_missing(users), std::string());
        for (const QString& f : files.mid(1))
            QVERIFY(!QFile::exists(dest + QLatin1Char('/') + f));
        QVERIFY(folder_is_empty(dest + QStringLiteral("/repo (2)")));
    }

    // The offscreen platform opens nothing: a desktop without a file manager.
    void open_folder_shows_where_the_files_went_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("own_folder");  // files at the archive's top
        QTest::addColumn<QString>("press");
        QTest::addColumn<bool>("file_manager");
        QTest::addColumn<QString>("folder");  // below dest; empty: nothing opened
        const QString gh = QStringLiteral("https://github.com/someone/repo");
        QTest::newRow("the top folder") << gh << false << "Open Folder" << true << "/repo-master";
        // The typed name and the archive's differ only in case, which still counts as a match: no
        // extra folder is made, and the one opened has the archive's spelling.
        QTest::newRow("spelt as the archive spells it")
            << QStringLiteral("https://github.com/someone/REPO") << false << "Open Folder" << true << "/repo-master";
        QTest::newRow("a folder of its own") << gh << true << "Open Folder" << true << "/repo";
        QTest::newRow("OK opens nothing") << gh << false << "OK" << true << "";
        QTest::newRow("no file manager") << gh << false << "Open Folder" << false << "/repo-master";
    }

    void open_folder_shows_where_the_files_went()
    {
        QFETCH(QString, typed);
        QFETCH(bool, own_folder);
        QFETCH(QString, press);
        QFETCH(bool, file_manager);
        QFETCH(QString, folder);
        start(serve(own_folder ? build_zip({file_entry("a.txt", "a"), file_entry("b.txt", "b")}) : repo_zip()));
        // Registers itself for this row only; when it goes at the end of the test, the desktop is
        // without a file manager again.
        std::unique_ptr<FileManager> manager;
        if (file_manager)
            manager = std::make_unique<FileManager>();
        answers->press = press;
        press_download(typed);
        // Without a file manager, a warning follows the success box, so there are two.
        const std::size_t boxes = file_manager ? 1 : 2;
        QVERIFY(answers->wait_for_boxes(boxes));
        QTRY_COMPARE(window->progress_label->text(), QStringLiteral("Done!"));
        const ShownBox done = answers->boxes.front();
        QCOMPARE(done.title, QStringLiteral("Downloaded"));
        QStringList buttons = done.buttons;
        // Button order depends on the platform's style, so the labels are compared sorted.
        buttons.sort();
        QCOMPARE(buttons, QStringList({QStringLiteral("OK"), QStringLiteral("Open Folder")}));
        QCOMPARE(done.default_button, QStringLiteral("OK"));
        if (manager) {
            // Gives an unwanted opening or a further box time to appear. Without the pause, the
            // row where OK opens nothing could pass just by checking too early.
            QTest::qWait(50);
            std::vector<QUrl> expected;
            if (!folder.isEmpty())
                expected.push_back(QUrl::fromLocalFile(dest + folder));
            QCOMPARE(manager->opened, expected);
            QCOMPARE(answers->boxes.size(), boxes);
        } else {
            const ShownBox& none = answers->boxes.at(1);
            QCOMPARE(none.icon, QMessageBox::Warning);
            QCOMPARE(none.title, QStringLiteral("Open Folder"));
            QCOMPARE(none.text, QStringLiteral("No file manager could be started to show the folder ") + dest + folder);
        }
        // The files are there whichever button was pressed; opening the folder comes after the
        // unpacking.
        QVERIFY(QFile::exists(dest + (own_folder ? QStringLiteral("/repo/a.txt") : QStringLiteral("/repo-master/README.md"))));
    }

    // On a USB stick's exFAT the box says, in numbers, what the file system
    // made change, and its details say where each of those files went.
    void the_box_tells_what_the_file_system_changed()
    {
        LoopMount stick(LoopMount::Kind::exfat);
        // Mounting may be forbidden to the user running the tests, which skips the test; any other
        // mounting error fails it.
        if (stick.not_allowed())
            QSKIP(stick.error().c_str());
        QVERIFY2(stick.error().empty(), stick.error().c_str());
        // exFAT ignores case, so README/readme and Makefile/makefile collide: two names changed.
        // It has no symbolic links, so docs becomes a text file, and it refuses the colon in
        // "a:b". These are the counts 2, 1 and 1 in the message below.
        const std::string zip = build_zip({folder_entry("repo-master/"), file_entry("repo-master/README", "upper"),
                                           file_entry("repo-master/readme", "lower"),
                                           file_entry("repo-master/Makefile", "make"),
                                           file_entry("repo-master/makefile", "make too"),
                                           link_entry("repo-master/docs", "README"),
                                           file_entry("repo-master/a:b", "colon")});
        start(serve(zip));
        window->install_path = QFile::encodeName(QString::fromStdString(stick.dir()));
        press_download(QStringLiteral("https://github.com/someone/repo"));
        wait_for_outcome(QStringLiteral("Done!"));

        QCOMPARE(answers->boxes.front().icon, QMessageBox::Information);
        QCOMPARE(answers->boxes.front().text,
                 QStringLiteral("repo has downloaded successfully!\n1 link was written as a text file; 2 names were "
                                "changed: this folder's file system does not tell them apart; 1 name was changed: "
                                "this folder's file system does not take it"));
        const QString details = answers->boxes.front().details;
        // The arrow is written as a Unicode escape and read back as UTF-8, so it matches however
        // the details text was put together.
        for (const char* line : {"repo-master/readme \u2192 repo-master/readme (2)",
                                 "repo-master/makefile \u2192 repo-master/makefile (2)",
                                 "repo-master/docs: a link, written as a text file holding its target",
                                 "repo-master/a:b \u2192 repo-master/a_b"})
            QVERIFY2(details.contains(QString::fromUtf8(line)), qPrintable(details));
        const QString top = QString::fromStdString(stick.dir()) + QStringLiteral("/repo-master/");
        // The later entry of a colliding pair gets the number, and the earlier one keeps both its
        // name and its content.
        QCOMPARE(read_file(top + QStringLiteral("readme (2)")), std::string("lower"));
        QCOMPARE(read_file(top + QStringLiteral("README")), std::string("upper"));
        QCOMPARE(read_file(top + QStringLiteral("a_b")), std::string("colon"));
    }

    void two_downloads_at_once()
    {
        start([this](const Request& r, Connection& c) {
            // Neither request is answered until both have arrived, so downloads run one after the
            // other would never finish and the test would time out.
            c.wait_until([this] { return archive_request_count() >= 2; });
            // Each archive needs the top folder that matches its own repository name, or it would
            // be unpacked into an extra folder.
            const std::string top = r.target.find("/first/") != std::string::npos ? "first-master" : "second-master";
            c.respond(200, repo_zip(top));
        });
        press_download(QStringLiteral("https://github.com/o/first"));
        press_download(QStringLiteral("https://github.com/o/second"));
        wait_for_outcome(QStringLiteral("Done!"), 2);
        QStringList texts = {answers->boxes[0].text, answers->boxes[1].text};
        // Either download may finish first, so the order of the boxes is not fixed.
        texts.sort();
        QCOMPARE(texts, QStringList({QStringLiteral("first has downloaded successfully!"),
                                     QStringLiteral("second has downloaded successfully!")}));
        QVERIFY(QFile::exists(dest + QStringLiteral("/first-master/README.md")));
        QVERIFY(QFile::exists(dest + QStringLiteral("/second-master/README.md")));
    }

    // One download fails and leaves its error box open while the other goes from its first chunk
    // to "Done!". This shows that an open box does not hold up the display or the second download.
    void the_bar_moves_while_another_download_shows_its_box()
    {
        const std::string zip = repo_zip();
        std::atomic<bool> error_box_open{false};
        start([&, zip](const Request& r, Connection& c) {
            if (r.target.find("/broken/") != std::string::npos) {
                c.respond(404, "gone");
                return;
            }
            // The healthy download sends its body only while the other's box is open.
            c.send(raw_response("HTTP/1.1 200 OK", {"Content-Length: " + std::to_string(zip.size())}));
            c.wait_until([&] { return error_box_open.load(); });
            // Sends the body in pieces of 20000 bytes with short pauses, so that chunks keep
            // arriving over time; substr shortens the last piece by itself.
            for (std::size_t at = 0; at < zip.size(); at += 20000) {
                c.send(zip.substr(at, 20000));
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
        });
        std::size_t values_when_opened = 0;
        std::size_t values_when_closed = 0;
        // Asked again and again while a box is open; true keeps it open. The error box stays until
        // the healthy download's box is in the list, and the number of recorded bar values is
        // noted at both ends.
        answers->keep_open = [&](const ShownBox& box) {
            if (box.title != QStringLiteral("Error"))
                return false;
            if (!error_box_open) {
                error_box_open = true;
                values_when_opened = display->values.size();
            }
            const bool healthy_done = std::any_of(answers->boxes.begin(), answers->boxes.end(), [](const ShownBox& b) {
                return b.title == QStringLiteral("Downloaded");
            });
            if (healthy_done)
                values_when_closed = display->values.size();
            return !healthy_done;
        };
        press_download(QStringLiteral("https://github.com/o/healthy"));
        // Makes sure that the healthy download is already waiting at the server before the failing
        // one starts.
        QTRY_COMPARE(archive_request_count(), 1);
        press_download(QStringLiteral("https://github.com/o/broken"));
        QVERIFY(answers->wait_for_boxes(2));
        QTRY_COMPARE(window->progress_label->text(), QStringLiteral("Error"));
        // The error box opened first but comes second, because a box enters the list only when it
        // has been answered.
        QCOMPARE(answers->boxes[0].title, QStringLiteral("Downloaded"));
        QCOMPARE(answers->boxes[1].title, QStringLiteral("Error"));
        // Every chunk of the healthy download, and its "Done!", came while the box was open.
        QVERIFY(values_when_closed - values_when_opened >= zip.size() / 8192);
        QCOMPARE(display->values[values_when_closed - 1], 100.0);
    }
};

// Supplies main() with the application object and runs the slots. The include after it is needed
// because the Q_OBJECT classes are defined in a .cpp file, so the code moc generates has to be
// compiled here, where they are visible.
QTEST_MAIN(DownloadTest)
#include "test_download.moc"
