#include "app/startup.h"

#include "app/constants.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QStringList>
#include <QTranslator>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

QString from_view(std::string_view s)
{
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

void print(std::FILE* to, const QString& text)
{
    std::fputs(text.toLocal8Bit().constData(), to);
}

// Outside text for a terminal: control characters replaced, at most `limit`
// characters kept.
QString shown(const QString& text, qsizetype limit = 64)
{
    // Cut before the replacement pass, so a huge argument costs no more than its first `limit`
    // characters; the ellipsis comes on top, so 70 characters give 64 and one more.
    QString out = text.left(limit);
    for (QChar& c : out)
        if (!c.isPrint())
            c = QChar::ReplacementCharacter;
    if (text.size() > limit)
        out += QChar(0x2026);
    return out;
}

// Built during static initialisation, before print_home_page is registered with atexit. Exit work
// runs in reverse order, so the text still exists when that handler prints it.
const QString home_page_lines = QStringLiteral("\nHome page: " FERROWIND_HOMEPAGE "\n"
                                               "Report bugs at: " FERROWIND_HOMEPAGE "/issues\n");

void print_home_page()
{
    print(stdout, home_page_lines);
}

// `name` is given with one dash. For "--platform" the first dash is skipped and "-platform" is
// compared; "-platform" is compared as it stands. A form with "=" does not match.
bool is_option(const char* argument, const char* name)
{
    // Qt takes its options with one dash or two.
    if (argument[0] == '-' && argument[1] == '-')
        ++argument;
    return std::strcmp(argument, name) == 0;
}

// True only while start_toolkit constructs the application, so that fatal messages at other times
// are passed on unchanged.
bool starting_toolkit = false;
// The handler that was installed before on_qt_message; it receives what that one does not answer
// itself, and is put back afterwards.
QtMessageHandler qt_handler = nullptr;
// The plugins asked for on the command line or in QT_QPA_PLATFORM, by name.
QStringList requested_platforms;

// An unset variable and an empty one both come back as an empty string, and the callers treat them
// alike.
QString variable(const char* name)
{
    return QString::fromLocal8Bit(qgetenv(name));
}

// What became of one window system plugin, from what Qt found installed.
QString plugin_failure(const QString& name, bool installed)
{
    // A prefix test, so variants such as "wayland-egl" get the Wayland explanation too.
    if (name.startsWith(QStringLiteral("wayland"))) {
        if (!installed)
            return QStringLiteral("Qt's Wayland plugin is not installed: it comes with the package qt6-wayland.");
        const QString display = variable("WAYLAND_DISPLAY");
        return QStringLiteral("Qt's Wayland plugin is installed, but it reached no Wayland compositor at %1.")
            .arg(display.isEmpty() ? QStringLiteral("wayland-0 (WAYLAND_DISPLAY is not set)")
                                   : QStringLiteral("WAYLAND_DISPLAY=") + shown(display));
    }
    if (name == QStringLiteral("xcb")) {
        if (!installed)
            return QStringLiteral("Qt's X11 plugin is not installed: it comes with the package qt6-qpa-plugins.");
        const QString display = variable("DISPLAY");
        return QStringLiteral("Qt's X11 plugin is installed, but it could not open the X display %1.")
            .arg(display.isEmpty() ? QStringLiteral("(DISPLAY is not set)")
                                   : QStringLiteral("DISPLAY=") + shown(display));
    }
    if (!installed)
        return QStringLiteral("Qt has no window system plugin named \"%1\".").arg(shown(name));
    return QStringLiteral("Qt's window system plugin \"%1\" is installed, but it could not start.").arg(shown(name));
}

void on_qt_message(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtFatalMsg && starting_toolkit && message.contains(QStringLiteral("platform plugin"))) {
        // Qt's message (QGuiApplicationPrivate::createPlatformIntegration,
        // 6.4 and 6.8) ends with the plugins it has, names Qt's public API
        // gives nowhere else; its advice to reinstall does not help. Should a
        // later Qt word it otherwise, test_startup's start_failures no longer
        // finds the lines made below.
        const QString list_start = QStringLiteral("Available platform plugins are:");
        const qsizetype at = message.indexOf(list_start);
        QString text = QStringLiteral("ferrowind: no window system plugin of Qt could start here, so the window "
                                      "cannot open.\n");
        // Without the list nothing can be said about single plugins, so only general advice is
        // given.
        if (at < 0) {
            text += QStringLiteral("On Wayland it needs the package qt6-wayland, on X11 qt6-qpa-plugins; "
                                   "QT_QPA_PLATFORM chooses one.\n");
        } else {
            // Turns " offscreen, xcb." into "offscreen" and "xcb": the final full stop would
            // otherwise stick to the last name and make it look not installed.
            QString list = message.mid(at + list_start.size()).trimmed();
            if (list.endsWith(QLatin1Char('.')))
                list.chop(1);
            QStringList available;
            for (const QString& key : list.split(QLatin1Char(','), Qt::SkipEmptyParts))
                available << key.trimmed();
            QStringList tried = requested_platforms;
            if (tried.isEmpty()) {
                // Qt chooses by the session's variables.
                if (!variable("WAYLAND_DISPLAY").isEmpty())
                    tried << QStringLiteral("wayland");
                if (!variable("DISPLAY").isEmpty())
                    tried << QStringLiteral("xcb");
            }
            // With nothing requested and neither display variable set, `tried` is empty and only
            // the closing list of plugins is printed.
            for (const QString& name : tried)
                text += plugin_failure(name, available.contains(name)) + QLatin1Char('\n');
            text += QStringLiteral("QT_QPA_PLATFORM chooses one of Qt's plugins; those installed are: ") +
                    available.join(QStringLiteral(", ")) + QStringLiteral(".\n");
        }
        print(stderr, text);
        std::fflush(stderr);
        // Returning from a fatal message would let Qt abort. _Exit runs no destructors or exit
        // handlers while the application is half built, and need not flush streams, hence the
        // fflush before it.
        std::_Exit(EXIT_FAILURE);
    }
    qt_handler(type, context, message);
}

}  // namespace

std::optional<int> answer_command_line(int argc, char** argv)
{
    if (argc <= 1)
        return std::nullopt;
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    // Shared by every parser here, so the options recognised in the first pass are the ones the
    // help text lists.
    const auto make_parser = [](QCommandLineParser& parser) {
        // -platform is the option "platform", not the letters p, l, a, ...
        parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
        parser.setApplicationDescription(QStringLiteral(FERROWIND_DESCRIPTION
                                                        ".\n"
                                                        "It opens its window; any other argument changes nothing, "
                                                        "and Qt's own options are Qt's."));
        parser.addHelpOption();
        parser.addVersionOption();
    };
    // Known options are taken even beside unknown ones, which parse() only
    // reports (Qt 6.4).
    QCommandLineParser first;
    make_parser(first);
    // parse() rather than process(), which would end the program on an unknown option.
    first.parse(arguments);
    const bool version = first.isSet(QStringLiteral("version"));
    const bool help = first.isSet(QStringLiteral("help"));
    const bool help_all = first.isSet(QStringLiteral("help-all"));
    if (!version && !help && !help_all)
        return std::nullopt;

    // Version wins over both kinds of help, and below, plain help wins over --help-all.
    if (version) {
        print(stdout, QStringLiteral("ferrowind " FERROWIND_VERSION "\n"
                                     "Copyright (c) 2026 The Ferrowind developers\n"
                                     "License: MIT <https://opensource.org/licenses/MIT>\n" FERROWIND_HOMEPAGE "\n"));
        return EXIT_SUCCESS;
    }
    if (help_all && !help) {
        // Qt lists the options of the application object there is, so a
        // widgets one is made, on a platform that needs no display. Only
        // QCommandLineParser::process() prints them, and it ends the program
        // with ::exit(), after which the home page comes.
        static int qt_argc = 3;
        // QApplication keeps references to its argc and argv for as long as it lives, and this one
        // is never deleted, so they are static. The count of 3 leaves out the closing null.
        static char platform_option[] = "-platform";
        static char offscreen[] = "offscreen";
        static char* qt_argv[] = {argv[0], platform_option, offscreen, nullptr};
        // The offscreen plugin's warnings (no XDG_RUNTIME_DIR) are not the answer.
        const QtMessageHandler before =
            qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
        new QApplication(qt_argc, qt_argv);
        qInstallMessageHandler(before);
        QCoreApplication::setApplicationName(QStringLiteral("ferrowind"));
        QCoreApplication::setApplicationVersion(QStringLiteral(FERROWIND_VERSION));
        load_qt_translations(QLocale());
        QCommandLineParser parser;
        make_parser(parser);
        std::atexit(print_home_page);
        // Only --help-all is passed on, so an unknown argument beside it cannot make process()
        // stop with an error instead.
        parser.process(QStringList{arguments.constFirst(), QStringLiteral("--help-all")});
        return EXIT_FAILURE;  // not reached
    }
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("ferrowind"));
    QCoreApplication::setApplicationVersion(QStringLiteral(FERROWIND_VERSION));
    // Installed before the parser is set up, so that Qt's own option descriptions and headings
    // come out in the user's language.
    auto* translations = load_qt_translations(QLocale());
    QCommandLineParser parser;
    make_parser(parser);
    print(stdout, parser.helpText() + home_page_lines);
    // Deleted while `app` still exists; a null pointer, when no catalogue was found, is harmless
    // here.
    delete translations;
    return EXIT_SUCCESS;
}

bool command_line_chooses_display(int argc, char** argv)
{
    // Stops one short of the end: an option in last place has no value after it and chooses
    // nothing.
    for (int i = 1; i + 1 < argc; ++i)
        if (is_option(argv[i], "-platform") || is_option(argv[i], "-display"))
            return true;
    return false;
}

QString ignored_arguments_note(int argc, char** argv)
{
    constexpr int named = 4;
    if (argc <= 1)
        return {};
    QStringList quoted;
    for (int i = 1; i < argc && i <= named; ++i)
        quoted << QLatin1Char('\'') + shown(QString::fromLocal8Bit(argv[i])) + QLatin1Char('\'');
    QString note = QStringLiteral("ferrowind: it takes no arguments; ignored: ") + quoted.join(QLatin1Char(' '));
    // With six arguments argc is 7: four are quoted and "and 2 more" follows.
    if (argc - 1 > named)
        note += QStringLiteral(" and %1 more").arg(argc - 1 - named);
    return note + QLatin1Char('\n');
}

QIcon application_icon(const QString& installed_hicolor)
{
    QIcon installed;
    const QString png = installed_hicolor + QStringLiteral("/48x48/apps/") + from_view(APP_ID) + QStringLiteral(".png");
    // This icon is only the fallback handed to fromTheme, which uses it when the theme has no icon
    // of that name.
    installed.addFile(QFileInfo::exists(png) ? png : QStringLiteral(":/icons/ferrowind-48.png"), QSize(48, 48));
    return QIcon::fromTheme(from_view(APP_ID), installed);
}

QString installed_hicolor_dir()
{
    // Relative to the executable's folder, so it follows an install tree that is moved; Qt needs
    // the application object to exist for this.
    return QCoreApplication::applicationDirPath() + QStringLiteral("/" FERROWIND_ICON_DIR_FROM_BIN);
}

QTranslator* load_qt_translations(const QLocale& locale)
{
    // The application is the parent and owns the translator, so a caller may keep the pointer or
    // ignore it. Installing is tried only once loading has succeeded.
    auto* translator = new QTranslator(QCoreApplication::instance());
    // qt_<lang> gathers qtbase and the other modules' catalogues.
    if (!translator->load(locale, QStringLiteral("qt"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        !QCoreApplication::installTranslator(translator)) {
        delete translator;
        return nullptr;
    }
    return translator;
}

QTranslator* load_program_translation(const QLocale& locale)
{
    for (const QString& language : locale.uiLanguages()) {
        const QLocale one(language);
        // The sources are English: a user who asks for English first gets them.
        if (one.language() == QLocale::English || one.language() == QLocale::C)
            return nullptr;
        auto* translator = new QTranslator(QCoreApplication::instance());
        if (translator->load(one, QStringLiteral("ferrowind"), QStringLiteral("_"), QStringLiteral(":/i18n")) &&
            QCoreApplication::installTranslator(translator))
            return translator;
        delete translator;
    }
    return nullptr;
}

// argc is taken by reference because QApplication lowers it and goes on referring to it; it and
// argv must outlive the application.
void start_toolkit(int& argc, char** argv)
{
    // Read before Qt takes its options out of argv; the last one counts, as in Qt.
    QString platforms = variable("QT_QPA_PLATFORM");
    for (int i = 1; i + 1 < argc; ++i)
        if (is_option(argv[i], "-platform"))
            platforms = QString::fromLocal8Bit(argv[i + 1]);
    // An entry may carry parameters after a colon and several may be listed: "Wayland;xcb:x" gives
    // "wayland" and "xcb", the form in which plugin names are compared.
    for (const QString& entry : platforms.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        requested_platforms << entry.section(QLatin1Char(':'), 0, 0).toLower();
    starting_toolkit = true;
    qt_handler = qInstallMessageHandler(on_qt_message);
    // Never deleted: workers still running when the window closes may reach it.
    new QApplication(argc, argv);
    // Reached only when a plugin started; from here on messages go straight to the earlier
    // handler.
    qInstallMessageHandler(qt_handler);
    starting_toolkit = false;
}
