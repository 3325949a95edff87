/*
 * Stops the program: the test flag is looked at first and turns the stop into an exception, so
 * that neither the presenter, the log nor the exit is reached.
 */
#include "kit/FatalStop.hpp"

#include "kit/Log.hpp"

#include <atomic>
#include <cstdlib>

namespace kit {
namespace {

std::function<void(const std::string&, const std::string&)>& presenter()
{
    // Built on first use, so it exists even for a caller running during static initialisation.
    static std::function<void(const std::string&, const std::string&)> p;
    return p;
}

std::atomic<bool> throwsForTesting{false};

}

void fatalStop(const std::string& name, const std::string& reason)
{
    if (throwsForTesting) throw FatalStopped(name, reason);
    if (auto& show = presenter()) show(name, reason);
    Console::print("Fatal error " + name + ": " + reason);
    std::exit(70);
}

void setFatalStopPresenter(std::function<void(const std::string&, const std::string&)> p)
{
    presenter() = std::move(p);
}

void setFatalStopThrowsForTesting(bool throws)
{
    throwsForTesting = throws;
}

}
