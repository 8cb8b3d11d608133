/*
 * Passes batches through a deque under one mutex, with `ready_` waking writers and `room_` waking
 * readers held back by the byte limit. Bytes are counted in push and leave the count only in
 * recycle, so a popped batch must come back there. Its emptied buffer may then wait in `spare_`
 * for fresh.
 */
#include "archive/strategies/job_queue.h"

namespace extract {

bool JobQueue::push(Batch batch)
{
    std::unique_lock lock(mutex_);
    // A batch above the limit still goes in once nothing is in flight, or it would wait forever.
    room_.wait(lock, [&] { return stopping_ || bytes_ == 0 || bytes_ + batch.bytes.size() <= in_flight_; });
    if (stopping_ && !failure_.still_wanted(batch.jobs.front().index))
        return false;
    bytes_ += batch.bytes.size();
    batches_.push_back(std::move(batch));
    ready_.notify_one();
    return true;
}

std::optional<Batch> JobQueue::pop()
{
    std::unique_lock lock(mutex_);
    ready_.wait(lock, [&] { return closed_ || !batches_.empty(); });
    if (batches_.empty())
        return std::nullopt;
    Batch batch = std::move(batches_.front());
    batches_.pop_front();
    return batch;
}

void JobQueue::recycle(Batch batch)
{
    std::lock_guard lock(mutex_);
    // Needs the size that push counted, so it comes before the clear.
    bytes_ -= batch.bytes.size();
    room_.notify_one();
    batch.jobs.clear();
    batch.bytes.clear();
    // A buffer grown for one large file is not kept.
    if (spare_.size() < in_flight_ / batch_bytes_ && batch.bytes.capacity() <= 2 * batch_bytes_)
        spare_.push_back(std::move(batch));
}

Batch JobQueue::fresh()
{
    std::lock_guard lock(mutex_);
    if (spare_.empty())
        return {};
    Batch batch = std::move(spare_.back());
    spare_.pop_back();
    return batch;
}

void JobQueue::close()
{
    std::lock_guard lock(mutex_);
    closed_ = true;
    ready_.notify_all();
}

void JobQueue::fail(std::size_t index, const std::exception_ptr& error)
{
    // Recorded before `stopping_` is set, so a push that wakes finds the failure to compare with.
    failure_.record(index, error);
    std::lock_guard lock(mutex_);
    stopping_ = true;
    ready_.notify_all();
    room_.notify_all();
}

}  // namespace extract
