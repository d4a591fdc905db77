#pragma once

#include <cstdlib>

namespace travik::test {

// A fuzz target's check: a broken property aborts, which the fuzzer reports with the input.
inline void Require(bool holds) {
    if (!holds)
        std::abort();
}

} // namespace travik::test
