// One download by the real window, the way a user makes it: the address typed
// into the entry, "Download" pressed, timed until the "Downloaded" box (or
// the box named on the command line)
// appears. Prints one line of figures for the benchmark to read.
// Arguments: <CA file> <connect-to rule> <address> <destination folder>
#include "app/application.h"
#include "app/ferrowind.h"
#include "app/progress_bar.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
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

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 5 && argc != 6) {
        std::fprintf(stderr, "usage: %s CA-FILE CONNECT-TO ADDRESS DESTINATION [BOX-TITLE]\n", argv[0]);
        return 2;
    }
    prepare_process();
    static int qt_argc = 1;
    QApplication app(qt_argc, argv);
    auto* window = new Ferrowind(net::Transport{argv[1], {argv[2]}});
    window->install_path = QByteArray(argv[4]);
    window->show();

    QEventLoop phase;
    QElapsedTimer job;
    QElapsedTimer since_tick;
    qint64 longest_gap_ms = 0;
    double seconds = -1;
    bool timing = false;

    // The UI thread's pulse while the job runs.
    QTimer pulse;
    pulse.setInterval(10);
    QObject::connect(&pulse, &QTimer::timeout, [&] {
        if (timing)
            longest_gap_ms = std::max(longest_gap_ms, since_tick.restart());
    });

    // Watches for the outcome; runs inside the box's own event loop too.
    QTimer watch;
    watch.setInterval(1);
    QObject::connect(&watch, &QTimer::timeout, [&] {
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
    phase.exec();
    const long rss = peak_rss_kib();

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

    std::printf("BENCH seconds=%.4f peak_rss_kib=%ld longest_gap_ms=%lld handover_median_us=%.2f handover_p99_us=%.2f\n",
                seconds, rss, static_cast<long long>(longest_gap_ms), percentile(micros, 0.5),
                percentile(micros, 0.99));
    std::fflush(stdout);
    std::_Exit(0);
}
