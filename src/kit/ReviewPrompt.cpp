/*
 * Counts review requests and passes each to an optional listener; both live in one shared state,
 * made on first use.
 */
#include "kit/ReviewPrompt.hpp"

#include "kit/Reset.hpp"

namespace kit {
namespace {

struct ReviewState {
    ReviewState() { ResetHooks::add("kit.ReviewPrompt", [] { ReviewPrompt::reset(); }); }
    int count = 0;
    std::function<void()> listener;
};

ReviewState& reviewState()
{
    static ReviewState review;
    return review;
}

}

void ReviewPrompt::requestReview()
{
    ++reviewState().count;
    // The copy lets a listener replace or clear itself while it runs.
    if (auto copy = reviewState().listener) copy();
}

int ReviewPrompt::requestCount()
{
    return reviewState().count;
}

void ReviewPrompt::setListener(std::function<void()> listener)
{
    reviewState().listener = std::move(listener);
}

void ReviewPrompt::reset()
{
    reviewState().count = 0;
    reviewState().listener = nullptr;
}

}
