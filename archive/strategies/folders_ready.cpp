#include "archive/strategies/folders_ready.h"

namespace extract {

void FoldersReady::reached(std::size_t n)
{
    // Both sequentially consistent, as the writer's count and look: either
    // it sees the new value or this sees it waiting.
    ready_.store(n);
    // Only a writer that went to sleep needs the system call.
    if (waiting_.load() > 0)
        ready_.notify_all();
}

void FoldersReady::wait_for(std::size_t n)
{
    std::size_t seen = ready_.load(std::memory_order_acquire);
    if (seen >= n)
        return;
    waiting_.fetch_add(1);
    while ((seen = ready_.load(std::memory_order_acquire)) < n)
        ready_.wait(seen, std::memory_order_acquire);
    waiting_.fetch_sub(1);
}

}  // namespace extract
