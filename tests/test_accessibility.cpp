/*
 * Checks what a screen reader and a keyboard user get from the real Ferrowind window: roles,
 * names, descriptions and values through Qt's accessibility interfaces, and focus, scrolling and
 * downloads through simulated input. Each test begins with open_with, which starts a local HTTPS
 * server with a scripted repository list, points a new window at it and waits for the cards. The
 * test then reads the widgets or presses keys, and checks the requests the server recorded or the
 * boxes the dialog answerer saw. cleanup takes all of it down again, so no window or server is
 * shared between tests.
 */
#include "app/ferrowind.h"
#include "tests/support/gui.h"
#include "tests/support/https_server.h"
#include "tests/support/window_parts.h"
#include "app/progress_bar.h"

#include <QAccessible>
#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <curl/curl.h>

#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

using namespace test_support;
using nlohmann::json;

namespace {

// Stands for "whatever the label shows now" in the table of descriptions.
const QString SHOWN_TEXT = QStringLiteral("<the label's own text>");

// The download button of each card, in the order of cards_of, so that index 1 belongs to the
// second card. Tests compare this list with the order in which the focus moves.
QList<QWidget*> card_buttons(const Ferrowind& w)
{
    QList<QWidget*> buttons;
    for (QFrame* card : cards_of(w))
        buttons.push_back(card->findChild<QPushButton*>());
    return buttons;
}

// Qt keeps the interface in its own cache, so callers neither own nor delete it, and asking twice
// for the same object gives the same pointer.
QAccessibleInterface* accessible(QObject* object)
{
    return QAccessible::queryAccessibleInterface(object);
}

// Null while no window of the program is active, which is why open_with waits for activation.
QWidget* focused()
{
    return QApplication::focusWidget();
}

// A key as the user presses it: to whatever has the focus.
void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // Looked up afresh for each key, because the key before may have moved the focus.
    QWidget* target = focused();
    QVERIFY2(target, "nothing has the keyboard focus");
    QTest::keyClick(target, key, modifiers);
}

// A count of 2 gives project-0 and project-1, described as "number 0" and "number 1", so a card's
// index can be told from its repository's name.
json numbered_cards(int count)
{
    // An explicit array, so that a count of 0 is sent as [] and not as null.
    json list = json::array();
    for (int i = 0; i < count; ++i)
        list.push_back({{"name", "project-" + std::to_string(i)}, {"description", "number " + std::to_string(i)}});
    return list;
}

}  // namespace

// Qt Test runs the private slots as tests. A slot whose name ends in _data supplies the rows for
// the test of the same name, which then runs once a row, with cleanup after each.
class AccessibilityTest : public QObject {
    Q_OBJECT

private:
    // Guards list_body, which the test's thread writes and the server's connection threads read.
    std::mutex mutex;
    std::string list_body = "[]";
    std::unique_ptr<HttpsServer> server;
    std::unique_ptr<Ferrowind> window;
    std::unique_ptr<DialogAnswerer> dialogs;

    QTabWidget* notebook() { return window->findChild<QTabWidget*>(); }
    QPushButton* refresh() { return button(window->tab_myprojects, QStringLiteral("Refresh List")); }

    // The list is served from `list`; archive requests get a 404.
    void open_with(const json& list)
    {
        {
            std::lock_guard lock(mutex);
            list_body = list.dump();
        }
        // The handler runs on a connection's own thread, so it touches no widgets and shares only
        // list_body with the test.
        server = std::make_unique<HttpsServer>([this](const Request& r, Connection& c) {
            // Requests for an archive go to another host than the list's. Their 404 makes a
            // download end in an error box, with nothing to unpack.
            if (r.host != "api.github.com") {
                c.respond(404, "none here");
                return;
            }
            std::string body;
            {
                // The body is copied under the lock and sent after it is released, so a slow
                // client cannot hold up the test's thread.
                std::lock_guard lock(mutex);
                body = list_body;
            }
            c.respond(200, body, {"Content-Type: application/json"});
        });
        // Made before the window, to be in place for whatever dialog the window opens.
        dialogs = std::make_unique<DialogAnswerer>();
        window = std::make_unique<Ferrowind>(server->transport());
        window->show();
        // Without an active window there is no focus widget, and press would have nowhere to send
        // its keys.
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        // The limit is long because one test builds 1500 cards. For an empty list the count may
        // match at once, before the server has answered.
        QTRY_COMPARE_WITH_TIMEOUT(cards_of(*window).size(), qsizetype(list.size()), 60000);
        wait_for_cards_shown();
    }

    // New cards are shown from the event loop; Tab passes over them until then.
    void wait_for_cards_shown()
    {
        // Waiting for the last button relies on cards being shown in list order. Visibility is
        // asked relative to the list's page, because that page is itself hidden while another tab
        // is in front.
        const QList<QWidget*> buttons = card_buttons(*window);
        if (!buttons.isEmpty())
            QTRY_VERIFY(buttons.back()->isVisibleTo(window->tab_myprojects));
    }

    // Whether `w` lies wholly inside the list's view, top to bottom.
    bool in_view(QWidget* w)
    {
        // Measured from the top of the viewport. In a view 400 pixels high, a button of 30 passes
        // with its top at 370 and fails at 371 or at -1.
        const int top = w->mapTo(window->canvas->viewport(), QPoint(0, 0)).y();
        return top >= 0 && top + w->height() <= window->canvas->viewport()->height();
    }

private Q_SLOTS:
    // libcurl's global state is set up once, before the first window makes a request.
    void initTestCase() { QCOMPARE(curl_global_init(CURL_GLOBAL_DEFAULT), CURLE_OK); }

    void cleanup()
    {
        // The window goes first, while the server it talks to and the answerer for its dialogs
        // still exist.
        retire(window);
        dialogs.reset();
        server.reset();
    }

    // The control column holds a key into the map that controls_are_named builds. The widgets
    // themselves cannot stand in the table, since each row gets a new window.
    void controls_are_named_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("role");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("description");
        QTest::newRow("address entry")
            << "address" << int(QAccessible::EditableText) << "GitHub repository address"
            << "The address of the repository to download, such as https://github.com/owner/name";
        QTest::newRow("folder button") << "choose" << int(QAccessible::Button) << "Select Download Folder"
                                       << "Choose the folder that downloads are unpacked into";
        // This label's text changes at run time, so its description is compared with what it shows
        // when the row runs.
        QTest::newRow("folder label") << "folder" << int(QAccessible::StaticText) << "Download folder" << SHOWN_TEXT;
        QTest::newRow("progress bar") << "progress" << int(QAccessible::ProgressBar) << "Download progress"
                                      << "";
        QTest::newRow("status text") << "status" << int(QAccessible::StaticText) << "Download status" << SHOWN_TEXT;
        QTest::newRow("download button")
            << "download" << int(QAccessible::Button) << "Download"
            << "Download the repository at the address above and unpack it into the download folder";
        QTest::newRow("refresh button") << "refresh" << int(QAccessible::Button) << "Refresh List"
                                        << "Load tolvarik`s list of repositories again";
        QTest::newRow("list area") << "canvas" << int(QAccessible::Client) << "Project list"
                                   << "tolvarik`s repositories, each with a button to download it";
        QTest::newRow("scroll bar") << "scrollbar" << int(QAccessible::ScrollBar) << "Project list position"
                                    << "";
        QTest::newRow("first page") << "page 0" << int(QAccessible::Client) << "Download from GitHub"
                                    << "";
        QTest::newRow("list page") << "page 1" << int(QAccessible::Client) << "tolvarik`s Projects"
                                   << "";
        QTest::newRow("about page") << "page 2" << int(QAccessible::Client) << "About Ferrowind"
                                    << "";
    }

    void controls_are_named()
    {
        QFETCH(QString, control);
        QFETCH(int, role);
        QFETCH(QString, name);
        QFETCH(QString, description);
        open_with(json::array());
        // Built after open_with, because the pointers belong to the window made there. A key in
        // the table that is missing here makes at() throw.
        const std::map<QString, QWidget*> controls = {
            {QStringLiteral("address"), window->repo_entry},
            {QStringLiteral("choose"), button(window->tab_github, QStringLiteral("Select Download Folder"))},
            {QStringLiteral("folder"), window->folder_label},
            {QStringLiteral("progress"), window->progress},
            {QStringLiteral("status"), window->progress_label},
            {QStringLiteral("download"), button(window->tab_github, QStringLiteral("Download"))},
            {QStringLiteral("refresh"), refresh()},
            {QStringLiteral("canvas"), window->canvas},
            {QStringLiteral("scrollbar"), window->scrollbar},
            {QStringLiteral("page 0"), window->tab_github},
            {QStringLiteral("page 1"), window->tab_myprojects},
            {QStringLiteral("page 2"), window->tab_about},
        };
        QWidget* widget = controls.at(control);
        // button() returns null when no button reads the expected text, so a changed caption stops
        // the row here.
        QVERIFY(widget);
        QAccessibleInterface* iface = accessible(widget);
        QVERIFY(iface && iface->isValid());
        QCOMPARE(int(iface->role()), role);
        QCOMPARE(iface->text(QAccessible::Name), name);
        if (description == SHOWN_TEXT)
            description = qobject_cast<QLabel*>(widget)->text();
        QCOMPARE(iface->text(QAccessible::Description), description);
        // Reachable from the window, as a screen reader walks the tree.
        QAccessibleInterface* up = iface;
        // Ends at the window, or at null when the chain of parents breaks off before reaching it.
        while (up && up->object() != window.get())
            up = up->parent();
        QVERIFY(up);
    }

    void tab_bar_names_each_tab()
    {
        open_with(json::array());
        QAccessibleInterface* bar = accessible(notebook()->tabBar());
        QVERIFY(bar);
        // Child i of the tab bar's interface has to stand for page i, with the text the tab shows
        // as its name.
        for (int i = 0; i < notebook()->count(); ++i) {
            QAccessibleInterface* tab = bar->child(i);
            QVERIFY(tab);
            QCOMPARE(tab->role(), QAccessible::PageTab);
            QCOMPARE(tab->text(QAccessible::Name), notebook()->tabText(i));
        }
    }

    void progress_is_read_in_percent_data()
    {
        QTest::addColumn<double>("fraction");
        QTest::addColumn<double>("percent");
        QTest::newRow("empty") << 0.0 << 0.0;
        QTest::newRow("42") << 0.42 << 42.0;
        // 0.049 is 4.9 percent and is read as 4: the fraction of a percent is cut off, not
        // rounded.
        QTest::newRow("the whole percent the bar shows") << 0.049 << 4.0;
        QTest::newRow("full") << 1.0 << 100.0;
        // Values outside the range are brought to its nearest end, so a reader is never told 150
        // percent.
        QTest::newRow("beyond full shows full") << 1.5 << 100.0;
        QTest::newRow("not a number shows empty") << std::numeric_limits<double>::quiet_NaN() << 0.0;
    }

    void progress_is_read_in_percent()
    {
        QFETCH(double, fraction);
        QFETCH(double, percent);
        open_with(json::array());
        // Fetched before the update, so the checks below also show that the interface reads the
        // bar's present value and not one it kept.
        QAccessibleInterface* iface = accessible(window->progress);
        QVERIFY(iface);
        QAccessibleValueInterface* value = iface->valueInterface();
        QVERIFY(value);
        window->update_progress(fraction, QStringLiteral("Downloading thing..."));
        QCOMPARE(value->currentValue().toDouble(), percent);
        QCOMPARE(value->minimumValue().toDouble(), 0.0);
        QCOMPARE(value->maximumValue().toDouble(), 100.0);
        // The same words the bar draws.
        QCOMPARE(iface->text(QAccessible::Value), window->progress->text());
        QVERIFY(iface->text(QAccessible::Value).endsWith(QLatin1Char('%')));
        // The status label's new text reaches screen readers too.
        QCOMPARE(accessible(window->progress_label)->text(QAccessible::Description),
                 QStringLiteral("Downloading thing..."));
    }

    void a_download_tells_screen_readers_each_whole_percent_once()
    {
        open_with(json::array());
        // Puts the bar at 0 before the signal is connected, so the starting value is not among
        // those collected.
        window->update_progress(0.0, QStringLiteral("Downloading thing..."));
        // The bar sends screen readers a value-change event with each new
        // value it signals; the platform here has no bridge to watch.
        std::vector<double> told;
        // The value is read through the accessible interface while the signal is being handled,
        // which shows that it is already the new one when readers are told.
        connect(window->progress, &ProgressBar::value_changed, window.get(),
                [&] { told.push_back(accessible(window->progress)->valueInterface()->currentValue().toDouble()); });
        // One update for every 8 KiB of a 64 MiB download with a length.
        constexpr int updates = 8192;
        // Each step adds about 0.0098 percent, so some 102 updates fall within one whole percent:
        // update 102 is still at 0, update 103 reaches 1. The last one gives 0.8, which is 80
        // percent.
        for (int i = 1; i <= updates; ++i)
            window->update_progress(0.8 * i / updates, QStringLiteral("Downloading thing..."));
        // The whole numbers from 1 to 80, each once: a repeated or a skipped percent makes the
        // lists differ.
        std::vector<double> expected;
        for (int percent = 1; percent <= 80; ++percent)
            expected.push_back(percent);
        QCOMPARE(told, expected);
    }

    void cards_are_named_after_their_repository()
    {
        // The second entry has markup and an entity in both fields, which must reach the reader
        // literally. The third has no description, so the card's substitute text is expected.
        open_with(json::parse(R"([{"name":"alpha","description":"the first"},
                                  {"name":"<b>bold</b>","description":"<a href='x'>link</a> &amp;"},
                                  {"name":"bare"}])"));
        const QStringList names = {QStringLiteral("alpha"), QStringLiteral("<b>bold</b>"), QStringLiteral("bare")};
        const QStringList descriptions = {QStringLiteral("the first"), QStringLiteral("<a href='x'>link</a> &amp;"),
                                          QStringLiteral("No description provided.")};
        const auto cards = cards_of(*window);
        QCOMPARE(cards.size(), names.size());
        for (qsizetype i = 0; i < cards.size(); ++i) {
            QAccessibleInterface* card = accessible(cards[i]);
            QCOMPARE(card->role(), QAccessible::Grouping);
            QCOMPARE(card->text(QAccessible::Name), names[i]);
            QCOMPARE(card->text(QAccessible::Description), descriptions[i]);
            QAccessibleInterface* download = accessible(cards[i]->findChild<QPushButton*>());
            QCOMPARE(download->role(), QAccessible::Button);
            // The repository's name is part of the button's name, since a reader moving from
            // button to button would otherwise hear the same word for every card.
            QCOMPARE(download->text(QAccessible::Name), QStringLiteral("Download ") + names[i]);
            QCOMPARE(download->parent(), card);
        }
    }

    void tab_visits_the_first_page_in_order()
    {
        // An empty list is enough, as only the first page's stops are visited.
        open_with(json::array());
        QWidget* bar = notebook()->tabBar();
        QWidget* choose = button(window->tab_github, QStringLiteral("Select Download Folder"));
        QWidget* download = button(window->tab_github, QStringLiteral("Download"));
        QCOMPARE(focused(), bar);
        QList<QWidget*> seen;
        // Four presses make the full circle: three controls, then the tab bar where the focus
        // began.
        for (int i = 0; i < 4; ++i) {
            press(Qt::Key_Tab);
            seen.push_back(focused());
        }
        QCOMPARE(seen, QList<QWidget*>({window->repo_entry, choose, download, bar}));
        seen.clear();
        // Backwards from the tab bar the same stops come in reverse, again ending on the bar.
        for (int i = 0; i < 4; ++i) {
            press(Qt::Key_Tab, Qt::ShiftModifier);
            seen.push_back(focused());
        }
        QCOMPARE(seen, QList<QWidget*>({download, choose, window->repo_entry, bar}));
    }

    void keyboard_alone_downloads_the_typed_address_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("requested");
        QTest::newRow("typed address") << "https://github.com/someone/thing"
                                       << "/someone/thing/archive/refs/heads/master.zip";
        // With nothing typed the entry keeps its prompt, which must not be taken for an address.
        // The empty second column means that no request is expected.
        QTest::newRow("prompt left in place") << ""
                                              << "";
    }

    void keyboard_alone_downloads_the_typed_address()
    {
        QFETCH(QString, typed);
        QFETCH(QString, requested);
        open_with(json::array());
        press(Qt::Key_Tab);
        QCOMPARE(focused(), window->repo_entry);
        // Tab selects all of the entry, so typing replaces the prompt.
        if (!typed.isEmpty())
            QTest::keyClicks(focused(), typed);
        QCOMPARE(window->repo_entry->text(),
                 typed.isEmpty() ? QStringLiteral("Enter GitHub repository URL...") : typed);
        // The first Tab lands on the folder button, the second on "Download".
        press(Qt::Key_Tab);
        press(Qt::Key_Tab);
        QCOMPARE(focused(), button(window->tab_github, QStringLiteral("Download")));
        press(Qt::Key_Space);
        // Both rows end in a message box, so waiting for one covers the refusal as well as the
        // failed download.
        QVERIFY(dialogs->wait_for_boxes(1));
        if (requested.isEmpty()) {
            QCOMPARE(dialogs->boxes.front().title, QStringLiteral("Missing URL"));
            QCOMPARE(server->requests_to("github.com").size(), std::size_t{0});
        } else {
            QCOMPARE(dialogs->boxes.front().title, QStringLiteral("Error"));  // the server has no archive
            // Exactly one request also shows that the 404 was not followed by a second try before
            // the box came up.
            QCOMPARE(server->requests_to("github.com").size(), std::size_t{1});
            QCOMPARE(QString::fromStdString(server->requests_to("github.com").front().target), requested);
        }
    }

    void keyboard_alone_chooses_the_folder()
    {
        open_with(json::array());
        QTemporaryDir chosen;
        // Queued before the button is pressed, so that the answer is ready when the folder dialog
        // opens.
        dialogs->folder_answers.push_back(chosen.path());
        press(Qt::Key_Tab);
        press(Qt::Key_Tab);
        QCOMPARE(focused(), button(window->tab_github, QStringLiteral("Select Download Folder")));
        press(Qt::Key_Space);
        QTRY_COMPARE(dialogs->folder_dialogs, 1);
        // install_path holds the folder as encoded bytes, so the expected path is encoded the same
        // way before comparing.
        QTRY_COMPARE(window->install_path, QFile::encodeName(chosen.path()));
        QCOMPARE(accessible(window->folder_label)->text(QAccessible::Description),
                 QStringLiteral("Install Path: ") + chosen.path());
    }

    // With three pages, one step forward from page 0 gives 1 and one step back wraps to 2. Three
    // steps either way return to 0: 0, 1, 2, 0 or 0, 2, 1, 0.
    void keys_turn_the_pages_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("page");
        QTest::newRow("Ctrl+Tab") << int(Qt::Key_Tab) << int(Qt::ControlModifier) << 1;
        // Qt reports Tab with Shift held as the separate key Backtab, so the row sends that.
        QTest::newRow("Ctrl+Shift+Tab") << int(Qt::Key_Backtab) << int(Qt::ControlModifier | Qt::ShiftModifier) << 2;
        QTest::newRow("Ctrl+PgDown") << int(Qt::Key_PageDown) << int(Qt::ControlModifier) << 1;
        QTest::newRow("Ctrl+PgUp") << int(Qt::Key_PageUp) << int(Qt::ControlModifier) << 2;
    }

    void keys_turn_the_pages()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, page);
        open_with(json::array());
        press(Qt::Key_Tab);  // from inside the page, not only from the tab bar
        QCOMPARE(focused(), window->repo_entry);
        press(Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(notebook()->currentIndex(), page);
        // Twice more comes back round to the first page.
        press(Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        press(Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(notebook()->currentIndex(), 0);
    }

    void tab_walks_the_list_in_order_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("several_slices");
        QTest::newRow("more cards than the view holds") << 12 << false;
        // Enough cards that the list is spread over more than one page widget, so the Tab order
        // must also hold across the seams between them.
        QTest::newRow("cards built in several slices") << 1500 << true;
    }

    void tab_walks_the_list_in_order()
    {
        QFETCH(int, count);
        QFETCH(bool, several_slices);
        open_with(numbered_cards(count));
        if (several_slices)
            QVERIFY(window->scrollable_frame->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).size() > 1);
        // Collected once and compared by pointer later, which works because the list is not loaded
        // again during the test.
        const QList<QWidget*> buttons = card_buttons(*window);
        // Following the focus may move the view only up and down, so this bar has to stay at 0
        // throughout.
        QScrollBar* across = window->canvas->horizontalScrollBar();

        // Moves the focus into the first page, so that the page is turned from one of its controls
        // and not from the tab bar.
        press(Qt::Key_Tab);
        press(Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(notebook()->currentIndex(), 1);
        // The focus moves with the page, onto its first stop.
        QCOMPARE(focused(), refresh());
        // The range is known only after the page has been shown and laid out, hence the polling.
        QTRY_VERIFY(window->scrollbar->maximum() > 0);
        QList<QWidget*> seen;
        for (int i = 0; i < count; ++i) {
            press(Qt::Key_Tab);
            seen.push_back(focused());
            // Checked after every press and not just at the end, since each card must be scrolled
            // into view as it gets the focus.
            QVERIFY2(in_view(focused()), qPrintable(QStringLiteral("card %1 out of view").arg(i)));
            QCOMPARE(across->value(), 0);
        }
        QCOMPARE(seen, buttons);
        QVERIFY(window->scrollbar->value() > 0);
        // The window's own scroll bar and the one inside the canvas are separate objects and must
        // show the same position.
        QCOMPARE(window->scrollbar->value(), window->canvas->verticalScrollBar()->value());

        // Past the last card the focus goes round by the tab bar; the view
        // follows it back to the first card and on to the last again.
        press(Qt::Key_Tab);
        QCOMPARE(focused(), notebook()->tabBar());
        press(Qt::Key_Tab);
        QCOMPARE(focused(), refresh());
        press(Qt::Key_Tab);
        QCOMPARE(focused(), buttons.front());
        QVERIFY(in_view(buttons.front()));
        // Two steps back from the first card: "Refresh List", then the tab bar. One more goes
        // round to the last card, far down the list.
        press(Qt::Key_Tab, Qt::ShiftModifier);
        press(Qt::Key_Tab, Qt::ShiftModifier);
        QCOMPARE(focused(), notebook()->tabBar());
        press(Qt::Key_Tab, Qt::ShiftModifier);
        QCOMPARE(focused(), buttons.back());
        QVERIFY(in_view(buttons.back()));
        QCOMPARE(across->value(), 0);
    }

    void a_click_on_a_half_hidden_button_neither_scrolls_nor_misses()
    {
        open_with(numbered_cards(12));
        notebook()->setCurrentIndex(1);
        QTRY_VERIFY(window->scrollbar->maximum() > 0);
        // The first button below the view, scrolled to stand half over its bottom edge.
        const int view = window->canvas->viewport()->height();
        QWidget* half_hidden = nullptr;
        int shown = 0;
        for (QWidget* b : card_buttons(*window)) {
            // The scroll position at which the view's bottom edge cuts the button in half. With a
            // view of 400 and a button 30 high at 450, it is 450 + 15 - 400 = 65, which puts the
            // button's top at 385 with 15 pixels showing. Zero or less means that at least half of
            // it shows without scrolling.
            shown = b->mapTo(window->scrollable_frame, QPoint(0, 0)).y() + b->height() / 2 - view;
            if (shown > 0) {
                half_hidden = b;
                break;
            }
        }
        // setValue limits what it is given to the bar's range, so a position beyond the maximum
        // would leave the button elsewhere than worked out.
        QVERIFY(half_hidden && shown <= window->scrollbar->maximum());
        window->scrollbar->setValue(shown);
        QCOMPARE(window->canvas->verticalScrollBar()->value(), shown);
        QSignalSpy clicked(static_cast<QPushButton*>(half_hidden), &QPushButton::clicked);
        // Two pixels below the button's top edge, within the half that shows. If taking the focus
        // on the press scrolled the list, the release could land beside the button and no click
        // would be counted.
        QTest::mouseClick(half_hidden, Qt::LeftButton, Qt::NoModifier, QPoint(half_hidden->width() / 2, 2));
        QCOMPARE(focused(), half_hidden);
        QCOMPARE(clicked.count(), 1);
        QCOMPARE(window->scrollbar->value(), shown);
        // The click started a download, whose closing box is awaited before the test ends.
        QVERIFY(dialogs->wait_for_boxes(1));
    }

    void keyboard_alone_refreshes_and_downloads_a_card()
    {
        open_with(numbered_cards(3));
        // Pressed while the tab bar has the focus, which then stays there, so one more Tab is
        // needed to reach "Refresh List".
        press(Qt::Key_Tab, Qt::ControlModifier);
        press(Qt::Key_Tab);
        QCOMPARE(focused(), refresh());
        press(Qt::Key_Space);
        // One request came from opening the window, the second from the key press.
        QTRY_COMPARE(server->requests_to("api.github.com").size(), std::size_t{2});
        QTRY_COMPARE(cards_of(*window).size(), 3);
        wait_for_cards_shown();
        // The rebuilt cards follow "Refresh List" again.
        press(Qt::Key_Tab);
        // The first Tab goes from "Refresh List" to card 0, this one to card 1, whose repository
        // is project-1.
        press(Qt::Key_Tab);
        QCOMPARE(focused(), card_buttons(*window).at(1));
        press(Qt::Key_Space);
        QVERIFY(dialogs->wait_for_boxes(1));
        QCOMPARE(server->requests_to("github.com").front().target,
                 std::string("/tolvarik/project-1/archive/refs/heads/master.zip"));
    }
};

// Supplies main() with a QApplication, which widgets need. As the Q_OBJECT class is defined in a
// source file, its moc output is included after it.
QTEST_MAIN(AccessibilityTest)
#include "test_accessibility.moc"
