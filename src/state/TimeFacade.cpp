#include "state/TimeFacade.hpp"

#include "kit/HttpHead.hpp"
#include "kit/Reset.hpp"
#include "kit/RunLoop.hpp"
#include "kit/UserDefaults.hpp"
#include "quests/PlayerJournal.hpp"
#include "state/Player.hpp"
#include "core/UserDefaultsFacade.hpp"

#include <array>
#include <cmath>
#include <cstdint>
#include <string_view>

namespace tarnix {
namespace {

constexpr std::array<std::string_view, 7> weekdayNames{"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
constexpr std::array<std::string_view, 12> monthNames{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                      "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

std::optional<int> nameIndex(std::string_view text, const auto& names)
{
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == text) return static_cast<int>(i);
    return std::nullopt;
}

// The number made of exactly `length` digits at `position`, or none.
std::optional<int> digits(std::string_view text, std::size_t position, std::size_t length)
{
    if (position + length > text.size()) return std::nullopt;
    int value = 0;
    for (std::size_t i = position; i < position + length; ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

bool isLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int daysInMonth(int year, int month)
{
    constexpr std::array<int, 12> days{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 1 && isLeapYear(year) ? 29 : days[static_cast<std::size_t>(month)];
}

// Days from 1970-01-01 to the date of the proleptic Gregorian calendar (month from 0).
std::int64_t daysSinceEpoch(int year, int month, int day)
{
    const std::int64_t y = year - (month < 2 ? 1 : 0);
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yearOfEra = y - era * 400;
    const std::int64_t shiftedMonth = month < 2 ? month + 10 : month - 2;     // March is 0
    const std::int64_t dayOfYear = (153 * shiftedMonth + 2) / 5 + day - 1;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

// The server chosen for this run, if any; kept out of the saved settings.
std::optional<std::string>& chosenServer()
{
    static std::optional<std::string> chosen = [] {
        kit::ResetHooks::add("tarnix.TimeFacade", [] { chosenServer().reset(); });
        return std::optional<std::string>{};
    }();
    return chosen;
}

}

std::optional<kit::Date> TimeFacade::parseHttpDate(const std::string& text)
{
    // "Sun, 06 Nov 1994 08:49:37 GMT": every character has its place.
    constexpr std::size_t length = 29;
    const std::string_view date = text;
    if (date.size() != length || date.substr(3, 2) != ", " || date[7] != ' ' || date[11] != ' ' ||
        date[16] != ' ' || date[19] != ':' || date[22] != ':' || date.substr(25) != " GMT")
        return std::nullopt;
    const auto weekday = nameIndex(date.substr(0, 3), weekdayNames);
    const auto month = nameIndex(date.substr(8, 3), monthNames);
    const auto day = digits(date, 5, 2);
    const auto year = digits(date, 12, 4);
    const auto hour = digits(date, 17, 2);
    const auto minute = digits(date, 20, 2);
    const auto second = digits(date, 23, 2);
    if (!weekday || !month || !day || !year || !hour || !minute || !second) return std::nullopt;
    if (*day < 1 || *day > daysInMonth(*year, *month) || *hour > 23 || *minute > 59 || *second > 59)
        return std::nullopt;
    const auto days = daysSinceEpoch(*year, *month, *day);
    const auto seconds = days * 86400 + *hour * 3600 + *minute * 60 + *second;
    return kit::Date{static_cast<double>(seconds)};
}

std::string TimeFacade::serverAddress()
{
    if (chosenServer()) return *chosenServer();
    const auto setting = kit::UserDefaults::standard().stringForKey(serverAddressKey).value_or(defaultServerAddress);
    return setting == "none" ? "" : setting;
}

void TimeFacade::chooseServer(const std::string& choice)
{
    if (choice.empty())
        chosenServer().reset();
    else
        chosenServer() = choice == "none" ? "" : choice;
}

void TimeFacade::fetchTrustedTime()
{
    const auto address = serverAddress();
    // With no server, the stored difference stays as it is (none: the computer's clock).
    if (address.empty()) return;
    // Sent once the first screen is out: the request's worker loads the web library and its
    // TLS stack, which would otherwise compete with the start for the same few milliseconds.
    kit::RunLoop::main().asyncLowPriority([address] { sendTrustedTimeRequest(address); });
}

void TimeFacade::sendTrustedTimeRequest(const std::string& address)
{
    kit::HttpHead::send(address, [](const kit::HttpHeadResult& result) {
        if (!result.response) return;
        // Any status serves: only the date matters.
        const auto header = result.response->header("Date");
        if (!header) return;
        const auto serverDate = parseHttpDate(*header);
        if (!serverDate) return;
        kit::UserDefaults::standard().setDouble(serverDate->timeIntervalSince(kit::Date::now()), trustedTimeOffsetKey);
    }, requestTimeoutSeconds);
}

bool TimeFacade::isCooldownOver(const std::string& dateKey, const std::string& secsKey, double interval)
{
    const double offset = kit::UserDefaults::standard().doubleForKey(trustedTimeOffsetKey);
    // A device clock far off the server's may have been moved to skip a cooldown.
    if (std::fabs(offset) > largestTrustedOffset) return false;
    const auto now = kit::Date::now().addingTimeInterval(offset);
    const auto last = UserDefaultsFacade::dateValue(dateKey, now);
    const double elapsed = now.timeIntervalSince(last);
    const double playedAtStamp = UserDefaultsFacade::doubleValue(secsKey, 0);
    return elapsed > interval && Player::shared().journal->secondsPlaying - playedAtStamp > leastSecondsPlayed;
}

kit::Date TimeFacade::trustedNow()
{
    return kit::Date::now().addingTimeInterval(kit::UserDefaults::standard().doubleForKey(trustedTimeOffsetKey));
}

void TimeFacade::stampCooldown(const std::string& dateKey, const std::string& secsKey)
{
    UserDefaultsFacade::setDate(dateKey, trustedNow());
    UserDefaultsFacade::setDouble(secsKey, Player::shared().journal->secondsPlaying);
}

}
