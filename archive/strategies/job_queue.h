#pragma once

#include "archive/strategies/earliest_failure.h"
#include "archive/entry.h"

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <mutex>
#include <optional>
#include <vector>

namespace extract {

// A file's bytes on their way from a reader to a writer thread.
struct Job {
    const Entry* entry;
    std::size_t index;
    std::size_t offset = 0;  // of its bytes in the batch
    std::size_t size = 0;
};

// Small files travel together, their bytes one after the other in one buffer.
struct Batch {
    std::vector<Job> jobs;
    std::vector<char> bytes;
};

// Hands batches of jobs from the readers to the writer threads, with at most
// `in_flight` bytes read but not yet written, and keeps the first failure in
// archive order.
class JobQueue {
public:
    JobQueue(std::size_t in_flight, std::size_t batch_bytes) : in_flight_(in_flight), batch_bytes_(batch_bytes) {}

    // False when the batch is no longer wanted: a failure came before it.
    bool push(Batch batch);

    // Empty once the readers are done and every batch is taken. A failure
    // does not end it early: readers still hand in what lies before it.
    std::optional<Batch> pop();

    // Written batches come back, so that their buffers are used again and
    // memory stays where it was instead of spreading over every thread's heap.
    // A batch's bytes count as in flight until it has been written.
    void recycle(Batch batch);

    // An empty batch, with a used buffer where one is spare.
    Batch fresh();

    // No more batches will come.
    void close();

    void fail(std::size_t index, const std::exception_ptr& error);
    // A failure known before the work starts: the jobs before it go on as usual.
    void fail_from_start(std::size_t index, const std::exception_ptr& error) { failure_.record(index, error); }
    bool still_wanted(std::size_t index) const { return failure_.still_wanted(index); }
    void rethrow_failure() const { failure_.rethrow(); }

private:
    const std::size_t in_flight_;
    const std::size_t batch_bytes_;
    mutable std::mutex mutex_;
    std::condition_variable ready_;
    std::condition_variable room_;
    std::deque<Batch> batches_;
    std::vector<Batch> spare_;
    std::size_t bytes_ = 0;
    bool closed_ = false;
    bool stopping_ = false;
    EarliestFailure failure_;
};

}  // namespace extract
