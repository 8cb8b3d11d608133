/*
 * Drives the download window against a local HTTPS server that plays both GitHub's web host and
 * its API, then checks which addresses were asked for, what the closing box said and what reached
 * the disk. A slot whose name ends in _data fills a table, and Qt Test runs the slot of the same
 * name once for each of its rows, with cleanup after each run. The window tests share one path:
 * start builds server, window and folder, a press function sets off the download, outcome waits
 * for its end, and then the recorded requests and the folder are compared. The four tests of
 * reading addresses, replacing http, judging branch names and building archive addresses call the
 * functions directly and open no window.
 */
#include "app/ferrowind.h"
#include "download/default_branch.h"
#include "download/repo_name.h"
#include "tests/support/files.h"
#include "tests/support/gui.h"
#include "tests/support/https_server.h"
#include "tests/support/time_zone.h"
#include "tests/support/window_parts.h"
#include "tests/support/zip_builder.h"
#include "app/progress_bar.h"

#include <QDir>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <curl/curl.h>

#include <cstdio>
#include <ctime>
#include <map>
#include <memory>
#include <mutex>

using namespace test_support;

namespace {

// The target of the owner's repository list. start answers it with the test's list, and
// record_requests takes it out of its result, so both must use the same text. The cards' archives
// are asked for under this same owner.
constexpr char LIST_PATH[] = "/users/tolvarik/repos";

// Opens the text of the failure boxes. The tables leave it out of their `said` column, and the
// tests put it in front when they compare.
const QString FAILED = QStringLiteral("Failed to download project:\n");

// What the program said before it knew of default branches, for o/r.
const std::string MASTER_MISSING = "HTTP 404 Not Found for https://github.com/o/r/archive/refs/heads/master.zip: "
                                   "no such repository, or it is private, or it has no branch named master";
// Built from MASTER_MISSING during static initialization, which follows the order of definition
// within a source file, so this line must stay below it.
const std::string API_FAILED = MASTER_MISSING + "; asking GitHub's API for its default branch failed: ";

// Builds an archive with one top folder and no archive comment. Without a comment the success box
// has no line about a commit, which is why tests that use this archive compare the text without
// COMMIT_LINE.
std::string repo_zip(const std::string& top)
{
    std::vector<ZipEntry> entries = {folder_entry(top + "/"), file_entry(top + "/README.md", "# hello\n"),
                                     file_entry(top + "/src/lib.c", std::string(30000, 'c'))};
    for (ZipEntry& e : entries)
        e.utf8 = true;  // as GitHub marks its names
    return build_zip(entries);
}

// The commit git writes as an archive's comment, and how the box shows it.
const std::string COMMIT = "9b1c0ffe5a6b7c8d9e0f1a2b3c4d5e6f7a8b9c0d";
// Holds the first seven digits of COMMIT, so the two constants must change together.
const QString COMMIT_LINE = QStringLiteral("\nIts files are from commit 9b1c0ff");
// A full commit name of forty hex digits. It begins with 3f78685, the short commit used in the
// tables, so the box shows the same seven digits for both.
const std::string WHOLE_SHA = "3f786850e387550fdab836ed7e6dc881de23001b";

// Archives of o/r as GitHub serves them, under their addresses.
std::map<std::string, std::string> archives_of_refs()
{
    // Each archive carries COMMIT as its comment, so a download from this map ends with
    // COMMIT_LINE in the box.
    const auto zip = [](const std::string& top) {
        ZipOptions options;
        options.comment = COMMIT;
        std::vector<ZipEntry> entries = {folder_entry(top + "/"), file_entry(top + "/README.md", "# hello\n")};
        for (ZipEntry& e : entries)
            e.utf8 = true;
        return build_zip(entries, options);
    };
    // The keys are request targets as they travel, so they are percent-encoded, while the folder
    // names inside the archives are plain UTF-8: f%C3%BCr%231 in the address goes with a folder
    // ending in "für#1". The tag v1.2.0 has the folder r-1.2.0, without the v.
    return {
        {"/o/r/archive/refs/heads/master.zip", zip("r-master")},
        {"/o/r/archive/refs/heads/dev.zip", zip("r-dev")},
        {"/o/r/archive/refs/heads/feature/x.zip", zip("r-feature-x")},
        {"/o/r/archive/refs/heads/f%C3%BCr%231.zip", zip("r-f\xc3\xbcr#1")},
        {"/o/r/archive/refs/tags/v1.2.0.zip", zip("r-1.2.0")},
        {"/o/r/archive/3f78685.zip", zip("r-3f78685")},
        {"/o/r/archive/" + WHOLE_SHA + ".zip", zip("r-" + WHOLE_SHA)},
        {"/tolvarik/tolvarik.github.io/archive/refs/heads/master.zip", zip("tolvarik.github.io-master")},
    };
}

// Keeps order and repeats, so a comparison also notices a wrong sequence or an address asked for
// twice.
std::vector<std::string> targets(const std::vector<Request>& requests)
{
    std::vector<std::string> seen;
    for (const Request& r : requests)
        seen.push_back(r.target);
    return seen;
}

// Reads the literal as UTF-8 and gives a QString, so that + joins the pieces of an expected
// message as text.
QString u(const char* text)
{
    return QString::fromUtf8(text);
}

QStringList strings(std::initializer_list<const char*> texts)
{
    QStringList list;
    for (const char* t : texts)
        list.push_back(QString::fromUtf8(t));
    return list;
}

// Joins the list into one text, {"/a", "/b"} becoming "/a | /b", so that a failed QCOMPARE prints
// both sides in readable form. An empty list gives an empty text, which equals an empty
// QStringList joined in the same way.
QString to_q(const std::vector<std::string>& v)
{
    QStringList parts;
    for (const auto& s : v)
        parts.push_back(QString::fromStdString(s));
    return parts.join(QStringLiteral(" | "));
}

// How the API answers the record.
struct ApiAnswer {
    int status = 200;
    std::string body;
    // Whole header lines, "Name: value", without a line ending.
    std::vector<std::string> headers;
    bool length = true;  // else the body ends with the connection
};

// The ordinary good answer: status 200 with a JSON content type. `length` is not named here and
// keeps its default, true.
ApiAnswer record(const std::string& json)
{
    return {200, json, {"Content-Type: application/json"}};
}

// "14:52" twenty minutes from now, in the tests' time zone, and the reset
// header that names it.
std::pair<std::string, std::string> soon_reset()
{
    // Clock text and header come from one reading of the time, so they cannot fall on different
    // sides of a minute.
    const SoonReset soon = twenty_minutes_from_now();
    return {soon.clock.toStdString(), "X-RateLimit-Reset: " + std::to_string(soon.unix_time)};
}

// `unix_time` as an HTTP date, "Sun, 06 Nov 1994 08:49:37 GMT".
std::string http_date(qint64 unix_time)
{
    // The names are spelled out because an HTTP date is in English whatever the locale, while
    // strftime's %a and %b follow the locale. The order matters: tm_wday is 0 for Sunday and
    // tm_mon is 0 for January.
    static constexpr const char* DAYS[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static constexpr const char* MONTHS[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                             "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const auto at = static_cast<std::time_t>(unix_time);
    std::tm utc{};
    // Breaks the time down in UTC, as the fixed "GMT" at the end of the text demands. The tests'
    // own time zone must not enter here.
    gmtime_r(&at, &utc);
    // The finished date has 29 characters, so 40 bytes leave room for it and its closing NUL.
    char text[40] = {};
    // tm_year counts from 1900, so 94 is printed as 1994. Day, hour, minute and second are padded
    // to two digits, as the format has a fixed width.
    std::snprintf(text, sizeof text, "%s, %02d %s %04d %02d:%02d:%02d GMT", DAYS[utc.tm_wday], utc.tm_mday,
                  MONTHS[utc.tm_mon], utc.tm_year + 1900, utc.tm_hour, utc.tm_min, utc.tm_sec);
    return text;
}

}  // namespace

// One object serves all the tests, so whatever a row leaves in the fields is there for the next
// one. start fills them and cleanup empties the pointers; `dest` keeps its last text until the
// next start, and means nothing before the first.
class DefaultBranchTest : public QObject {
    Q_OBJECT

private:
    // The window is built on this server's transport, so the server has to live at least as long
    // as the window.
    std::unique_ptr<HttpsServer> server;
    std::unique_ptr<Ferrowind> window;
    std::unique_ptr<DialogAnswerer> answers;
    // A temporary folder that is deleted with its contents when this is reset. `dest` lies inside
    // it.
    std::unique_ptr<QTemporaryDir> root;
    QString dest;

    // The owner's list is `list`; a repository's record gets `api`; the web
    // host serves `archives` by target and 404 for everything else.
    void start(const std::string& list, const ApiAnswer& api, const std::map<std::string, std::string>& archives)
    {
        // The handler captures copies because it goes on answering after start has returned, when
        // arguments such as a literal "[]" no longer exist. On the API host, a target other than
        // the list gets the same record whatever its path, so a test that cares about the path
        // must look at record_requests.
        server = std::make_unique<HttpsServer>([list, api, archives](const Request& r, Connection& c) {
            if (r.host == "api.github.com") {
                if (r.target == LIST_PATH) {
                    c.respond(200, list, {"Content-Type: application/json"});
                } else if (api.length) {
                    c.respond(api.status, api.body, api.headers);
                } else {
                    // Leaves out Content-Length and closes the connection to end the body, so the
                    // client learns the size only by reading. The status line says OK for any
                    // status; the one row that comes this way uses 200.
                    std::vector<std::string> headers = api.headers;
                    headers.push_back("Connection: close");
                    c.send(raw_response("HTTP/1.1 " + std::to_string(api.status) + " OK", headers, api.body));
                }
                return;
            }
            // Looks for the exact target, with its encoding. An archive is found only if the
            // client spells the address just as the map does, so a difference in escaping ends in
            // a 404.
            const auto found = archives.find(r.target);
            if (found == archives.end())
                c.respond(404, "Not Found");
            else
                c.respond(200, found->second, {"Content-Type: application/zip"});
        });
        // Created before the window, so that it is in place by the time a box can open.
        answers = std::make_unique<DialogAnswerer>();
        window = std::make_unique<Ferrowind>(server->transport());
        root = std::make_unique<QTemporaryDir>();
        // A folder of its own below the temporary root. Tests list its entries to prove that
        // nothing but the expected folder was left behind.
        dest = root->filePath(QStringLiteral("dest"));
        QVERIFY(QDir().mkpath(dest));
        // encodeName turns the path into the bytes that the file system uses for names, which is
        // the form this field is given.
        window->install_path = QFile::encodeName(dest);
        window->show();
        // Waits until the window is on the screen, because the tests go on to click in it with
        // simulated mouse events.
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }

    // Goes through the entry and the button as a user would, so the handling of the typed text is
    // tested too. It returns at once; outcome does the waiting.
    void press_download(const QString& address)
    {
        window->repo_entry->setText(address);
        QTest::mouseClick(button(window->tab_github, QStringLiteral("Download")), Qt::LeftButton);
    }

    void press_first_card()
    {
        // The cards appear after the list has come over the network, so this polls instead of
        // checking once. It wants exactly one, so a test's list must hold a single repository.
        QTRY_COMPARE(cards_of(*window).size(), 1);
        QTest::mouseClick(cards_of(*window).front()->findChild<QPushButton*>(), Qt::LeftButton);
    }

    // The one box the download ended with, once the display shows its end.
    ShownBox outcome(const QString& final_text)
    {
        // When no box comes in time, an empty ShownBox is returned. The caller's comparison of
        // title or text then fails, and front() is not called on an empty list.
        if (!answers->wait_for_boxes(1))
            return {};
        // The box alone is not the end: tests go on to read progress and folder, so this also
        // waits until the label shows its closing text, "Done!" or "Error".
        if (!wait_until([&] { return window->progress_label->text() == final_text; }))
            return {};
        return answers->boxes.front();
    }

    // What was asked of the API besides the owner's list.
    std::vector<std::string> record_requests() const
    {
        std::vector<std::string> seen = targets(server->requests_to("api.github.com"));
        // Removes each request for the list, however many there were. What stays are requests for
        // records, so an empty result proves that none was asked for.
        std::erase(seen, std::string(LIST_PATH));
        return seen;
    }

    // Takes everything that did not go to the API host, not just addresses that look like
    // archives. An unexpected request to the web host or to a host such as codeload.github.com
    // therefore shows up and breaks the comparison.
    std::vector<std::string> archive_requests() const
    {
        std::vector<Request> all = server->requests();
        std::erase_if(all, [](const Request& r) { return r.host == "api.github.com"; });
        return targets(all);
    }

private Q_SLOTS:
    // Qt Test calls this once before the first test. curl_global_init belongs here, before a
    // server or a window uses libcurl and while no other thread of theirs runs. The time zone is
    // fixed because several expected messages name a clock time.
    void initTestCase()
    {
        QCOMPARE(curl_global_init(CURL_GLOBAL_DEFAULT), CURLE_OK);
        use_the_tests_time_zone();
    }

    // Qt Test calls this after each row, also after one that failed. The window goes first, while
    // the server it talks to and the folder it writes to still exist; the folder goes last.
    void cleanup()
    {
        retire(window);
        answers.reset();
        server.reset();
        root.reset();
    }

    // An empty `repository` means that the address must be refused as a whole. An empty `names`
    // beside a repository means that the address names the repository and nothing within it.
    void what_an_address_on_the_web_host_names_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("repository");  // "owner/name"; empty: none
        QTest::addColumn<QString>("names");       // "tree ref", "blob ref", "tag ref", "commit ref"; empty: the repository
        QTest::newRow("plain") << "https://github.com/o/r"
                               << "o/r" << "";
        QTest::newRow("http") << "http://github.com/o/r"
                              << "o/r" << "";
        QTest::newRow("trailing slash") << "https://github.com/o/r/"
                                        << "o/r" << "";
        QTest::newRow(".git") << "https://github.com/Some-One/my.repo_2.git"
                              << "Some-One/my.repo_2" << "";
        // ".git" also begins ".github.io" in the middle of this name; it is dropped as an ending
        // and nowhere else.
        QTest::newRow("only .git at the end goes") << "https://github.com/tolvarik/tolvarik.github.io"
                                                   << "tolvarik/tolvarik.github.io" << "";
        QTest::newRow("host in capitals") << "HTTPS://GitHub.COM/o/r"
                                          << "o/r" << "";
        QTest::newRow("query") << "https://github.com/o/r?tab=readme-ov-file"
                               << "o/r" << "";
        QTest::newRow("fragment") << "https://github.com/o/r#readme"
                                  << "o/r" << "";
        QTest::newRow("slash and query") << "https://github.com/o/r/?tab=1#x"
                                         << "o/r" << "";
        QTest::newRow("no scheme") << "github.com/o/r"
                                   << "o/r" << "";
        QTest::newRow("www") << "www.github.com/o/r"
                             << "o/r" << "";
        QTest::newRow("www with a scheme") << "https://www.GitHub.com/o/r"
                                           << "o/r" << "";
        // The form that git itself takes for ssh, with a colon before the owner. It gives the same
        // repository as the https form.
        QTest::newRow("git's own") << "git@github.com:o/r.git"
                                   << "o/r" << "";
        QTest::newRow("ssh") << "ssh://git@github.com/o/r.git"
                             << "o/r" << "";
        QTest::newRow("git protocol") << "git://github.com/o/r"
                                      << "o/r" << "";
        QTest::newRow("tree") << "https://github.com/o/r/tree/dev"
                              << "o/r" << "tree dev";
        QTest::newRow("tree, slashed, query") << "https://github.com/o/r/tree/feature/x?y=1"
                                              << "o/r" << "tree feature/x";
        // Escapes in a ref are decoded: %C3%BC becomes ü and %23 becomes #. An escaped # belongs
        // to the ref, whereas a bare one starts the fragment and is dropped, as in the next row.
        QTest::newRow("tree, encoded") << "https://github.com/o/r/tree/f%C3%BCr%231"
                                       << "o/r" << QString::fromUtf8("tree f\u00fcr#1");
        // The address does not tell where the branch ends and the path begins, so the ref keeps
        // both, "dev/README.md". That a path follows is recorded separately, and the test prints
        // it as "blob".
        QTest::newRow("blob") << "https://github.com/o/r/blob/dev/README.md#L3"
                              << "o/r" << "blob dev/README.md";
        // A page of commits is read like a tree page, since both name a ref. The table therefore
        // expects "tree main".
        QTest::newRow("commits") << "github.com/o/r/commits/main"
                                 << "o/r" << "tree main";
        QTest::newRow("release") << "https://github.com/o/r/releases/tag/v1.2.0"
                                 << "o/r" << "tag v1.2.0";
        QTest::newRow("commit") << "https://github.com/o/r/commit/3f78685#diff"
                                << "o/r" << "commit 3f78685";
        QTest::newRow("tree without a ref") << "https://github.com/o/r/tree"
                                            << "" << "";
        // A blob page shows a file, so it needs at least one part after the ref. With "dev" alone
        // there is none.
        QTest::newRow("blob without a path") << "https://github.com/o/r/blob/dev"
                                             << "" << "";
        QTest::newRow("commit not hex") << "https://github.com/o/r/commit/xyz1234"
                                        << "" << "";
        QTest::newRow("commit with more") << "https://github.com/o/r/commit/3f78685/x"
                                          << "" << "";
        QTest::newRow("bad escape") << "https://github.com/o/r/tree/a%zz"
                                    << "" << "";
        QTest::newRow("another page") << "https://github.com/o/r/issues/3"
                                      << "" << "";
        // What follows the colon in git's form may name a repository and nothing more, so a page's
        // path after it makes the address unreadable.
        QTest::newRow("git's form with a page") << "git@github.com:o/r/tree/dev"
                                                << "" << "";
        QTest::newRow("another host") << "https://codeload.github.com/o/r"
                                      << "" << "";
        // The host has to match as a whole: neither this longer tail nor "notgithub.com" two rows
        // below may pass as github.com.
        QTest::newRow("host with a longer tail") << "https://github.com.example.org/o/r"
                                                 << "" << "";
        QTest::newRow("host as the tail of another") << "https://notgithub.com/o/r"
                                                     << "" << "";
        QTest::newRow("host in the path") << "https://example.org/github.com/o/r"
                                          << "" << "";
        // A user is refused in an https address and accepted in the ssh forms, and there only if
        // it is "git", as the next row shows.
        QTest::newRow("user") << "https://me@github.com/o/r"
                              << "" << "";
        QTest::newRow("ssh, another user") << "ssh://me@github.com/o/r"
                                           << "" << "";
        QTest::newRow("port") << "https://github.com:8443/o/r"
                              << "" << "";
        QTest::newRow("other scheme") << "ftp://github.com/o/r"
                                      << "" << "";
        QTest::newRow("owner only") << "https://github.com/o"
                                    << "" << "";
        // One slash after the name is allowed, as in the "trailing slash" row; a second one leaves
        // an empty part and the address is refused.
        QTest::newRow("two slashes after") << "https://github.com/o/r//"
                                           << "" << "";
        // Decoded, the name would be "a/../b", which would climb out of its place in an address or
        // a folder. It is refused instead.
        QTest::newRow("escaped slash") << "https://github.com/o/a%2F..%2Fb"
                                       << "" << "";
        QTest::newRow("dot dot") << "https://github.com/o/.."
                                 << "" << "";
        // A repository's name may begin with a dot, though ".." is refused above. An owner may
        // hold no dot at all, as the next row shows.
        QTest::newRow("leading dot") << "https://github.com/o/.github"
                                     << "o/.github" << "";
        QTest::newRow("dot in the owner") << "https://github.com/o.x/r"
                                          << "" << "";
        QTest::newRow("non-ASCII") << QString::fromUtf8("https://github.com/o/r\u00e9") << "" << "";
    }

    void what_an_address_on_the_web_host_names()
    {
        QFETCH(QString, address);
        QFETCH(QString, repository);
        QFETCH(QString, names);
        const auto found = download::read_github_address(address.toStdString(), "github.com");
        // No result is turned into an empty text, which is how the table writes a refusal. The
        // comparison thus covers both wrongly refused and wrongly accepted addresses.
        QCOMPARE(found ? QString::fromStdString(found->repository.owner + "/" + found->repository.name) : QString(),
                 repository);
        if (!found)
            return;
        using Names = download::GithubAddress::Names;
        // Rebuilds the table's notation from the result: a word for the kind, a blank, then the
        // ref. For a blob of dev/README.md that is "blob dev/README.md". A plain repository adds
        // no word, so its ref must be empty as well.
        QString read;
        switch (found->names) {
        case Names::repository: break;
        case Names::ref: read = found->path_follows ? QStringLiteral("blob ") : QStringLiteral("tree "); break;
        case Names::tag: read = QStringLiteral("tag "); break;
        case Names::commit: read = QStringLiteral("commit "); break;
        }
        QCOMPARE(read + QString::fromStdString(found->ref), names);
        QCOMPARE(found->repository_address("github.com"), "https://github.com/" + repository.toStdString());
    }

    void only_github_goes_over_https_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("sent");
        QTest::newRow("web host") << "http://github.com/o/r/issues" << "https://github.com/o/r/issues";
        // Just the scheme is replaced. User, port and the letter case of the host stay as typed,
        // even port 80.
        QTest::newRow("letter case, user, port") << "HTTP://me@GitHub.com:80/x" << "https://me@GitHub.com:80/x";
        // Hosts below the web host count too, but a name must end in ".github.com" for that:
        // notgithub.com keeps its http.
        QTest::newRow("below it") << "http://codeload.github.com/o" << "https://codeload.github.com/o";
        QTest::newRow("another host") << "http://example.org/github.com/o/r" << "http://example.org/github.com/o/r";
        QTest::newRow("a longer name") << "http://notgithub.com/o/r" << "http://notgithub.com/o/r";
        QTest::newRow("https stays") << "https://github.com/o/r/wiki" << "https://github.com/o/r/wiki";
    }

    void only_github_goes_over_https()
    {
        QFETCH(QString, address);
        QFETCH(QString, sent);
        QCOMPARE(QString::fromStdString(download::without_clear_text(address.toStdString(), "github.com")), sent);
    }

    // The names are byte arrays because the check works on bytes, and some rows hold a NUL or are
    // not valid UTF-8.
    void branch_names_data()
    {
        QTest::addColumn<QByteArray>("branch");
        QTest::addColumn<bool>("usable");
        QTest::newRow("main") << QByteArray("main") << true;
        QTest::newRow("with slashes") << QByteArray("release/2.x") << true;
        QTest::newRow("non-ASCII") << QByteArray("f\xc3\xbcr") << true;
        QTest::newRow("hash and percent") << QByteArray("fix#1%") << true;
        // The limit counts bytes: 255 are accepted and 256 in the next row are not.
        QTest::newRow("at the limit") << QByteArray(255, 'b') << true;
        QTest::newRow("too long") << QByteArray(256, 'b') << false;
        QTest::newRow("empty") << QByteArray() << false;
        QTest::newRow("dot dot") << QByteArray("..") << false;
        QTest::newRow("dot dot inside") << QByteArray("a/../b") << false;
        QTest::newRow("dot dot in a part") << QByteArray("a..b") << false;
        QTest::newRow("control character") << QByteArray("ma\x01in") << false;
        QTest::newRow("line break") << QByteArray("main\n") << false;
        // The length is given because the constructor would otherwise stop at the NUL and pass
        // "ma", a usable name.
        QTest::newRow("NUL") << QByteArray("ma\0in", 5) << false;
        QTest::newRow("DEL") << QByteArray("main\x7f") << false;
        QTest::newRow("blank") << QByteArray("my branch") << false;
        QTest::newRow("backslash") << QByteArray("a\\b") << false;
        QTest::newRow("colon") << QByteArray("a:b") << false;
        QTest::newRow("glob") << QByteArray("a*") << false;
        QTest::newRow("leading slash") << QByteArray("/main") << false;
        QTest::newRow("trailing slash") << QByteArray("main/") << false;
        QTest::newRow("two slashes") << QByteArray("a//b") << false;
        QTest::newRow("hidden part") << QByteArray("a/.b") << false;
        QTest::newRow("trailing dot") << QByteArray("main.") << false;
        // The ending .lock is refused in each part between slashes, not just at the end of the
        // whole name.
        QTest::newRow(".lock") << QByteArray("a.lock/b") << false;
        QTest::newRow("option-like") << QByteArray("-rf") << false;
        QTest::newRow("reflog syntax") << QByteArray("a@{1}") << false;
        QTest::newRow("at alone") << QByteArray("@") << false;
        QTest::newRow("NEL, a C1 control") << QByteArray("main\xc2\x85") << false;
        // The literal is split because a hex escape takes as many hex digits as follow: "\xa0b"
        // would be read as one escape with the b in it. The row for the right-to-left isolate is
        // split for the same reason.
        QTest::newRow("no-break space") << QByteArray("a\xc2\xa0" "b") << false;
        QTest::newRow("ideographic space") << QByteArray("a\xe3\x80\x80") << false;
        QTest::newRow("line separator") << QByteArray("main\xe2\x80\xa8x") << false;
        QTest::newRow("paragraph separator") << QByteArray("main\xe2\x80\xa9x") << false;
        QTest::newRow("right-to-left override") << QByteArray("a\xe2\x80\xae") << false;
        QTest::newRow("right-to-left isolate") << QByteArray("a\xe2\x81\xa7" "b") << false;
        QTest::newRow("Arabic letter mark") << QByteArray("a\xd8\x9c") << false;
        QTest::newRow("not UTF-8") << QByteArray("a\xff") << false;
        // An overlong spelling of "/". A lenient decoder would turn it into a slash after the
        // check for slashes has passed.
        QTest::newRow("overlong UTF-8") << QByteArray("a\xc0\xaf") << false;
        QTest::newRow("zero-width joiner, shown escaped") << QByteArray("a\xe2\x80\x8d") << true;
        QTest::newRow("Hebrew") << QByteArray("\xd7\xa2\xd7\x91\xd7\xa8\xd7\x99\xd7\xaa") << true;
        QTest::newRow("four-byte UTF-8") << QByteArray("\xf0\x9f\x98\x80") << true;
    }

    void branch_names()
    {
        QFETCH(QByteArray, branch);
        QFETCH(bool, usable);
        // The view is made with an explicit size so that a NUL in the middle reaches the check. It
        // points into `branch`, which lives until the end of the call.
        QCOMPARE(download::usable_branch_name(std::string_view(branch.constData(), branch.size())), usable);
    }

    void branch_archive_and_its_top_folder_data()
    {
        QTest::addColumn<QByteArray>("branch");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("top");
        QTest::newRow("main") << QByteArray("main") << "https://github.com/o/r/archive/refs/heads/main.zip"
                              << "r-main";
        // The two results treat a slash differently: release/2.x keeps it in the address, where it
        // separates parts, and becomes r-release-2.x as a folder, which is a single name.
        QTest::newRow("slashes stay, made - in the folder")
            << QByteArray("release/2.x") << "https://github.com/o/r/archive/refs/heads/release/2.x.zip"
            << "r-release-2.x";
        // In the address # becomes %23, % becomes %25, ? becomes %3F and ü becomes its two UTF-8
        // bytes, %C3%BC, while the slash stays. The folder keeps these characters and changes just
        // the slash.
        QTest::newRow("reserved and non-ASCII encoded")
            << QByteArray("fix#1/f\xc3\xbcr%?")
            << "https://github.com/o/r/archive/refs/heads/fix%231/f%C3%BCr%25%3F.zip"
            << QString::fromUtf8("r-fix#1-f\u00fcr%?");
    }

    void branch_archive_and_its_top_folder()
    {
        QFETCH(QByteArray, branch);
        QFETCH(QString, address);
        QFETCH(QString, top);
        QCOMPARE(QString::fromStdString(
                     download::branch_archive_address("https://github.com/o/r", branch.toStdString())),
                 address);
        QCOMPARE(QString::fromStdString(archive_top_folder("r", branch.toStdString())), top);
    }

    // In four of the rows a card is pressed. Naming master, naming nothing and naming something
    // unusable must all lead to master's archive, without asking the API for a better name.
    void a_master_repository_asks_nothing_more_data()
    {
        QTest::addColumn<bool>("by_card");
        QTest::addColumn<QString>("list");
        QTest::newRow("by address") << false << "[]";
        QTest::newRow("card naming master") << true << R"([{"name":"r","default_branch":"master"}])";
        QTest::newRow("card naming no branch") << true << R"([{"name":"r"}])";
        QTest::newRow("card naming an unusable branch") << true << R"([{"name":"r","default_branch":"../x"}])";
        QTest::newRow("card naming a number") << true << R"([{"name":"r","default_branch":7}])";
    }

    void a_master_repository_asks_nothing_more()
    {
        QFETCH(bool, by_card);
        QFETCH(QString, list);
        // A card belongs to the owner in LIST_PATH, a typed address to o. The archive must be
        // served under the matching owner or the download ends in a 404.
        const std::string owner = by_card ? "tolvarik" : "o";
        start(list.toStdString(), record(R"({"default_branch":"main"})"),
              {{"/" + owner + "/r/archive/refs/heads/master.zip", repo_zip("r-master")}});
        if (by_card)
            press_first_card();
        else
            press_download(QStringLiteral("https://github.com/o/r"));
        const ShownBox box = outcome(QStringLiteral("Done!"));
        QCOMPARE(box.text, QStringLiteral("r has downloaded successfully!"));
        QCOMPARE(archive_requests(), std::vector<std::string>{"/" + owner + "/r/archive/refs/heads/master.zip"});
        // The server would have answered with "main", so a needless question could succeed
        // unnoticed. The empty list shows that it was not asked.
        QCOMPARE(record_requests(), std::vector<std::string>{});
        QCOMPARE(read_file_or_missing(dest + QStringLiteral("/r-master/README.md")), std::string("# hello\n"));
    }

    // The last entry of `archives_asked` is the one that exists; those before it are answered with
    // 404. An empty `address` means that the card is pressed instead.
    void the_default_branch_is_fetched_data()
    {
        QTest::addColumn<QString>("address");  // empty: the card's
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("branch");
        QTest::addColumn<QStringList>("archives_asked");
        QTest::addColumn<QStringList>("records_asked");
        QTest::addColumn<QString>("top");
        const QString main_record = QStringLiteral(R"([{"name":"r","default_branch":"main"}])");
        // A typed address says nothing of a branch, so master is tried first. Its 404 leads to the
        // record, and the record to main: two archives and one record.
        QTest::newRow("main, by address")
            << "https://github.com/o/r"
            << "[]"
            << "main" << strings({"/o/r/archive/refs/heads/master.zip", "/o/r/archive/refs/heads/main.zip"})
            << strings({"/repos/o/r"}) << "r-main";
        // The list has already named the branch, so the card goes straight to it, with neither a
        // try at master nor a request for the record.
        QTest::newRow("main, by card") << "" << main_record << "main"
                                       << strings({"/tolvarik/r/archive/refs/heads/main.zip"}) << QStringList{}
                                       << "r-main";
        QTest::newRow("a branch with a slash, by address")
            << "https://github.com/o/r"
            << "[]"
            << "release/2.x"
            << strings({"/o/r/archive/refs/heads/master.zip", "/o/r/archive/refs/heads/release/2.x.zip"})
            << strings({"/repos/o/r"}) << "r-release-2.x";
        QTest::newRow("a branch with a slash, by card")
            << ""
            << R"([{"name":"r","default_branch":"release/2.x"}])"
            << "release/2.x" << strings({"/tolvarik/r/archive/refs/heads/release/2.x.zip"}) << QStringList{}
            << "r-release-2.x";
        QTest::newRow("a branch to encode")
            << "https://github.com/o/r"
            << "[]" << QString::fromUtf8("f\u00fcr#1")
            << strings({"/o/r/archive/refs/heads/master.zip", "/o/r/archive/refs/heads/f%C3%BCr%231.zip"})
            << strings({"/repos/o/r"}) << QString::fromUtf8("r-f\u00fcr#1");
        // The ending and the slash must be gone before the addresses are built; otherwise archive
        // and record would be asked for under "r.git".
        QTest::newRow(".git and a slash after the name, the same repository")
            << "https://github.com/o/r.git/"
            << "[]"
            << "main" << strings({"/o/r/archive/refs/heads/master.zip", "/o/r/archive/refs/heads/main.zip"})
            << strings({"/repos/o/r"}) << "r-main";
        QTest::newRow("git's form")
            << "git@github.com:o/r.git"
            << "[]"
            << "main" << strings({"/o/r/archive/refs/heads/master.zip", "/o/r/archive/refs/heads/main.zip"})
            << strings({"/repos/o/r"}) << "r-main";
    }

    void the_default_branch_is_fetched()
    {
        QFETCH(QString, address);
        QFETCH(QString, list);
        QFETCH(QString, branch);
        QFETCH(QStringList, archives_asked);
        QFETCH(QStringList, records_asked);
        QFETCH(QString, top);
        const std::string zip = repo_zip(top.toStdString());
        // dump() gives the branch as a JSON string with its quotes and any needed escapes, so it
        // can be set into the record as it is.
        const std::string escaped = nlohmann::json(branch.toStdString()).dump();
        // The record also holds a parent with a default branch "x", as a fork's record does.
        // Taking the name from there instead of the top level would ask for an archive that does
        // not exist.
        start(list.toStdString(),
              record(R"({"name":"r","default_branch":)" + escaped + R"(,"parent":{"default_branch":"x"}})"),
              {{archives_asked.back().toStdString(), zip}});
        std::vector<double> values;
        // Connected after start, which creates the window, and before the press, so that the first
        // value is caught. The vector then holds the whole course of the bar, over both attempts.
        connect(window->progress, &ProgressBar::value_changed, window.get(),
                [&] { values.push_back(window->progress->real_value()); });
        if (address.isEmpty())
            press_first_card();
        else
            press_download(address);
        const ShownBox box = outcome(QStringLiteral("Done!"));
        QCOMPARE(box.title, QStringLiteral("Downloaded"));
        QCOMPARE(box.icon, QMessageBox::Information);
        QCOMPARE(box.format, Qt::PlainText);
        QCOMPARE(box.text,
                 QStringLiteral("r has downloaded successfully!\nFetched from its default branch, ") + branch);

        std::vector<std::string> asked;
        for (const QString& t : archives_asked)
            asked.push_back(t.toStdString());
        QCOMPARE(to_q(archive_requests()), to_q(asked));
        std::vector<std::string> records;
        for (const QString& t : records_asked)
            records.push_back(t.toStdString());
        QCOMPARE(record_requests(), records);
        // Asked for as the list is: the same user agent, nothing of our own.
        for (const Request& r : server->requests()) {
            QCOMPARE(r.header("user-agent"), std::string(net::USER_AGENT));
            QCOMPARE(r.header("authorization"), std::string());
        }
        // The same progress as for master: 5 %, the chunks up to 80 %, then 100 %.
        QVERIFY(values.size() > 3);
        // With more than three values, at least one was reported between the opening 5 and the
        // closing 80 and 100. The failed try at master must not show as a separate run: 5 is the
        // first value, and 100 comes right after 80.
        QCOMPARE(values.front(), 5.0);
        QCOMPARE(values[values.size() - 2], 80.0);
        QCOMPARE(values.back(), 100.0);
        QCOMPARE(read_file_or_missing(dest + QLatin1Char('/') + top + QStringLiteral("/README.md")),
                 std::string("# hello\n"));
        // The new folder must be the single entry, so no archive or partial file may remain beside
        // it.
        QCOMPARE(QDir(dest).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{top});
    }

    // `length` says whether the API announces the size of its body, and `said` is the message
    // without the opening line from FAILED. A row with no records asked still has a record that
    // names main, so a request made by mistake would lead to an archive that is there.
    void failures_of_the_step_to_the_default_branch_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QStringList>("headers");
        QTest::addColumn<bool>("length");
        QTest::addColumn<int>("records_asked");
        QTest::addColumn<QString>("said");

        const QString gh = QStringLiteral("https://github.com/o/r");
        const QString today = QString::fromStdString(MASTER_MISSING);
        const QString failed = QString::fromStdString(API_FAILED);
        const QString json = QStringLiteral("Content-Type: application/json");
        const auto [at, reset] = soon_reset();
        const QString again = QStringLiteral("; try again after ") + QString::fromStdString(at);
        // The raw string has the delimiter j because the message itself holds )", which would end
        // a plain raw string too early.
        const QByteArray github_says =
            R"j({"message":"API rate limit exceeded for 127.0.0.1. (But here's the good news: ...)"})j";

        // A 404 from the API adds nothing to what master's 404 already said, so the message stays
        // the plain one, without the part about the API.
        QTest::newRow("unknown to the API")
            << gh << 404 << QByteArray(R"({"message":"Not Found"})") << QStringList{json} << true << 1 << today;
        QTest::newRow("another host: nothing asked")
            << "https://codeload.github.com/o/r" << 200 << QByteArray(R"({"default_branch":"main"})")
            << QStringList{json} << true << 0
            << "HTTP 404 Not Found for https://codeload.github.com/o/r/archive/refs/heads/master.zip: no such "
               "repository, or it is private, or it has no branch named master";
        QTest::newRow("a page of the repository read as no form: nothing asked")
            << "https://github.com/o/r/issues" << 200 << QByteArray(R"({"default_branch":"main"})")
            << QStringList{json} << true << 0
            << "HTTP 404 Not Found for https://github.com/o/r/issues/archive/refs/heads/master.zip: no such "
               "repository, or it is private, or it has no branch named master";
        // The record names the branch that has just failed, so asking again would be pointless.
        // One archive request is expected, with the plain message.
        QTest::newRow("master after all")
            << gh << 200 << QByteArray(R"({"default_branch":"master"})") << QStringList{json} << true << 1 << today;
        // Remaining 0 marks the refusal as a rate limit, and the reset header gives the time to
        // name. GitHub's own message is shown as it came.
        QTest::newRow("rate limit, GitHub's message")
            << gh << 403 << github_says
            << QStringList{json, u("X-RateLimit-Remaining: 0"), QString::fromStdString(reset)} << true << 1
            << failed +
                   u("HTTP 403 Forbidden for https://api.github.com/repos/o/r: API rate limit exceeded for 127.0.0.1. "
                     "(But here's the good news: ...)") +
                   again;
        // With an empty body there is no message to pass on, so a fixed wording takes its place.
        // The time still comes from the reset header.
        QTest::newRow("rate limit, 429 without a message")
            << gh << 429 << QByteArray() << QStringList{u("X-RateLimit-Remaining: 0"), QString::fromStdString(reset)}
            << true << 1
            << failed + u("HTTP 429 Too Many Requests for https://api.github.com/repos/o/r: API rate limit exceeded") +
                   again;
        // GitHub's secondary limit: requests are left, Retry-After says when.
        const SoonReset soon = twenty_minutes_from_now();
        // Takes the time down to a whole minute, as 1130 would become 1080, so the seconds in the
        // header are 00. The box names hours and minutes.
        const QString on_the_minute = u("Retry-After: ") + QString::fromStdString(http_date(soon.unix_time - soon.unix_time % 60));
        // Requests are left here, so Retry-After must count on its own. The message's full stop
        // stays in front of the added "; try again after".
        QTest::newRow("secondary limit, a date")
            << gh << 403 << QByteArray(R"({"message":"You have exceeded a secondary rate limit."})")
            << QStringList{json, u("X-RateLimit-Remaining: 57"), on_the_minute} << true << 1
            << failed + u("HTTP 403 Forbidden for https://api.github.com/repos/o/r: You have exceeded a secondary rate "
                          "limit.; try again after ") +
                   soon.clock;
        // A wait of 0 seconds is already over, so the text says "now" instead of naming a clock
        // time.
        QTest::newRow("secondary limit, seconds that have passed")
            << gh << 429 << QByteArray() << QStringList{u("X-RateLimit-Remaining: 57"), u("Retry-After: 0")} << true
            << 1 << failed + u("HTTP 429 Too Many Requests for https://api.github.com/repos/o/r: API rate limit exceeded; try again now");
        // "soon" is neither a number of seconds nor a date. The refusal still counts as a rate
        // limit, but no time is added to the message.
        QTest::newRow("secondary limit, no time to name")
            << gh << 403 << QByteArray() << QStringList{u("Retry-After: soon")} << true << 1
            << failed + u("HTTP 403 Forbidden for https://api.github.com/repos/o/r: API rate limit exceeded");
        QTest::newRow("another refusal")
            << gh << 500 << QByteArray("oops") << QStringList{} << true << 1
            << failed + u("HTTP 500 Internal Server Error for https://api.github.com/repos/o/r");
        // The parent's default branch must not stand in for the missing one. A null in the next
        // row is treated like a missing name, whereas a number or an object gets a message of its
        // own.
        QTest::newRow("no default_branch")
            << gh << 200 << QByteArray(R"({"name":"r","parent":{"default_branch":"main"}})") << QStringList{json}
            << true << 1 << failed + u("the repository's record names no default branch");
        QTest::newRow("default_branch null")
            << gh << 200 << QByteArray(R"({"default_branch":null})") << QStringList{json} << true << 1
            << failed + u("the repository's record names no default branch");
        QTest::newRow("default_branch a number")
            << gh << 200 << QByteArray(R"({"default_branch":1})") << QStringList{json} << true << 1
            << failed + u("the record's default branch is not a text");
        QTest::newRow("default_branch an object")
            << gh << 200 << QByteArray(R"({"default_branch":{"name":"main"}})") << QStringList{json} << true << 1
            << failed + u("the record's default branch is not a text");
        // Many JSON parsers keep the last of two equal keys, which here would give "../../x"
        // without a word. The record is refused because it contradicts itself.
        QTest::newRow("default_branch twice")
            << gh << 200 << QByteArray(R"({"default_branch":"main","default_branch":"../../x"})") << QStringList{json}
            << true << 1 << failed + u("the record names its default branch twice");
        const QString named = failed + u("the repository's record names the default branch '");
        const QString git_rules = u("', which breaks git's rules for branch names");
        // The name as the box shows it: escaped.
        const std::tuple<const char*, const char*, QString> hostile[] = {
            {R"("")", "", u("', which is empty")},
            {R"("..")", "..", git_rules},
            {R"("../../etc")", "../../etc", git_rules},
            {R"("a/../b")", "a/../b", git_rules},
            {R"("main\u0000x")", R"(main\u0000x)", u("', which holds a control character")},
            {R"("main\nHost: evil")", R"(main\nHost: evil)", u("', which holds a control character")},
            {R"("-rf")", "-rf", git_rules},
            {R"(".hidden")", ".hidden", git_rules},
            {R"("a b")", "a b", u("', which holds a blank or a line separator")},
            {R"("main\u2028\u2028Its files are in the new folder\u00a0/home")",
             "main\\u2028\\u2028Its files are in the new folder\u00a0/home", u("', which holds a blank or a line separator")},
            {R"("main\u202eniam")", R"(main\u202eniam)", u("', which holds a character that turns the direction of text")},
            {R"("main\u0085x")", R"(main\u0085x)", u("', which holds a control character")},
        };
        for (const auto& [name, shown, why] : hostile) {
            QTest::addRow("hostile name %s", name)
                << gh << 200 << QByteArray(R"({"default_branch":)") + name + "}" << QStringList{json} << true << 1
                << named + QString::fromUtf8(shown) + why;
        }
        // 300 bytes are over the limit of 255. The message still holds the whole name, so this
        // text is a long one.
        QTest::newRow("hostile name, too long")
            << gh << 200 << QByteArray(R"({"default_branch":")") + QByteArray(300, 'b') + "\"}" << QStringList{json}
            << true << 1 << named + QString(300, QLatin1Char('b')) + u("', which is longer than 255 bytes");
        QTest::newRow("not JSON") << gh << 200 << QByteArray("<html>") << QStringList{} << true << 1
                                  << failed + u("the answer is not JSON");
        // The text before " x" is a complete record, yet the body as a whole must be valid JSON
        // for it to count.
        QTest::newRow("garbage after the record")
            << gh << 200 << QByteArray(R"({"default_branch":"main"} x)") << QStringList{json} << true << 1
            << failed + u("the answer is not JSON");
        QTest::newRow("a list") << gh << 200 << QByteArray(R"([{"default_branch":"main"}])") << QStringList{json}
                                << true << 1 << failed + u("the answer is not a repository's record");
        // 300 KiB of filler is above the limit of 256 KiB. The default branch comes first and is
        // usable, so a reader that stopped early and used what it had would be caught.
        const QByteArray big = QByteArray(R"({"default_branch":"main","x":")") + QByteArray(300 * 1024, 'x') + "\"}";
        QTest::newRow("too large, announced") << gh << 200 << big << QStringList{json} << true << 1
                                              << failed + u("the repository's record is larger than 256 KiB");
        // Without an announced size, the limit has to be applied while the body comes in. The
        // outcome must be the same as in the row before.
        QTest::newRow("too large, unannounced") << gh << 200 << big << QStringList{json} << false << 1
                                                << failed + u("the repository's record is larger than 256 KiB");
        QTest::newRow("a content coding")
            << gh << 200 << QByteArray("\x1f\x8b") << strings({"Content-Encoding: gzip"}) << true << 1
            << failed + u("the API sent the repository's record with a content coding (gzip); "
                          "Ferrowind asks for none");
    }

    void failures_of_the_step_to_the_default_branch()
    {
        QFETCH(QString, address);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QStringList, headers);
        QFETCH(bool, length);
        QFETCH(int, records_asked);
        QFETCH(QString, said);
        ApiAnswer api{status, body.toStdString(), {}, length};
        for (const QString& h : headers)
            api.headers.push_back(h.toStdString());
        // The default branch's archive is there: only a record that names it
        // usably may lead to it.
        start("[]", api, {{"/o/r/archive/refs/heads/main.zip", repo_zip("r-main")}});
        // A file that was in the folder beforehand. The last comparison wants it to be the single
        // entry, so a failure may neither remove what was there nor leave anything new.
        QFile mine(dest + QStringLiteral("/mine.txt"));
        QVERIFY(mine.open(QIODevice::WriteOnly));
        mine.close();
        press_download(address);
        const ShownBox box = outcome(QStringLiteral("Error"));
        QCOMPARE(box.title, QStringLiteral("Error"));
        QCOMPARE(box.format, Qt::PlainText);
        // The details hold what a long text loses in the box.
        QCOMPARE(box.details.isEmpty() ? box.text : box.details, FAILED + said);
        // One request, the failed try at master or at the address as typed. The archive of main is
        // never asked for, although it would be served.
        QCOMPARE(archive_requests().size(), std::size_t{1});
        QCOMPARE(int(record_requests().size()), records_asked);
        // After a failure the bar is back at its start, not left at the value it had reached.
        QCOMPARE(window->progress->real_value(), 0.0);
        QCOMPARE(QDir(dest).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList{QStringLiteral("mine.txt")});
    }

    // `asked` lists the expected requests in order, so it also fixes which guesses are made about
    // a ref and when they stop.
    void each_form_downloads_what_it_names_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("asked");
        QTest::addColumn<QString>("fetched");  // the box's second line; empty: none
        QTest::addColumn<QString>("top");
        const QStringList master = strings({"/o/r/archive/refs/heads/master.zip"});
        // Ten spellings of the same thing, each used as the name of its row. Query, fragment,
        // letter case and scheme must make no difference, and naming master outright adds no line
        // about a branch.
        for (const char* typed :
             {"https://github.com/o/r?tab=readme-ov-file", "https://github.com/o/r#readme", "github.com/o/r",
              "www.github.com/o/r/", "http://github.com/o/r", "HTTP://WWW.GITHUB.COM/o/r.git", "git@github.com:o/r.git",
              "ssh://git@github.com/o/r.git", "git://github.com/o/r", "https://github.com/o/r/tree/master"})
            QTest::newRow(typed) << typed << master << "" << "r-master";
        QTest::newRow("a Pages repository keeps its .github.io")
            << "https://github.com/tolvarik/tolvarik.github.io"
            << strings({"/tolvarik/tolvarik.github.io/archive/refs/heads/master.zip"}) << ""
            << "tolvarik.github.io-master";
        QTest::newRow("a branch") << "https://github.com/o/r/tree/dev" << strings({"/o/r/archive/refs/heads/dev.zip"})
                                  << "Fetched from its branch dev"
                                  << "r-dev";
        QTest::newRow("a slashed branch")
            << "https://github.com/o/r/tree/feature/x?from=menu" << strings({"/o/r/archive/refs/heads/feature/x.zip"})
            << "Fetched from its branch feature/x"
            << "r-feature-x";
        QTest::newRow("an encoded branch")
            << "https://github.com/o/r/tree/f%C3%BCr%231" << strings({"/o/r/archive/refs/heads/f%C3%BCr%231.zip"})
            << QString::fromUtf8("Fetched from its branch f\u00fcr#1") << QString::fromUtf8("r-f\u00fcr#1");
        QTest::newRow("a blob's path") << "https://github.com/o/r/blob/dev/README.md#L3"
                                       << strings({"/o/r/archive/refs/heads/dev.zip"}) << "Fetched from its branch dev"
                                       << "r-dev";
        // The address does not show where the branch ends, so the longest reading is tried first,
        // as a branch and then as a tag. Each round drops the last part: dev/src/lib, dev/src,
        // dev. The fifth request finds the branch dev.
        QTest::newRow("a branch, then a folder")
            << "https://github.com/o/r/tree/dev/src/lib"
            << strings({"/o/r/archive/refs/heads/dev/src/lib.zip", "/o/r/archive/refs/tags/dev/src/lib.zip",
                        "/o/r/archive/refs/heads/dev/src.zip", "/o/r/archive/refs/tags/dev/src.zip",
                        "/o/r/archive/refs/heads/dev.zip"})
            << "Fetched from its branch dev"
            << "r-dev";
        // A tree page may show a tag as well as a branch, so the tag follows when the branch is
        // missing. A release address, in the next row, goes to the tag at once.
        QTest::newRow("a tag by tree")
            << "https://github.com/o/r/tree/v1.2.0"
            << strings({"/o/r/archive/refs/heads/v1.2.0.zip", "/o/r/archive/refs/tags/v1.2.0.zip"})
            << "Fetched from its tag v1.2.0"
            << "r-1.2.0";
        QTest::newRow("a release") << "https://github.com/o/r/releases/tag/v1.2.0"
                                   << strings({"/o/r/archive/refs/tags/v1.2.0.zip"}) << "Fetched from its tag v1.2.0"
                                   << "r-1.2.0";
        QTest::newRow("a commit") << "https://github.com/o/r/commit/3f78685" << strings({"/o/r/archive/3f78685.zip"})
                                  << "Fetched from commit 3f78685"
                                  << "r-3f78685";
        // Seven hex digits could be the name of a branch or a tag, so both are tried before the
        // commit.
        QTest::newRow("a short commit by tree")
            << "https://github.com/o/r/tree/3f78685"
            << strings({"/o/r/archive/refs/heads/3f78685.zip", "/o/r/archive/refs/tags/3f78685.zip",
                        "/o/r/archive/3f78685.zip"})
            << "Fetched from commit 3f78685"
            << "r-3f78685";
        // All forty digits are taken for a commit at once, without trying a branch or a tag. The
        // box shortens it to seven digits, while the folder has it whole.
        QTest::newRow("a whole commit's history")
            << QString::fromStdString("https://github.com/o/r/commits/" + WHOLE_SHA)
            << QStringList{QString::fromStdString("/o/r/archive/" + WHOLE_SHA + ".zip")} << "Fetched from commit 3f78685"
            << QString::fromStdString("r-" + WHOLE_SHA);
    }

    void each_form_downloads_what_it_names()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, asked);
        QFETCH(QString, fetched);
        QFETCH(QString, top);
        start("[]", record(R"({"default_branch":"main"})"), archives_of_refs());
        press_download(typed);
        const ShownBox box = outcome(QStringLiteral("Done!"));
        // Takes the repository's name from the folder, up to the first "-": r-feature-x gives r.
        // This holds as long as no repository in the table has a "-" in its name.
        const QString name = top.left(top.indexOf(QLatin1Char('-')));
        QCOMPARE(box.text, name + QStringLiteral(" has downloaded successfully!") +
                               (fetched.isEmpty() ? QString() : QLatin1Char('\n') + fetched) + COMMIT_LINE);
        QCOMPARE(to_q(archive_requests()), asked.join(QStringLiteral(" | ")));
        QCOMPARE(record_requests(), std::vector<std::string>{});
        // The typed text stays in the entry.
        QCOMPARE(window->repo_entry->text(), typed);
        // GitHub's top folder: no folder of its own.
        QCOMPARE(QDir(dest).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{top});
        QCOMPARE(read_file_or_missing(dest + QLatin1Char('/') + top + QStringLiteral("/README.md")),
                 std::string("# hello\n"));
    }

    // `said` names the last address tried and the ref as it was understood. With an empty `asked`,
    // the ref is refused before anything goes over the network.
    void a_missing_or_unusable_ref_is_named_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("asked");
        QTest::addColumn<QString>("said");
        const auto lacks = [](const char* answer, const char* what) {
            return u(answer) + QStringLiteral(": no such repository, or it is private, or it has no ") + u(what);
        };
        // The name is not made of hex digits, so it cannot be a commit, and the search ends with
        // the tag.
        QTest::newRow("a ref") << "https://github.com/o/r/tree/nosuch"
                               << strings({"/o/r/archive/refs/heads/nosuch.zip", "/o/r/archive/refs/tags/nosuch.zip"})
                               << lacks("HTTP 404 Not Found for https://github.com/o/r/archive/refs/tags/nosuch.zip", "branch, tag or commit named nosuch");
        // On a blob page the last part is a file, so the search begins at nosuch/docs and not at
        // nosuch/docs/a.md. The address in the message is the last one tried, for nosuch, while
        // the name is the longest reading, nosuch/docs.
        QTest::newRow("a ref before a path")
            << "https://github.com/o/r/blob/nosuch/docs/a.md"
            << strings({"/o/r/archive/refs/heads/nosuch/docs.zip", "/o/r/archive/refs/tags/nosuch/docs.zip",
                        "/o/r/archive/refs/heads/nosuch.zip", "/o/r/archive/refs/tags/nosuch.zip"})
            << lacks("HTTP 404 Not Found for https://github.com/o/r/archive/refs/tags/nosuch.zip", "branch, tag or commit named nosuch/docs");
        QTest::newRow("hex digits")
            << "https://github.com/o/r/tree/abc1234"
            << strings({"/o/r/archive/refs/heads/abc1234.zip", "/o/r/archive/refs/tags/abc1234.zip",
                        "/o/r/archive/abc1234.zip"})
            << lacks("HTTP 404 Not Found for https://github.com/o/r/archive/abc1234.zip", "branch, tag or commit named abc1234");
        QTest::newRow("a release") << "https://github.com/o/r/releases/tag/v9"
                                   << strings({"/o/r/archive/refs/tags/v9.zip"})
                                   << lacks("HTTP 404 Not Found for https://github.com/o/r/archive/refs/tags/v9.zip", "tag named v9");
        QTest::newRow("a commit") << "https://github.com/o/r/commit/abc1234" << strings({"/o/r/archive/abc1234.zip"})
                                  << lacks("HTTP 404 Not Found for https://github.com/o/r/archive/abc1234.zip", "commit abc1234");
        QTest::newRow("no ref's name") << "https://github.com/o/r/tree/a..b" << QStringList{}
                                       << "\"a..b\" is not a name that git gives a branch or tag, nor a commit's";
        // Shown escaped, so that it cannot turn the box's words around.
        QTest::newRow("a ref that turns the text") << "https://github.com/o/r/tree/main%E2%80%AEx" << QStringList{}
                                                   << "\"main\\u202ex\" is not a name that git gives a branch or tag, nor a commit's";
        QTest::newRow("no tag's name") << "https://github.com/o/r/releases/tag/-rf" << QStringList{}
                                       << "\"-rf\" is not a name that git gives a tag";
    }

    void a_missing_or_unusable_ref_is_named()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, asked);
        QFETCH(QString, said);
        start("[]", record(R"({"default_branch":"main"})"), archives_of_refs());
        press_download(typed);
        const ShownBox box = outcome(QStringLiteral("Error"));
        QCOMPARE(box.text, FAILED + said);
        QCOMPARE(to_q(archive_requests()), asked.join(QStringLiteral(" | ")));
        QCOMPARE(record_requests(), std::vector<std::string>{});
        // Nothing may be left in the folder, neither an archive nor an empty top folder.
        QVERIFY(QDir(dest).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
    }

    void one_extra_hop_at_most_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QStringList>("archives_asked");
        QTest::addColumn<int>("records_asked");
        QTest::addColumn<QString>("said");
        QTest::newRow("by address")
            << "[]" << strings({"/o/r/archive/refs/heads/master.zip", "/o/r/archive/refs/heads/main.zip"}) << 1
            << "HTTP 404 Not Found for https://github.com/o/r/archive/refs/heads/main.zip: no such repository, or it is "
               "private, or it has no branch named main";
        // The card's branch has no archive any more. The program reports that and tries neither
        // the record nor master.
        QTest::newRow("by a card naming a stale branch")
            << R"([{"name":"r","default_branch":"main"}])" << strings({"/tolvarik/r/archive/refs/heads/main.zip"}) << 0
            << "HTTP 404 Not Found for https://github.com/tolvarik/r/archive/refs/heads/main.zip: no such repository, "
               "or it is private, or it has no branch named main";
    }

    void one_extra_hop_at_most()
    {
        QFETCH(QString, list);
        QFETCH(QStringList, archives_asked);
        QFETCH(int, records_asked);
        QFETCH(QString, said);
        // The record names main, whose archive is missing too.
        start(list.toStdString(), record(R"({"default_branch":"main"})"), {});
        // An empty list has no card to press, so it stands for the row that types an address.
        if (list == QStringLiteral("[]"))
            press_download(QStringLiteral("https://github.com/o/r"));
        else
            press_first_card();
        const ShownBox box = outcome(QStringLiteral("Error"));
        QCOMPARE(box.text, FAILED + said);
        std::vector<std::string> asked;
        for (const QString& t : archives_asked)
            asked.push_back(t.toStdString());
        // The record would name main again after each failure. The exact list shows that the
        // search ends after the one step and does not go round.
        QCOMPARE(to_q(archive_requests()), to_q(asked));
        QCOMPARE(int(record_requests().size()), records_asked);
    }
};

// Supplies main() with an application object and runs the slots. The class has Q_OBJECT and is
// defined in a source file, so the moc output has to be included below it.
QTEST_MAIN(DefaultBranchTest)
#include "test_default_branch.moc"
