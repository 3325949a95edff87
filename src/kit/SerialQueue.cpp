/*
 * Runs jobs in order on one worker thread, or at once in the caller. async() puts a job in the
 * shared State and starts the thread if needed; work() takes jobs one at a time and signals each
 * finish, which waitUntilIdle() and through it the destructor wait for. The lock guards the jobs
 * and the running and closing flags, while the start flags belong to the main thread.
 */
#include "kit/SerialQueue.hpp"

#include "kit/RunLoop.hpp"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>

namespace kit {

struct SerialQueue::State {
    mutable std::mutex lock;
    std::condition_variable changed;
    std::deque<std::function<void()>> jobs;
    bool running = false;           // a job is being run
    bool closing = false;
    bool started = false;           // these three are the main thread's alone
    bool startWaits = false;        // until the run loop's work that can wait runs
    std::thread thread;
};

SerialQueue::SerialQueue(Mode mode) : queueMode(mode), state(std::make_shared<State>()) {}

SerialQueue::~SerialQueue()
{
    auto& thread = state->thread;
    // A start put off by the low-priority hold may not have come yet, so queued jobs get their
    // thread here.
    if (!state->started && pending() > 0) startThread(state);
    if (!thread.joinable()) return;
    const bool idle = waitUntilIdle(closingWait);
    {
        std::lock_guard guard(state->lock);
        // Set under the lock, so the worker cannot test the flag, miss the change and sleep
        // through the notification.
        state->closing = true;
    }
    state->changed.notify_all();
    // A job still stuck on the server keeps the thread; it owns what it uses.
    if (idle)
        thread.join();
    else
        thread.detach();
}

void SerialQueue::async(std::function<void()> job)
{
    if (queueMode == Mode::caller) {
        job();
        return;
    }
    {
        std::lock_guard guard(state->lock);
        state->jobs.push_back(std::move(job));
    }
    state->changed.notify_all();
    if (state->started || state->startWaits) return;
    auto& loop = RunLoop::main();
    if (!loop.holdsLowPriorityWork()) {
        startThread(state);
        return;
    }
    state->startWaits = true;
    // The weak pointer lets a destroyed queue's state go, and started is checked because
    // waitUntilIdle() may have started the thread meanwhile.
    loop.asyncLowPriority([weak = std::weak_ptr<State>(state)] {
        if (auto waiting = weak.lock(); waiting && !waiting->started) startThread(waiting);
    });
}

void SerialQueue::startThread(const std::shared_ptr<State>& state)
{
    state->started = true;
    state->startWaits = false;
    state->thread = std::thread(work, state);
}

void SerialQueue::toMain(Mode mode, std::function<void()> block)
{
    if (mode == Mode::caller)
        RunLoop::main().async(std::move(block));
    else
        RunLoop::main().postFromAnyThread(std::move(block));
}

std::size_t SerialQueue::pending() const
{
    std::lock_guard guard(state->lock);
    return state->jobs.size() + (state->running ? 1 : 0);
}

bool SerialQueue::waitUntilIdle(double seconds) const
{
    if (queueMode == Mode::ownThread && !state->started && pending() > 0) startThread(state);
    std::unique_lock guard(state->lock);
    return state->changed.wait_for(guard, std::chrono::duration<double>(seconds),
                                   [this] { return state->jobs.empty() && !state->running; });
}

void SerialQueue::work(std::shared_ptr<State> state)
{
    std::unique_lock guard(state->lock);
    while (true) {
        state->changed.wait(guard, [&] { return !state->jobs.empty() || state->closing; });
        // Closing ends the thread only once the jobs run out; those still queued run first.
        if (state->jobs.empty()) return;
        auto job = std::move(state->jobs.front());
        state->jobs.pop_front();
        // Set under the same lock that took the job out, so pending() still counts it.
        state->running = true;
        guard.unlock();
        job();
        job = nullptr;     // what the job held goes here, not under the lock
        guard.lock();
        state->running = false;
        state->changed.notify_all();
    }
}

}
