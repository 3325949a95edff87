#include "kit/RunLoop.hpp"

#include "kit/Reset.hpp"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <limits>
#include <map>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

namespace kit {
namespace {

using Nanos = std::int64_t;

// Time is kept in whole nanoseconds so that a timer's ticks and the manual clock's steps
// add up exactly: 0.1 s ten times is exactly 1 s, and start + n * interval never drifts.
// Clamped to about 146 years either side of 1970, far beyond any game date.
constexpr Nanos limit = Nanos{1} << 62;
// Shorter intervals would let a repeating timer spin the loop without end.
constexpr Nanos shortestInterval = 100'000;

Nanos toNanos(double seconds)
{
    if (std::isnan(seconds)) return 0;
    const double nanos = seconds * 1e9;
    if (nanos >= static_cast<double>(limit)) return limit;
    if (nanos <= -static_cast<double>(limit)) return -limit;
    return static_cast<Nanos>(std::llround(nanos));
}

double toSeconds(Nanos nanos)
{
    return static_cast<double>(nanos) / 1e9;
}

// Both sides stay within +-limit, so the sum cannot overflow.
Nanos later(Nanos when, Nanos by)
{
    return std::clamp(when + by, -limit, limit);
}

Nanos systemNanos()
{
    using namespace std::chrono;
    return duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count();
}

}

struct RunLoop::State {
    struct Key {
        Nanos due;
        std::uint64_t order;
        auto operator<=>(const Key&) const = default;
    };
    struct Item {
        std::shared_ptr<Timer> timer;      // a timer's tick, or
        std::function<void()> block;       // a block of work
        bool lowPriority = false;
    };

    std::atomic<bool> manual{false};
    std::atomic<Nanos> manualNow{0};

    // Touched on the main thread only.
    std::map<Key, Item> queue;
    std::uint64_t nextOrder = 0;
    bool holdingLowPriority = false;
    std::vector<std::pair<Key, Item>> held;

    // Work posted from other threads, moved into the queue at the next turn.
    mutable std::mutex inboxMutex;
    std::condition_variable inboxChanged;
    std::vector<std::function<void()>> inbox;
    bool woken = false;

    Nanos clockNow() const { return manual ? manualNow.load() : systemNanos(); }

    Key add(Nanos due, Item item)
    {
        const Key key{due, nextOrder++};
        queue.emplace(key, std::move(item));
        return key;
    }

    void schedule(const std::shared_ptr<Timer>& timer)
    {
        const auto due = static_cast<__int128>(timer->startNanos) +
                         static_cast<__int128>(timer->ticks) * timer->intervalNanos;
        timer->nextFireNanos = static_cast<Nanos>(std::min<__int128>(due, limit));
        timer->queueOrder = add(timer->nextFireNanos, Item{timer, {}}).order;
        timer->queued = true;
    }

    void unschedule(Timer& timer)
    {
        if (!timer.queued) return;
        timer.queued = false;
        // Erasing may drop the last owner, so let go of the node after clearing the flag.
        auto node = queue.extract(Key{timer.nextFireNanos, timer.queueOrder});
    }

    void takeInbox()
    {
        std::vector<std::function<void()>> posted;
        {
            std::lock_guard lock(inboxMutex);
            posted.swap(inbox);
        }
        const Nanos now = clockNow();
        for (auto& block : posted) add(now, Item{nullptr, std::move(block)});
    }

    // Runs items in order while the first is due by `end`, or by the clock when no end is
    // given. Work added meanwhile joins in when it is due by then.
    int runDue(std::optional<Nanos> end)
    {
        int ran = 0;
        for (;;) {
            takeInbox();
            const Nanos bound = end ? *end : clockNow();
            if (queue.empty() || queue.begin()->first.due > bound) return ran;
            auto node = queue.extract(queue.begin());
            if (holdingLowPriority && node.mapped().lowPriority) {
                held.emplace_back(node.key(), std::move(node.mapped()));
                continue;
            }
            const Nanos due = node.key().due;
            if (manual && due > manualNow) manualNow = due;
            ++ran;
            if (auto timer = std::move(node.mapped().timer)) {
                runTick(timer);
            } else if (node.mapped().block) {
                node.mapped().block();
            }
        }
    }

    void runTick(const std::shared_ptr<Timer>& timer)
    {
        timer->queued = false;
        if (!timer->repeats) {
            timer->runBlock();
            timer->invalidate();
            return;
        }
        ++timer->ticks;
        if (!manual) {
            // With real time, ticks missed while the game was busy are skipped rather
            // than run in a burst.
            const Nanos elapsed = systemNanos() - timer->startNanos;
            timer->ticks = std::max(timer->ticks, elapsed / timer->intervalNanos + 1);
        }
        // Scheduled before the block runs, so that the block can invalidate it.
        schedule(timer);
        timer->runBlock();
    }
};

RunLoop& RunLoop::main()
{
    // Never destroyed: queued blocks may hold objects whose destructors reach other
    // shared instances, which may already be gone at exit.
    static RunLoop* loop = new RunLoop;
    return *loop;
}

RunLoop::RunLoop()
    : state(std::make_unique<State>())
{
    ResetHooks::add("RunLoop", [] { RunLoop::main().reset(); });
}

RunLoop::~RunLoop() = default;

double RunLoop::now() const
{
    return toSeconds(state->clockNow());
}

void RunLoop::useSystemClock()
{
    state->manual = false;
}

void RunLoop::useManualClock(double startSeconds)
{
    state->manualNow = toNanos(startSeconds);
    state->manual = true;
}

bool RunLoop::isManualClock() const
{
    return state->manual;
}

void RunLoop::advance(double seconds)
{
    const Nanos step = std::max<Nanos>(toNanos(seconds), 0);
    if (state->manual) {
        const Nanos end = later(state->manualNow, step);
        state->runDue(end);
        if (state->manual && state->manualNow < end) state->manualNow = end;
        return;
    }
    const Nanos end = later(systemNanos(), step);
    for (;;) {
        state->runDue(std::nullopt);
        std::unique_lock lock(state->inboxMutex);
        if (state->woken) {
            state->woken = false;
            return;
        }
        const Nanos now = systemNanos();
        if (now >= end || state->manual) return;
        if (!state->inbox.empty()) continue;
        Nanos until = end;
        if (!state->queue.empty()) until = std::min(until, state->queue.begin()->first.due);
        // Posted work and wake() notify under the same lock, so no wake-up is lost.
        state->inboxChanged.wait_for(lock, std::chrono::nanoseconds(std::max<Nanos>(until - now, 0)));
    }
}

int RunLoop::runPending()
{
    return state->runDue(std::nullopt);
}

double RunLoop::secondsUntilNextDue() const
{
    {
        std::lock_guard lock(state->inboxMutex);
        if (!state->inbox.empty()) return 0;
    }
    if (state->queue.empty()) return -1;
    return toSeconds(std::max<Nanos>(state->queue.begin()->first.due - state->clockNow(), 0));
}

std::size_t RunLoop::scheduledCount() const
{
    return state->queue.size();
}

std::size_t RunLoop::scheduledTimerCount() const
{
    return static_cast<std::size_t>(std::count_if(state->queue.begin(), state->queue.end(),
                                                  [](const auto& entry) { return entry.second.timer != nullptr; }));
}

bool RunLoop::hasTimerStartedSince(double seconds) const
{
    const Nanos since = toNanos(seconds);
    return std::any_of(state->queue.begin(), state->queue.end(), [since](const auto& entry) {
        return entry.second.timer && entry.second.timer->startNanos >= since;
    });
}

void RunLoop::async(std::function<void()> block)
{
    state->add(state->clockNow(), State::Item{nullptr, std::move(block)});
}

void RunLoop::asyncLowPriority(std::function<void()> block)
{
    state->add(state->clockNow(), State::Item{nullptr, std::move(block), true});
}

void RunLoop::holdLowPriorityWork(bool hold)
{
    state->holdingLowPriority = hold;
    if (hold) return;
    // Back in their old places, which are due by now, ahead of what came meanwhile.
    for (auto& [key, item] : std::exchange(state->held, {})) state->queue.emplace(key, std::move(item));
}

bool RunLoop::holdsLowPriorityWork() const
{
    return state->holdingLowPriority;
}

void RunLoop::after(double seconds, std::function<void()> block)
{
    const Nanos delay = std::max<Nanos>(toNanos(seconds), 0);
    state->add(later(state->clockNow(), delay), State::Item{nullptr, std::move(block)});
}

void RunLoop::postFromAnyThread(std::function<void()> block)
{
    std::lock_guard lock(state->inboxMutex);
    state->inbox.push_back(std::move(block));
    state->inboxChanged.notify_all();
}

void RunLoop::wake()
{
    std::lock_guard lock(state->inboxMutex);
    state->woken = true;
    state->inboxChanged.notify_all();
}

void RunLoop::reset()
{
    // Taken out first and destroyed last: a destructor in a dropped block may call back
    // into the loop, which must already look empty.
    auto dropped = std::move(state->queue);
    state->queue.clear();
    auto held = std::exchange(state->held, {});
    state->holdingLowPriority = false;
    std::vector<std::function<void()>> posted;
    {
        std::lock_guard lock(state->inboxMutex);
        posted.swap(state->inbox);
        state->woken = false;
    }
    for (auto& [key, item] : dropped) {
        if (!item.timer) continue;
        item.timer->queued = false;
        item.timer->invalidate();
    }
    state->nextOrder = 0;
    state->manual = false;
}

void dispatchMainAsync(std::function<void()> block)
{
    RunLoop::main().async(std::move(block));
}

void dispatchMainAfter(double seconds, std::function<void()> block)
{
    RunLoop::main().after(seconds, std::move(block));
}

std::shared_ptr<Timer> Timer::scheduledTimer(double interval, bool repeats, Block block)
{
    auto& state = *RunLoop::main().state;
    std::shared_ptr<Timer> timer(new Timer(std::max(toNanos(interval), shortestInterval), repeats, std::move(block)));
    timer->startNanos = state.clockNow();
    timer->ticks = 1;
    state.schedule(timer);
    return timer;
}

Timer::Timer(std::int64_t intervalNanos, bool repeats, Block block)
    : intervalNanos(intervalNanos)
    , repeats(repeats)
    , block(std::move(block))
{
}

void Timer::invalidate()
{
    if (!valid) return;
    auto keepAlive = shared_from_this();   // the run loop may hold the last reference
    valid = false;
    RunLoop::main().state->unschedule(*this);
    block = nullptr;
}

void Timer::fire()
{
    if (!valid) return;
    auto keepAlive = shared_from_this();
    runBlock();
    if (!repeats) invalidate();
}

double Timer::interval() const
{
    return toSeconds(intervalNanos);
}

double Timer::fireDate() const
{
    return toSeconds(nextFireNanos);
}

void Timer::runBlock()
{
    if (!valid || !block) return;
    // A copy, so that the block may invalidate its own timer while it runs.
    Block running = block;
    running(*this);
}

}
