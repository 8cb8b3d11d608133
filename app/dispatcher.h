#pragma once

#include <QObject>

#include <atomic>
#include <mutex>
#include <semaphore>
#include <thread>

// Runs work handed over by other threads on the thread that created it (the
// UI thread), in the order it was handed over, each piece as one unit. The
// piece lives on the caller's stack and the wake-up event is recycled, so a
// hand-over allocates nothing. Wake-ups are posted events, which Qt also
// delivers inside the nested loop of a modal dialog: a dialog shown for one
// piece holds up only that piece's caller.
class UiDispatcher : public QObject {
public:
    struct Task {
        virtual void run() noexcept = 0;
        Task* next = nullptr;
        std::binary_semaphore done{0};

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

private:
    void wake();
    void drain();
    Task* pop();

    const std::thread::id ui_thread_;
    std::mutex mutex_;
    Task* head_ = nullptr;
    Task* tail_ = nullptr;
    std::atomic<bool> wake_pending_{false};
    std::atomic<bool> closed_{false};
};
