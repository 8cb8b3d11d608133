#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace test_support {

// How much this process's resident memory grew at its peak since it was
// made: the kernel's high-water mark is reset first (/proc/self/clear_refs).
class PeakMemory {
public:
    PeakMemory();
    // Nothing where the high-water mark cannot be reset.
    std::optional<std::uint64_t> growth() const;

private:
    std::optional<std::uint64_t> start_;
};

// Runs `work` in a child process that has a file system of its own: a tmpfs
// of `bytes` and `files` file slots, mounted at a fresh folder in a mount
// namespace of the child's (with a user namespace where not root), which
// `work` gets. Gives back what `work` returned, or how the child ended
// without an answer; nothing where this machine cannot make such a
// namespace, which a test then skips.
std::optional<std::string> in_small_file_system(std::uint64_t bytes, std::uint64_t files,
                                                const std::function<std::string(const std::string&)>& work);

}  // namespace test_support
