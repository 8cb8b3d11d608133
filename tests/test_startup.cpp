// How the program starts: its command line, its failures before the window,
// its icon and Qt's translations. The command line and the failures are seen
// from outside, by running the program itself.
#include "app/application.h"
#include "app/constants.h"
#include "app/startup.h"
#include "project_config.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>

#include <sys/resource.h>

#include <memory>

namespace {

const QString app_id = QString::fromUtf8(APP_ID.data(), static_cast<qsizetype>(APP_ID.size()));

struct Run {
    int status = -1;
    QString out, err;
};

// Runs the program with `arguments` in a plain environment plus `env`.
Run run_program(const QStringList& arguments, const QStringList& env = {}, const QString& program = QStringLiteral(FERROWIND_PATH))
{
    QProcess p;
    QProcessEnvironment e;
    e.insert(QStringLiteral("PATH"), QStringLiteral("/usr/bin:/bin"));
    e.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    for (const QString& kv : env)
        e.insert(kv.section(QLatin1Char('='), 0, 0), kv.section(QLatin1Char('='), 1));
    p.setProcessEnvironment(e);
    p.start(program, arguments);
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished();
    }
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromLocal8Bit(p.readAllStandardOutput()),
            QString::fromLocal8Bit(p.readAllStandardError())};
}

// A hicolor theme folder holding the 48x48 icon.
void put_icon(const QString& hicolor)
{
    QVERIFY(QDir().mkpath(hicolor + QStringLiteral("/48x48/apps")));
    QFile index(hicolor + QStringLiteral("/index.theme"));
    QVERIFY(index.open(QIODevice::WriteOnly));
    index.write("[Icon Theme]\nName=Hicolor\nDirectories=48x48/apps\n\n[48x48/apps]\nSize=48\nContext=Applications\nType=Fixed\n");
    index.close();
    QVERIFY(QFile::copy(QStringLiteral(ICON_PNG), hicolor + QStringLiteral("/48x48/apps/") + app_id + QStringLiteral(".png")));
}

}  // namespace

class StartupTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // No display in the environment: answering needs none.
    void command_line_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("out");  // a line that must be on stdout
        QTest::addColumn<QString>("err");  // all of stderr
        const QString version = QStringLiteral("ferrowind " FERROWIND_VERSION);
        QTest::newRow("--help") << QStringList{QStringLiteral("--help")} << 0 << QStringLiteral("  -v, --version  Displays version information.") << QString();
        QTest::newRow("-h") << QStringList{QStringLiteral("-h")} << 0 << QStringLiteral("  -h, --help     Displays help on commandline options.") << QString();
        QTest::newRow("--version") << QStringList{QStringLiteral("--version")} << 0 << version << QString();
        QTest::newRow("-v, licence") << QStringList{QStringLiteral("-v")} << 0 << QStringLiteral("License: MIT <https://opensource.org/licenses/MIT>") << QString();
        QTest::newRow("--version, holder") << QStringList{QStringLiteral("--version")} << 0 << QStringLiteral("Copyright (c) 2026 The Ferrowind developers") << QString();
        QTest::newRow("unknown option") << QStringList{QStringLiteral("--bogus")} << 1 << QString()
                                        << QStringLiteral("ferrowind: Unknown option 'bogus'.\n");
        QTest::newRow("unknown before --help") << QStringList{QStringLiteral("--bogus"), QStringLiteral("--help")} << 1 << QString()
                                               << QStringLiteral("ferrowind: Unknown option 'bogus'.\n");
        QTest::newRow("Qt's own option") << QStringList{QStringLiteral("-platform"), QStringLiteral("xcb")} << 1 << QString()
                                         << QStringLiteral("ferrowind: Unknown option 'platform'.\n");
        QTest::newRow("--help-all") << QStringList{QStringLiteral("--help-all")} << 1 << QString()
                                    << QStringLiteral("ferrowind: Unknown option 'help-all'.\n");
        QTest::newRow("stray argument") << QStringList{QStringLiteral("somewhere")} << 1 << QString()
                                        << QStringLiteral("ferrowind: Unexpected argument 'somewhere'. It takes no arguments; see ferrowind --help.\n");
        QTest::newRow("empty argument") << QStringList{QString()} << 1 << QString()
                                        << QStringLiteral("ferrowind: Unexpected argument ''. It takes no arguments; see ferrowind --help.\n");
    }

    void command_line()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        QFETCH(QString, out);
        QFETCH(QString, err);
        const Run r = run_program(arguments);
        QCOMPARE(r.err, err);
        QCOMPARE(r.status, status);
        if (out.isEmpty())
            QCOMPARE(r.out, QString());
        else
            QVERIFY2(r.out.split(QLatin1Char('\n')).contains(out), qPrintable(r.out));
    }

    void help_names_the_program_and_its_purpose()
    {
        const Run r = run_program({QStringLiteral("--help")});
        QVERIFY2(r.out.startsWith(QStringLiteral("Usage: " FERROWIND_PATH " [options]\n" FERROWIND_DESCRIPTION ".\n")), qPrintable(r.out));
    }

    // Failures before the window: each its own message, then status 1, never Qt's abort.
    void start_failures_data()
    {
        QTest::addColumn<QStringList>("env");
        QTest::addColumn<QString>("line");  // a line that must be on stderr
        const QString no_plugin = QStringLiteral("ferrowind: no window system plugin of Qt could start here, so the window cannot open.");
        QTest::newRow("no display") << QStringList{} << QStringLiteral("ferrowind: no display to open the window on (neither DISPLAY nor WAYLAND_DISPLAY is set).");
        QTest::newRow("no such plugin") << QStringList{QStringLiteral("QT_QPA_PLATFORM=no-such-plugin")} << no_plugin;
        // Qt's Wayland plugin missing, or present with no compositor: either way
        // nothing starts, as on a Wayland session without XWayland.
        QTest::newRow("wayland, no compositor") << QStringList{QStringLiteral("WAYLAND_DISPLAY=ferrowind-test-none")} << no_plugin;
    }

    void start_failures()
    {
        QFETCH(QStringList, env);
        QFETCH(QString, line);
        QTemporaryDir runtime;
        const Run r = run_program({}, env + QStringList{QStringLiteral("XDG_RUNTIME_DIR=") + runtime.path()});
        QCOMPARE(r.status, 1);
        QVERIFY2(r.err.split(QLatin1Char('\n')).contains(line), qPrintable(r.err));
        QVERIFY2(!r.err.contains(QStringLiteral("Reinstalling the application")), qPrintable(r.err));
        QCOMPARE(r.out, QString());
    }

    void deleted_working_directory()
    {
        QTemporaryDir dir;
        const QString gone = dir.filePath(QStringLiteral("gone"));
        QVERIFY(QDir().mkdir(gone));
        const Run r = run_program({QStringLiteral("-c"), QStringLiteral("cd \"$1\" && rmdir \"$1\" && exec \"$2\""),
                                   QStringLiteral("sh"), gone, QStringLiteral(FERROWIND_PATH)},
                                  {QStringLiteral("QT_QPA_PLATFORM=offscreen"), QStringLiteral("XDG_RUNTIME_DIR=") + dir.path()},
                                  QStringLiteral("/bin/sh"));
        QCOMPARE(r.status, 1);
        QVERIFY2(r.err.split(QLatin1Char('\n')).contains(
                     QStringLiteral("ferrowind: the current folder no longer exists; start it from another folder")),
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

    void icon_from_the_theme_else_the_installed_one()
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
        QCOMPARE(fallback.pixmap(48).toImage(), QImage(QStringLiteral(ICON_PNG)).convertToFormat(fallback.pixmap(48).toImage().format()));

        QVERIFY(application_icon(empty.path()).isNull());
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
};

QTEST_MAIN(StartupTest)
#include "test_startup.moc"
