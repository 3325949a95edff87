/*
 * Keeps a list of every address passed to open and hands the web and mail ones straight to the
 * listener, all through one shared state built on first use.
 */
#include "kit/UrlOpener.hpp"

#include "kit/Reset.hpp"
#include "kit/RunLoop.hpp"

#include <algorithm>
#include <cctype>

namespace kit {
namespace {

struct OpenerState {
    OpenerState() { ResetHooks::add("kit.UrlOpener", [] { UrlOpener::reset(); }); }
    std::vector<std::string> opened;
    std::function<void(const std::string&)> listener;
};

OpenerState& openerState()
{
    static OpenerState opener;
    return opener;
}

bool isWebOrMail(const std::string& address)
{
    std::string start = address.substr(0, 8);
    std::transform(start.begin(), start.end(), start.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return start.rfind("https://", 0) == 0 || start.rfind("http://", 0) == 0 || start.rfind("mailto:", 0) == 0;
}

}

void UrlOpener::open(const std::string& address, std::function<void(bool)> completion)
{
    openerState().opened.push_back(address);
    const bool shown = isWebOrMail(address);
    // The call goes through a copy, so a listener may replace or clear itself while it runs.
    if (shown)
        if (auto copy = openerState().listener) copy(address);
    if (completion) RunLoop::main().async([completion = std::move(completion), shown] { completion(shown); });
}

std::vector<std::string> UrlOpener::openedAddresses()
{
    return openerState().opened;
}

void UrlOpener::setListener(std::function<void(const std::string&)> listener)
{
    openerState().listener = std::move(listener);
}

void UrlOpener::reset()
{
    openerState().opened.clear();
    openerState().listener = nullptr;
}

}
