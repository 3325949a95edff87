#pragma once
// A fuzz target's invariant: when it breaks, the fuzzer stops at once and says which.
#include <cstdio>
#include <cstdlib>

namespace fuzz {

inline void check(bool condition, const char* what)
{
    if (condition) return;
    std::fprintf(stderr, "broken invariant: %s\n", what);
    std::abort();
}

}
