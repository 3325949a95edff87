#pragma once
// The main run loop: timers, delayed work and work posted from other threads, all run
// on the main thread. Its clock is the system clock, or a manual clock that only moves
// when told to (tests and the front end's virtual time), so that a journey of ten
// one-second steps can run at once.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

namespace kit {

class Timer;

class RunLoop {
public:
    static RunLoop& main();
    ~RunLoop();

    // The clock: seconds since 1970. Starts as the system clock. Safe from any thread.
    double now() const;
    void useSystemClock();
    void useManualClock(double startSeconds);   // frozen until advance()
    bool isManualClock() const;

    // Runs everything due up to now + seconds in time order (equal times in scheduling
    // order), moving the manual clock to each due time; then sets the clock to the end.
    // Work scheduled on the way runs too when it falls due inside the window.
    // With the system clock it waits in real time, running work as it comes due, and
    // returns early when wake() is called.
    void advance(double seconds);

    // Runs whatever is due now (and posted work) without moving the clock, including
    // work that falls due now while it runs. Returns the number of blocks run.
    int runPending();

    // Seconds until the next scheduled item, or a negative number when nothing waits.
    double secondsUntilNextDue() const;
    // The number of scheduled timers and blocks still waiting.
    std::size_t scheduledCount() const;
    std::size_t scheduledTimerCount() const;
    // Whether a timer started at or after that time is still scheduled: work something set
    // going then (a held button eating bite after bite) goes on.
    bool hasTimerStartedSince(double seconds) const;

    // Work for the main thread: next turn of the loop (never inside the call), after a
    // delay, or from any thread.
    void async(std::function<void()> block);
    void after(double seconds, std::function<void()> block);
    void postFromAnyThread(std::function<void()> block);   // thread-safe
    // Like async(), for work that may wait until the screen is shown: while the hold is on,
    // such work falls due but is set aside; turning the hold off makes it due again now.
    void asyncLowPriority(std::function<void()> block);
    void holdLowPriorityWork(bool hold);
    // Whether the hold is on: the screen (the first, or a command's answer) is being made.
    bool holdsLowPriorityWork() const;
    // Makes a wait in advance() with the system clock end early (now, or the next time
    // one starts); thread-safe. Posted work only interrupts the wait to run.
    void wake();

    // Drops every timer and block and returns to the system clock (test reset).
    void reset();

    struct State;
private:
    RunLoop();
    friend class Timer;
    std::unique_ptr<State> state;
};

// Shorthands the pages use.
void dispatchMainAsync(std::function<void()> block);
void dispatchMainAfter(double seconds, std::function<void()> block);

// A timer on the main run loop. The run loop holds it while it is scheduled. The first
// tick comes one interval after scheduling; a repeating timer then ticks at exact
// multiples of its interval from its start, so it never drifts. Intervals under 0.1 ms
// count as 0.1 ms, so that a repeating timer cannot spin the loop.
class Timer : public std::enable_shared_from_this<Timer> {
public:
    using Block = std::function<void(Timer&)>;
    static std::shared_ptr<Timer> scheduledTimer(double interval, bool repeats, Block block);

    // Stops the timer for good and lets go of its block; safe inside the block.
    void invalidate();
    bool isValid() const { return valid; }
    // Runs the block now: a one-shot timer then ends, a repeating one keeps its schedule.
    void fire();
    double interval() const;
    double fireDate() const;        // the next scheduled tick, in seconds since 1970

private:
    Timer(std::int64_t intervalNanos, bool repeats, Block block);
    void runBlock();
    friend class RunLoop;
    friend struct RunLoop::State;
    std::int64_t intervalNanos;
    bool repeats;
    Block block;
    bool valid = true;
    std::int64_t startNanos = 0;
    std::int64_t ticks = 0;         // ticks scheduled so far; the next is start + ticks * interval
    std::int64_t nextFireNanos = 0;
    std::uint64_t queueOrder = 0;   // its place among items due at the same time
    bool queued = false;
};

}
