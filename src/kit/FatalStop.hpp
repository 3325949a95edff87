#pragma once
// Where the game must stop: show the alert, write the log line, exit with status 70.
// Tests swap the exit for a hook that throws FatalStopped.
#include <functional>
#include <stdexcept>
#include <string>

namespace kit {

struct FatalStopped : std::runtime_error {
    FatalStopped(std::string name, std::string reason)
        : std::runtime_error(name + ": " + reason), name(std::move(name)), reason(std::move(reason)) {}
    std::string name;
    std::string reason;
};

[[noreturn]] void fatalStop(const std::string& name, const std::string& reason);

// Shows the stop to the player before exiting; the front end installs it.
void setFatalStopPresenter(std::function<void(const std::string& name, const std::string& reason)> presenter);
// Tests: throw FatalStopped instead of exiting.
void setFatalStopThrowsForTesting(bool throws);

}
