// Vandry Quest: a role-playing game to be played by ear or by sight, in a terminal.
#include "app/AppDelegate.hpp"
#include "app/KitSettings.hpp"
#include "core/DeveloperAccess.hpp"
#include "kit/Application.hpp"
#include "kit/DataDirectory.hpp"
#include "kit/FatalStop.hpp"
#include "kit/Log.hpp"
#include "kit/RunLoop.hpp"
#include "kit/term/FrontEnd.hpp"
#include "kit/term/LogFile.hpp"
#include "kit/term/Terminal.hpp"

#include <chrono>
#include <iostream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

void printHelp()
{
    std::cout << "Usage: vandry-quest [options]\n"
                 "  --help                show this help and quit\n"
                 "  --version             show the version and quit\n"
                 "  --virtual-time        let waits pass at once instead of in real time\n"
                 "  --log-stderr          write log lines to standard error instead of vandry-quest.log\n"
                 "  --DisableAnimations   finish every animation at once\n"
                 "  --open ADDRESS        open the game with a link, as a link on the system would\n"
                 "  --echo                print each command as \"> command\" before its answer\n";
    if (tarnix::isDebugBuild()) std::cout << "  --developer-menu      show the developer menu's button on the action page\n";
    std::cout << "In the game, type h for the commands.\n";
}

}

int main(int argc, char** argv)
{
    std::vector<std::string> arguments;
    bool virtualTime = false;
    bool logToStandardError = false;
    bool echo = false;
    std::vector<std::string> links;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            printHelp();
            return 0;
        }
        if (arg == "--version") {
            std::cout << "Vandry Quest " << VQ_VERSION << "\n";
            return 0;
        }
        if (arg == "--virtual-time") {
            virtualTime = true;
        } else if (arg == "--echo") {
            echo = true;
        } else if (arg == "--log-stderr") {
            logToStandardError = true;
        } else if (arg == "--open") {
            if (i + 1 == argc) {
                std::cerr << "Say which address to open, for example --open vandryquest://home.\n";
                return 2;
            }
            links.push_back(argv[++i]);
            continue;
        } else if (arg != "--DisableAnimations" && !(arg == tarnix::developerMenuArgument && tarnix::isDebugBuild())) {
            std::cerr << "Unknown option " << arg << ". Type vandry-quest --help for the options.\n";
            return 2;
        }
        arguments.push_back(arg);
    }

    tarnix::configureKitFromEnvironment();
    if (!logToStandardError && !kit::term::LogFile::sendConsoleTo(kit::dataDirectory() / "vandry-quest.log")) {
        std::cerr << "The log file cannot be opened; log lines go to standard error.\n";
    }
    if (virtualTime) {
        const auto now = std::chrono::system_clock::now().time_since_epoch();
        kit::RunLoop::main().useManualClock(static_cast<double>(std::chrono::duration_cast<std::chrono::seconds>(now).count()));
    }

    kit::term::FrontEnd::Options options;
    options.colour = kit::term::Terminal::standardOutputSupportsColour();
    options.welcome = "Vandry Quest. Type h for the commands.";
    options.echo = echo;
    kit::term::FrontEnd frontEnd(std::cin, std::cout, options);
    kit::setFatalStopPresenter([&frontEnd](const std::string& name, const std::string& reason) {
        frontEnd.presentFatalStop(name, reason);
    });

    // Quitting saves as going to the background does.
    frontEnd.setQuitHandler([] { kit::Application::shared().enterBackground(); });
    tarnix::launchGame(arguments);
    for (const auto& link : links) kit::Application::shared().openURL(link);
    frontEnd.start();
    if (virtualTime) {
        frontEnd.run();
    } else {
        frontEnd.runOnTerminal(STDIN_FILENO);
    }
    kit::setFatalStopPresenter(nullptr);
    return 0;
}
