#pragma once
// Keeps pages and views that were let go inside a player's action alive until the
// action's handler returns, so that a page may close itself from its own button.
#include <memory>

namespace kit {

class ReleasePool {
public:
    // While a scope is open, kept objects wait for the outermost scope to close.
    ReleasePool();
    ~ReleasePool();
    ReleasePool(const ReleasePool&) = delete;
    ReleasePool& operator=(const ReleasePool&) = delete;

    // Without an open scope the object is let go at once.
    static void keep(std::shared_ptr<const void> object);
};

}
