/*
 * Drives the real main window against a local HTTPS server that stands in for the GitHub hosts,
 * and checks what the project list shows for each kind of answer. A test first sets the answers,
 * then starts the server, then opens the window, whose constructor begins the first load; clicks
 * on the refresh button begin further ones. Handlers run beside the test's thread, so what both
 * sides touch is held under a mutex or in an atomic. Results reach the labels and cards through
 * the event loop, hence the QTRY_ macros. Reading Link headers, decoding and cutting texts are
 * also tested directly, without window or server.
 */
#include "app/ferrowind.h"
#include "project_list/link_header.h"
#include "project_list/project_records.h"
#include "tests/support/gui.h"
#include "tests/support/https_server.h"
#include "tests/support/time_zone.h"
#include "tests/support/zip_builder.h"
#include "tests/support/window_parts.h"
#include "app/progress_bar.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <curl/curl.h>

#include <cstdlib>
#include <ctime>

#include <atomic>
#include <memory>
#include <mutex>

using namespace test_support;
using nlohmann::json;

namespace {

constexpr char LIST_PATH[] = "/users/tolvarik/repos";
// The full address as error texts and Link headers spell it. LIST_PATH alone is what the server
// sees as a request's target.
const std::string LIST_URL = std::string("https://api.github.com") + LIST_PATH;

// "Link: <url>; rel=\"next\"".
std::string next_header(const std::string& url)
{
    return "Link: <" + url + ">; rel=\"next\"";
}

// The targets in the order the server lists its requests, for checks of which pages were asked for
// and in what sequence. Requests to the archive host are left out.
std::vector<std::string> targets(const HttpsServer& server)
{
    std::vector<std::string> seen;
    for (const Request& r : server.requests_to("api.github.com"))
        seen.push_back(r.target);
    return seen;
}

// The number after "page=" in a request's target, 1 without one.
int page_of(const Request& r)
{
    const auto at = r.target.find("page=");
    // The 5 skips "page=" itself: "/user/7/repos?page=3" gives 3, while the plain list path has no
    // match and counts as page 1. atoi stops at the first character that is no digit, so later
    // parameters do no harm.
    return at == std::string::npos ? 1 : std::atoi(r.target.c_str() + at + 5);
}

// Looks at direct children of the list area alone. The labels inside a card are children of the
// card, so this returns the loading or error text and is empty once nothing but cards is shown.
QStringList texts_of(const Ferrowind& w)
{
    QStringList texts;
    for (QObject* child : w.scrollable_frame->children())
        if (auto* label = qobject_cast<QLabel*>(child))
            texts.push_back(label->text());
    return texts;
}

// What a card shows.
struct CardSeen {
    QString name;
    QString description;
    // Lets QCOMPARE and QTRY_COMPARE compare whole vectors of cards, so that number, order and
    // both texts are checked at once.
    bool operator==(const CardSeen&) const = default;
};

CardSeen card(const char* name, const char* description)
{
    return {QString::fromUtf8(name), QString::fromUtf8(description)};
}

QStringList strs(std::initializer_list<const char*> texts)
{
    QStringList list;
    for (const char* t : texts)
        list.push_back(QString::fromUtf8(t));
    return list;
}

// Relies on the order in which a card's labels were created: the name first, the description
// second. A card with fewer than two labels would give a null pointer here, so a change to the
// card's make-up has to be followed in this place.
std::vector<CardSeen> seen_cards(const Ferrowind& w)
{
    std::vector<CardSeen> seen;
    for (QFrame* card : cards_of(w)) {
        const auto labels = card->findChildren<QLabel*>();
        seen.push_back({labels.value(0)->text(), labels.value(1)->text()});
    }
    return seen;
}

// Finds the first button in the card, which is enough as long as a card has a single one. Without
// a button the result is null.
QPushButton* download_button(QFrame* card)
{
    return card->findChild<QPushButton*>();
}

QPushButton* refresh_button(const Ferrowind& w)
{
    return button(w.tab_myprojects, QStringLiteral("Refresh List"));
}

}  // namespace

// Each test gets its own server, window and dialog answerer, made by the helpers below and taken
// down in cleanup(). A test picks one of two ways to answer list requests: a sequence through
// answer_with(), or a function in api_routes that looks at the request.
class ProjectListTest : public QObject {
    Q_OBJECT

private:
    // The answer to each list request, in order; the last one repeats.
    std::mutex mutex;
    // Must hold at least one answer before a list request arrives, unless api_routes is set: the
    // index is held to size() - 1, which wraps round to a huge number for an empty vector.
    std::vector<std::function<void(Connection&)>> answers_in_order;
    // Counts the list requests answered from the sequence, across all loads of a test. Together
    // with answers_in_order it is guarded by the mutex.
    std::size_t answered = 0;
    std::unique_ptr<HttpsServer> server;
    std::unique_ptr<Ferrowind> window;
    std::unique_ptr<DialogAnswerer> dialogs;
    // When set, answers every list request itself.
    HttpsServer::Handler api_routes;

    // Also sets the count back, so the next list request gets the first of the new answers. Both
    // change under one lock, as a handler must not see new answers with an old count.
    void answer_with(std::vector<std::function<void(Connection&)>> answers)
    {
        std::lock_guard lock(mutex);
        answers_in_order = std::move(answers);
        answered = 0;
    }

    static std::function<void(Connection&)> body(int status, std::string text,
                                                 std::vector<std::string> headers = {"Content-Type: application/json"})
    {
        // Captures by copy, as the answer is given long after this function has returned and may
        // be given more than once.
        return [=](Connection& c) { c.respond(status, text, headers); };
    }

    // Call this after the answers or api_routes are set and before open_window(), which takes its
    // transport from the server. The archive handler serves the requests for downloads and may be
    // left out where a test makes none.
    void start_server(HttpsServer::Handler archive = {})
    {
        server = std::make_unique<HttpsServer>([this, archive](const Request& r, Connection& c) {
            // Every host but the API's goes to the archive handler. Without one the handler
            // returns with no response sent.
            if (r.host != "api.github.com") {
                if (archive)
                    archive(r, c);
                return;
            }
            // Comes before the sequence, so with api_routes set neither answers_in_order nor the
            // count is touched.
            if (api_routes) {
                api_routes(r, c);
                return;
            }
            std::function<void(Connection&)> answer;
            {
                std::lock_guard lock(mutex);
                // With two answers, requests 1 and 2 get indexes 0 and 1, and the third gets
                // min(2, 1) = 1, the last answer again.
                const std::size_t i = std::min(answered++, answers_in_order.size() - 1);
                answer = answers_in_order[i];
            }
            // Called on a copy and after the lock is released. Some answers block until the test
            // lets them go; with the mutex held, they would keep every other list request waiting
            // too.
            answer(c);
        });
    }

    // The dialog answerer is made first, so it is in place for any box the window brings up. The
    // tab at index 1 holds the list, and it has to be in front and exposed before clicks and
    // layout checks mean anything.
    void open_window()
    {
        dialogs = std::make_unique<DialogAnswerer>();
        window = std::make_unique<Ferrowind>(server->transport());
        window->findChild<QTabWidget*>()->setCurrentIndex(1);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }

    // The short way for tests with one good answer. It returns once the loading text is gone, but
    // cards are built a slice at a time, so callers still wait for the number of cards they
    // expect.
    void open_with(const std::string& list_json)
    {
        answer_with({body(200, list_json)});
        start_server();
        open_window();
        QTRY_VERIFY(!texts_of(*window).contains(QStringLiteral("Loading projects...")));
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Runs once, before any server or window exists. libcurl's global setup belongs ahead of
        // the first transfer and of the threads that make transfers.
        QCOMPARE(curl_global_init(CURL_GLOBAL_DEFAULT), CURLE_OK);
        // The texts that name a time of day depend on the local time zone, so it is fixed before
        // any test works one out.
        use_the_tests_time_zone();
    }

    // Takes things down in the reverse order of their making. The window goes first because it was
    // given the server's transport; api_routes is emptied last, once the server that calls it is
    // gone, so the next test starts with the plain sequence.
    void cleanup()
    {
        retire(window);
        dialogs.reset();
        server.reset();
        api_routes = {};
    }

    // Builds the window itself rather than through open_window(), which would show it and run the
    // event loop. The point here is the state before any event is processed.
    void loading_text_comes_first_and_waits_for_the_event_loop()
    {
        answer_with({body(200, R"([{"name":"alpha","description":"first"}])")});
        start_server();
        dialogs = std::make_unique<DialogAnswerer>();
        window = std::make_unique<Ferrowind>(server->transport());
        // Built during construction, before any event is processed.
        QCOMPARE(texts_of(*window), QStringList({QStringLiteral("Loading projects...")}));
        auto* loading = window->scrollable_frame->findChild<QLabel*>();
        QCOMPARE(loading->font().family(), QStringLiteral("Arial"));
        QCOMPARE(loading->font().pointSize(), 14);
        QVERIFY(!loading->font().bold());
        // The answer is in, but the outcome waits for the event loop (which
        // nothing here runs: no event is processed while waiting).
        for (int i = 0; i < 2000 && server->requests_to("api.github.com").empty(); ++i)
            QThread::msleep(5);
        // The loop above, up to 2000 times 5 ms or 10 seconds, ends when the request has arrived.
        // This pause leaves time for the answer to travel back, so an outcome shown without the
        // event loop would be caught on the next line.
        QThread::msleep(300);
        QCOMPARE(texts_of(*window), QStringList({QStringLiteral("Loading projects...")}));
        window->show();
        QTRY_COMPARE(seen_cards(*window), std::vector<CardSeen>({card("alpha", "first")}));

        const Request request = server->requests_to("api.github.com").front();
        QCOMPARE(request.method, std::string("GET"));
        QCOMPARE(request.target, std::string(LIST_PATH));
        // The list is asked for without credentials.
        QVERIFY(request.header("authorization").empty());
    }

    void a_failed_first_load_shows_its_error_once()
    {
        answer_with({body(404, R"({"message":"Not Found"})")});
        start_server();
        open_window();
        QTRY_VERIFY(texts_of(*window).size() == 1 && texts_of(*window).front().startsWith(QStringLiteral("Error")));
        // Gives a second error label or a late change time to appear. Without the wait, the
        // comparison below could pass before the fault it looks for shows up.
        QTest::qWait(200);
        QCOMPARE(texts_of(*window),
                 QStringList({QStringLiteral("Error loading projects: HTTP 404 Not Found for "
                                             "https://api.github.com/users/tolvarik/repos: Not Found")}));
        auto* error = window->scrollable_frame->findChild<QLabel*>();
        QCOMPARE(error->palette().color(QPalette::WindowText), QColor(Qt::red));
        // The error stays on one line, and as plain text, so markup in a message from the server
        // is shown and not interpreted.
        QVERIFY(!error->wordWrap());
        QCOMPARE(error->textFormat(), Qt::PlainText);
    }

    // Every row gives a whole answer and the names and descriptions expected from it, card by
    // card. The two lists must be of equal length, since the test walks them with one index.
    void records_become_cards_data()
    {
        QTest::addColumn<QString>("records");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("descriptions");
        QTest::newRow("in the answer's order")
            << R"([{"name":"zeta","description":"last letter"},{"name":"alpha","description":"first"}])"
            << strs({"zeta", "alpha"}) << strs({"last letter", "first"});
        QTest::newRow("absent and null members")
            << R"([{"description":"no name"},{"name":null,"description":null},{"name":"bare"}])"
            << strs({"Unnamed", "Unnamed", "bare"})
            << strs({"no name", "No description provided.", "No description provided."});
        QTest::newRow("other members ignored")
            << R"([{"id":1,"name":"x","owner":{"login":"tolvarik"},"fork":false,"description":"d","topics":[]}])"
            << strs({"x"}) << strs({"d"});
        // A value that is no string is written out as compact JSON, so 42 shows as "42" and false
        // as "false". Null is the exception: it counts as absent.
        QTest::newRow("members of other kinds show their JSON text")
            << R"([{"name":42,"description":["a",true]},{"name":{"k":null},"description":false}])"
            << strs({"42", R"({"k":null})"}) << strs({R"(["a",true])", "false"});
        QTest::newRow("markup is plain text")
            << R"([{"name":"<b>bold</b>","description":"<a href='x'>link</a> &amp;"}])" << strs({"<b>bold</b>"})
            << strs({"<a href='x'>link</a> &amp;"});
        QTest::newRow("empty array") << "[]" << strs({}) << strs({});
    }

    void records_become_cards()
    {
        QFETCH(QString, records);
        QFETCH(QStringList, names);
        QFETCH(QStringList, descriptions);
        open_with(records.toStdString());
        // Waits for the full number before the texts are read. For the empty array the wait is
        // over at once, and the checks below then make sure that no error text took the place of
        // the cards.
        QTRY_COMPARE(cards_of(*window).size(), names.size());
        const auto seen = seen_cards(*window);
        for (qsizetype i = 0; i < names.size(); ++i) {
            QCOMPARE(seen[static_cast<std::size_t>(i)].name, names[i]);
            QCOMPARE(seen[static_cast<std::size_t>(i)].description, descriptions[i]);
        }
        for (QFrame* card : cards_of(*window)) {
            const auto labels = card->findChildren<QLabel*>();
            QCOMPARE(labels[0]->font().family(), QStringLiteral("Arial"));
            QCOMPARE(labels[0]->font().pointSize(), 14);
            QVERIFY(labels[0]->font().bold());
            QCOMPARE(labels[0]->textFormat(), Qt::PlainText);
            QCOMPARE(labels[1]->textFormat(), Qt::PlainText);
            QCOMPARE(download_button(card)->text(), QStringLiteral("Download"));
            QCOMPARE(card->frameWidth(), 2);
        }
        // Nothing but the cards: no loading or error text left.
        QVERIFY(texts_of(*window).isEmpty());
        // The window keeps the records as they were decoded, including the members that no card
        // shows.
        QVERIFY(window->projects == json::parse(records.toStdString()));
    }

    void failures_show_the_error_text_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("error");
        // Tells apart two kinds of failure. True: the answer was decoded and stored, and building
        // the cards then failed on its shape. False: the load failed before that, by its status or
        // in decoding, so the records of the earlier load remain.
        QTest::addColumn<bool>("replaces_projects");
        // Entries are counted from 1, so the number at index 2 is entry 3. The two good records
        // before it leave no cards behind.
        QTest::newRow("third element is a number") << 200 << R"([{"name":"a"},{"name":"b"},3])"
                                                   << "Entry 3 of the list is not a repository but a number" << true;
        QTest::newRow("an object") << 200 << R"({"message":"Moved"})"
                                   << "The answer is not a list of repositories but an object" << true;
        // An empty object has no member to trip over, so it is the type of the answer that must be
        // refused, not its content. The empty string below does the same for strings.
        QTest::newRow("an empty object") << 200 << "{}"
                                         << "The answer is not a list of repositories but an object" << true;
        QTest::newRow("an empty string") << 200 << R"("")"
                                         << "The answer is not a list of repositories but a string" << true;
        QTest::newRow("404") << 404 << R"({"message":"Not Found"})"
                             << "HTTP 404 Not Found for https://api.github.com/users/tolvarik/repos: Not Found"
                             << false;
        QTest::newRow("403 rate limit")
            << 403 << R"({"message":"API rate limit exceeded for 127.0.0.1.","documentation_url":"https://x"})"
            << "HTTP 403 Forbidden for https://api.github.com/users/tolvarik/repos: API rate limit exceeded for 127.0.0.1."
            << false;
        QTest::newRow("500 without a message")
            << 500 << "oops"
            << "HTTP 500 Internal Server Error for https://api.github.com/users/tolvarik/repos" << false;
        QTest::newRow("an HTML page") << 200 << "<html><body>Hello</body></html>"
                                      << "The answer is not JSON" << false;
        QTest::newRow("an empty body") << 200 << ""
                                       << "The answer is not JSON" << false;
        // Far beyond the limit of 256. Nesting this deep could exhaust the stack of code that
        // recurses once per level, so the depth has to be bounded rather than left to chance.
        QTest::newRow("nested a hundred thousand deep")
            << 200 << QString(100000, QLatin1Char('[')) + QString(100000, QLatin1Char(']'))
            << "The answer is nested more than 256 levels deep" << false;
        // 10000 times "{}," and a final "{}" make 10001 records, one more than a load takes.
        QTest::newRow("more records than a load holds")
            << 200 << QStringLiteral("[") + QStringLiteral("{},").repeated(10000) + QStringLiteral("{}]")
            << "The list holds more than 10000 repositories" << false;
    }

    // Every row starts from a good load with one card, so the test sees both what an error
    // removes, the card, and what it may leave, the stored records.
    void failures_show_the_error_text()
    {
        QFETCH(int, status);
        QFETCH(QString, answer);
        QFETCH(QString, error);
        QFETCH(bool, replaces_projects);
        const std::string earlier = R"([{"name":"kept"}])";
        answer_with({body(200, earlier), body(status, answer.toStdString())});
        start_server();
        open_window();
        QTRY_COMPARE(seen_cards(*window), std::vector<CardSeen>({card("kept", "No description provided.")}));

        QTest::mouseClick(refresh_button(*window), Qt::LeftButton);
        // The click puts the loading text up before it returns, so its absence here means the
        // second load has ended and not that it has yet to begin.
        QTRY_VERIFY(!texts_of(*window).contains(QStringLiteral("Loading projects...")));
        const QStringList texts = texts_of(*window);
        QCOMPARE(texts.size(), 1);
        // Compares the beginning alone, as some messages, such as the one for an answer that is
        // not JSON, may carry further detail.
        QVERIFY2(texts.front().startsWith(QStringLiteral("Error loading projects: ") + error),
                 qPrintable(texts.front()));
        QVERIFY(cards_of(*window).isEmpty());
        if (replaces_projects)
            QVERIFY(window->projects == json::parse(answer.toStdString()));
        else
            QVERIFY(window->projects == json::parse(earlier));
    }

    void pages_are_followed_in_order_and_shown_as_one_list()
    {
        // Page 2 names page 3 relative to itself, as a Link header may.
        api_routes = [](const Request& r, Connection& c) {
            // Page 1 is the request without a page number. Its Link header holds two relations,
            // and following "last" instead of "next" would skip page 2 and lose record c.
            switch (page_of(r)) {
            case 1:
                c.respond(200, R"([{"name":"a"},{"name":"b"}])",
                          {next_header("https://api.github.com/user/7/repos?page=2") +
                           ", "
                           "<https://api.github.com/user/7/repos?page=3>; rel=\"last\""});
                break;
            case 2: c.respond(200, R"([{"name":"c"}])", {"Link: </user/7/repos?page=3>; rel=\"next\""}); break;
            default: c.respond(200, R"([{"name":"d","description":"last"}])");
            }
        };
        start_server();
        open_window();
        QTRY_COMPARE(cards_of(*window).size(), 4);
        QCOMPARE(seen_cards(*window),
                 std::vector<CardSeen>({card("a", "No description provided."), card("b", "No description provided."),
                                        card("c", "No description provided."), card("d", "last")}));
        // The pages are joined into one array in the window too, with the records in the order in
        // which they came.
        QVERIFY(window->projects ==
                json::parse(R"([{"name":"a"},{"name":"b"},{"name":"c"},{"name":"d","description":"last"}])"));
        // The first request is the plain list address, without a query.
        QCOMPARE(targets(*server),
                 std::vector<std::string>({LIST_PATH, "/user/7/repos?page=2", "/user/7/repos?page=3"}));
    }

    void every_page_of_a_load_goes_over_one_connection()
    {
        api_routes = [](const Request& r, Connection& c) {
            const int page = page_of(r);
            const std::string text = "[{\"name\":\"" + std::to_string(page) + "\"}]";
            // On a connection that stays open, the end of the body can't be told from its closing,
            // so the length has to be given.
            std::vector<std::string> headers = {"Content-Length: " + std::to_string(text.size())};
            if (page < 5)
                headers.push_back(next_header("https://api.github.com/user/7/repos?page=" + std::to_string(page + 1)));
            c.send(raw_response("HTTP/1.1 200 OK", headers, text));
            // Keeps the connection open for a further request. Without this the client would have
            // to connect anew for each page, and the count below could not be 1.
            c.keep_alive();
        };
        start_server();
        open_window();
        QTRY_COMPARE(cards_of(*window).size(), 5);
        QCOMPARE(server->requests_to("api.github.com").size(), std::size_t{5});
        QCOMPARE(server->connection_count(), 1);
        QTest::mouseClick(refresh_button(*window), Qt::LeftButton);
        // Waits for the requests first: 5 from the first load and 5 from the second make 10. The
        // number of cards is the same after both loads and would not show that the second one ran.
        QTRY_COMPARE(server->requests_to("api.github.com").size(), std::size_t{10});
        QTRY_COMPARE(cards_of(*window).size(), 5);
        // One connection for each load: the second load opens its own and doesn't take over the
        // first one's.
        QCOMPARE(server->connection_count(), 2);
    }

    void pages_that_end_the_load_data()
    {
        QTest::addColumn<QString>("link");   // page 1's Link header
        QTest::addColumn<QString>("later");  // what the pages after it do
        QTest::addColumn<QString>("error");
        // The number of requests shows when a load gave up. 1 means the next address was refused
        // before it was asked for; 2 means page 2 was requested and its answer ended the load.
        QTest::addColumn<int>("requests");
        const QString page2 = QStringLiteral("Link: <https://api.github.com/user/7/repos?page=2>; rel=\"next\"");
        QTest::newRow("next on another host")
            << "Link: <https://example.org/user/7/repos?page=2>; rel=\"next\""
            << ""
            << "The list's next page is not on api.github.com: https://example.org/user/7/repos?page=2" << 1;
        QTest::newRow("next over plain http")
            << "Link: <http://api.github.com/user/7/repos?page=2>; rel=\"next\""
            << ""
            << "The list's next page is not on api.github.com: http://api.github.com/user/7/repos?page=2" << 1;
        // The host name matches here, and so does the scheme. The port is part of the comparison
        // as well, so 444 counts as another place.
        QTest::newRow("next on another port")
            << "Link: <https://api.github.com:444/x>; rel=\"next\""
            << ""
            << "The list's next page is not on api.github.com: https://api.github.com:444/x" << 1;
        // The host after the @ is right, but an address with a user name in it is refused all the
        // same.
        QTest::newRow("next with a user name")
            << "Link: <https://me@api.github.com/x>; rel=\"next\""
            << ""
            << "The list's next page is not on api.github.com: https://me@api.github.com/x" << 1;
        QTest::newRow("a Link header that cannot be read")
            << "Link: https://api.github.com/user/7/repos?page=2; rel=\"next\""
            << ""
            << "The list's Link header cannot be read at character 1" << 1;
        QTest::newRow("an address too long to follow")
            << QStringLiteral("Link: <https://api.github.com/") + QString(9000, QLatin1Char('x')) +
                   QStringLiteral(">; rel=\"next\"")
            << ""
            << "The list's next page has an address longer than 8192 characters" << 1;
        // The first address counts as visited although no Link header named it. Page 2 points back
        // there, and the load ends after 2 requests instead of asking for it again.
        QTest::newRow("a loop back to the first page")
            << page2 << "back to the first"
            << "The list's pages lead round in a loop, back to https://api.github.com/users/tolvarik/repos" << 2;
        // Page n always names page n + 1, so no address repeats and the check for loops can't end
        // this. The limit does, after request 100 and before the next one.
        QTest::newRow("more than a hundred pages") << page2 << "on and on"
                                                   << "The list goes on beyond 100 pages" << 100;
        QTest::newRow("a later page fails")
            << page2 << "500"
            << "HTTP 500 Internal Server Error for https://api.github.com/user/7/repos?page=2" << 2;
        QTest::newRow("a later page is no list")
            << page2 << "object"
            << "Page 2 of the list is not a list of repositories but an object" << 2;
        // One record on page 1 and 10000 on page 2 make 10001. Neither page is over the limit
        // alone, so the count has to run across the whole load.
        QTest::newRow("more records than a load holds, over two pages")
            << page2 << "ten thousand"
            << "The list holds more than 10000 repositories" << 2;
        QTest::newRow("a later page redirected to http")
            << page2 << "redirect to http"
            << "The server redirected to an address without TLS: http://api.github.com/user/7/repos?page=2" << 2;
    }

    void pages_that_end_the_load()
    {
        QFETCH(QString, link);
        QFETCH(QString, later);
        QFETCH(QString, error);
        QFETCH(int, requests);
        // The link is converted once and both values are captured by copy, so the handler doesn't
        // depend on the test's local variables.
        api_routes = [link = link.toStdString(), later](const Request& r, Connection& c) {
            const int page = page_of(r);
            if (page == 1)
                c.respond(200, R"([{"name":"first"}])", {link});
            else if (later == QStringLiteral("back to the first"))
                c.respond(200, R"([{"name":"again"}])", {next_header(LIST_URL)});
            else if (later == QStringLiteral("on and on"))
                c.respond(200, "[]",
                          {next_header("https://api.github.com/user/7/repos?page=" + std::to_string(page + 1))});
            else if (later == QStringLiteral("500"))
                c.respond(500, "oops");
            else if (later == QStringLiteral("ten thousand"))
                c.respond(200, "[{}" + QByteArray(",{}").repeated(9999).toStdString() + "]");
            else if (later == QStringLiteral("redirect to http"))
                c.respond(302, "", {"Location: http://api.github.com" + r.target});
            else
                c.respond(200, R"({"message":"not a list"})");
        };
        start_server();
        open_window();
        // A hundred pages take seconds under the sanitizers on a busy machine.
        QTRY_VERIFY_WITH_TIMEOUT(!texts_of(*window).contains(QStringLiteral("Loading projects...")), 120000);
        QCOMPARE(texts_of(*window), QStringList({QStringLiteral("Error loading projects: ") + error}));
        QVERIFY(cards_of(*window).isEmpty());
        // Page 1 was good in every row, yet none of its records are kept: a load of several pages
        // is stored whole or not at all. The array is empty because no load came before.
        QVERIFY(window->projects == json::array());
        QCOMPARE(int(server->requests_to("api.github.com").size()), requests);
    }

    void link_headers_are_read_data()
    {
        QTest::addColumn<QStringList>("headers");
        QTest::addColumn<QString>("next");  // empty: none
        QTest::newRow("no Link header") << QStringList{} << "";
        QTest::newRow("GitHub's") << QStringList{QStringLiteral(
                                         "<https://api.github.com/user/7/repos?page=2>; rel=\"next\", "
                                         "<https://api.github.com/user/7/repos?page=4>; rel=\"last\"")}
                                  << "https://api.github.com/user/7/repos?page=2";
        QTest::newRow("the last page") << QStringList{QStringLiteral(
                                              "<https://a/?page=1>; rel=\"first\", <https://a/?page=3>; rel=\"prev\"")}
                                       << "";
        // Several Link headers are read as one list. The second also has its relation without
        // quotes, which is allowed for a single word.
        QTest::newRow("next after others, in its own header")
            << QStringList{QStringLiteral("<https://a/1>; rel=\"prev\""), QStringLiteral("<https://a/3>; rel=next")}
            << "https://a/3";
        // A quoted rel may hold several relations with blanks between them. The name of the
        // parameter and the relation both match without regard to case.
        QTest::newRow("one of several relations, any case")
            << QStringList{QStringLiteral("<https://a/2>;REL=\"last NEXT\"")} << "https://a/2";
        QTest::newRow("commas and semicolons in quoted parameters")
            << QStringList{QStringLiteral(
                   "<https://a/1>; title=\"a, b; rel=next\", <https://a/2>; title=\"x\\\"y\"; rel=\"next\"")}
            << "https://a/2";
        // Relations are compared as whole words, so a longer one with the same beginning is
        // another relation.
        QTest::newRow("a relation that only starts with next")
            << QStringList{QStringLiteral("<https://a/2>; rel=\"nextpage\"")} << "";
        QTest::newRow("a parameter without a value")
            << QStringList{QStringLiteral("<https://a/2>; crossorigin; rel=next")} << "https://a/2";
    }

    void link_headers_are_read()
    {
        QFETCH(QStringList, headers);
        QFETCH(QString, next);
        net::ResponseHead head;
        for (const QString& h : headers)
            head.headers.emplace_back("Link", h.toStdString());
        head.headers.emplace_back("ETag", "\"x\"");
        const auto found = projects::next_link(head);
        // Rows that expect no next page have an empty text, which is what a missing value turns
        // into here. Being unable to read a header is a different outcome: it throws, and the test
        // fails.
        QCOMPARE(found.value_or(std::string()), next.toStdString());
    }

    // What decode() lets through: nesting to 256 levels, and a list of as
    // many records as it is given room for.
    void decode_bounds_depth_and_records_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("max_records");
        QTest::addColumn<QString>("error");  // empty: decoded
        // Makes an array of n empty records: for n = 3, two times "{}," and then "{}". n must be
        // at least 1.
        const auto records = [](int n) { return "[" + QByteArray("{},").repeated(n - 1) + "{}]"; };
        // Exactly at the limit. The outer array holds one record, so the room for 10 plays no part
        // and depth alone decides between this row and the next.
        QTest::newRow("256 levels") << QByteArray(256, '[') + QByteArray(256, ']') << 10 << "";
        QTest::newRow("257 levels") << QByteArray(257, '[') + QByteArray(257, ']') << 10
                                    << "The answer is nested more than 256 levels deep";
        QTest::newRow("as many records as there is room for") << records(50) << 50 << "";
        // The message names the limit of the whole load, not the room of 50 passed here. For a
        // later page the room is smaller than that limit, as earlier pages have used some of it
        // up.
        QTest::newRow("one more") << records(51) << 50 << "The list holds more than 10000 repositories";
        // Records are counted as elements of the outermost array. Here the outermost value is an
        // object, so the 60 entries of its member pass with room for 1. That it is no list is left
        // for later code to find.
        QTest::newRow("members of an object are no records") << "{\"a\":" + records(60) + ",\"b\":1}" << 1 << "";
        QTest::newRow("records within a record are not counted") << "[" + records(60) + "]" << 1 << "";
        // The text breaks off after a comma, as a truncated answer would. One record was complete,
        // but nothing of it is returned.
        QTest::newRow("not JSON") << QByteArray("[{},") << 10 << "The answer is not JSON";
    }

    void decode_bounds_depth_and_records()
    {
        QFETCH(QByteArray, text);
        QFETCH(int, max_records);
        QFETCH(QString, error);
        QString said;
        try {
            const json value = projects::decode(text.toStdString(), static_cast<std::size_t>(max_records));
            // The limits must not change what they let through, so the value is compared with a
            // plain parse of the same text.
            QVERIFY(value == json::parse(text.toStdString()));
        } catch (const projects::ListError& e) {
            said = QString::fromUtf8(e.what());
        }
        // An empty error means that nothing may have been thrown. It needs its own branch, because
        // every text starts with an empty one and startsWith() would accept any message.
        QVERIFY2(error.isEmpty() ? said.isEmpty() : said.startsWith(error), qPrintable(said));
    }

    // What a card shows of a text: whole up to the limit, then cut with an
    // ellipsis, never inside a character.
    void card_texts_are_cut_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("shown");
        QTest::newRow("short") << QByteArray("abc") << QStringLiteral("abc");
        QTest::newRow("at the limit") << QByteArray(10, 'a') << QString(10, QLatin1Char('a'));
        QTest::newRow("one over") << QByteArray(11, 'a') << QString(10, QLatin1Char('a')) + QChar(0x2026);
        // The limit counts UTF-16 units and not bytes: 11 characters are 22 bytes but 11 units, so
        // one is cut. A limit on bytes would have stopped after five.
        QTest::newRow("two bytes a character")
            << QByteArray("\xc3\xa9").repeated(11) << QString(10, QChar(0xe9)) + QChar(0x2026);
        // 30 bytes, but 10 units, so it fits and gets no ellipsis.
        QTest::newRow("three bytes a character, at the limit")
            << QByteArray("\xe2\x82\xac").repeated(10) << QString(10, QChar(0x20ac));
        // U+1F600 is two UTF-16 units: the fifth would be split at ten.
        QTest::newRow("a pair not split")
            << "a" + QByteArray("\xf0\x9f\x98\x80").repeated(5)
            << QStringLiteral("a") + QString::fromUtf8("\xf0\x9f\x98\x80").repeated(4) + QChar(0x2026);
        QTest::newRow("megabytes") << QByteArray(5 << 20, 'n') << QString(10, QLatin1Char('n')) + QChar(0x2026);
        // The bad byte lies beyond the ten characters shown and must not affect them.
        QTest::newRow("invalid UTF-8 after the cut")
            << QByteArray(12, 'a') + "\xff" << QString(10, QLatin1Char('a')) + QChar(0x2026);
    }

    void card_texts_are_cut()
    {
        QFETCH(QByteArray, text);
        QFETCH(QString, shown);
        QCOMPARE(projects::shown_text(text.toStdString(), 10), shown);
    }

    // A member of another kind shows its JSON text, cut the same way.
    void card_texts_of_other_kinds_are_cut()
    {
        const std::string many = "[" + QByteArray("1,").repeated(100000).toStdString() + "1]";
        const projects::CardTexts texts = projects::card_texts(
            json::parse(R"({"name":)" + many + R"(,"description":{"a":")" + std::string(5000, 'd') + R"("}})"));
        // The opening bracket takes one character of the limit, which leaves MAX_NAME_SHOWN - 1
        // for the repeated part. The 200 characters made here have to be enough for that, so a
        // much larger limit needs a longer repeat.
        QCOMPARE(texts.name, QStringLiteral("[") +
                                 QStringLiteral("1,").repeated(100).left(projects::MAX_NAME_SHOWN - 1) + QChar(0x2026));
        // The JSON text begins with {"a":" which is 6 characters, hence the limit less 6. The 5000
        // letters of the input must stay above that limit for a cut to happen.
        QCOMPARE(texts.description, QStringLiteral("{\"a\":\"") +
                                        QString(projects::MAX_DESCRIPTION_SHOWN - 6, QLatin1Char('d')) + QChar(0x2026));
        QCOMPARE(projects::card_texts(json::parse(R"({"name":[1,2],"description":true})")).name,
                 QStringLiteral("[1,2]"));
    }

    void unreadable_link_headers_fail_data()
    {
        QTest::addColumn<QString>("header");
        QTest::newRow("no angle brackets") << "https://a/2; rel=next";
        QTest::newRow("unclosed angle bracket") << "<https://a/2; rel=next";
        QTest::newRow("unclosed quote") << "<https://a/2>; rel=\"next";
        QTest::newRow("text after the target") << "<https://a/2> rel=next";
        QTest::newRow("a parameter without a name") << "<https://a/2>; =next";
    }

    void unreadable_link_headers_fail()
    {
        QFETCH(QString, header);
        net::ResponseHead head;
        // The name is in lower case here and "Link" in the tests above: header names are found in
        // either spelling.
        head.headers.emplace_back("link", header.toStdString());
        // Guessing at a header that can't be read could end the list early without a word, so each
        // of these throws instead of returning no next page.
        QVERIFY_THROWS_EXCEPTION(projects::ListError, projects::next_link(head));
    }

    void refresh_asks_conditionally_and_rebuilds_from_a_304()
    {
        // Page 1 has both validators, page 2 an ETag only. From stage 1 on,
        // a request that names the right validator gets 304 without a Link.
        std::atomic<int> stage{0};
        const std::string last_modified = "Wed, 01 Jan 2025 00:00:00 GMT";
        // 2002 characters with its quotes. It is sent in stage 4, and the last refresh shows that
        // it was too long to keep.
        const std::string long_etag = "\"" + std::string(2000, 'e') + "\"";
        api_routes = [&](const Request& r, Connection& c) {
            const int page = page_of(r);
            if (stage == 2) {
                // Stands before the checks of the validators, so even a request that names the
                // right one fails in this stage.
                c.respond(500, "down for a moment");
            } else if (stage == 4) {
                // Has no Link header, so the list is now one page long. The client still sends the
                // old validator, and a 200 must win over what was kept for it.
                c.respond(200, R"([{"name":"changed"}])", {"ETag: " + long_etag});
            } else if (stage != 0 && page == 1 && r.header("if-none-match") == "W/\"p1\"") {
                c.respond(304, "", {"ETag: W/\"p1\""});
            } else if (stage != 0 && page == 2 && r.header("if-none-match") == "\"p2\"") {
                // Without an ETag in the 304, the one kept from the earlier 200 has to stay in
                // use.
                c.respond(304, "");
            } else if (page == 1) {
                c.respond(200, R"([{"name":"a"},{"name":"b"}])",
                          {"ETag: W/\"p1\"", "Last-Modified: " + last_modified,
                           next_header("https://api.github.com/user/7/repos?page=2")});
            } else {
                c.respond(200, R"([{"name":"c"}])", {"ETag: \"p2\""});
            }
        };
        start_server();
        open_window();
        const std::vector<CardSeen> three = {card("a", "No description provided."),
                                             card("b", "No description provided."),
                                             card("c", "No description provided.")};
        QTRY_COMPARE(seen_cards(*window), three);
        std::vector<Request> first = server->requests_to("api.github.com");
        QCOMPARE(first.size(), std::size_t{2});
        QVERIFY(first[0].header("if-none-match").empty());
        QVERIFY(first[0].header("if-modified-since").empty());

        // Refreshes at `to_stage`; the requests that this load made.
        const auto refresh = [&](int to_stage) {
            stage = to_stage;
            // The server's record grows over the whole test, so the requests of this load are the
            // ones after the count taken here.
            const std::size_t before = server->requests_to("api.github.com").size();
            QTest::mouseClick(refresh_button(*window), Qt::LeftButton);
            // The list area is rebuilt on every load, a 304 too.
            const bool loading = texts_of(*window) == QStringList({QStringLiteral("Loading projects...")});
            const bool ended =
                wait_until([&] { return !texts_of(*window).contains(QStringLiteral("Loading projects...")); });
            const auto all = server->requests_to("api.github.com");
            if (!loading || !ended)
                return std::vector<Request>();
            // The load has ended by now, so no request of it can be missing from the copy.
            return std::vector<Request>(all.begin() + static_cast<std::ptrdiff_t>(before), all.end());
        };

        // The cards are built a slice at a time, from the first at once.
        std::vector<Request> again = refresh(1);
        QTRY_COMPARE(seen_cards(*window), three);
        QVERIFY(window->projects == json::parse(R"([{"name":"a"},{"name":"b"},{"name":"c"}])"));
        QCOMPARE(again.size(), std::size_t{2});
        QCOMPARE(again[0].target, std::string(LIST_PATH));
        QCOMPARE(again[0].header("if-none-match"), std::string("W/\"p1\""));
        // Both validators of page 1 are sent together. Page 2 gave an ETag alone, so its request
        // must not carry a date, least of all that of page 1.
        QCOMPARE(again[0].header("if-modified-since"), last_modified);
        // Page 2 comes from the kept next link, as the 304 named none.
        QCOMPARE(again[1].target, std::string("/user/7/repos?page=2"));
        QCOMPARE(again[1].header("if-none-match"), std::string("\"p2\""));
        QVERIFY(again[1].header("if-modified-since").empty());

        // A failed load keeps what the last good one left.
        QCOMPARE(refresh(2).size(), std::size_t{1});
        QVERIFY(texts_of(*window).front().startsWith(QStringLiteral("Error loading projects: HTTP 500")));
        // Stage 3 answers as stage 1 did. That the old validator is still sent, and gets a 304,
        // shows that the failure in between threw away neither the validators nor the records kept
        // with them.
        again = refresh(3);
        QCOMPARE(again.size(), std::size_t{2});
        QCOMPARE(again.front().header("if-none-match"), std::string("W/\"p1\""));
        QTRY_COMPARE(seen_cards(*window), three);

        // A changed list comes whole; an ETag too long to send back is not kept.
        again = refresh(4);
        QCOMPARE(again.size(), std::size_t{1});
        QTRY_COMPARE(seen_cards(*window), std::vector<CardSeen>({card("changed", "No description provided.")}));
        // The same stage again, now to look at the request: neither the long ETag nor the old one
        // from stage 1 may be sent, as the old one belongs to a list that has been replaced.
        again = refresh(4);
        QCOMPARE(again.size(), std::size_t{1});
        QVERIFY(again.front().header("if-none-match").empty());
    }

    void a_304_rebuilds_exactly_as_its_200_did()
    {
        // The same body that failed the rebuild fails it again, the same way.
        api_routes = [](const Request& r, Connection& c) {
            if (r.header("if-none-match") == "\"o\"")
                c.respond(304, "");
            else
                c.respond(200, R"([{"name":"a"},7])", {"ETag: \"o\""});
        };
        start_server();
        open_window();
        QTRY_VERIFY(!texts_of(*window).contains(QStringLiteral("Loading projects...")));
        const QStringList shown = texts_of(*window);
        QCOMPARE(shown, QStringList({QStringLiteral(
                            "Error loading projects: Entry 2 of the list is not a repository but a number")}));
        QTest::mouseClick(refresh_button(*window), Qt::LeftButton);
        QTRY_VERIFY(!texts_of(*window).contains(QStringLiteral("Loading projects...")));
        QCOMPARE(texts_of(*window), shown);
        QVERIFY(window->projects == json::parse(R"([{"name":"a"},7])"));
        // Makes sure the second load was a conditional one. Without this check, a client that
        // simply fetched the list again would show the same text and pass.
        QCOMPARE(server->requests_to("api.github.com").back().header("if-none-match"), std::string("\"o\""));
    }

    // A 304 refers to a kept answer, and on a first load there is none. It has to be an error,
    // since treating it as success would show an empty list as if there were no projects.
    void a_304_unasked_for_fails()
    {
        api_routes = [](const Request&, Connection& c) { c.respond(304, ""); };
        start_server();
        open_window();
        QTRY_VERIFY(!texts_of(*window).contains(QStringLiteral("Loading projects...")));
        QCOMPARE(texts_of(*window),
                 QStringList({QStringLiteral("Error loading projects: HTTP 304 Not Modified for "
                                             "https://api.github.com/users/tolvarik/repos, though nothing was asked "
                                             "conditionally")}));
    }

    void rate_limit_refusals_say_when_to_try_again_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("remaining");
        QTest::addColumn<QString>("reset");
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("error");
        // Gives the same moment twice, as the number sent in the header and as the clock text
        // expected on screen. Twenty minutes are well ahead of now however long the rows take to
        // run.
        const SoonReset reset = twenty_minutes_from_now();
        const qint64 soon = reset.unix_time;
        const QString& at = reset.clock;
        // The status line goes into %1. The rest is the same for every row, as all of them ask for
        // the first page.
        const QString prefix = QStringLiteral("HTTP %1 for https://api.github.com/users/tolvarik/repos");
        const QString github =
            QStringLiteral("{\"message\":\"API rate limit exceeded for 127.0.0.1. (But here's the good news: ...)\"}");
        QTest::newRow("403, GitHub's message")
            << 403 << "0" << QString::number(soon) << github
            << prefix.arg(QStringLiteral("403 Forbidden")) +
                   QStringLiteral(
                       ": API rate limit exceeded for 127.0.0.1. (But here's the good news: ...); try again after ") +
                   at;
        // With no message in the body, the refusal gets a text of its own. It is recognised by the
        // status and the headers alone.
        QTest::newRow("429 without a message")
            << 429 << "0" << QString::number(soon) << ""
            << prefix.arg(QStringLiteral("429 Too Many Requests")) +
                   QStringLiteral(": API rate limit exceeded; try again after ") + at;
        // GitHub's window is an hour: beyond a day, no time is named.
        QTest::newRow("a reset more than a day away")
            << 403 << "0" << QString::number(std::time(nullptr) + 86400 + 600) << github
            << prefix.arg(QStringLiteral("403 Forbidden")) +
                   QStringLiteral(": API rate limit exceeded for 127.0.0.1. (But here's the good news: ...)");
        // 5138-11-16 09:46 UTC.
        QTest::newRow("a reset millennia away")
            << 429 << "0"
            << "99999999999"
            << "" << prefix.arg(QStringLiteral("429 Too Many Requests")) + QStringLiteral(": API rate limit exceeded");
        // A minute ago, so there is nothing left to wait for and the text says so instead of
        // naming a time gone by.
        QTest::newRow("a reset that has passed")
            << 403 << "0" << QString::number(std::time(nullptr) - 60) << github
            << prefix.arg(QStringLiteral("403 Forbidden")) +
                   QStringLiteral(
                       ": API rate limit exceeded for 127.0.0.1. (But here's the good news: ...); try again now");
        // 0 is a valid number and lies in the past, so it reads as "now". It must not be mixed up
        // with a header that is no number, as in the next row.
        QTest::newRow("a reset at the epoch") << 429 << "0"
                                              << "0"
                                              << ""
                                              << prefix.arg(QStringLiteral("429 Too Many Requests")) +
                                                     QStringLiteral(": API rate limit exceeded; try again now");
        QTest::newRow("a reset that is no number")
            << 403 << "0"
            << "soon" << github
            << prefix.arg(QStringLiteral("403 Forbidden")) +
                   QStringLiteral(": API rate limit exceeded for 127.0.0.1. (But "
                                  "here's the good news: ...)");
        // A 403 has other causes too. With 12 requests left the limit isn't the reason, so the
        // server's message stands alone and the reset is ignored.
        QTest::newRow("requests left: no rate limit")
            << 403 << "12" << QString::number(soon) << R"({"message":"Resource not accessible"})"
            << prefix.arg(QStringLiteral("403 Forbidden")) + QStringLiteral(": Resource not accessible");
        // No requests are left here, but a 500 is not a refusal for that, and the headers are left
        // out of the text.
        QTest::newRow("another status") << 500 << "0" << QString::number(soon) << ""
                                        << prefix.arg(QStringLiteral("500 Internal Server Error"));
    }

    void rate_limit_refusals_say_when_to_try_again()
    {
        QFETCH(int, status);
        QFETCH(QString, remaining);
        QFETCH(QString, reset);
        QFETCH(QString, body);
        QFETCH(QString, error);
        answer_with(
            {ProjectListTest::body(status, body.toStdString(),
                                   {"X-RateLimit-Limit: 60", "X-RateLimit-Remaining: " + remaining.toStdString(),
                                    "X-RateLimit-Reset: " + reset.toStdString()})});
        start_server();
        open_window();
        QTRY_VERIFY(!texts_of(*window).contains(QStringLiteral("Loading projects...")));
        QCOMPARE(texts_of(*window), QStringList({QStringLiteral("Error loading projects: ") + error}));
    }

    void refresh_shows_loading_at_once_and_returns_to_the_top()
    {
        json many = json::array();
        // Forty cards are more than the view can show, which the test needs to have something to
        // scroll.
        for (int i = 0; i < 40; ++i)
            many.push_back({{"name", "project-" + std::to_string(i)}, {"description", "number " + std::to_string(i)}});
        std::atomic<bool> release{false};
        answer_with({body(200, many.dump()), [&](Connection& c) {
                         // Holds the second answer back until the test has looked at the state in
                         // between. Without it, the new list might be there before the loading
                         // text was checked.
                         c.wait_until([&] { return release.load(); });
                         c.respond(200, "[]");
                     }});
        start_server();
        open_window();
        QTRY_COMPARE(cards_of(*window).size(), 40);
        QTRY_VERIFY(window->scrollbar->maximum() > 0);
        window->scrollbar->setValue(window->scrollbar->maximum());
        // The bar beside the list and the hidden one of the scroll area are two widgets that have
        // to move together, so both are checked here and after the refresh.
        QCOMPARE(window->canvas->verticalScrollBar()->value(), window->scrollbar->maximum());

        QTest::mouseClick(refresh_button(*window), Qt::LeftButton);
        // At once, before the new answer: only the loading text, the view at the top.
        QCOMPARE(texts_of(*window), QStringList({QStringLiteral("Loading projects...")}));
        QVERIFY(cards_of(*window).isEmpty());
        QTRY_COMPARE(window->canvas->verticalScrollBar()->value(), 0);
        QCOMPARE(window->scrollbar->value(), 0);
        release = true;
        // The answer is an empty list, so neither a label nor a card remains.
        QTRY_VERIFY(texts_of(*window).isEmpty());
    }

    void the_load_that_finishes_last_decides()
    {
        std::atomic<bool> release_first{false};
        answer_with({body(200, "[]"),
                     [&](Connection& c) {
                         c.wait_until([&] { return release_first.load(); });
                         c.respond(200, R"([{"name":"older"}])");
                     },
                     body(200, R"([{"name":"newer"}])")});
        start_server();
        open_window();
        QTRY_VERIFY(texts_of(*window).isEmpty());
        QTest::mouseClick(refresh_button(*window), Qt::LeftButton);
        // The second request has to reach the server before the next click. Answers are handed out
        // by arrival, and without this wait the two loads could swap theirs.
        QTRY_COMPARE(server->requests_to("api.github.com").size(), std::size_t{2});
        QTest::mouseClick(refresh_button(*window), Qt::LeftButton);
        QTRY_COMPARE(seen_cards(*window), std::vector<CardSeen>({card("newer", "No description provided.")}));
        release_first = true;
        // The load begun earlier finishes later and replaces the newer list. What counts is the
        // order of finishing, not that of the clicks.
        QTRY_COMPARE(seen_cards(*window), std::vector<CardSeen>({card("older", "No description provided.")}));
        QVERIFY(window->projects == json::parse(R"([{"name":"older"}])"));
    }

    void a_load_that_never_finishes_does_not_block_the_next()
    {
        answer_with({body(200, "[]"),
                     [](Connection& c) {
                         // Promises 1000 bytes and sends a few, so the client has a good status
                         // and the start of a body but can't regard the answer as complete.
                         c.send(raw_response("HTTP/1.1 200 OK", {"Content-Length: 1000"}, "[{\"name\":"));
                         c.wait_until([] { return false; });
                     },
                     body(200, R"([{"name":"second"}])")});
        start_server();
        open_window();
        QTRY_VERIFY(texts_of(*window).isEmpty());
        QTest::mouseClick(refresh_button(*window), Qt::LeftButton);
        QTRY_COMPARE(server->requests_to("api.github.com").size(), std::size_t{2});
        // Shows that the part received so far is neither displayed nor taken for an error while
        // the load still waits.
        QTest::qWait(200);
        QCOMPARE(texts_of(*window), QStringList({QStringLiteral("Loading projects...")}));
        QTest::mouseClick(refresh_button(*window), Qt::LeftButton);
        QTRY_COMPARE(seen_cards(*window), std::vector<CardSeen>({card("second", "No description provided.")}));
    }

    void a_card_downloads_into_the_folder_with_progress_on_the_first_tab()
    {
        const std::string zip = build_zip({file_entry("proj-master/README.md", std::string(100000, 'r'))});
        answer_with({body(200, R"([{"name":"proj","description":"mine"}])")});
        // The archive host gets the zip for any request. That the right one was made is checked
        // afterwards, from the target the server recorded.
        start_server([zip](const Request&, Connection& c) { c.respond(200, zip); });
        open_window();
        QTemporaryDir dest;
        // The path is kept as bytes in the file system's encoding, so the QString is converted the
        // way Qt itself does for file names.
        window->install_path = QFile::encodeName(dest.path());
        QTRY_COMPARE(cards_of(*window).size(), 1);
        std::vector<double> values;
        // Collects every step of the progress bar. It is connected before the click, so the first
        // steps of the download are not missed.
        connect(window->progress, &ProgressBar::real_value_set, window.get(),
                [&] { values.push_back(window->progress->real_value()); });
        QTest::mouseClick(download_button(cards_of(*window).front()), Qt::LeftButton);
        QVERIFY(dialogs->wait_for_boxes(1));
        QCOMPARE(dialogs->boxes.front().title, QStringLiteral("Downloaded"));
        QCOMPARE(dialogs->boxes.front().text, QStringLiteral("proj has downloaded successfully!"));
        QCOMPARE(server->requests_to("github.com").front().target,
                 std::string("/tolvarik/proj/archive/refs/heads/master.zip"));
        QTRY_COMPARE(window->progress_label->text(), QStringLiteral("Done!"));
        QVERIFY(values.size() > 3);  // the bar moved while the owner's tab was in front
        QCOMPARE(window->findChild<QTabWidget*>()->currentIndex(), 1);
        // The folder inside the archive is kept as it is and lands below the chosen folder.
        QVERIFY(QFile::exists(dest.path() + QStringLiteral("/proj-master/README.md")));
    }

    void card_names_stay_one_path_segment_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("segment");
        QTest::newRow("real names unchanged") << "My-Repo_2.0"
                                              << "My-Repo_2.0";
        QTest::newRow("tilde unchanged") << "a~b"
                                         << "a~b";
        // The slashes are escaped and the dots between them are not: "a%2F..%2Fb" is one segment,
        // and dots within a longer segment have no special meaning.
        QTest::newRow("slash, query and fragment") << "a/../b?c#d"
                                                   << "a%2F..%2Fb%3Fc%23d";
        // The percent sign is escaped itself, so "%20" in a name becomes "%2520" and turns back
        // into the same three characters rather than a blank.
        QTest::newRow("blank and percent") << "a b%20"
                                           << "a%20b%2520";
        // Escaped byte by byte from UTF-8: U+00E9 is the two bytes C3 and A9.
        QTest::newRow("non-ASCII") << QString::fromUtf8("r\u00e9po") << "r%C3%A9po";
        // A segment of one or two dots alone is a step within the path, and resolving the address
        // would remove it. These two names are therefore escaped although a dot needs no escape
        // elsewhere.
        QTest::newRow("dot") << "."
                             << "%2E";
        QTest::newRow("dot dot") << ".."
                                 << "%2E%2E";
        QTest::newRow("three dots, no dot segment") << "..."
                                                    << "...";
        QTest::newRow("absent name") << "Unnamed"
                                     << "Unnamed";
    }

    void card_names_stay_one_path_segment()
    {
        QFETCH(QString, name);
        QFETCH(QString, segment);
        QCOMPARE(projects::repository_address(name), QStringLiteral("https://github.com/tolvarik/") + segment);
    }

    void a_card_name_needing_escapes_is_requested_as_one_segment()
    {
        answer_with({body(200, R"([{"name":"x/../y?z"}])")});
        // The 404 keeps the test short: what matters is the target that was asked for, and the box
        // tells that the attempt is over.
        start_server([](const Request&, Connection& c) { c.respond(404, "no"); });
        open_window();
        QTRY_COMPARE(cards_of(*window).size(), 1);
        QTest::mouseClick(download_button(cards_of(*window).front()), Qt::LeftButton);
        QVERIFY(dialogs->wait_for_boxes(1));
        QCOMPARE(server->requests_to("github.com").front().target,
                 std::string("/tolvarik/x%2F..%2Fy%3Fz/archive/refs/heads/master.zip"));
    }

    void layout_of_the_page_and_the_cards()
    {
        const std::string long_text =
            "A description long enough that it cannot fit on one line of six hundred and fifty pixels, so it has to "
            "be broken between words into several lines, each of them starting at the left edge of the card.";
        json list = json::array({{{"name", "short"}, {"description", "tiny"}},
                                 {{"name", "wide"}, {"description", long_text}},
                                 {{"name", "a-name-that-is-fairly-long"}, {"description", nullptr}}});
        for (int i = 0; i < 12; ++i)
            list.push_back({{"name", "more-" + std::to_string(i)}});
        open_with(list.dump());
        QTRY_COMPARE(cards_of(*window).size(), 15);
        // The last cards are in place, but the layout settles through the event loop. The geometry
        // read below needs that to be over.
        QTest::qWait(50);

        const auto cards = cards_of(*window);
        // The card that would like to be widest sets the width of all. sizeHint() gives what each
        // would take alone, whatever width it has now.
        int widest = 0;
        for (QFrame* card : cards)
            widest = std::max(widest, card->sizeHint().width());
        for (QFrame* card : cards) {
            QCOMPARE(card->width(), widest);
            QCOMPARE(card->mapTo(window->scrollable_frame, QPoint(0, 0)).x(), 10);  // 10 on either side
        }
        QCOMPARE(window->scrollable_frame->width(), widest + 20);
        for (qsizetype i = 0; i + 1 < cards.size(); ++i) {
            // Positions are mapped to the list area, so the gaps hold however the cards are nested
            // within it.
            const int bottom = cards[i]->mapTo(window->scrollable_frame, QPoint(0, cards[i]->height())).y();
            QCOMPARE(cards[i + 1]->mapTo(window->scrollable_frame, QPoint(0, 0)).y() - bottom, 10);  // 5 + 5
        }
        QCOMPARE(cards[0]->mapTo(window->scrollable_frame, QPoint(0, 0)).y(), 5);

        // The long description wraps at 650 pixels, left-justified.
        QLabel* wrapped = cards[1]->findChildren<QLabel*>()[1];
        QVERIFY(wrapped->width() <= 650);
        // Just below 650 pixels and not far below: the text breaks where the next word would not
        // fit, and the label isn't squeezed by the narrower cards.
        QVERIFY(wrapped->width() > 600);
        QVERIFY(wrapped->height() >= 2 * wrapped->fontMetrics().lineSpacing());
        QVERIFY(wrapped->alignment() & Qt::AlignLeft);
        QCOMPARE(wrapped->x(), cards[1]->findChildren<QLabel*>()[0]->x());

        // The container keeps its natural size; the scroll range follows it.
        QCOMPARE(window->scrollable_frame->size(), window->scrollable_frame->sizeHint());
        // What doesn't fit into the view is what can be scrolled: the height of the contents less
        // that of the viewport.
        const int range = window->scrollable_frame->height() - window->canvas->viewport()->height();
        QVERIFY(range > 0);
        QCOMPARE(window->canvas->verticalScrollBar()->maximum(), range);
        QCOMPARE(window->scrollbar->maximum(), range);
        // Moves the outer bar first and then, further down, the inner one, to check that each
        // follows the other.
        window->scrollbar->setValue(range / 2);
        QCOMPARE(window->canvas->verticalScrollBar()->value(), range / 2);
        // Minus binds first and the division rounds toward zero, so an odd range agrees as well:
        // for 301, range / 2 is 150 and -301 / 2 is -150.
        QCOMPARE(window->scrollable_frame->y(), -range / 2);
        window->canvas->verticalScrollBar()->setValue(range);
        QCOMPARE(window->scrollbar->value(), range);

        // Title, then canvas on the left, the button in the strip, the bar on the right.
        QPushButton* refresh = refresh_button(*window);
        QLabel* title = nullptr;
        // Direct children alone, as a full search would also find the labels of the cards. The
        // loop keeps the last one, which is the title as long as the tab has no other label
        // directly in it.
        for (auto* l : window->tab_myprojects->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
            title = l;
        QCOMPARE(title->text(), QStringLiteral("tolvarik`s GitHub Projects"));
        QCOMPARE(title->y(), 10);
        // The title's lower edge and a margin of 10. Canvas, bar and button are all measured from
        // this line.
        const int below_title = title->y() + title->height() + 10;
        QCOMPARE(window->canvas->y(), below_title);
        QCOMPARE(window->scrollbar->y(), below_title);
        QCOMPARE(window->canvas->x(), 0);
        QCOMPARE(window->canvas->height(), window->tab_myprojects->height() - below_title);
        QCOMPARE(window->scrollbar->height(), window->canvas->height());
        QCOMPARE(window->scrollbar->x() + window->scrollbar->width(), window->tab_myprojects->width());
        // From left to right the canvas, the button's strip and the bar touch without gaps, and
        // the line before pins the bar to the right edge of the tab. A change of width therefore
        // has to be taken up by the canvas.
        QCOMPARE(refresh->x(), window->canvas->x() + window->canvas->width());
        QCOMPARE(window->scrollbar->x(), refresh->x() + refresh->width());
        QCOMPARE(refresh->y(), below_title + 5);
        QCOMPARE(refresh->size(), refresh->sizeHint());
    }

    void what_is_wider_than_the_view_is_cut_off()
    {
        const std::string wide(400, 'W');
        open_with(json::array({{{"name", wide}}}).dump());
        QTRY_COMPARE(cards_of(*window).size(), 1);
        // The container takes its width once its layout has run.
        QTRY_VERIFY(window->scrollable_frame->width() > window->canvas->viewport()->width());
        QPushButton* button = download_button(cards_of(*window).front());
        button->setFocus();
        // Focus and this call would both normally scroll sideways to reach a button beyond the
        // edge. The view must stay at 0 all the same, since there is no visible bar to bring it
        // back.
        window->canvas->ensureWidgetVisible(button);
        QTest::qWait(20);
        QCOMPARE(window->canvas->horizontalScrollBar()->value(), 0);
        QCOMPARE(window->scrollable_frame->x(), 0);
        QVERIFY(!window->canvas->horizontalScrollBar()->isVisible());
    }

    void thousands_of_records()
    {
        json list = json::array();
        // Each record has over 1000 characters, so 5000 of them pass five million. The padding
        // makes the answer large to receive and decode without adding anything to the cards.
        for (int i = 0; i < 5000; ++i)
            list.push_back({{"name", "repo-" + std::to_string(i)},
                            {"description", std::string(300, static_cast<char>('a' + i % 26))},
                            {"padding", std::string(700, 'p')}});
        const std::string body_text = list.dump();
        QVERIFY(body_text.size() > 5'000'000);
        answer_with({body(200, body_text), body(200, R"([{"name":"after"}])")});
        start_server();
        open_window();
        // Has a far longer limit than the other waits, as 5000 cards are built in slices between
        // other events.
        QTRY_COMPARE_WITH_TIMEOUT(cards_of(*window).size(), 5000, 120000);
        QCOMPARE(seen_cards(*window).back().name, QStringLiteral("repo-4999"));

        // A refresh shows the loading text at once; what is left of the old
        // cards lies outside the list area, where none of it is drawn, until
        // it is gone.
        QList<QPointer<QFrame>> old;
        for (QFrame* c : cards_of(*window))
            old.push_back(c);
        QTest::mouseClick(refresh_button(*window), Qt::LeftButton);
        QCOMPARE(texts_of(*window), QStringList({QStringLiteral("Loading projects...")}));
        const QRect area = window->scrollable_frame->rect();
        // Runs straight after the click, before the event loop has had a turn. Cards already
        // destroyed are skipped; those left must not overlap the list area at any point.
        for (const QPointer<QFrame>& c : old)
            if (QFrame* left = c.data())
                QVERIFY(!QRect(left->mapTo(window->scrollable_frame, QPoint(0, 0)), left->size()).intersects(area));
        // Moving the old cards out of sight isn't enough: all 5000 have to be destroyed in the
        // end, or each refresh would leave its widgets behind.
        QTRY_VERIFY(std::all_of(old.begin(), old.end(), [](const QPointer<QFrame>& c) { return c.isNull(); }));
        QTRY_COMPARE(seen_cards(*window), std::vector<CardSeen>({card("after", "No description provided.")}));
    }
};

// With Qt Widgets in use this makes a QApplication before the tests run, which the window needs.
// The .moc included next is required because the class with Q_OBJECT is defined in a source file.
QTEST_MAIN(ProjectListTest)
#include "test_project_list.moc"
