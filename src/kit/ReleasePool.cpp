#include "kit/ReleasePool.hpp"

#include <vector>

namespace kit {
namespace {

int openScopes = 0;

std::vector<std::shared_ptr<const void>>& kept()
{
    static std::vector<std::shared_ptr<const void>> list;
    return list;
}

}

ReleasePool::ReleasePool()
{
    ++openScopes;
}

ReleasePool::~ReleasePool()
{
    if (--openScopes > 0) return;
    // A destructor may let go of more; keep a scope open while the list drains.
    ++openScopes;
    while (!kept().empty()) {
        auto batch = std::move(kept());
        kept().clear();
        batch.clear();
    }
    --openScopes;
}

void ReleasePool::keep(std::shared_ptr<const void> object)
{
    if (openScopes > 0 && object) kept().push_back(std::move(object));
}

}
