#pragma once
// The trusted clock. Once a launch it asks a public web server for its date and keeps how
// far that is from the device clock, so that timed offers do not come back sooner because
// the player moved the device clock. Cooldowns also need real play time since their stamp.
#include "kit/Date.hpp"

#include <optional>
#include <string>

namespace tarnix {

class TimeFacade {
public:
    // Asks for the date once the run loop's low-priority work runs, and returns at once. A
    // usable answer stores the offset; any failure leaves the stored one as it was.
    static void fetchTrustedTime();
    // Whether more than `interval` seconds passed on the trusted clock since the moment
    // under dateKey, and more than two minutes of play since the seconds under secsKey.
    // A missing stamp is written as now (and 0 seconds played), so it starts the cooldown.
    // Never passes while the device clock is more than half an hour off the server's.
    static bool isCooldownOver(const std::string& dateKey, const std::string& secsKey, double interval);
    // Restarts a cooldown: the trusted now under dateKey and the seconds played so far
    // under secsKey, so that the stamp is read with the clock it was written with.
    static void stampCooldown(const std::string& dateKey, const std::string& secsKey);
    // The device clock moved by the stored offset from the server's.
    static kit::Date trustedNow();

    // A "Date" header in the one form servers send ("Sun, 06 Nov 1994 08:49:37 GMT"), or none.
    static std::optional<kit::Date> parseHttpDate(const std::string& text);
    // The server asked: the one chosen for this run, else the setting under serverAddressKey,
    // else defaultServerAddress. Empty when none is asked: the computer's clock is trusted.
    static std::string serverAddress();
    // Chooses the server for this run (TARNIX_CLOCK_SERVER): an address, or "none" to ask
    // none; an empty text leaves the choice to the setting.
    static void chooseServer(const std::string& choice);

    static constexpr const char* trustedTimeOffsetKey = "trustedTimeOffsetKey";
    static constexpr const char* serverAddressKey = "trustedTimeServerAddressKey";
    static constexpr const char* defaultServerAddress = "https://www.cloudflare.com/";
    static constexpr double requestTimeoutSeconds = 5;
    static constexpr double largestTrustedOffset = 1800;     // half an hour either way
    static constexpr double leastSecondsPlayed = 120;

private:
    static void sendTrustedTimeRequest(const std::string& address);
};

}
