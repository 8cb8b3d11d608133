#include "app/dispatcher.h"

#include <QSocketNotifier>

#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <system_error>

UiDispatcher::UiDispatcher(QObject* parent)
    : QObject(parent), ui_thread_(std::this_thread::get_id())
{
    wake_fd_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (wake_fd_ < 0)
        throw std::system_error(errno, std::generic_category(), "eventfd");
    notifier_ = new QSocketNotifier(wake_fd_, QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &UiDispatcher::drain);
}

UiDispatcher::~UiDispatcher()
{
    close();
    delete notifier_;
    // Left open on purpose: a worker may still be about to write to it, and
    // a recycled descriptor number would make that write land elsewhere.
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
        const std::uint64_t one = 1;
        // Only EAGAIN can happen (counter full), and then a wake-up is pending anyway.
        [[maybe_unused]] const auto written = ::write(wake_fd_, &one, sizeof one);
    }
    task.done.acquire();
}

UiDispatcher::Task* UiDispatcher::pop()
{
    std::lock_guard lock(mutex_);
    Task* task = head_;
    if (!task) {
        // Reset the wake-up only with the queue seen empty under the lock, so
        // a piece queued afterwards always leaves the descriptor readable.
        std::uint64_t count = 0;
        [[maybe_unused]] const auto read = ::read(wake_fd_, &count, sizeof count);
        return nullptr;
    }
    head_ = task->next;
    if (!head_)
        tail_ = nullptr;
    return task;
}

void UiDispatcher::drain()
{
    // One piece at a time: a piece that opens a dialog runs a nested loop,
    // which comes back here and runs what was queued behind it.
    while (!closed()) {
        Task* task = pop();
        if (!task)
            return;
        task->run();
        task->done.release();
    }
}

void UiDispatcher::close()
{
    closed_.store(true, std::memory_order_release);
    if (notifier_)
        notifier_->setEnabled(false);
}
