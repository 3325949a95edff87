#pragma once
// The main run loop: timers, delayed work and work posted from other threads, all run
// on the main thread. Its clock is the system clock, or a manual clock that only moves
// when told to (tests and the front end's virtual time), so that a journey of ten
// one-second steps can run at once.
#include <cstdint>
#include <functional>
#include <memory>

namespace kit {

class Timer;

class RunLoop {
public:
    static RunLoop& main();

    // The clock: seconds since 1970. Starts as the system clock.
    double now() const;
    void useSystemClock();
    void useManualClock(double startSeconds);   // frozen until advance()
    bool isManualClock() const;

    // Runs everything due up to now + seconds in time order (equal times in scheduling
    // order), moving the manual clock to each due time; then sets the clock to the end.
    // With the system clock it waits in real time, running work as it comes due.
    void advance(double seconds);

    // Runs whatever is due now (and posted work) without moving the clock.
    // Returns the number of blocks run.
    int runPending();

    // Seconds until the next scheduled item, or a negative number when nothing waits.
    double secondsUntilNextDue() const;
    // The number of scheduled timers and delayed blocks still waiting.
    std::size_t scheduledCount() const;
    std::size_t scheduledTimerCount() const;

    // Work for the main thread: next turn of the loop, after a delay, or from any thread.
    void async(std::function<void()> block);
    void after(double seconds, std::function<void()> block);
    void postFromAnyThread(std::function<void()> block);   // thread-safe
    // Wakes a loop that is waiting in advance() with the system clock; thread-safe.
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

// A timer on the main run loop. The run loop holds it while it is scheduled.
class Timer : public std::enable_shared_from_this<Timer> {
public:
    using Block = std::function<void(Timer&)>;
    static std::shared_ptr<Timer> scheduledTimer(double interval, bool repeats, Block block);

    void invalidate();
    bool isValid() const { return valid; }
    void fire();                    // runs the block now; a one-shot timer then ends
    double interval() const { return intervalSeconds; }
    double fireDate() const { return nextFire; }

private:
    Timer(double interval, bool repeats, Block block);
    friend class RunLoop;
    double intervalSeconds;
    bool repeats;
    Block block;
    bool valid = true;
    double nextFire = 0;
    std::uint64_t fireCount = 0;    // repeating timers fire at start + n * interval: no drift
    double start = 0;
};

}
