// Each shipped language: its translation and Qt's own load, no text of the
// window, its tabs, its boxes and the About page is left in English, and
// nothing is cut. Compared widget by widget with the same window in English.
#include "app/constants.h"
#include "app/ferrowind.h"
#include "app/progress_bar.h"
#include "app/startup.h"
#include "app/translated.h"
#include "download/name_changes_text.h"
#include "tests/support/gui.h"
#include "tests/support/https_server.h"
#include "tests/support/window_parts.h"
#include "tests/support/zip_builder.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>

#include <curl/curl.h>

#include <map>
#include <memory>

using namespace test_support;

Q_DECLARE_METATYPE(words::Said)

namespace {

// Texts that read the same in every language: names, outside text and the
// version.
bool same_everywhere(const QString& english)
{
    static const QStringList kept = {QStringLiteral("Ferrowind v" FERROWIND_VERSION),
                                     // the list's records, from outside
                                     QStringLiteral("tool"), QStringLiteral("A tool"), QStringLiteral("bare"),
                                     // Qt's own button, which several languages keep
                                     QStringLiteral("OK")};
    return kept.contains(english);
}

// The commit the archives' ZIP comment names, as git writes it.
constexpr char COMMIT[] = "9b1c0ff3a1e5d2c4b6a8f0e2d4c6b8a0f1e3d5c7";

// The server: the owner's list with one record without a description; the
// address's "master" missing, so the API's default branch is fetched; a
// branch, a tag whose archive has no top folder (so it gets one of its
// own) and a commit; any other repository or ref missing.
HttpsServer::Handler github()
{
    return [](const Request& r, Connection& c) {
        const auto archive = [&](const std::string& top) {
            std::vector<ZipEntry> entries = {file_entry(top + "a.txt", "a\n")};
            if (!top.empty())
                entries.insert(entries.begin(), folder_entry(top));
            ZipOptions options;
            options.comment = COMMIT;
            c.respond(200, build_zip(entries, options), {"Content-Type: application/zip"});
        };
        if (r.host == "api.github.com" && r.target.starts_with("/users/"))
            c.respond(200, R"([{"name": "tool", "description": "A tool"}, {"name": "bare"}])");
        else if (r.host == "api.github.com" && r.target == "/repos/someone/repo")
            c.respond(200, R"({"default_branch": "main"})");
        else if (r.target == "/someone/repo/archive/refs/heads/main.zip")
            archive("repo-main/");
        else if (r.target == "/someone/repo/archive/refs/heads/dev.zip")
            archive("repo-dev/");
        else if (r.target == "/someone/repo/archive/refs/tags/v1.0.zip")
            archive("");
        else if (r.target == "/someone/repo/archive/" + std::string(COMMIT) + ".zip")
            archive("repo-" + std::string(COMMIT) + "/");
        else
            c.respond(404, "Not Found");
    };
}

// What one window shows, by where it shows it.
using Shown = std::map<QString, QString>;

void add(Shown& shown, const QString& where, const QString& text)
{
    if (!text.isEmpty())
        shown[where] = text;
}

class Run {
public:
    explicit Run(HttpsServer& server) : window(std::make_unique<Ferrowind>(server.transport()))
    {
        window->install_path = QFile::encodeName(dir.path());
        window->show();
    }
    ~Run() { retire(window); }

    // Every text of the window and its pages, with the list loaded.
    // A widget named by its way down from the window, each step its class
    // and its place among its siblings of that class: a widget that comes
    // or goes elsewhere (a list page destroyed in a later slice) renames
    // nothing else.
    QString path_of(const QWidget* w) const
    {
        // A card by its place in the list: the pages that hold the cards
        // are as many as the slices they were built in, which a busy
        // machine changes.
        const QList<QFrame*> cards = cards_of(*window);
        QStringList steps;
        for (; w && w != window.get(); w = w->parentWidget()) {
            if (const qsizetype card = cards.indexOf(w); card >= 0) {
                steps.prepend(QStringLiteral("card[%1]").arg(card));
                break;
            }
            const char* cls = w->metaObject()->className();
            int place = 0;
            if (const QObject* parent = w->parent()) {
                for (const QObject* sibling : parent->children()) {
                    if (sibling == w)
                        break;
                    place += qstrcmp(sibling->metaObject()->className(), cls) == 0;
                }
            }
            steps.prepend(QStringLiteral("%1[%2]").arg(QString::fromLatin1(cls)).arg(place));
        }
        return steps.join(QLatin1Char('/'));
    }

    Shown texts()
    {
        Shown shown;
        add(shown, QStringLiteral("title"), window->windowTitle());
        auto* notebook = window->findChild<QTabWidget*>();
        for (int i = 0; i < notebook->count(); ++i)
            add(shown, QStringLiteral("tab %1").arg(i), notebook->tabText(i));
        for (QWidget* w : window->findChildren<QWidget*>()) {
            const QString where = path_of(w);
            if (auto* label = qobject_cast<QLabel*>(w))
                add(shown, where, label->text());
            else if (auto* button = qobject_cast<QAbstractButton*>(w))
                add(shown, where, button->text());
            else if (auto* entry = qobject_cast<QLineEdit*>(w))
                add(shown, where, entry->text());
            add(shown, where + QStringLiteral(" name"), w->accessibleName());
            add(shown, where + QStringLiteral(" description"), w->accessibleDescription());
        }
        return shown;
    }

    // The boxes of downloads that succeed (from the default branch, a
    // branch, a tag into a folder of its own, a commit: "Open Folder" pressed
    // on each, on a desktop without a file manager) and of ones that fail
    // (a repository or a ref missing), the box of a missing address, and
    // the status texts they end with. A box's text line by line, and each
    // of its buttons, so that one line or button left in English shows.
    Shown boxes()
    {
        Shown shown;
        DialogAnswerer answers;
        answers.press = QCoreApplication::translate("Ferrowind", "Open Folder");
        std::size_t expected = 0;
        const auto download = [&](const QString& address, std::size_t boxes) {
            window->repo_entry->setText(address);
            // The page's buttons: "Select Download Folder", "Download".
            QTest::mouseClick(window->tab_github->findChildren<QPushButton*>(Qt::FindDirectChildrenOnly).at(1),
                              Qt::LeftButton);
            expected += boxes;
            return answers.wait_for_boxes(expected);
        };
        if (!download(QString(), 1))
            return shown;
        for (const char* done : {"", "/tree/dev", "/releases/tag/v1.0", "/commit/"}) {
            QString address = QStringLiteral("https://github.com/someone/repo") + QString::fromLatin1(done);
            if (address.endsWith(QLatin1Char('/')))
                address += QString::fromLatin1(COMMIT);
            // The success box, and the one that says no file manager started.
            if (!download(address, 2) || !wait_until([&] { return window->progress->value() == 100; }))
                return shown;
        }
        add(shown, QStringLiteral("done"), window->progress_label->text());
        for (const char* gone : {"https://github.com/someone/gone", "https://github.com/someone/repo/tree/nosuch"}) {
            if (!download(QString::fromLatin1(gone), 1) || !wait_until([&] { return window->progress->value() == 0; }))
                return shown;
        }
        add(shown, QStringLiteral("error"), window->progress_label->text());
        for (std::size_t i = 0; i < answers.boxes.size(); ++i) {
            const ShownBox& box = answers.boxes[i];
            add(shown, QStringLiteral("box %1 title").arg(i), box.title);
            // The folder's name aside: each run has its own.
            const QStringList lines =
                QString(box.text).replace(dir.path(), QStringLiteral("<folder>")).split(QLatin1Char('\n'));
            for (qsizetype line = 0; line < lines.size(); ++line)
                add(shown, QStringLiteral("box %1 line %2").arg(i).arg(line), lines[line]);
            for (qsizetype b = 0; b < box.buttons.size(); ++b)
                add(shown, QStringLiteral("box %1 button %2").arg(i).arg(b), box.buttons[b]);
        }
        // The lines a success box adds for what the file system changed.
        MessageText changes;
        tell_name_changes(changes, {{"a/link", "a/link", extract::NameChange::Why::link_as_file},
                                    {"a/README", "a/README (2)", extract::NameChange::Why::twin},
                                    {"a/b:c", "a/b_c", extract::NameChange::Why::refused},
                                    {"a/d:e", "a/d_e", extract::NameChange::Why::refused}});
        add(shown, QStringLiteral("changes"), changes.text());
        add(shown, QStringLiteral("changes details"), changes.details());
        return shown;
    }

    // Labels, buttons and tabs whose text does not fit where they stand, on
    // every page.
    QStringList cut()
    {
        QStringList cut;
        auto* notebook = window->findChild<QTabWidget*>();
        if (notebook->tabBar()->sizeHint().width() > notebook->tabBar()->width())
            cut << QStringLiteral("the tab bar");
        for (int page = 0; page < notebook->count(); ++page) {
            notebook->setCurrentIndex(page);
            QTest::qWait(50);
            for (QWidget* w : notebook->widget(page)->findChildren<QWidget*>()) {
                if (!w->isVisible() || w->window() != window.get())
                    continue;
                const QRect room = w->contentsRect();
                if (auto* label = qobject_cast<QLabel*>(w)) {
                    const QRect need =
                        label->fontMetrics().boundingRect(room.isEmpty() ? QRect(0, 0, 10000, 10000)
                                                                         : QRect(0, 0, room.width(), 10000),
                                                          label->wordWrap() ? Qt::TextWordWrap : 0, label->text());
                    if ((!label->wordWrap() && need.width() > room.width()) || need.height() > room.height())
                        cut << label->text();
                } else if (auto* button = qobject_cast<QPushButton*>(w)) {
                    if (button->sizeHint().width() > button->width())
                        cut << button->text();
                }
            }
        }
        return cut;
    }

    QTemporaryDir dir;
    std::unique_ptr<Ferrowind> window;
};

}  // namespace

class LanguagesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QCOMPARE(curl_global_init(CURL_GLOBAL_DEFAULT), CURLE_OK); }

    // Without a translation a failure reads in the window as what() says:
    // arguments put in at one pass, counts in English's two forms.
    void english_failures_read_as_what_says_data()
    {
        QTest::addColumn<words::Said>("said");
        QTest::addColumn<QString>("english");
        const words::Said bytes1(FW_N_WORDS("test", "%n bytes", "%n byte"), 1);
        const words::Said bytes2(FW_N_WORDS("test", "%n bytes", "%n byte"), 2);
        QTest::newRow("arguments at one pass")
            << words::Said(FW_WORDS("test", "Cannot write '%1': %2"), {"a%2b", "No space"})
            << QStringLiteral("Cannot write 'a%2b': No space");
        QTest::newRow("one") << words::Said(FW_WORDS("test", "'%1' holds only %2"), {"f", bytes1})
                             << QStringLiteral("'f' holds only 1 byte");
        QTest::newRow("many") << words::Said(FW_WORDS("test", "'%1' holds only %2"), {"f", bytes2})
                              << QStringLiteral("'f' holds only 2 bytes");
        QTest::newRow("beyond an int") << words::Said(FW_N_WORDS("test", "%n entries", "%n entry"), 5'000'000'000ULL)
                                       << QStringLiteral("5000000000 entries");
        QTest::newRow("pieces") << words::Said("HTTP 404") + words::Said(FW_WORDS("test", " for %1"), {"https://x"})
                                << QStringLiteral("HTTP 404 for https://x");
    }

    void english_failures_read_as_what_says()
    {
        QFETCH(words::Said, said);
        QFETCH(QString, english);
        QCOMPARE(translated(said), english);
        QCOMPARE(QString::fromStdString(said.english()), english);
    }

    // German's two forms, and a count beyond an int in them.
    void german_counts()
    {
        std::unique_ptr<QTranslator> own(load_program_translation(QLocale(QStringLiteral("de"))));
        QVERIFY(own);
        const words::PluralSource links =
            FW_N_WORDS("download", "%n links were written as text files", "%n link was written as a text file");
        QCOMPARE(counted_text(links, 1), QStringLiteral("1 Verknüpfung wurde als Textdatei geschrieben"));
        QCOMPARE(counted_text(links, 3), QStringLiteral("3 Verknüpfungen wurden als Textdateien geschrieben"));
        QCOMPARE(translated(words::Said(FW_N_WORDS("archive", "%n bytes", "%n byte"), 5'000'000'001ULL)),
                 QStringLiteral("5000000001 Bytes"));
        QCoreApplication::removeTranslator(own.get());
    }

    // The sources are the English texts: nothing is loaded for them.
    void english_and_c_load_nothing_data()
    {
        QTest::addColumn<QString>("locale");
        for (const char* name : {"C", "en_US", "en_GB", "en"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }

    void english_and_c_load_nothing()
    {
        QFETCH(QString, locale);
        std::unique_ptr<QTranslator> own(load_program_translation(QLocale(locale)));
        QVERIFY(!own);
        QCOMPARE(QCoreApplication::translate("Ferrowind", "Download"), QStringLiteral("Download"));
    }

    void shipped_language_data()
    {
        QTest::addColumn<QString>("language");
        for (const QString& language : QStringLiteral(FERROWIND_LANGUAGES).split(QLatin1Char(',')))
            QTest::newRow(language.toUtf8().constData()) << language;
    }

    void shipped_language()
    {
        QFETCH(QString, language);
        HttpsServer server(github());

        Shown english_texts, english_boxes;
        {
            Run run(server);
            QVERIFY(wait_until([&] { return cards_of(*run.window).size() == 2; }));
            english_texts = run.texts();
            english_boxes = run.boxes();
            QVERIFY(run.cut().isEmpty());
        }
        // Eleven boxes, every download run to its end.
        QVERIFY(english_boxes.count(QStringLiteral("box 10 title")) && english_boxes.count(QStringLiteral("error")));

        const QLocale locale(language);
        std::unique_ptr<QTranslator> qt(load_qt_translations(locale));
        std::unique_ptr<QTranslator> own(load_program_translation(locale));
        QVERIFY2(qt, "Qt's own translation did not load");
        QVERIFY2(own, "the program's translation did not load");
        QVERIFY(QCoreApplication::translate("QPlatformTheme", "Cancel") != QStringLiteral("Cancel"));

        Run run(server);
        QVERIFY(wait_until([&] { return cards_of(*run.window).size() == 2; }));
        Shown texts = run.texts();
        texts.merge(run.boxes());
        english_texts.merge(english_boxes);
        QStringList left;
        for (const auto& [where, english] : english_texts) {
            const auto it = texts.find(where);
            QVERIFY2(it != texts.end(), qPrintable(QStringLiteral("nothing shown at ") + where));
            if (it->second == english && !same_everywhere(english))
                left << where + QStringLiteral(": ") + english;
        }
        QVERIFY2(left.isEmpty(), qPrintable(QStringLiteral("left in English:\n") + left.join(QLatin1Char('\n'))));
        const QStringList cut = run.cut();
        QVERIFY2(cut.isEmpty(), qPrintable(QStringLiteral("cut:\n") + cut.join(QLatin1Char('\n'))));
        QCoreApplication::removeTranslator(own.get());
        QCoreApplication::removeTranslator(qt.get());
    }
};

QTEST_MAIN(LanguagesTest)
#include "test_languages.moc"
