/*
 * Changes the process-wide umask for one scope; umask() returns the old mask, which the destructor
 * restores.
 */
#pragma once

#include <sys/stat.h>

namespace test_support {

class UmaskScope {
public:
    explicit UmaskScope(mode_t mask) : previous_(::umask(mask)) {}
    ~UmaskScope() { ::umask(previous_); }
    UmaskScope(const UmaskScope&) = delete;
    UmaskScope& operator=(const UmaskScope&) = delete;

private:
    mode_t previous_;
};

}  // namespace test_support
