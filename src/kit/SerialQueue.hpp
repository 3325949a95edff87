#pragma once
// Runs jobs one after another, in the order given, away from the caller: on a thread of
// its own, so that the main thread never waits on a locked file or a slow server; or at
// once in the caller, for stores that cannot be slow (memory, in tests). A job hands its
// answer to the main run loop itself, through toMain(). The thread starts with the first
// job, or once the screen is out when the job comes while the main run loop holds the work
// that can wait (the start), so that it takes nothing from the first screen.
#include <cstddef>
#include <functional>
#include <memory>

namespace kit {

class SerialQueue {
public:
    enum class Mode { ownThread, caller };
    // How long the end waits for queued jobs (the last reports) before it leaves them to
    // the thread: a server that stopped answering must not hold up quitting.
    static constexpr double closingWait = 2;

    explicit SerialQueue(Mode mode);
    ~SerialQueue();
    SerialQueue(const SerialQueue&) = delete;
    SerialQueue& operator=(const SerialQueue&) = delete;

    Mode mode() const { return queueMode; }
    void async(std::function<void()> job);
    // Work for the main run loop, from a job of a queue in that mode: the next turn of the
    // loop either way.
    static void toMain(Mode mode, std::function<void()> block);
    // Jobs queued or running.
    std::size_t pending() const;
    // Waits, in real time and at most that long, until no job is queued or running.
    bool waitUntilIdle(double seconds) const;

private:
    struct State;                   // shared with the thread, which may outlive us
    static void work(std::shared_ptr<State> state);
    static void startThread(const std::shared_ptr<State>& state);
    Mode queueMode;
    std::shared_ptr<State> state;
};

}
