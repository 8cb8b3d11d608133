#pragma once

#include <cstddef>
#include <exception>
#include <mutex>

namespace extract {

// The failure of the earliest entry in archive order, among threads that
// write entries side by side.
class EarliestFailure {
public:
    void record(std::size_t index, const std::exception_ptr& error)
    {
        std::lock_guard lock(mutex_);
        if (!error_ || index < index_) {
            error_ = error;
            index_ = index;
        }
    }

    // After a failure, only entries listed before it are still written, as
    // writing one entry after the other would have.
    bool still_wanted(std::size_t index) const
    {
        std::lock_guard lock(mutex_);
        return !error_ || index < index_;
    }

    // Once every thread has stopped.
    void rethrow() const
    {
        if (error_)
            std::rethrow_exception(error_);
    }

private:
    mutable std::mutex mutex_;
    std::exception_ptr error_;
    std::size_t index_ = 0;
};

}  // namespace extract
