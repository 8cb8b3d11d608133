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

namespace {

QString from_view(std::string_view s)
{
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

void print(std::FILE* to, const QString& text)
{
    std::fputs(text.toLocal8Bit().constData(), to);
}

bool starting_toolkit = false;
QtMessageHandler qt_handler = nullptr;

void on_qt_message(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtFatalMsg && starting_toolkit && message.contains(QStringLiteral("platform plugin"))) {
        // Qt's own text ends with the plugins it has; the advice to reinstall
        // before it does not help here.
        const qsizetype available = message.indexOf(QStringLiteral("Available platform plugins are:"));
        print(stderr, QStringLiteral("ferrowind: no window system plugin of Qt could start here, so the window "
                                     "cannot open.\nOn Wayland it needs the package qt6-wayland, on X11 "
                                     "qt6-qpa-plugins; QT_QPA_PLATFORM chooses one.\n"));
        if (available >= 0)
            print(stderr, message.mid(available).trimmed() + QLatin1Char('\n'));
        std::fflush(stderr);
        std::_Exit(EXIT_FAILURE);
    }
    qt_handler(type, context, message);
}

}  // namespace

std::optional<int> answer_command_line(int argc, char** argv)
{
    if (argc <= 1)
        return std::nullopt;
    // Every argument ends the program here, so no window system is needed.
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("ferrowind"));
    QCoreApplication::setApplicationVersion(QStringLiteral(FERROWIND_VERSION));
    auto* translations = load_qt_translations(QLocale());

    QCommandLineParser parser;
    // -platform is the option "platform", not the letters p, l, a, ...
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(QStringLiteral(FERROWIND_DESCRIPTION ".\n"
                                                    "Started without arguments, it opens its window."));
    // addHelpOption() would also offer --help-all for Qt's own options, which
    // the program does not take; the text is Qt's, and so is its translation.
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QCoreApplication::translate("QCommandLineParser", "Displays help on commandline options."));
    parser.addOption(help);
    const QCommandLineOption version = parser.addVersionOption();
    int status = EXIT_SUCCESS;
    if (!parser.parse(QCoreApplication::arguments())) {
        print(stderr, QStringLiteral("ferrowind: ") + parser.errorText() + QLatin1Char('\n'));
        status = EXIT_FAILURE;
    } else if (parser.isSet(help)) {
        print(stdout, parser.helpText());
    } else if (parser.isSet(version)) {
        print(stdout, QStringLiteral("ferrowind " FERROWIND_VERSION "\n"
                                     "Copyright (c) 2026 The Ferrowind developers\n"
                                     "License: MIT <https://opensource.org/licenses/MIT>\n"
                                     FERROWIND_HOMEPAGE "\n"));
    } else {
        print(stderr, QStringLiteral("ferrowind: Unexpected argument '%1'. It takes no arguments; see ferrowind "
                                     "--help.\n")
                          .arg(parser.positionalArguments().constFirst()));
        status = EXIT_FAILURE;
    }
    delete translations;
    return status;
}

QIcon application_icon(const QString& installed_hicolor)
{
    QIcon installed;
    const QString png = installed_hicolor + QStringLiteral("/48x48/apps/") + from_view(APP_ID) + QStringLiteral(".png");
    if (QFileInfo::exists(png))
        installed.addFile(png, QSize(48, 48));
    return QIcon::fromTheme(from_view(APP_ID), installed);
}

QString installed_hicolor_dir()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/" FERROWIND_ICON_DIR_FROM_BIN);
}

QTranslator* load_qt_translations(const QLocale& locale)
{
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

void start_toolkit(int& argc, char** argv)
{
    starting_toolkit = true;
    qt_handler = qInstallMessageHandler(on_qt_message);
    // Never deleted: workers still running when the window closes may reach it.
    new QApplication(argc, argv);
    qInstallMessageHandler(qt_handler);
    starting_toolkit = false;
}
