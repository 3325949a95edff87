/*
 * Checks how the game learns the difference between the device clock and a web server's clock, and
 * how cooldowns use it. A fetch is queued on the run loop, sent as a HEAD request, and its answer
 * is delivered by a later run of the loop, which stores server time minus device time in the user
 * defaults. The cooldown check reads that stored difference together with a date stamp and the
 * seconds played. The server tests talk to a local server running on its own thread, so its answer
 * is guarded by a mutex.
 */
#include "kit/HttpHead.hpp"
#include "kit/RunLoop.hpp"
#include "kit/UserDefaults.hpp"
#include "quests/PlayerJournal.hpp"
#include "state/Player.hpp"
#include "state/TimeFacade.hpp"
#include "support/GameTest.hpp"

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <future>
#include <mutex>
#include <optional>
#include <thread>

using tarnix::TimeFacade;
using testsupport::fixedStartSeconds;
using testsupport::GameTest;

namespace {

constexpr const char* offsetKey = TimeFacade::trustedTimeOffsetKey;

kit::UserDefaults& defaults()
{
    return kit::UserDefaults::standard();
}

// A web server on this machine standing in for the public one; it answers HEAD with the
// status and Date header the test sets.
class TrustedClockTest : public GameTest {
protected:
    // The port is bound before the thread starts, so its number is known here, and the address is
    // stored once the server is running, so no request can arrive too early. The handler
    // registered for GET also answers HEAD in httplib.
    void SetUp() override
    {
        GameTest::SetUp();
        server.Get("/", [this](const httplib::Request&, httplib::Response& response) {
            // Waits before taking the lock, so answerWith isn't blocked by a held answer. The
            // limit of five seconds keeps a test that never releases from hanging.
            if (holding) gate.wait_for(std::chrono::seconds(5));
            std::lock_guard lock(answerMutex);
            response.status = status;
            if (dateHeader) response.set_header("Date", *dateHeader);
        });
        const int port = server.bind_to_any_port("127.0.0.1");
        ASSERT_GT(port, 0);
        serverThread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::yield();
        defaults().setString("http://127.0.0.1:" + std::to_string(port) + "/", TimeFacade::serverAddressKey);
    }
    // The order matters: a held answer is let go first, so that the requests can finish, then the
    // server stops and its thread is joined. Destroying a thread that is still joinable would end
    // the program.
    void TearDown() override
    {
        release();
        kit::HttpHead::waitForRequests();
        server.stop();
        serverThread.join();
        GameTest::TearDown();
    }
    void answerWith(int newStatus, std::optional<std::string> header)
    {
        std::lock_guard lock(answerMutex);
        status = newStatus;
        dateHeader = std::move(header);
    }
    // Asks the server and lets the run loop deliver the answer, as a launch would.
    void fetch()
    {
        TimeFacade::fetchTrustedTime();
        kit::RunLoop::main().runPending();     // sends it
        kit::HttpHead::waitForRequests();
        kit::RunLoop::main().runPending();     // delivers the answer
    }

    // Lets a held answer go.
    void release()
    {
        // TearDown calls this again after a test has done so, and setting a promise twice throws;
        // the exchange lets one call through for each hold. The gate stays open once set, so a
        // test can hold answers once.
        if (!holding.exchange(false)) return;
        released.set_value();
    }

    httplib::Server server;
    std::thread serverThread;
    std::atomic<bool> holding{false};
    // Must be declared before gate, which is made from it during construction.
    std::promise<void> released;
    std::shared_future<void> gate = released.get_future().share();
    std::mutex answerMutex;
    int status = 200;
    std::optional<std::string> dateHeader;
};

}

// The offset is server time minus device time: 10:00:00 - 09:59:00 = 60. The second answer gives
// 09:58:30 - 09:59:00 = -30, so it is measured from the plain device clock, not from one already
// shifted by the stored 60.
TEST_F(TrustedClockTest, serverDateSetsTheOffsetWithoutHoldingUpTheGame)
{
    kit::RunLoop::main().useManualClock(fixedStartSeconds - 60);     // the device reads 09:59:00
    answerWith(200, "Mon, 02 Mar 2026 10:00:00 GMT");
    holding = true;
    TimeFacade::fetchTrustedTime();
    EXPECT_EQ(kit::HttpHead::requestsInFlight(), 0u);   // asked once the start's own work is done
    kit::RunLoop::main().runPending();
    EXPECT_FALSE(defaults().hasValue(offsetKey));       // the request runs on while the game goes on
    release();
    kit::HttpHead::waitForRequests();
    kit::RunLoop::main().runPending();
    EXPECT_DOUBLE_EQ(defaults().doubleForKey(offsetKey), 60);

    // Any status serves as long as the date is usable.
    answerWith(503, "Mon, 02 Mar 2026 09:58:30 GMT");
    fetch();
    EXPECT_DOUBLE_EQ(defaults().doubleForKey(offsetKey), -30);
}

TEST_F(TrustedClockTest, unusableAnswersLeaveTheOffsetAsItWas)
{
    // A value other than 0 shows that a failed fetch neither overwrites nor resets the offset.
    defaults().setDouble(12, offsetKey);
    for (const std::optional<std::string>& header :
         {std::optional<std::string>(), std::optional<std::string>("tomorrow"),
          std::optional<std::string>("Mon, 02 Mar 2026 10:00:00 UTC")}) {
        SCOPED_TRACE(header.value_or("no header"));
        answerWith(200, header);
        fetch();
        EXPECT_DOUBLE_EQ(defaults().doubleForKey(offsetKey), 12);
    }
    defaults().setString("http://127.0.0.1:1/", TimeFacade::serverAddressKey);   // nothing listens
    fetch();
    EXPECT_DOUBLE_EQ(defaults().doubleForKey(offsetKey), 12);
}

// The server chosen for the run comes before the setting, and an empty choice falls back to the
// setting. In both places "none" reads as an empty address.
TEST_F(TrustedClockTest, serverChosenForTheRunWinsAndNoneAsksNothing)
{
    kit::RunLoop::main().useManualClock(fixedStartSeconds - 60);
    answerWith(200, "Mon, 02 Mar 2026 10:00:00 GMT");
    // Keeps the local server's address, because the setting is overwritten with "none" further
    // down.
    const auto setting = TimeFacade::serverAddress();

    // "none", for this run or in the settings, sends nothing and keeps the stored difference.
    defaults().setDouble(12, offsetKey);
    TimeFacade::chooseServer("none");
    EXPECT_EQ(TimeFacade::serverAddress(), "");
    TimeFacade::fetchTrustedTime();
    EXPECT_EQ(kit::HttpHead::requestsInFlight(), 0u);
    kit::RunLoop::main().runPending();
    EXPECT_DOUBLE_EQ(defaults().doubleForKey(offsetKey), 12);

    TimeFacade::chooseServer("");
    defaults().setString("none", TimeFacade::serverAddressKey);
    EXPECT_EQ(TimeFacade::serverAddress(), "");

    // An address chosen for the run is asked whatever the setting says.
    TimeFacade::chooseServer(setting);
    fetch();
    EXPECT_DOUBLE_EQ(defaults().doubleForKey(offsetKey), 60);
}

// The form has a fixed width and ends in GMT, so a one-digit day or an extra space at either end
// is refused. The epoch gives a date of 0, which must stay distinct from no result.
TEST(TimeFacadeDates, onlyTheStandardDateFormIsRead)
{
    EXPECT_EQ(TimeFacade::parseHttpDate("Sun, 06 Nov 1994 08:49:37 GMT"), kit::Date{784111777});
    EXPECT_EQ(TimeFacade::parseHttpDate("Mon, 02 Mar 2026 10:00:00 GMT"), kit::Date{fixedStartSeconds});
    EXPECT_EQ(TimeFacade::parseHttpDate("Thu, 29 Feb 2024 23:59:59 GMT"), kit::Date{1709251199});
    EXPECT_EQ(TimeFacade::parseHttpDate("Thu, 01 Jan 1970 00:00:00 GMT"), kit::Date{0});
    // These break one thing at a time where possible: the older date forms, unknown day and month
    // names, 29 February in a year that isn't a leap year, and numbers just past their range, such
    // as hour 24 or second 60.
    for (const std::string text : {"", "Mon, 2 Mar 2026 10:00:00 GMT", "Mon, 02 Mar 2026 10:00:00 UTC",
                                   "Mon, 02 Mar 2026 10:00:00 GMT ", " Mon, 02 Mar 2026 10:00:00 GMT",
                                   "Monday, 02-Mar-26 10:00:00 GMT", "Mon Mar  2 10:00:00 2026",
                                   "Xyz, 02 Mar 2026 10:00:00 GMT", "Mon, 02 Mrz 2026 10:00:00 GMT",
                                   "Fri, 29 Feb 2026 10:00:00 GMT", "Mon, 00 Mar 2026 10:00:00 GMT",
                                   "Mon, 02 Mar 2026 24:00:00 GMT", "Mon, 02 Mar 2026 10:60:00 GMT",
                                   "Mon, 02 Mar 2026 10:00:60 GMT", "Mon, 02 Mar 2026 1a:00:00 GMT",
                                   "Mon, 02 Mar -026 10:00:00 GMT"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(TimeFacade::parseHttpDate(text), std::nullopt);
    }
}

namespace {

// A cooldown stamped at the start of the test, with seconds played then and now.
class CooldownTest : public GameTest {
protected:
    // Stamps with the plain device time, which matches the corrected time as long as the offset is
    // 0.
    void stamp(double secondsPlayedAtStamp)
    {
        defaults().setDate(kit::Date::now(), "giftLastOpenedDateTimeKey");
        defaults().setDouble(secondsPlayedAtStamp, "giftLastOpenedSecsPlayedKey");
    }
    bool isOver(double interval)
    {
        return TimeFacade::isCooldownOver("giftLastOpenedDateTimeKey", "giftLastOpenedSecsPlayedKey", interval);
    }
};

}

// The first check writes the stamps itself: the date includes the offset of 30, while the seconds
// played are stored as 0, not as the present 5000. After one more second, 1 is more than 0 and the
// cooldown is over.
TEST_F(CooldownTest, aNeverStampedCooldownStartsNow)
{
    tarnix::Player::shared().journal->secondsPlaying = 5000;
    defaults().setDouble(30, offsetKey);
    EXPECT_FALSE(isOver(0));        // elapsed 0 is not more than 0
    EXPECT_EQ(defaults().dateForKey("giftLastOpenedDateTimeKey"), kit::Date{fixedStartSeconds + 30});
    EXPECT_EQ(defaults().objectForKey("giftLastOpenedSecsPlayedKey"), kit::DefaultsValue(0.0));
    advance(1);
    EXPECT_TRUE(isOver(0));
}

// Both comparisons are strict. With 100 seconds played at the stamp, 220 gives exactly 120 and
// isn't enough, while 220.5 gives 120.5 and is. A long wait doesn't make up for too little play.
TEST_F(CooldownTest, bothTheIntervalAndThePlayTimeMustBeExceeded)
{
    stamp(100);
    struct Case {
        double elapsed;
        double secondsPlayed;
        bool over;
    };
    // Each case moves the clock on from the last; the stamp stays.
    double elapsedSoFar = 0;
    for (const auto& [elapsed, secondsPlayed, over] : {Case{3600, 1000, false}, Case{3601, 1000, true},
                                                     Case{3601, 220, false}, Case{3601, 220.5, true},
                                                     Case{1e6, 220, false}}) {
        SCOPED_TRACE(elapsed);
        SCOPED_TRACE(secondsPlayed);
        // The table gives totals since the stamp, so the clock moves by the difference: 3600, then
        // 1, then 0.
        advance(elapsed - elapsedSoFar);
        elapsedSoFar = elapsed;
        tarnix::Player::shared().journal->secondsPlaying = secondsPlayed;
        EXPECT_EQ(isOver(3600), over);
    }
}

// An offset of up to 1800 seconds either way is accepted. At -1801 the corrected elapsed time is
// still 4000 - 1801 = 2199, well over 600, so it is the size of the offset that refuses the
// cooldown.
TEST_F(CooldownTest, aDeviceClockFarFromTheServersPassesNoCooldown)
{
    stamp(0);
    tarnix::Player::shared().journal->secondsPlaying = 1000;
    advance(4000);
    for (const auto& [offset, over] : {std::pair{1800.0, true}, std::pair{-1800.0, true}, std::pair{1800.5, false},
                                      std::pair{-1801.0, false}}) {
        SCOPED_TRACE(offset);
        defaults().setDouble(offset, offsetKey);
        EXPECT_EQ(isOver(600), over);
    }
}
