#include "app/dispatcher.h"

#include "archive/strategies/usable_cpus.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimerEvent>

#include <chrono>
#include <new>
#include <thread>

// The hand-over's protocol. A caller (a worker thread) queues its piece under
// the mutex and then blocks until the piece's `done` is set; everything else
// is about making sure the UI thread looks at the queue once more after every
// push, without an event per piece.
//
//   flag / timer     set by                          promises while set
//   ---------------  ------------------------------  ----------------------------------------------
//   looking_         UI thread: on entering drain(),  the UI thread will look at the queue again
//                    after each piece it has run      before it returns to the event loop, so a
//                                                     caller that finds it set posts nothing
//   wake_pending_    caller: in post_wake()           a WakeEvent is on its way; cleared by the UI
//                                                     thread first thing on delivery, so at most one
//                                                     is ever pending and its memory is reused
//   resume_ (timer)  UI thread: a slice of 5 ms ran   the queue runs from the event loop's next
//                    out, or a piece is popped with   round, after input and timers; a WakeEvent
//                    others behind it                 delivered meanwhile does nothing
//   closed_          UI thread: close()               nothing runs again; callers block for good
//                                                     (the program is ending and exits without
//                                                     joining them)
//
// Who wakes whom: a caller whose push found `looking_` clear sets it and posts
// one WakeEvent (unless one is pending); the UI thread clears `looking_` just
// before running a piece (the piece may open a dialog, whose nested loop must
// get an event for the pieces behind it) and before its last look at an
// empty queue, so a push after that look always posts. The UI thread wakes a
// caller only by setting its `done`: with more than one core the caller spins
// 500 µs for it first, and the UI thread lingers 100 µs for the next piece.
// After close() neither the event nor the timer runs anything, and `done` is
// never set again.

namespace {

// The one kind of event the dispatcher posts. At most one is pending at a
// time, so keeping the last one's memory for the next makes posting free of
// allocation once the first has been delivered.
class WakeEvent final : public QEvent {
public:
    WakeEvent() : QEvent(kind()) {}

    static Type kind()
    {
        static const Type registered = static_cast<Type>(QEvent::registerEventType());
        return registered;
    }

    static void* operator new(std::size_t size)
    {
        if (void* reused = spare.exchange(nullptr))
            return reused;
        return ::operator new(size);
    }

    static void operator delete(void* memory)
    {
        void* empty = nullptr;
        if (!spare.compare_exchange_strong(empty, memory))
            ::operator delete(memory);
    }

private:
    static inline std::atomic<void*> spare{nullptr};
};

}  // namespace

namespace {

inline void relax()
{
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#elif defined(__aarch64__)
    asm volatile("yield");
#endif
}

// How long each side waits on the other before it lets the kernel put it to sleep.
// Long enough to cover most gaps between two download chunks (TLS decrypt,
// copy, a page fault): each gap outlasted costs a posted event and futex
// wake-ups, and 200 / 50 µs measured slower per download.
constexpr auto CALLER_SPIN = std::chrono::microseconds(500);
constexpr auto UI_LINGER = std::chrono::microseconds(100);
// One wake-up runs pieces for at most this long, then gives the event loop
// its turn: while downloads keep the queue full, input, timers and a close
// of the window must not wait for them to end.
constexpr auto DRAIN_SLICE = std::chrono::milliseconds(5);

template <typename Ready>
bool spin_until(Ready ready, std::chrono::microseconds limit)
{
    const auto until = std::chrono::steady_clock::now() + limit;
    do {
        for (int i = 0; i < 64; ++i) {
            if (ready())
                return true;
            relax();
        }
    } while (std::chrono::steady_clock::now() < until);
    return ready();
}

}  // namespace

UiDispatcher::UiDispatcher(QObject* parent)
    : QObject(parent), ui_thread_(std::this_thread::get_id()), spin_(extract::usable_cpus() > 1)
{
}

UiDispatcher::~UiDispatcher()
{
    close();
}

void UiDispatcher::post_wake()
{
    if (!wake_pending_.exchange(true))
        QCoreApplication::postEvent(this, new WakeEvent);
}

void UiDispatcher::run_and_wait(Task& task)
{
    if (!closed()) {
        {
            std::lock_guard lock(mutex_);
            task.next = nullptr;
            if (tail_)
                tail_->next = &task;
            else
                head_ = &task;
            tail_ = &task;
            queued_.fetch_add(1);
        }
        if (!looking_.exchange(true))
            post_wake();
        if (spin_ && spin_until([&] { return task.done.load(std::memory_order_acquire); }, CALLER_SPIN))
            return;
    }
    // Once closed, nothing sets it: the caller waits for good.
    task.done.wait(false, std::memory_order_acquire);
}

UiDispatcher::Task* UiDispatcher::pop()
{
    Task* task = nullptr;
    bool more = false;
    {
        std::lock_guard lock(mutex_);
        task = head_;
        if (task) {
            head_ = task->next;
            if (!head_)
                tail_ = nullptr;
            queued_.fetch_sub(1);
        }
        more = head_ != nullptr;
    }
    // The piece about to run may open a dialog; a wake-up of its own lets the
    // dialog's nested loop run what waits behind it.
    if (task && more)
        resume_later();
    return task;
}

bool UiDispatcher::queue_empty()
{
    std::lock_guard lock(mutex_);
    return head_ == nullptr;
}

void UiDispatcher::drain()
{
    const auto slice_end = std::chrono::steady_clock::now() + DRAIN_SLICE;
    while (!closed()) {
        if (Task* task = pop()) {
            // It may open a dialog: whatever comes meanwhile needs an event.
            looking_.store(false);
            task->run();
            // Looking again before the caller goes on: its next piece then
            // needs no wake-up.
            looking_.store(true);
            task->done.store(true, std::memory_order_release);
            task->done.notify_one();
            if (std::chrono::steady_clock::now() < slice_end)
                continue;
            // What is queued now, or comes next, runs after the events that
            // have waited meanwhile.
            looking_.store(false);
            resume_later();
            return;
        }
        if (spin_ && std::chrono::steady_clock::now() < slice_end &&
            spin_until([&] { return queued_.load() != 0; }, UI_LINGER))
            continue;
        // Cleared before the last look, so that a piece queued after it posts.
        looking_.store(false);
        if (queue_empty())
            return;
        looking_.store(true);
    }
}

void UiDispatcher::resume_later()
{
    // A timer, not a posted event: Qt may deliver an event posted now within
    // the very pass over posted events that is running, since any piece that
    // sends posted events itself (a repaint) extends that pass. Queue after
    // queue would then run in one pass, and input and timers would wait until
    // the workers end. A timer only fires from the event loop's next round.
    if (!resume_.isActive())
        resume_.start(0, this);
}

bool UiDispatcher::event(QEvent* event)
{
    if (event->type() != WakeEvent::kind())
        return QObject::event(event);
    // Cleared first: a piece queued from here on may need a wake-up of its own.
    wake_pending_.store(false);
    // With the timer set, the queue is run from it, after the event loop's turn.
    if (resume_.isActive())
        return true;
    looking_.store(true);
    drain();
    return true;
}

void UiDispatcher::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != resume_.timerId()) {
        QObject::timerEvent(event);
        return;
    }
    resume_.stop();
    looking_.store(true);
    drain();
}

void UiDispatcher::close()
{
    closed_.store(true, std::memory_order_release);
}
