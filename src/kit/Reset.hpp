#pragma once
// Every shared instance registers how to put itself back to a fresh state, so that one
// test fixture can reset them all and no test depends on another's leftovers.
#include <functional>
#include <string>

namespace kit {

class ResetHooks {
public:
    // Hooks run in registration order; registering a name twice replaces the hook.
    static void add(const std::string& name, std::function<void()> hook);
    static void runAll();
};

}
