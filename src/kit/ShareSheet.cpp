/*
 * Keeps one offer at a time, from present() until finish(), and a history of offers. finish()
 * passes the choice to the completion through the run loop, so the completion never runs inside
 * the call; reset() drops a stored completion unanswered.
 */
#include "kit/ShareSheet.hpp"

#include "kit/Reset.hpp"
#include "kit/RunLoop.hpp"

#include <utility>

namespace kit {

ShareSheet& ShareSheet::shared()
{
    static ShareSheet& sheet = []() -> ShareSheet& {
        static ShareSheet instance;
        ResetHooks::add("kit.ShareSheet", [] { ShareSheet::shared().reset(); });
        return instance;
    }();
    return sheet;
}

void ShareSheet::present(const ShareItems& items, std::function<void(bool)> newCompletion)
{
    // Comes before the new completion is stored, so that the old one hears false.
    if (showing) finish(false);
    showing = items;
    completion = std::move(newCompletion);
    offered.push_back(items);
    // Called through a copy, since the listener may replace itself with setListener() while it
    // runs.
    if (auto copy = listener) copy(items);
}

void ShareSheet::finish(bool completed)
{
    if (!showing) return;
    showing.reset();
    if (auto done = std::exchange(completion, nullptr))
        RunLoop::main().async([done = std::move(done), completed] { done(completed); });
}

void ShareSheet::setListener(std::function<void(const ShareItems&)> newListener)
{
    listener = std::move(newListener);
}

std::string ShareSheet::describe(const ShareItems& items)
{
    std::string text = "Share: " + items.text;
    if (items.link) text += " " + *items.link;
    if (items.imageName) text += " (picture " + *items.imageName + ")";
    return text;
}

void ShareSheet::reset()
{
    showing.reset();
    completion = nullptr;
    offered.clear();
    listener = nullptr;
}

}
