// The program's window, run and ended exactly as the program does it, but
// pointed at a test server. Driven by lines on standard input:
//   download <address>   types the address and presses "Download"
//   press <text>         presses the window's button of that text, after
//                        answering, so that a box it opens holds nothing up
//   dialogs              prints the title of every dialog on screen
//   tab <index>          shows that page
//   shot <file>          saves a picture of the window, and prints its size
//                        in device pixels and its device pixel ratio
//   geometry             prints every shown widget: its class, accessible
//                        name and geometry in the window's coordinates
//   close                closes the window, as the window system's control does
// Arguments: <CA file> <connect-to rule> <destination folder>
#include "app/application.h"
#include "app/ferrowind.h"

#include <QAccessible>
#include <QDialog>
#include <QApplication>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QSocketNotifier>
#include <QTabWidget>
#include <QTimer>

#include <curl/curl.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s CA-FILE CONNECT-TO DESTINATION\n", argv[0]);
        return 2;
    }
    prepare_process();
    static int qt_argc = 1;
    new QApplication(qt_argc, argv);
    auto* window = new Ferrowind(net::Transport{argv[1], {argv[2]}});
    window->install_path = QByteArray(argv[3]);

    auto* input = new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, window);
    QObject::connect(input, &QSocketNotifier::activated, window, [window, input] {
        static std::string pending;
        char buf[4096];
        const ssize_t n = ::read(STDIN_FILENO, buf, sizeof buf);
        if (n <= 0) {
            input->setEnabled(false);
            return;
        }
        pending.append(buf, static_cast<std::size_t>(n));
        for (std::size_t eol; (eol = pending.find('\n')) != std::string::npos;) {
            const QString line = QString::fromStdString(pending.substr(0, eol));
            pending.erase(0, eol + 1);
            const QString command = line.section(QLatin1Char(' '), 0, 0);
            const QString argument = line.section(QLatin1Char(' '), 1);
            if (command == QStringLiteral("download")) {
                window->repo_entry->setText(argument);
                for (auto* b : window->tab_github->findChildren<QPushButton*>())
                    if (b->text() == QStringLiteral("Download"))
                        b->click();
            } else if (command == QStringLiteral("press")) {
                QTimer::singleShot(0, window, [window, argument] {
                    for (auto* b : window->findChildren<QPushButton*>())
                        if (b->text() == argument && b->isVisible()) {
                            b->click();
                            return;
                        }
                });
            } else if (command == QStringLiteral("dialogs")) {
                for (QWidget* w : QApplication::topLevelWidgets())
                    if (qobject_cast<QDialog*>(w) && w->isVisible())
                        std::printf("dialog %s\n", qPrintable(w->windowTitle()));
            } else if (command == QStringLiteral("tab")) {
                window->findChild<QTabWidget*>()->setCurrentIndex(argument.toInt());
            } else if (command == QStringLiteral("shot")) {
                const QPixmap shot = window->grab();
                shot.save(argument);
                std::printf("pixels %d %d %g\n", shot.width(), shot.height(), shot.devicePixelRatio());
            } else if (command == QStringLiteral("geometry")) {
                QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
                for (QWidget* w : window->findChildren<QWidget*>()) {
                    if (!w->isVisible())
                        continue;
                    const QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
                    const QString name = iface ? iface->text(QAccessible::Name) : QString();
                    const QPoint at = w->mapTo(window, QPoint(0, 0));
                    std::printf("widget %s \"%s\" %d %d %d %d\n", w->metaObject()->className(),
                                qPrintable(name.simplified()), at.x(), at.y(), w->width(), w->height());
                }
            } else if (command == QStringLiteral("close")) {
                window->close();
            }
            std::printf("done %s\n", qPrintable(command));
            std::fflush(stdout);
        }
    });
    run_until_closed(*window);
}
