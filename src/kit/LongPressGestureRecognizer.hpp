#pragma once
// A finger held still on a view for at least a minimum time. While the finger is down the
// recogniser waits on the run loop's clock; when the minimum has passed it begins, and it
// ends when the finger is lifted (or is cancelled). A finger lifted sooner fails it, and
// the touch stays a tap. The handler hears every change of state except the failure.
#include "kit/Geometry.hpp"
#include "kit/View.hpp"

#include <functional>
#include <memory>

namespace kit {

class Timer;

class LongPressGestureRecognizer : public std::enable_shared_from_this<LongPressGestureRecognizer> {
public:
    enum class State { possible, began, ended, cancelled, failed };

    explicit LongPressGestureRecognizer(std::function<void(LongPressGestureRecognizer&)> action = {});
    ~LongPressGestureRecognizer();
    LongPressGestureRecognizer(const LongPressGestureRecognizer&) = delete;
    LongPressGestureRecognizer& operator=(const LongPressGestureRecognizer&) = delete;

    double minimumPressDuration = 0.5;    // seconds
    bool isEnabled = true;
    std::function<void(LongPressGestureRecognizer&)> onStateChange;

    State state() const { return current; }
    View* view() const { return owner; }
    // Where the finger is, in the bounds of the given view (of the recogniser's view when
    // none is given).
    Point location(const View* in = nullptr) const;

    // From the view: the finger put down, lifted or cancelled at a point in the view's
    // bounds. Returns whether the hold had been recognised.
    bool touch(GestureState finger, Point location);
    void attach(View* view);

private:
    void holdReached();
    void change(State state);
    void stopWaiting();

    View* owner = nullptr;
    State current = State::possible;
    bool fingerDown = false;
    Point where;
    std::shared_ptr<Timer> waitTimer;
};

}
