#include "kit/ReviewPrompt.hpp"

#include "kit/Reset.hpp"

namespace kit {
namespace {

struct ReviewState {
    ReviewState() { ResetHooks::add("kit.ReviewPrompt", [] { ReviewPrompt::reset(); }); }
    int count = 0;
    std::function<void()> listener;
};

ReviewState& state()
{
    static ReviewState review;
    return review;
}

}

void ReviewPrompt::requestReview()
{
    ++state().count;
    if (auto copy = state().listener) copy();
}

int ReviewPrompt::requestCount()
{
    return state().count;
}

void ReviewPrompt::setListener(std::function<void()> listener)
{
    state().listener = std::move(listener);
}

void ReviewPrompt::reset()
{
    state().count = 0;
    state().listener = nullptr;
}

}
