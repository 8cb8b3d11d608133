#include "app/dispatcher.h"

#include <QCoreApplication>
#include <QEvent>

#include <new>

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

UiDispatcher::UiDispatcher(QObject* parent) : QObject(parent), ui_thread_(std::this_thread::get_id()) {}

UiDispatcher::~UiDispatcher()
{
    close();
}

void UiDispatcher::wake()
{
    if (!wake_pending_.exchange(true, std::memory_order_acq_rel))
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
        }
        wake();
    }
    task.done.acquire();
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
        }
        more = head_ != nullptr;
    }
    // The piece about to run may open a dialog; a fresh wake-up lets the
    // dialog's nested loop run what waits behind it.
    if (more)
        wake();
    return task;
}

void UiDispatcher::drain()
{
    while (!closed()) {
        Task* task = pop();
        if (!task)
            return;
        task->run();
        task->done.release();
    }
}

bool UiDispatcher::event(QEvent* event)
{
    if (event->type() != WakeEvent::kind())
        return QObject::event(event);
    // Cleared before draining: a piece queued from now on posts a new wake-up.
    wake_pending_.store(false, std::memory_order_release);
    drain();
    return true;
}

void UiDispatcher::close()
{
    closed_.store(true, std::memory_order_release);
}
