#pragma once

#include <atomic>
#include <cstddef>

namespace extract {

// How far the folders are made, for writers that may not go further: once
// the folders of the first n entries are there, those n may be written.
class FoldersReady {
public:
    void reached(std::size_t n);
    void wait_for(std::size_t n);
    std::size_t now() const { return ready_.load(std::memory_order_acquire); }

private:
    std::atomic<std::size_t> ready_{0};
    std::atomic<int> waiting_{0};
};

}  // namespace extract
