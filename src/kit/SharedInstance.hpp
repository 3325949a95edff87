#pragma once
// A process-wide instance made on first use. The test reset drops it, so the next use
// makes a fresh one, as a new process would.
#include "kit/Reset.hpp"

#include <memory>

namespace kit {

// make() returns a std::unique_ptr<T>; each call site keeps its own instance.
template <class T, class Make>
T& sharedInstance(const char* resetName, Make make)
{
    static std::unique_ptr<T> instance;
    if (!instance) {
        instance = make();
        ResetHooks::add(resetName, [] { instance.reset(); });
    }
    return *instance;
}

}
