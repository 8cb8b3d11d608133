#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "net/http_client.h"

namespace net {

// A body that would not fit in the memory the machine has free.
class TooLarge : public words::Failure {
public:
    using words::Failure::Failure;
};

// What the kernel estimates can be taken without swapping (MemAvailable in
// /proc/meminfo); nothing where it does not say.
std::optional<std::uint64_t> available_memory();

// "9.1 GB", "312.4 MB": decimal units, as file managers show sizes.
std::string decimal_size(std::uint64_t bytes);

// Holds a body kept in memory to what the machine has free: an announced
// length is checked before any of it is taken, and the bytes received are
// held to the free memory as they arrive, re-read every 64 MiB since other
// programs take memory meanwhile. Either fails with a TooLarge that names
// `what` ("The archive").
class MemoryBound {
public:
    using FreeMemory = std::function<std::optional<std::uint64_t>()>;

    explicit MemoryBound(words::Said what, FreeMemory free_memory = available_memory);

    void announced(std::uint64_t length);
    void received(std::uint64_t total);

private:
    void look_again(std::uint64_t held);

    words::Said what_;
    FreeMemory free_memory_;
    std::optional<std::uint64_t> limit_;  // nothing: the system does not tell
    std::uint64_t next_look_ = 0;
};

// The content codings an answer names, in order and lower case; "identity"
// is no coding.
std::vector<std::string> content_codings(const ResponseHead& head);

// "gzip, gzip": the codings as a message names them.
std::string codings_text(const std::vector<std::string>& codings);

}  // namespace net
