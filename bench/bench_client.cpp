// One download by the real window, the way a user makes it: the address typed
// into the entry, "Download" pressed, timed until the "Downloaded" box (or
// the box named on the command line) appears. Or, with "--list", the owner's
// list the window loads at start, timed until that many cards are shown.
// Prints one line of figures for the benchmark to read.
// Arguments: <CA file> <connect-to rule> <address> <destination folder> [box title]
//        or: <CA file> <connect-to rule> --list <cards>
#include "app/application.h"
#include "app/ferrowind.h"
#include "app/progress_bar.h"

#include <QAccessible>
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

long peak_rss_kib()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stol(line.substr(6));
    return -1;
}

double percentile(std::vector<double> values, double p)
{
    std::sort(values.begin(), values.end());
    return values[static_cast<std::size_t>(p * static_cast<double>(values.size() - 1))];
}

// The list area's cards: frames that are not labels, in it or one level down
// (the cards of one slice share a page), as the tests count them but without
// walking into each card.
qsizetype cards_shown(const Ferrowind& window)
{
    const auto frames = [](const QWidget* parent) {
        qsizetype n = 0;
        for (QFrame* frame : parent->findChildren<QFrame*>(Qt::FindDirectChildrenOnly))
            n += qobject_cast<QLabel*>(frame) ? 0 : 1;
        return n;
    };
    qsizetype cards = frames(window.scrollable_frame);
    for (QWidget* page : window.scrollable_frame->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!qobject_cast<QFrame*>(page))
            cards += frames(page);
    return cards;
}

// The list area's text where it shows one (loading, or the error).
QString list_text(const Ferrowind& window)
{
    const auto* label = window.scrollable_frame->findChild<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
    return label ? label->text() : QString();
}

}  // namespace

int main(int argc, char** argv)
{
    const bool list = argc == 5 && std::string(argv[3]) == "--list";
    if (!list && argc != 5 && argc != 6) {
        std::fprintf(stderr,
                     "usage: %s CA-FILE CONNECT-TO ADDRESS DESTINATION [BOX-TITLE]\n"
                     "       %s CA-FILE CONNECT-TO --list CARDS\n",
                     argv[0], argv[0]);
        return 2;
    }
    prepare_process();
    static int qt_argc = 1;
    QApplication app(qt_argc, argv);

    QEventLoop phase;
    QElapsedTimer job;
    QElapsedTimer since_tick;
    qint64 longest_gap_ms = 0;
    double seconds = -1;
    bool timing = list;
    // The list: the load at start, then a refresh over the cards it showed.
    bool cleared = list;
    qint64 load_gap_ms = 0;
    double refresh_seconds = 0;
    // The list is asked for as the window is built.
    job.start();
    since_tick.start();
    auto* window = new Ferrowind(net::Transport{argv[1], {argv[2]}});
    if (!list)
        window->install_path = QByteArray(argv[4]);
    window->show();

    // The UI thread's pulse while the job runs.
    QTimer pulse;
    pulse.setInterval(10);
    QObject::connect(&pulse, &QTimer::timeout, [&] {
        if (timing)
            longest_gap_ms = std::max(longest_gap_ms, since_tick.restart());
    });

    // Watches for the outcome; runs inside the box's own event loop too.
    QTimer watch;
    watch.setInterval(list ? 10 : 1);
    const qsizetype cards = list ? std::stoll(argv[4]) : 0;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (list) {
            const QString text = list_text(*window);
            if (text.startsWith(QStringLiteral("Error")) || job.elapsed() > 300'000) {
                std::fprintf(stderr, "bench client: %s (%lld cards)\n", qPrintable(text),
                             static_cast<long long>(cards_shown(*window)));
                std::_Exit(1);
            }
            const qsizetype shown = cards_shown(*window);
            cleared = cleared || shown < cards;
            if (shown < cards || !cleared)
                return;
            longest_gap_ms = std::max(longest_gap_ms, since_tick.elapsed());
            const double elapsed = static_cast<double>(job.nsecsElapsed()) / 1e9;
            if (seconds < 0) {
                // Then "Refresh List": the cards shown make way for the same again.
                seconds = elapsed;
                load_gap_ms = std::exchange(longest_gap_ms, 0);
                cleared = false;
                since_tick.start();
                job.start();
                window->tab_myprojects->findChild<QPushButton*>(QStringLiteral("refresh"))->click();
                return;
            }
            refresh_seconds = elapsed;
            timing = false;
            watch.stop();
            QTimer::singleShot(0, &phase, &QEventLoop::quit);
            return;
        }
        // The program's boxes are not modal to Qt (a modal one would keep the
        // window system from closing the window): look at every window shown.
        QMessageBox* box = nullptr;
        for (QWidget* shown : QApplication::topLevelWidgets())
            if (auto* b = qobject_cast<QMessageBox*>(shown); b && b->isVisible())
                box = b;
        if (!box)
            return;
        if (timing) {
            seconds = static_cast<double>(job.nsecsElapsed()) / 1e9;
            longest_gap_ms = std::max(longest_gap_ms, since_tick.elapsed());
            timing = false;
        }
        // A cut body, which times the download alone, ends with "Error".
        const bool ok = box->windowTitle() == QString::fromLocal8Bit(argc == 6 ? argv[5] : "Downloaded");
        if (!ok)
            std::fprintf(stderr, "bench client: %s\n", qPrintable(box->text()));
        box->done(0);
        watch.stop();
        if (!ok)
            std::_Exit(1);
        // Not QApplication::quit(): that would close the window.
        QTimer::singleShot(0, &phase, &QEventLoop::quit);
    });

    if (list) {
        pulse.start();
        watch.start();
    } else {
        QTimer::singleShot(300, [&] {
            window->repo_entry->setText(QString::fromLocal8Bit(argv[3]));
            QPushButton* download = nullptr;
            for (auto* b : window->tab_github->findChildren<QPushButton*>())
                if (b->text() == QStringLiteral("Download"))
                    download = b;
            pulse.start();
            watch.start();
            timing = true;
            since_tick.start();
            job.start();
            download->click();
        });
    }
    phase.exec();
    const long rss = peak_rss_kib();
    // Whether a screen reader's bus took the bridge: Qt turns it on only then,
    // once the bus has answered.
    const bool accessible = QAccessible::isActive();

    // One progress hand-over, worker to UI thread and back, as a download makes it.
    constexpr int handovers = 20000;
    std::vector<double> micros(handovers);
    std::atomic<bool> done{false};
    std::thread worker([&] {
        const QString text = QStringLiteral("Downloading bench...");
        for (int i = 0; i < handovers; ++i) {
            const double fraction = 0.8 * i / handovers;
            const auto t0 = std::chrono::steady_clock::now();
            window->run_on_ui_thread([&] { window->update_progress(fraction, text); });
            micros[static_cast<std::size_t>(i)] =
                std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
        }
        done = true;
    });
    QTimer stop;
    QObject::connect(&stop, &QTimer::timeout, [&] {
        if (done)
            phase.quit();
    });
    stop.start(5);
    phase.exec();
    worker.join();

    if (list)
        std::printf("BENCH seconds=%.4f longest_gap_ms=%lld refresh_seconds=%.4f refresh_gap_ms=%lld\n", seconds,
                    static_cast<long long>(load_gap_ms), refresh_seconds, static_cast<long long>(longest_gap_ms));
    else
        std::printf("BENCH seconds=%.4f peak_rss_kib=%ld longest_gap_ms=%lld handover_median_us=%.2f "
                    "handover_p99_us=%.2f accessible=%d\n",
                    seconds, rss, static_cast<long long>(longest_gap_ms), percentile(micros, 0.5),
                    percentile(micros, 0.99), accessible ? 1 : 0);
    std::fflush(stdout);
    std::_Exit(0);
}
