#pragma once

#include <cstddef>

namespace extract {

// The cores this process may run on: its affinity mask, which a container
// or `taskset` narrows, else what the machine has.
std::size_t usable_cpus();

}  // namespace extract
