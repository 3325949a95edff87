#include "kit/ReuseQueue.hpp"

namespace kit {

void ReuseQueue::registerBuilder(const std::string& identifier, Builder builder)
{
    builders[identifier] = std::move(builder);
    waiting.erase(identifier);   // views of the old builder are not handed out again
}

std::pair<std::shared_ptr<View>, bool> ReuseQueue::dequeue(const std::string& identifier)
{
    auto& queue = waiting[identifier];
    if (!queue.empty()) {
        auto view = std::move(queue.back());
        queue.pop_back();
        return {std::move(view), true};
    }
    auto found = builders.find(identifier);
    if (found == builders.end() || !found->second) return {nullptr, false};
    return {found->second(), false};
}

void ReuseQueue::enqueue(const std::string& identifier, std::shared_ptr<View> view)
{
    // The list drops the view from its subviews when it puts its new order in place.
    if (builders.count(identifier)) waiting[identifier].push_back(std::move(view));
}

}
