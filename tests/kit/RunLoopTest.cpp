/*
 * Pins down how the run loop orders and times its work: delayed blocks, timers, low-priority work
 * and blocks posted from other threads. Most tests run on a manual clock that starts at
 * fixedStartSeconds and moves only when the test advances it, so exact times can be compared.
 * RunJournal notes what ran and when, while TimeZone swaps the process zone for the tests of local
 * hours. The loop is shared by the whole process, so the last test checks that a reset leaves
 * nothing scheduled in it.
 */
#include "kit/Date.hpp"
#include "kit/Reset.hpp"
#include "kit/RunLoop.hpp"
#include "support/GameTest.hpp"

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

using testsupport::fixedStartSeconds;
using testsupport::GameTest;

namespace {

kit::RunLoop& loop()
{
    return kit::RunLoop::main();
}

// Records what ran and when, in seconds after the fixed start, to the millisecond.
struct RunJournal {
    std::vector<std::string> names;
    std::vector<double> times;
    // The returned block keeps its own copy of the name but only a pointer to the journal, so the
    // journal must outlive every block that may still run.
    std::function<void()> entry(std::string name)
    {
        return [this, name] { note(name); };
    }
    void note(const std::string& name)
    {
        names.push_back(name);
        // Rounding lets times such as 1.4 be compared with ==, although large clock values
        // subtracted from each other leave small floating-point remainders.
        times.push_back(std::round((loop().now() - fixedStartSeconds) * 1000) / 1000);
    }
};

// Sets TZ for one test and puts the old value back.
class TimeZone {
public:
    explicit TimeZone(const char* zone)
    {
        // Copied at once, because the pointer from getenv may no longer hold the old value after
        // setenv. When TZ was not set, saved stays empty and the destructor unsets it instead of
        // leaving an empty value behind.
        if (const char* old = std::getenv("TZ")) saved = old;
        ::setenv("TZ", zone, 1);
        ::tzset();
    }
    ~TimeZone()
    {
        if (saved) ::setenv("TZ", saved->c_str(), 1);
        else ::unsetenv("TZ");
        ::tzset();
    }

private:
    std::optional<std::string> saved;
};

}

class RunLoopTest : public GameTest {};

TEST_F(RunLoopTest, advanceRunsWorkInTimeOrderAndEqualTimesInSchedulingOrder)
{
    RunJournal journal;
    kit::dispatchMainAfter(2, journal.entry("late"));
    kit::dispatchMainAfter(1, journal.entry("first at 1"));
    auto timer = kit::Timer::scheduledTimer(1, false, [&](kit::Timer&) { journal.note("timer at 1"); });
    kit::dispatchMainAfter(1, journal.entry("last at 1"));
    kit::dispatchMainAsync(journal.entry("async"));
    // The async block is due already, so the wait is 0 although it was scheduled last.
    EXPECT_DOUBLE_EQ(loop().secondsUntilNextDue(), 0);
    EXPECT_EQ(loop().scheduledCount(), 5u);

    advance(1.5);
    EXPECT_EQ(journal.names, (std::vector<std::string>{"async", "first at 1", "timer at 1", "last at 1"}));
    EXPECT_EQ(journal.times, (std::vector<double>{0, 1, 1, 1}));
    EXPECT_FALSE(timer->isValid());
    EXPECT_DOUBLE_EQ(loop().now(), fixedStartSeconds + 1.5);
    // The clock stands at 1.5 and "late" is due at 2.
    EXPECT_DOUBLE_EQ(loop().secondsUntilNextDue(), 0.5);

    advance(0.5);
    EXPECT_EQ(journal.names.back(), "late");
    EXPECT_DOUBLE_EQ(journal.times.back(), 2);
    // -1 stands for nothing to wait for, as distinct from 0, which means work is due now.
    EXPECT_DOUBLE_EQ(loop().secondsUntilNextDue(), -1);
}

TEST_F(RunLoopTest, repeatingTimerTicksAtExactMultiplesOfItsInterval)
{
    std::vector<double> ticks;
    auto timer = kit::Timer::scheduledTimer(0.1, true, [&](kit::Timer&) { ticks.push_back(loop().now()); });
    // Uneven steps that a clock adding up floating-point intervals would drift over.
    for (int i = 0; i < 1000; ++i) advance(i % 2 == 0 ? 0.07 : 0.13);
    // Each pair of steps adds 0.2 s, so 500 pairs make 100 s, or 1000 ticks of 0.1 s.
    ASSERT_EQ(ticks.size(), 1000u);
    for (std::size_t n = 0; n < ticks.size(); ++n) {
        ASSERT_NEAR(ticks[n], fixedStartSeconds + 0.1 * static_cast<double>(n + 1), 1e-6) << n;
    }
    // This stops at 100.099, just short of tick 1001 at 100.1; the next millisecond must reach it
    // despite rounding.
    advance(0.099);
    EXPECT_EQ(ticks.size(), 1000u);
    advance(0.001);
    EXPECT_EQ(ticks.size(), 1001u);

    advance(1000);   // one long step runs every tick in it
    // The 1000 s add 10000 ticks to the 1001 before. The clock is then at 1100.1, which leaves the
    // next tick at 1100.2.
    EXPECT_EQ(ticks.size(), 11001u);
    EXPECT_NEAR(timer->fireDate(), fixedStartSeconds + 1100.2, 1e-6);
}

TEST_F(RunLoopTest, timerBlocksMayInvalidateThemselvesAndOthers)
{
    int selfTicks = 0;
    int otherTicks = 0;
    // Declared before the first timer because that timer's block captures it by reference; it is
    // assigned below, before the clock moves and any tick can use it.
    std::shared_ptr<kit::Timer> other;
    // Not kept by the test: the run loop holds it until it ends itself.
    kit::Timer::scheduledTimer(1, true, [&](kit::Timer& timer) {
        if (++selfTicks == 3) {
            timer.invalidate();
            other->invalidate();   // due at the same moment, after this one
        }
    });
    other = kit::Timer::scheduledTimer(1, true, [&](kit::Timer&) { ++otherTicks; });
    advance(10);
    EXPECT_EQ(selfTicks, 3);
    // The other timer ticked at 1 and 2. At 3 it was already due, but the first timer runs earlier
    // in scheduling order and ends it in time.
    EXPECT_EQ(otherTicks, 2);
    EXPECT_FALSE(other->isValid());
    EXPECT_EQ(loop().scheduledTimerCount(), 0u);
}

TEST_F(RunLoopTest, workScheduledDuringAdvanceRunsInTheSameAdvanceWhenDue)
{
    RunJournal journal;
    kit::dispatchMainAfter(1, [&] {
        journal.note("at 1");
        kit::dispatchMainAsync(journal.entry("async at 1"));
        kit::dispatchMainAfter(0.5, journal.entry("after at 1.5"));
        kit::Timer::scheduledTimer(0.5, false, [&](kit::Timer&) { journal.note("timer at 1.5"); });
        kit::Timer::scheduledTimer(0.4, true, [&](kit::Timer&) { journal.note("repeat"); });
        kit::dispatchMainAfter(5, journal.entry("beyond"));
    });
    advance(2);
    EXPECT_EQ(journal.names, (std::vector<std::string>{"at 1", "async at 1", "repeat", "after at 1.5",
                                                       "timer at 1.5", "repeat"}));
    // Delays set inside a block count from that block's own time, 1, not from the end of the
    // advance. So the 0.4 s timer ticks at 1.4 and 1.8, with its next tick at 2.2, and "beyond"
    // waits until 6.
    EXPECT_EQ(journal.times, (std::vector<double>{1, 1, 1.4, 1.5, 1.5, 1.8}));
    EXPECT_DOUBLE_EQ(loop().now(), fixedStartSeconds + 2);
    EXPECT_EQ(loop().scheduledCount(), 2u);   // the repeating timer and "beyond"
}

TEST_F(RunLoopTest, asyncRunsOnTheNextTurnNotInsideTheCall)
{
    int runs = 0;
    kit::dispatchMainAsync([&] { ++runs; });
    EXPECT_EQ(runs, 0);
    // runPending returns how many blocks it ran and leaves the manual clock where it is.
    EXPECT_EQ(loop().runPending(), 1);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(loop().runPending(), 0);
    EXPECT_DOUBLE_EQ(loop().now(), fixedStartSeconds);

    kit::dispatchMainAfter(0.1, [&] { ++runs; });
    EXPECT_EQ(loop().runPending(), 0);   // not due yet, and the clock stays put
    EXPECT_EQ(runs, 1);
}

TEST_F(RunLoopTest, heldLowPriorityWorkWaitsForTheHoldToEndThenRunsInItsOldPlace)
{
    RunJournal journal;
    // Queued before the hold begins, yet the hold still keeps it back.
    loop().asyncLowPriority(journal.entry("low"));
    loop().holdLowPriorityWork(true);
    kit::dispatchMainAsync(journal.entry("async"));
    kit::dispatchMainAfter(1, [&] {
        journal.note("at 1");
        loop().asyncLowPriority(journal.entry("low at 1"));
    });
    advance(2);
    EXPECT_EQ(journal.names, (std::vector<std::string>{"async", "at 1"}));
    EXPECT_DOUBLE_EQ(loop().secondsUntilNextDue(), -1);   // held work is not due while held

    kit::dispatchMainAsync(journal.entry("async at 2"));
    loop().holdLowPriorityWork(false);
    // The two held blocks and the async one. The held ones come first because they keep the places
    // they had when scheduled, ahead of "async at 2".
    EXPECT_EQ(loop().runPending(), 3);
    EXPECT_EQ(journal.names, (std::vector<std::string>{"async", "at 1", "low", "low at 1", "async at 2"}));

    // Without a hold it is plain async work; a reset drops what a hold kept.
    loop().asyncLowPriority(journal.entry("low again"));
    EXPECT_EQ(loop().runPending(), 1);
    loop().holdLowPriorityWork(true);
    loop().asyncLowPriority(journal.entry("dropped"));
    loop().runPending();
    // Ends the hold as well as dropping the block; otherwise the count of 0 below could just mean
    // that the block was still held.
    kit::ResetHooks::runAll();
    EXPECT_EQ(loop().runPending(), 0);
    EXPECT_EQ(journal.names.back(), "low again");
}

TEST_F(RunLoopTest, fireRunsTheBlockNowAndEndsOnlyOneShotTimers)
{
    int oneShotRuns = 0;
    int repeatingRuns = 0;
    auto captured = std::make_shared<int>(0);
    std::weak_ptr<int> capturedAlive = captured;
    // Moving the pointer in makes the block its only owner, so the weak pointer expires exactly
    // when the timer destroys its block.
    auto oneShot = kit::Timer::scheduledTimer(5, false, [&, captured = std::move(captured)](kit::Timer&) {
        ++oneShotRuns;
    });
    auto repeating = kit::Timer::scheduledTimer(5, true, [&](kit::Timer&) { ++repeatingRuns; });

    oneShot->fire();
    repeating->fire();
    EXPECT_EQ(oneShotRuns, 1);
    EXPECT_FALSE(oneShot->isValid());
    EXPECT_TRUE(capturedAlive.expired());   // an ended timer lets go of what its block holds
    EXPECT_EQ(repeatingRuns, 1);
    EXPECT_TRUE(repeating->isValid());
    // Firing by hand does not shift the schedule: the next tick is still at 5. With the one at 10,
    // that makes three runs after the advance.
    EXPECT_DOUBLE_EQ(repeating->fireDate(), fixedStartSeconds + 5);

    advance(10);
    EXPECT_EQ(oneShotRuns, 1);
    EXPECT_EQ(repeatingRuns, 3);
    oneShot->fire();   // an ended timer does nothing
    EXPECT_EQ(oneShotRuns, 1);
}

TEST_F(RunLoopTest, workPostedFromOtherThreadsRunsOnTheNextTurnInOrder)
{
    std::vector<int> order;
    // The worker only posts; the blocks themselves run later inside runPending on the test's
    // thread, so the vector needs no lock.
    std::thread worker([&order] {
        for (int i = 0; i < 100; ++i) loop().postFromAnyThread([&order, i] { order.push_back(i); });
    });
    worker.join();
    EXPECT_TRUE(order.empty());
    EXPECT_EQ(loop().runPending(), 100);
    ASSERT_EQ(order.size(), 100u);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(order[static_cast<std::size_t>(i)], i);
}

TEST_F(RunLoopTest, systemClockAdvanceRunsPostedWorkAndReturnsWhenWoken)
{
    loop().useSystemClock();
    const double started = loop().now();
    bool ran = false;
    // The post and the wake may come before the loop starts to wait or while it is waiting. In
    // both cases advance must run the block and return early.
    std::thread worker([&ran] {
        loop().postFromAnyThread([&ran] { ran = true; });
        loop().wake();
    });
    loop().advance(60);   // would wait a minute if the wake were lost
    worker.join();
    EXPECT_TRUE(ran);
    EXPECT_LT(loop().now() - started, 60);
}

TEST_F(RunLoopTest, dateFollowsTheManualClock)
{
    EXPECT_DOUBLE_EQ(kit::Date::now().secondsSince1970, fixedStartSeconds);
    const auto deadline = kit::Date::now().addingTimeInterval(90);
    advance(30);
    EXPECT_DOUBLE_EQ(deadline.timeIntervalSinceNow(), 60);
    advance(60);
    // 30 + 60 seconds land exactly on the deadline.
    EXPECT_EQ(kit::Date::now(), deadline);
}

TEST_F(RunLoopTest, localHourUsesTheProcessTimeZone)
{
    // The fixed start is 10:00 UTC. POSIX zone strings count the offset westwards, so "JST-9" is
    // nine hours ahead of UTC and gives 19, while "EST5" is five behind and gives 5. India's 15:30
    // shows that the hour is cut, not rounded.
    const std::vector<std::pair<const char*, int>> cases = {
        {"UTC0", 10}, {"JST-9", 19}, {"EST5", 5}, {"IST-5:30", 15}, {"NZDT-13", 23},
    };
    for (const auto& [zone, hour] : cases) {
        TimeZone tz(zone);
        EXPECT_EQ(kit::localHour(kit::Date::now()), hour) << zone;
    }
    TimeZone tz("UTC0");
    // 10:00 plus 14 hours less one second is 23:59:59, so the next second crosses midnight.
    advance(14 * 3600 - 1);
    EXPECT_EQ(kit::localHour(kit::Date::now()), 23);
    advance(1);
    EXPECT_EQ(kit::localHour(kit::Date::now()), 0);
    EXPECT_EQ(kit::localHour(kit::Date{-1}), 23);   // just before 1970, not rounded up to it
}

// The time zone is read again only when TZ changes: a change made without tzset() must
// still reach the next reading, and the old zone must come back with the old value.
TEST_F(RunLoopTest, localHourFollowsAChangeOfTzMadeWithoutTzset)
{
    // The loop below sets TZ directly, so this object is what puts the old value back at the end.
    TimeZone restore("UTC0");
    EXPECT_EQ(kit::localHour(kit::Date::now()), 10);
    for (const auto& [zone, hour] : std::vector<std::pair<const char*, int>>{{"JST-9", 19}, {"UTC0", 10}, {"EST5", 5}}) {
        ::setenv("TZ", zone, 1);
        EXPECT_EQ(kit::localHour(kit::Date::now()), hour) << zone;
        EXPECT_EQ(kit::localHour(kit::Date::now()), hour) << zone << ", read twice";
    }
}

TEST_F(RunLoopTest, resetDropsEveryTimerAndBlockAndReturnsToTheSystemClock)
{
    int runs = 0;
    auto timer = kit::Timer::scheduledTimer(1, true, [&](kit::Timer&) { ++runs; });
    kit::dispatchMainAfter(1, [&] { ++runs; });
    kit::dispatchMainAsync([&] { ++runs; });
    // Covers the route for other threads too, since posted work that the loop has not yet run must
    // be dropped along with the rest.
    loop().postFromAnyThread([&] { ++runs; });

    kit::ResetHooks::runAll();
    EXPECT_FALSE(loop().isManualClock());
    EXPECT_FALSE(timer->isValid());
    EXPECT_EQ(loop().scheduledCount(), 0u);
    EXPECT_EQ(loop().runPending(), 0);
    EXPECT_EQ(runs, 0);
}
