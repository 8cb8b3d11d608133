#include "app/ferrowind.h"
#include "app/widgets.h"
#include "tests/support/gui.h"
#include "tests/support/https_server.h"

#include <QElapsedTimer>
#include <QSocketNotifier>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <curl/curl.h>

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

using namespace test_support;

class RunOnUiThreadTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<HttpsServer> server;
    std::unique_ptr<Ferrowind> window;

private Q_SLOTS:
    void initTestCase() { QCOMPARE(curl_global_init(CURL_GLOBAL_DEFAULT), CURLE_OK); }

    void init()
    {
        server = std::make_unique<HttpsServer>([](const Request&, Connection& c) { c.respond(404, "{}"); });
        window = std::make_unique<Ferrowind>(server->transport());
    }

    void cleanup()
    {
        retire(window);
        server.reset();
    }

    void runs_at_once_on_the_ui_thread()
    {
        // No event loop is running here; waiting for one would hang.
        bool ran = false;
        const int result = window->run_on_ui_thread([&] {
            ran = true;
            return 42;
        });
        QVERIFY(ran);
        QCOMPARE(result, 42);
        // Nested use from inside UI work runs directly too.
        const int nested = window->run_on_ui_thread([&] { return window->run_on_ui_thread([] { return 7; }) + 1; });
        QCOMPARE(nested, 8);
    }

    void worker_waits_and_gets_the_result()
    {
        std::atomic<bool> returned{false};
        std::atomic<bool> on_ui{false};
        QByteArray value;
        std::thread worker([&] {
            value = window->run_on_ui_thread([&] {
                on_ui = QThread::currentThread() == window->thread();
                return window->install_path;
            });
            returned = true;
        });
        // Queued until the event loop runs: the worker is still waiting.
        QThread::msleep(100);
        QVERIFY(!returned);
        QTRY_VERIFY(returned);
        worker.join();
        QVERIFY(on_ui);
        QCOMPARE(value, window->install_path);
    }

    void failure_is_raised_again_in_the_worker()
    {
        std::string caught;
        std::atomic<bool> finished{false};
        std::thread worker([&] {
            try {
                window->run_on_ui_thread([]() -> int { throw std::runtime_error("work failed"); });
            } catch (const std::runtime_error& e) {
                caught = e.what();
            }
            finished = true;
        });
        QTRY_VERIFY(finished);
        worker.join();
        QCOMPARE(caught, std::string("work failed"));
    }

    void pieces_run_in_the_order_handed_over()
    {
        std::vector<int> order;
        std::thread worker([&] {
            for (int i = 0; i < 200; ++i)
                window->run_on_ui_thread([&order, i] { order.push_back(i); });
        });
        QTRY_COMPARE(order.size(), std::size_t{200});
        worker.join();
        for (int i = 0; i < 200; ++i)
            QCOMPARE(order[static_cast<std::size_t>(i)], i);
    }

    void many_workers_each_get_their_own_result()
    {
        constexpr int workers = 16;
        std::vector<std::thread> threads;
        std::vector<int> results(workers, -1);
        std::atomic<int> finished{0};
        for (int w = 0; w < workers; ++w)
            threads.emplace_back([&, w] {
                for (int i = 0; i < 50; ++i)
                    results[static_cast<std::size_t>(w)] = window->run_on_ui_thread([w, i] { return w * 1000 + i; });
                ++finished;
            });
        QTRY_VERIFY_WITH_TIMEOUT(finished == workers, 20000);
        for (auto& t : threads)
            t.join();
        for (int w = 0; w < workers; ++w)
            QCOMPARE(results[static_cast<std::size_t>(w)], w * 1000 + 49);
    }

    // Workers that hand over without pause, as downloads do, must not keep
    // the event loop from everything else until they are done: a posted
    // call, a timer or input due at once is taken while they still have most
    // of their work ahead. Pieces that paint send posted events themselves,
    // as the progress bar's update does.
    void a_full_queue_leaves_the_event_loop_its_turn_data()
    {
        QTest::addColumn<int>("workers");
        QTest::addColumn<bool>("paints");
        QTest::addColumn<QString>("waiting");
        for (const QString& waiting :
             {QStringLiteral("posted call"), QStringLiteral("timer"), QStringLiteral("input")}) {
            QTest::addRow("one worker, %s", qPrintable(waiting)) << 1 << false << waiting;
            QTest::addRow("two workers, %s", qPrintable(waiting)) << 2 << false << waiting;
            QTest::addRow("two workers that paint, %s", qPrintable(waiting)) << 2 << true << waiting;
        }
    }
    void a_full_queue_leaves_the_event_loop_its_turn()
    {
        QFETCH(int, workers);
        QFETCH(bool, paints);
        QFETCH(QString, waiting);
        constexpr long all = 300000;
        std::atomic<bool> stop{false};
        std::atomic<long> pieces{0};
        std::atomic<int> finished{0};
        std::vector<std::thread> threads;
        for (int w = 0; w < workers; ++w)
            threads.emplace_back([&] {
                while (!stop && pieces < all)
                    window->run_on_ui_thread([&] {
                        ++pieces;
                        if (paints)
                            QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
                    });
                ++finished;
            });
        // A wait, not a budget: the sanitized build on a busy machine took 9 s.
        QTRY_VERIFY_WITH_TIMEOUT(pieces > 1000, 60000);
        long ran_before = -1;
        const auto take_turn = [&] {
            if (ran_before < 0)
                ran_before = pieces;
            stop = true;
        };
        QObject turn;  // whatever has not run when the test ends goes with it
        int pipe_ends[2] = {-1, -1};
        std::unique_ptr<QSocketNotifier> input;
        if (waiting == QStringLiteral("posted call")) {
            QMetaObject::invokeMethod(&turn, take_turn, Qt::QueuedConnection);
        } else if (waiting == QStringLiteral("timer")) {
            QTimer::singleShot(std::chrono::milliseconds(1), Qt::PreciseTimer, &turn, take_turn);
        } else {
            QCOMPARE(::pipe(pipe_ends), 0);
            input = std::make_unique<QSocketNotifier>(pipe_ends[0], QSocketNotifier::Read);
            connect(input.get(), &QSocketNotifier::activated, &turn, take_turn);
            QCOMPARE(::write(pipe_ends[1], "x", 1), 1);
        }
        // Their last pieces need the event loop too.
        const bool all_finished = wait_until([&] { return finished == workers; }, 60000);
        for (auto& t : threads)
            t.join();
        input.reset();
        for (const int end : pipe_ends)
            if (end >= 0)
                ::close(end);
        QVERIFY(all_finished);
        QVERIFY2(ran_before >= 0, "it never ran");
        QVERIFY2(ran_before < all / 2,
                 qPrintable(QStringLiteral("it ran after %1 of %2 pieces").arg(ran_before).arg(all)));
    }

    void other_work_runs_while_a_box_is_open()
    {
        DialogAnswerer answers;
        std::atomic<int> ticks{0};
        std::atomic<bool> box_shown{false};
        // Keep the first worker's box open until the second worker got through.
        answers.keep_open = [&](const ShownBox&) { return ticks < 20; };
        std::thread first([&] {
            window->run_on_ui_thread([&] {
                box_shown = true;
                show_message(window.get(), QMessageBox::Information, QStringLiteral("first"), QStringLiteral("open"));
            });
        });
        // The box's nested loop runs on this thread, so the second worker
        // has to notice the box by itself.
        std::thread second([&] {
            while (!box_shown)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            for (int i = 0; i < 20; ++i)
                window->run_on_ui_thread([&] { ++ticks; });
        });
        QVERIFY(answers.wait_for_boxes(1));
        second.join();
        first.join();
        QCOMPARE(ticks.load(), 20);
        QCOMPARE(answers.boxes.front().title, QStringLiteral("first"));
    }

    void work_queued_behind_a_box_still_runs()
    {
        // Both pieces are queued before the event loop gets to either; the
        // first opens a box, the second must not wait for it to close.
        DialogAnswerer answers;
        std::atomic<bool> second_ran{false};
        QElapsedTimer open_for;
        answers.keep_open = [&](const ShownBox&) {
            if (!open_for.isValid())
                open_for.start();
            return !second_ran && open_for.elapsed() < 5000;
        };
        std::atomic<bool> first_queued{false};
        std::thread first([&] {
            first_queued = true;
            window->run_on_ui_thread([&] {
                show_message(window.get(), QMessageBox::Information, QStringLiteral("first"), QStringLiteral("open"));
            });
        });
        while (!first_queued)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        QThread::msleep(50);
        std::thread second([&] { window->run_on_ui_thread([&] { second_ran = true; }); });
        QThread::msleep(50);
        QVERIFY(answers.wait_for_boxes(1));
        first.join();
        second.join();
        QVERIFY2(open_for.elapsed() < 5000, "the second piece waited for the first one's box");
        QVERIFY(second_ran);
    }

    void nothing_runs_after_the_window_closed()
    {
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QTest::qWait(300);  // let the start-up list load hand over its outcome
        static std::atomic<bool> queued_ran{false};
        static std::atomic<bool> late_ran{false};
        static std::atomic<bool> worker_started{false};
        Ferrowind* w = window.get();
        // One piece is already queued when the window closes (no event is
        // processed in between)...
        std::thread([w] {
            worker_started = true;
            w->run_on_ui_thread([] { queued_ran = true; });
        }).detach();
        while (!worker_started)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        QThread::msleep(50);
        window->close();
        // ...and one is handed over afterwards. Both workers stay blocked for
        // good, as they would until the process ends.
        std::thread([w] { w->run_on_ui_thread([] { late_ran = true; }); }).detach();
        QTest::qWait(300);
        QVERIFY(!queued_ran);
        QVERIFY(!late_ran);
    }
};

QTEST_MAIN(RunOnUiThreadTest)
#include "test_run_on_ui_thread.moc"
