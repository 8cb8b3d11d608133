#include "app/application.h"
#include "app/constants.h"
#include "app/ferrowind.h"
#include "app/startup.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <exception>

namespace {

// Qt aborts with a core dump when it cannot reach a display; say why instead.
bool display_reachable_in_principle(int argc, char** argv)
{
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    if ((platform && *platform) || command_line_chooses_display(argc, argv))
        return true;  // the user chose a platform; Qt will say what is wrong with it
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

void print_note(const QString& note)
{
    std::fputs(note.toLocal8Bit().constData(), stderr);
}

}  // namespace

int main(int argc, char** argv)
{
    if (const auto status = answer_command_line(argc, argv))
        return *status;
    if (!display_reachable_in_principle(argc, argv)) {
        std::fputs("ferrowind: no display to open the window on (neither DISPLAY nor WAYLAND_DISPLAY is set).\n"
                   "Start it from a desktop session.\n",
                   stderr);
        return EXIT_FAILURE;
    }
    if (!prepare_process()) {
        std::fputs("ferrowind: the HTTP client could not be initialised\n", stderr);
        return EXIT_FAILURE;
    }

    try {
        start_toolkit(argc, argv);
        print_note(ignored_arguments_note(argc, argv));
        // Lets the window system match the window to its launcher and icon.
        QGuiApplication::setDesktopFileName(QString::fromUtf8(APP_ID.data(), static_cast<qsizetype>(APP_ID.size())));
        QApplication::setWindowIcon(application_icon(installed_hicolor_dir()));
        load_qt_translations(QLocale());
        load_program_translation(QLocale());
        // Never deleted: workers still running when the window closes may reach it.
        run_until_closed(*new Ferrowind());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "ferrowind: %s\n", e.what());
        return EXIT_FAILURE;
    }
}
