/*
 * Puts every block in one queue, which the outermost call drains. A block queued from inside
 * another finds the draining flag set and returns at once; the loop already going runs it later.
 * Only changes raise the running count, so isRunning is false during a completion called from the
 * idle state.
 */
#include "kit/Transition.hpp"

#include "kit/ReleasePool.hpp"
#include "kit/Reset.hpp"

#include <deque>

namespace kit::transition {
namespace {

struct Waiting {
    std::function<void()> block;
    bool isChange = true;
};

struct TransitionState {
    int running = 0;
    bool draining = false;
    std::deque<Waiting> queue;
};

TransitionState& transitionState()
{
    static TransitionState* instance = [] {
        auto* made = new TransitionState;
        // Resets the object in place, so the pointer and references to it stay valid.
        ResetHooks::add("kit.Transition", [made] { *made = TransitionState{}; });
        return made;
    }();
    return *instance;
}

// Counts up for a scope and back down however it is left (a fatal stop throws in tests).
struct Counting {
    explicit Counting(int& counter, bool counts) : counter(counter), counts(counts) { if (counts) ++counter; }
    ~Counting() { if (counts) --counter; }
    int& counter;
    bool counts;
};

struct Draining {
    Draining() { transitionState().draining = true; }
    ~Draining() { transitionState().draining = false; }
};

void drain()
{
    auto& s = transitionState();
    if (s.draining || s.running > 0) return;
    ReleasePool pool;
    Draining draining;
    while (!s.queue.empty()) {
        // Taken out before it runs: a block that throws is not run again by the next drain.
        auto item = std::move(s.queue.front());
        s.queue.pop_front();
        Counting counting(s.running, item.isChange);
        item.block();
    }
}

void enqueue(std::function<void()> block, bool isChange)
{
    transitionState().queue.push_back(Waiting{std::move(block), isChange});
    drain();
}

}

void perform(std::function<void()> change)
{
    enqueue(std::move(change), true);
}

void afterCurrent(std::function<void()> block)
{
    enqueue(std::move(block), false);
}

bool isRunning()
{
    return transitionState().running > 0;
}

void reset()
{
    transitionState() = TransitionState{};
}

}
