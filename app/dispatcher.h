#pragma once

#include <QBasicTimer>
#include <QObject>

#include <atomic>
#include <mutex>
#include <thread>

// Runs work handed over by other threads on the thread that created it (the
// UI thread), in the order it was handed over, each piece as one unit. The
// piece lives on the caller's stack and the wake-up event is recycled, so a
// hand-over allocates nothing. A wake-up is a posted event; running on after
// a slice of work, or past a piece while others wait, is a zero timer. Qt
// delivers both inside the nested loop of a modal dialog too: a dialog shown
// for one piece holds up only that piece's caller.
//
// A download hands over a piece for every 8 KiB; sleeping and waking through
// the kernel for each would cost more than the piece. So, with more than one
// core to run on, the caller spins briefly for its answer, and the UI thread,
// having run a piece, lingers a few microseconds for the next before it goes
// back to the event loop.
class UiDispatcher : public QObject {
public:
    struct Task {
        virtual void run() noexcept = 0;
        Task* next = nullptr;
        std::atomic<bool> done{false};

    protected:
        ~Task() = default;
    };

    explicit UiDispatcher(QObject* parent = nullptr);
    ~UiDispatcher() override;

    bool on_ui_thread() const { return std::this_thread::get_id() == ui_thread_; }

    // From a thread other than the UI thread: queues `task` and blocks until it
    // has run. Once closed, nothing runs any more and the caller stays blocked.
    void run_and_wait(Task& task);

    // Stops running queued and future work for good. UI thread only.
    void close();
    bool closed() const { return closed_.load(std::memory_order_acquire); }

protected:
    bool event(QEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    void post_wake();
    void resume_later();
    void drain();
    Task* pop();
    bool queue_empty();

    const std::thread::id ui_thread_;
    const bool spin_;
    std::mutex mutex_;
    Task* head_ = nullptr;
    Task* tail_ = nullptr;
    std::atomic<std::size_t> queued_{0};
    // True while the UI thread is sure to look at the queue again without a
    // new wake-up; a piece handed over otherwise posts one.
    std::atomic<bool> looking_{false};
    // True from a wake-up's posting to its delivery: one pending is enough.
    std::atomic<bool> wake_pending_{false};
    std::atomic<bool> closed_{false};
    // Set when the queue is to be run again from the event loop's next round.
    QBasicTimer resume_;
};
