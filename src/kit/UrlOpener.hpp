#pragma once
// Opening an address in the system browser. No browser or shell is ever started: the
// address is recorded and handed to a listener, which shows it to the player.
#include <functional>
#include <string>
#include <vector>

namespace kit {

// Main thread only.
class UrlOpener {
public:
    // The completion comes on a later turn of the run loop: true for a web or mail
    // address (shown to the player), false for anything else (only recorded).
    static void open(const std::string& address, std::function<void(bool)> completion = {});
    static std::vector<std::string> openedAddresses();
    static void setListener(std::function<void(const std::string&)> listener);
    static void reset();
};

}
