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

// A process-wide slot that start-up fills with the real thing behind a seam (tests may
// fill it with a stand-in); the test reset empties it. Each type has its own slot.
template <class T>
std::shared_ptr<T>& installedInstance(const char* resetName)
{
    static std::shared_ptr<T> slot;
    static const bool hooked = [resetName] {
        ResetHooks::add(resetName, [] { slot.reset(); });
        return true;
    }();
    (void)hooked;
    return slot;
}

}
