#pragma once

#include <QIcon>
#include <QLocale>
#include <QString>

#include <optional>

class QTranslator;

// Answers --help, --help-all and --version without a display: an exit status
// when the program should end here, nothing when it should open its window.
// Every other argument changes nothing.
std::optional<int> answer_command_line(int argc, char** argv);

// Whether the command line chooses Qt's window system plugin or display
// (-platform, -display), as QT_QPA_PLATFORM does.
bool command_line_chooses_display(int argc, char** argv);

// The one line that names the arguments left once Qt has taken its own, which
// change nothing; empty when none are left. Each is shown shortened and
// without control characters, and only the first few are named.
QString ignored_arguments_note(int argc, char** argv);

// The window icon: the icon theme's icon named after the application ID, or
// else the PNG installed below `installed_hicolor` (a hicolor theme folder),
// or else the program's own copy of it.
QIcon application_icon(const QString& installed_hicolor);

// Where the package installs the hicolor icons, seen from the running program.
QString installed_hicolor_dir();

// Installs Qt's own translations (the dialogs' buttons, the folder chooser)
// for `locale` into the application and returns them, or returns nullptr when
// there are none for it.
QTranslator* load_qt_translations(const QLocale& locale);

// Installs the program's own translation for the first of `locale`'s
// languages that it has one for (built in, below :/i18n) and returns it; or
// returns nullptr, leaving the English texts, where an English language or
// C comes first or none is shipped.
QTranslator* load_program_translation(const QLocale& locale);

// Starts the toolkit, which takes its own options out of argc and argv. When
// no window system plugin of Qt can start, Qt would abort with its own advice;
// the program says what is missing and exits 1 instead.
void start_toolkit(int& argc, char** argv);
