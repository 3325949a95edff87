/*
 * Turns finger events into a hold, with a one-shot timer as the clock. touch() starts the timer
 * when the finger goes down, and holdReached() begins the hold when it fires. A lift before that
 * stops the timer and fails the hold, while a later one ends it through change(), which tells the
 * handler.
 */
#include "kit/LongPressGestureRecognizer.hpp"

#include "kit/ReleasePool.hpp"
#include "kit/RunLoop.hpp"
#include "kit/WeakRef.hpp"

#include <utility>

namespace kit {

LongPressGestureRecognizer::LongPressGestureRecognizer(std::function<void(LongPressGestureRecognizer&)> action)
    : onStateChange(std::move(action))
{
}

LongPressGestureRecognizer::~LongPressGestureRecognizer()
{
    stopWaiting();
}

Point LongPressGestureRecognizer::location(const View* in) const
{
    if (!owner || !in || in == owner) return where;
    return owner->convert(where, in);
}

bool LongPressGestureRecognizer::touch(GestureState finger, Point location)
{
    switch (finger) {
    case GestureState::began:
        if (!isEnabled || !owner || fingerDown) return false;
        fingerDown = true;
        where = location;
        current = State::possible;
        // The timer refers to the recogniser weakly, so a pending wait does not keep it alive.
        waitTimer = Timer::scheduledTimer(minimumPressDuration, false, [weak = weakRef(this)](Timer&) {
            if (auto self = weak.lock()) self->holdReached();
        });
        return false;
    case GestureState::ended:
    case GestureState::cancelled: {
        if (!fingerDown) return false;
        fingerDown = false;
        stopWaiting();
        // Read before change() overwrites current. A lift after 0.3 s of the default 0.5 s finds
        // it still possible, so the hold fails without a call to the handler.
        const bool recognised = current == State::began;
        if (recognised) {
            change(finger == GestureState::ended ? State::ended : State::cancelled);
        } else {
            current = State::failed;
        }
        return recognised;
    }
    }
    return false;
}

void LongPressGestureRecognizer::attach(View* view)
{
    owner = view;
    // The owner is already replaced, so a handler told of this cancellation sees a null view().
    if (!view && fingerDown) touch(GestureState::cancelled, where);
}

void LongPressGestureRecognizer::holdReached()
{
    waitTimer.reset();
    if (!fingerDown || current != State::possible) return;
    // A view that left the screen while the finger was down cannot be held.
    if (!owner || !owner->window() || !isEnabled) {
        // With fingerDown cleared, the later lift returns false from touch() and changes nothing.
        fingerDown = false;
        current = State::failed;
        return;
    }
    change(State::began);
}

void LongPressGestureRecognizer::change(State state)
{
    current = state;
    if (!onStateChange) return;
    ReleasePool pool;
    // The handler may drop the recogniser, its view or onStateChange, so all three are held until
    // it returns.
    auto keep = weak_from_this().lock();
    auto keepView = owner ? owner->weak_from_this().lock() : nullptr;
    auto handler = onStateChange;
    handler(*this);
}

void LongPressGestureRecognizer::stopWaiting()
{
    if (waitTimer) waitTimer->invalidate();
    waitTimer.reset();
}

}
