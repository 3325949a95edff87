#include "kit/NotificationCenter.hpp"

#include "kit/Reset.hpp"

#include <algorithm>
#include <mutex>
#include <utility>
#include <vector>

namespace kit {

struct NotificationCenter::State {
    struct Observer {
        Token token;
        std::string name;
        std::function<void()> block;
        bool active = true;   // cleared on removal, so a post under way skips it
    };

    mutable std::mutex mutex;
    std::vector<std::shared_ptr<Observer>> observers;   // in registration order
    Token nextToken = 1;
};

NotificationCenter& NotificationCenter::defaultCenter()
{
    // Never destroyed, like the run loop: observers' blocks may outlive other statics.
    static NotificationCenter* center = [] {
        auto* made = new NotificationCenter;
        ResetHooks::add("NotificationCenter", [] { NotificationCenter::defaultCenter().reset(); });
        return made;
    }();
    return *center;
}

NotificationCenter::NotificationCenter()
    : state(std::make_unique<State>())
{
}

NotificationCenter::~NotificationCenter() = default;

NotificationCenter::Token NotificationCenter::addObserver(const std::string& name, std::function<void()> block)
{
    std::lock_guard lock(state->mutex);
    const Token token = state->nextToken++;
    state->observers.push_back(std::make_shared<State::Observer>(State::Observer{token, name, std::move(block)}));
    return token;
}

void NotificationCenter::removeObserver(Token token)
{
    std::shared_ptr<State::Observer> removed;   // its block is destroyed after the lock is let go
    std::lock_guard lock(state->mutex);
    auto found = std::find_if(state->observers.begin(), state->observers.end(),
                              [token](const auto& observer) { return observer->token == token; });
    if (found == state->observers.end()) return;
    removed = *found;
    removed->active = false;
    state->observers.erase(found);
}

void NotificationCenter::post(const std::string& name)
{
    // The observers at the start of the post; the lock is not held while they run, so
    // that they may add and remove observers.
    std::vector<std::shared_ptr<State::Observer>> called;
    {
        std::lock_guard lock(state->mutex);
        for (const auto& observer : state->observers) {
            if (observer->name == name) called.push_back(observer);
        }
    }
    for (const auto& observer : called) {
        {
            std::lock_guard lock(state->mutex);
            if (!observer->active) continue;
        }
        // `called` keeps the observer alive even if it removes itself while running.
        if (observer->block) observer->block();
    }
}

std::size_t NotificationCenter::observerCount(const std::string& name) const
{
    std::lock_guard lock(state->mutex);
    return static_cast<std::size_t>(std::count_if(state->observers.begin(), state->observers.end(),
                                                  [&name](const auto& observer) { return observer->name == name; }));
}

void NotificationCenter::reset()
{
    std::vector<std::shared_ptr<State::Observer>> dropped;
    std::lock_guard lock(state->mutex);
    for (const auto& observer : state->observers) observer->active = false;
    dropped.swap(state->observers);
}

}
