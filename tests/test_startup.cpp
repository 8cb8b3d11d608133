// How the program starts: its command line, its failures before the window,
// its icon, Qt's translations, and what it leaves behind. The command line and
// the failures are seen from outside, by running the program itself.
#include "app/application.h"
#include "app/constants.h"
#include "app/ferrowind.h"
#include "app/startup.h"
#include "project_config.h"
#include "tests/support/gui.h"
#include "tests/support/https_server.h"
#include "tests/support/x_session.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QIcon>
#include <QLibraryInfo>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>

#include <curl/curl.h>
#include <sys/resource.h>

#include <memory>

using namespace test_support;

namespace {

const QString app_id = QString::fromUtf8(APP_ID.data(), static_cast<qsizetype>(APP_ID.size()));

struct Run {
    int status = -1;
    QString out, err;
};

const QString TITLE = QStringLiteral("Ferrowind v" FERROWIND_VERSION);

// A plain environment plus `env` ("NAME=value" each).
QProcessEnvironment plain_environment(const QStringList& env = {})
{
    QProcessEnvironment e;
    e.insert(QStringLiteral("PATH"), QStringLiteral("/usr/bin:/bin"));
    e.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    // The sanitizer build's options reach the program too.
    for (const char* name : {"ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS"})
        if (qEnvironmentVariableIsSet(name))
            e.insert(QString::fromLatin1(name), qEnvironmentVariable(name));
    for (const QString& kv : env)
        e.insert(kv.section(QLatin1Char('='), 0, 0), kv.section(QLatin1Char('='), 1));
    return e;
}

// Runs the program with `arguments` in a plain environment plus `env`.
Run run_program(const QStringList& arguments, const QStringList& env = {},
                const QString& program = QStringLiteral(FERROWIND_PATH))
{
    QProcess p;
    p.setProcessEnvironment(plain_environment(env));
    p.start(program, arguments);
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished();
    }
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromLocal8Bit(p.readAllStandardOutput()), QString::fromLocal8Bit(p.readAllStandardError())};
}

// A hicolor theme folder holding the 48x48 icon.
void put_icon(const QString& hicolor)
{
    QVERIFY(QDir().mkpath(hicolor + QStringLiteral("/48x48/apps")));
    QFile index(hicolor + QStringLiteral("/index.theme"));
    QVERIFY(index.open(QIODevice::WriteOnly));
    index.write(
        "[Icon Theme]\nName=Hicolor\nDirectories=48x48/apps\n\n[48x48/apps]\nSize=48\nContext=Applications\nType=Fixed\n");
    index.close();
    QVERIFY(QFile::copy(QStringLiteral(ICON_PNG),
                        hicolor + QStringLiteral("/48x48/apps/") + app_id + QStringLiteral(".png")));
}

// A copy of the program in `dir` whose Qt finds only the platform plugins
// named, as on a machine where the others are not installed.
QString program_with_only(const QString& dir, const QStringList& plugins)
{
    const QString bin = dir + QStringLiteral("/ferrowind");
    const QString platforms = dir + QStringLiteral("/plugins/platforms");
    if (!QFile::copy(QStringLiteral(FERROWIND_PATH), bin) || !QDir().mkpath(platforms))
        return {};
    QFile::setPermissions(bin, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString system = QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/platforms/");
    for (const QString& plugin : plugins)
        if (!QFile::link(system + plugin, platforms + QLatin1Char('/') + plugin))
            return {};
    QFile conf(dir + QStringLiteral("/qt.conf"));
    if (!conf.open(QIODevice::WriteOnly) || conf.write("[Paths]\nPlugins=plugins\n") < 0)
        return {};
    return bin;
}

// Every file and folder below `dir`.
QStringList everything_below(const QString& dir)
{
    QStringList found;
    QDirIterator it(dir, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        found << it.next();
    return found;
}

}  // namespace

class StartupTest : public QObject {
    Q_OBJECT

    // One display for every run that opens the window: each finds its own
    // window by its process.
    std::unique_ptr<XSession> session;

    // Starts the program through `shell` (sh -c, the program as $0) on the
    // display, waits for its window titled `title`, closes it through the
    // window manager, and expects status 0 with `note` as the program's only
    // line on stderr, or no line of its own when empty.
    void arguments_open_the_window(const QString& shell, const QStringList& arguments, const QString& note,
                                   const QString& title)
    {
        if (!session)
            session = std::make_unique<XSession>();
        const XSession& x = *session;
        QVERIFY2(x.failure().isEmpty(), qPrintable(x.failure()));
        QTemporaryDir home;
        QProcess p;
        // The proxy refuses at once: the owner's list is not fetched from anywhere.
        p.setProcessEnvironment(x.environment(plain_environment(
            {QStringLiteral("HOME=") + home.path(), QStringLiteral("https_proxy=http://127.0.0.1:1")})));
        p.start(QStringLiteral("/bin/sh"),
                QStringList{QStringLiteral("-c"), shell, QStringLiteral(FERROWIND_PATH)} + arguments);
        QVERIFY(p.waitForStarted());
        QString window;
        const bool opened = poll([&] {
            for (const auto& w : x.windows_of(p.processId()))
                if (w.title == title)
                    window = w.id;
            return !window.isEmpty() || p.state() == QProcess::NotRunning;
        });
        const auto stderr_text = [&] { return QString::fromLocal8Bit(p.readAllStandardError()); };
        if (window.isEmpty()) {
            p.kill();
            p.waitForFinished();
            QFAIL(qPrintable(
                QStringLiteral("no window \"%1\" (%2); stderr:\n%3")
                    .arg(title, opened ? QStringLiteral("it ended") : QStringLiteral("timed out"), stderr_text())));
        }
        QVERIFY(x.close(window));
        QVERIFY2(p.waitForFinished(10000), "still running after its window was closed");
        const QString err = stderr_text();
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), 0);
        QStringList ours;
        for (const QString& line : err.split(QLatin1Char('\n')))
            if (line.startsWith(QStringLiteral("ferrowind:")))
                ours << line;
        QCOMPARE(ours, note.isEmpty() ? QStringList{} : QStringList{note});
    }

private Q_SLOTS:
    // No display in the environment: answering needs none.
    void command_line_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("out");  // a line that must be on stdout
        const QString version = QStringLiteral("ferrowind " FERROWIND_VERSION);
        const QString bugs = QStringLiteral("Report bugs at: " FERROWIND_HOMEPAGE "/issues");
        QTest::newRow("--help") << QStringList{QStringLiteral("--help")}
                                << QStringLiteral("  -v, --version  Displays version information.");
        QTest::newRow("-h") << QStringList{QStringLiteral("-h")} << QStringLiteral("Home page: " FERROWIND_HOMEPAGE);
        QTest::newRow("--help, bugs") << QStringList{QStringLiteral("--help")} << bugs;
        QTest::newRow("--help-all") << QStringList{QStringLiteral("--help-all")} << bugs;
        QTest::newRow("--version") << QStringList{QStringLiteral("--version")} << version;
        QTest::newRow("-v, licence") << QStringList{QStringLiteral("-v")}
                                     << QStringLiteral("License: MIT <https://opensource.org/licenses/MIT>");
        QTest::newRow("--version, holder") << QStringList{QStringLiteral("--version")}
                                           << QStringLiteral("Copyright (c) 2026 The Ferrowind developers");
        // The others beside them change nothing either.
        QTest::newRow("unknown before --help")
            << QStringList{QStringLiteral("--bogus"), QStringLiteral("--help")} << bugs;
        QTest::newRow("stray after --version")
            << QStringList{QStringLiteral("--version"), QStringLiteral("somewhere")} << version;
        QTest::newRow("Qt's option before -v")
            << QStringList{QStringLiteral("-platform"), QStringLiteral("xcb"), QStringLiteral("-v")} << version;
        QTest::newRow("--=x before --help") << QStringList{QStringLiteral("--=x"), QStringLiteral("--help")} << bugs;
    }

    void command_line()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, out);
        const Run r = run_program(arguments);
        QCOMPARE(r.err, QString());
        QCOMPARE(r.status, 0);
        QVERIFY2(r.out.split(QLatin1Char('\n')).contains(out), qPrintable(r.out));
    }

    void help_names_the_program_and_its_purpose()
    {
        const Run r = run_program({QStringLiteral("--help")});
        QVERIFY2(r.out.startsWith(QStringLiteral("Usage: " FERROWIND_PATH " [options]\n" FERROWIND_DESCRIPTION ".\n")),
                 qPrintable(r.out));
        QVERIFY2(r.out.endsWith(QStringLiteral("\nHome page: " FERROWIND_HOMEPAGE
                                               "\nReport bugs at: " FERROWIND_HOMEPAGE "/issues\n")),
                 qPrintable(r.out));
    }

    // Qt's own options are listed by name, as every Qt program lists them.
    void help_all_names_qts_options()
    {
        const Run r = run_program({QStringLiteral("--help-all")});
        QCOMPARE(r.status, 0);
        for (const QString& option : {QStringLiteral("--platform"), QStringLiteral("--session"),
                                      QStringLiteral("--reverse"), QStringLiteral("--qwindowgeometry")}) {
            bool listed = false;
            for (const QString& line : r.out.split(QLatin1Char('\n')))
                listed = listed || line.trimmed().startsWith(option + QLatin1Char(' '));
            QVERIFY2(listed, qPrintable(option + QStringLiteral(" not in:\n") + r.out));
        }
    }

    // With a display, every argument opens the window as none does; the ones
    // Qt does not take are named on stderr. Qt's own options are Qt's:
    // -session is the restart command a session manager keeps.
    void arguments_change_nothing_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("note");   // the line on stderr, if any
        QTest::addColumn<QString>("title");  // of the window that opens
        const QString ignored = QStringLiteral("ferrowind: it takes no arguments; ignored: ");
        const auto row = [&](const char* name, const QStringList& arguments, const QString& note,
                             const QString& title = TITLE) { QTest::newRow(name) << arguments << note << title; };
        row("none", {}, {});
        row("stray argument", {QStringLiteral("somewhere")}, ignored + QStringLiteral("'somewhere'"));
        row("unknown option", {QStringLiteral("--bogus")}, ignored + QStringLiteral("'--bogus'"));
        row("--", {QStringLiteral("--")}, ignored + QStringLiteral("'--'"));
        row("-- --help", {QStringLiteral("--"), QStringLiteral("--help")}, ignored + QStringLiteral("'--' '--help'"));
        row("-", {QStringLiteral("-")}, ignored + QStringLiteral("'-'"));
        row("--=x", {QStringLiteral("--=x")}, ignored + QStringLiteral("'--=x'"));
        row("empty argument", {QString()}, ignored + QStringLiteral("''"));
        row("very long", {QString(100000, QLatin1Char('x'))},
            ignored + QLatin1Char('\'') + QString(64, QLatin1Char('x')) + QChar(0x2026) + QLatin1Char('\''));
        row("control characters", {QStringLiteral("a\tb\x1b[31m")}, ignored + QStringLiteral("'a\uFFFDb\uFFFD[31m'"));
        row("many",
            {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d"), QStringLiteral("e"),
             QStringLiteral("f")},
            ignored + QStringLiteral("'a' 'b' 'c' 'd' and 2 more"));
        row("session restart", {QStringLiteral("-session"), QStringLiteral("10d1a2b3c4-1766100000-123456")}, {});
        row("Qt's options",
            {QStringLiteral("-reverse"), QStringLiteral("-style"), QStringLiteral("Fusion"),
             QStringLiteral("--platform"), QStringLiteral("xcb")},
            {});
        row("Qt's title option", {QStringLiteral("-qwindowtitle"), QStringLiteral("Other")}, {},
            QStringLiteral("Other"));
        row("Qt's option and a stray one", {QStringLiteral("-reverse"), QStringLiteral("stray")},
            ignored + QStringLiteral("'stray'"));
    }

    void arguments_change_nothing()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, note);
        QFETCH(QString, title);
        arguments_open_the_window(QStringLiteral("exec \"$0\" \"$@\""), arguments, note, title);
    }

    // Bytes that are not UTF-8 reach the program only through a shell.
    void bytes_not_utf8_change_nothing()
    {
        arguments_open_the_window(QStringLiteral("exec \"$0\" \"$(printf '\\377\\376x')\""), {},
                                  QStringLiteral("ferrowind: it takes no arguments; ignored: '\uFFFD\uFFFDx'"), TITLE);
    }

    // Failures before the window: each its own message, then status 1, never Qt's abort.
    void start_failures_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("env");
        QTest::addColumn<QStringList>("plugins");  // the only platform plugins Qt finds; all when empty
        QTest::addColumn<QString>("line");         // a line that must be on stderr
        QTest::addColumn<QString>("absent");       // a text that must not be there
        const QStringList all;
        const QString anything;
        const QStringList wayland{QStringLiteral("WAYLAND_DISPLAY=ferrowind-test-none")};
        const QStringList x11{QStringLiteral("DISPLAY=:9.9.9")};
        QTest::newRow("no display")
            << QStringList{} << QStringList{} << all
            << QStringLiteral(
                   "ferrowind: no display to open the window on (neither DISPLAY nor WAYLAND_DISPLAY is set).")
            << anything;
        QTest::newRow("no such plugin") << QStringList{}
                                        << QStringList{QStringLiteral("QT_QPA_PLATFORM=no-such-plugin")} << all
                                        << QStringLiteral("Qt has no window system plugin named \"no-such-plugin\".")
                                        << QStringLiteral("qt6-");
        // The plugin is there, the compositor is not: no package would help.
        QTest::newRow("wayland, no compositor")
            << QStringList{} << wayland << all
            << QStringLiteral("Qt's Wayland plugin is installed, but it reached no Wayland compositor at "
                              "WAYLAND_DISPLAY=ferrowind-test-none.")
            << QStringLiteral("qt6-wayland");
        QTest::newRow("wayland, no plugin")
            << QStringList{} << wayland << QStringList{QStringLiteral("libqxcb.so")}
            << QStringLiteral("Qt's Wayland plugin is not installed: it comes with the package qt6-wayland.")
            << anything;
        QTest::newRow("X11, no server")
            << QStringList{} << x11 << all
            << QStringLiteral("Qt's X11 plugin is installed, but it could not open the X display DISPLAY=:9.9.9.")
            << QStringLiteral("qt6-");
        QTest::newRow("X11, no plugin")
            << QStringList{} << x11 << QStringList{QStringLiteral("libqoffscreen.so")}
            << QStringLiteral("Qt's X11 plugin is not installed: it comes with the package qt6-qpa-plugins.")
            << anything;
        // The command line's choice is Qt's, over QT_QPA_PLATFORM, with no display set.
        QTest::newRow("plugin from the command line")
            << QStringList{QStringLiteral("-platform"), QStringLiteral("no-such-plugin")}
            << QStringList{QStringLiteral("QT_QPA_PLATFORM=xcb")} << all
            << QStringLiteral("Qt has no window system plugin named \"no-such-plugin\".") << QStringLiteral("X11");
    }

    void start_failures()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, env);
        QFETCH(QStringList, plugins);
        QFETCH(QString, line);
        QFETCH(QString, absent);
        QTemporaryDir runtime;
        QString program = QStringLiteral(FERROWIND_PATH);
        if (!plugins.isEmpty()) {
            program = program_with_only(runtime.path(), plugins);
            QVERIFY(!program.isEmpty());
        }
        const Run r =
            run_program(arguments, env + QStringList{QStringLiteral("XDG_RUNTIME_DIR=") + runtime.path()}, program);
        QCOMPARE(r.status, 1);
        QVERIFY2(r.err.split(QLatin1Char('\n')).contains(line), qPrintable(r.err));
        QVERIFY2(absent.isEmpty() || !r.err.contains(absent), qPrintable(r.err));
        QVERIFY2(!r.err.contains(QStringLiteral("Reinstalling the application")), qPrintable(r.err));
        QCOMPARE(r.out, QString());
    }

    void deleted_working_directory()
    {
        QTemporaryDir dir;
        const QString gone = dir.filePath(QStringLiteral("gone"));
        QVERIFY(QDir().mkdir(gone));
        const Run r =
            run_program({QStringLiteral("-c"), QStringLiteral("cd \"$1\" && rmdir \"$1\" && exec \"$2\""),
                         QStringLiteral("sh"), gone, QStringLiteral(FERROWIND_PATH)},
                        {QStringLiteral("QT_QPA_PLATFORM=offscreen"), QStringLiteral("XDG_RUNTIME_DIR=") + dir.path()},
                        QStringLiteral("/bin/sh"));
        QCOMPARE(r.status, 1);
        QVERIFY2(r.err.split(QLatin1Char('\n'))
                     .contains(QStringLiteral(
                         "ferrowind: the current folder no longer exists; start it from another folder")),
                 qPrintable(r.err));
    }

    // A desktop's soft limit of 1 024 descriptors is raised at start, within
    // the hard limit; a higher one stays as it is.
    void descriptor_limit_raised_within_the_hard_one_data()
    {
        QTest::addColumn<rlim_t>("soft");
        QTest::addColumn<rlim_t>("expected");
        rlimit now{};
        QCOMPARE(::getrlimit(RLIMIT_NOFILE, &now), 0);
        const rlim_t hard = now.rlim_max;
        QTest::newRow("desktop default") << rlim_t{1024} << std::min<rlim_t>(hard, 8192);
        if (hard > 10000)
            QTest::newRow("higher already") << rlim_t{10000} << rlim_t{10000};
    }
    void descriptor_limit_raised_within_the_hard_one()
    {
        QFETCH(rlim_t, soft);
        QFETCH(rlim_t, expected);
        rlimit before{};
        QCOMPARE(::getrlimit(RLIMIT_NOFILE, &before), 0);
        rlimit limit = before;
        limit.rlim_cur = soft;
        QCOMPARE(::setrlimit(RLIMIT_NOFILE, &limit), 0);
        QVERIFY(prepare_process());
        rlimit after{};
        QCOMPARE(::getrlimit(RLIMIT_NOFILE, &after), 0);
        ::setrlimit(RLIMIT_NOFILE, &before);
        QCOMPARE(after.rlim_cur, expected);
        QCOMPARE(after.rlim_max, before.rlim_max);
    }

    void icon_from_the_theme_else_the_installed_one_else_its_own()
    {
        QTemporaryDir themes, installed, empty;
        put_icon(themes.filePath(QStringLiteral("hicolor")));
        put_icon(installed.filePath(QStringLiteral("hicolor")));
        const QStringList search = QIcon::themeSearchPaths();
        const QString theme = QIcon::themeName();
        // The offscreen platform names no theme, as a desktop would.
        QIcon::setThemeName(QStringLiteral("hicolor"));

        QIcon::setThemeSearchPaths({themes.path()});
        const QIcon themed = application_icon(empty.path());
        QVERIFY(!themed.isNull());
        QCOMPARE(themed.name(), app_id);  // found by name, in the theme
        QVERIFY(!themed.pixmap(48).isNull());

        QIcon::setThemeSearchPaths({empty.path()});
        const QIcon fallback = application_icon(installed.filePath(QStringLiteral("hicolor")));
        QVERIFY(!fallback.isNull());
        QCOMPARE(fallback.availableSizes(), QList<QSize>{QSize(48, 48)});
        QCOMPARE(fallback.pixmap(48).toImage(),
                 QImage(QStringLiteral(ICON_PNG)).convertToFormat(fallback.pixmap(48).toImage().format()));

        // Nothing installed, as in the build tree: the program's own copy.
        const QIcon own = application_icon(empty.path());
        QVERIFY(!own.isNull());
        QCOMPARE(own.pixmap(48).toImage(),
                 QImage(QStringLiteral(ICON_PNG)).convertToFormat(own.pixmap(48).toImage().format()));
        QIcon::setThemeSearchPaths(search);
        QIcon::setThemeName(theme);
    }

    // Qt's own texts follow the locale; the Debian list installs the catalogues.
    void qt_texts_in_the_users_language_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("cancel");
        QTest::addColumn<bool>("loaded");
        QTest::newRow("German") << QStringLiteral("de_DE") << QStringLiteral("Abbrechen") << true;
        QTest::newRow("French") << QStringLiteral("fr_FR") << QStringLiteral("Annuler") << true;
        QTest::newRow("English") << QStringLiteral("en_US") << QStringLiteral("Cancel") << false;
        QTest::newRow("C") << QStringLiteral("C") << QStringLiteral("Cancel") << false;
    }

    void qt_texts_in_the_users_language()
    {
        QFETCH(QString, locale);
        QFETCH(QString, cancel);
        QFETCH(bool, loaded);
        const std::unique_ptr<QTranslator> t(load_qt_translations(QLocale(locale)));
        QCOMPARE(t != nullptr, loaded);
        QDialogButtonBox box(QDialogButtonBox::Cancel);
        QCOMPARE(box.button(QDialogButtonBox::Cancel)->text(), cancel);
    }

    // Qt's folder chooser would keep its last folder, history and view in
    // the user's configuration; nothing of it may stay, nor of anything else.
    void folder_chooser_keeps_nothing()
    {
        QTemporaryDir home, chosen;
        QVERIFY(home.isValid() && chosen.isValid());
        const QByteArray old_home = qgetenv("HOME"), old_config = qgetenv("XDG_CONFIG_HOME");
        qputenv("HOME", QFile::encodeName(home.path()));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.path()));
        QCOMPARE(curl_global_init(CURL_GLOBAL_DEFAULT), CURLE_OK);
        HttpsServer server([](const Request&, Connection& c) { c.respond(404, "{}"); });
        {
            DialogAnswerer answers;
            auto window = std::make_unique<Ferrowind>(server.transport());
            window->show();
            QVERIFY(QTest::qWaitForWindowExposed(window.get()));
            answers.folder_answers.push_back(chosen.path());
            for (auto* b : window->findChildren<QPushButton*>())
                if (b->text() == QStringLiteral("Select Download Folder"))
                    b->click();
            QCOMPARE(answers.folder_dialogs, 1);
            QCOMPARE(window->install_path, QFile::encodeName(chosen.path()));
            retire(window);
        }
        QCoreApplication::processEvents();
        qputenv("HOME", old_home);
        qputenv("XDG_CONFIG_HOME", old_config);
        QCOMPARE(everything_below(home.path()), QStringList{});
    }
};

QTEST_MAIN(StartupTest)
#include "test_startup.moc"
