/*
 * Keeps named hooks in one list, in the order their names were first added; a replaced hook keeps
 * its place.
 */
#include "kit/Reset.hpp"

#include <utility>
#include <vector>

namespace kit {
namespace {

std::vector<std::pair<std::string, std::function<void()>>>& hooks()
{
    static std::vector<std::pair<std::string, std::function<void()>>> list;
    return list;
}

}

void ResetHooks::add(const std::string& name, std::function<void()> hook)
{
    for (auto& [existing, existingHook] : hooks()) {
        if (existing == name) {
            existingHook = std::move(hook);
            return;
        }
    }
    hooks().emplace_back(name, std::move(hook));
}

void ResetHooks::runAll()
{
    // A hook may register another; iterate by index so that it runs too.
    for (std::size_t i = 0; i < hooks().size(); ++i) {
        // Copied because a hook that registers another may make the list grow and move the
        // function being run.
        auto hook = hooks()[i].second;
        hook();
    }
}

}
