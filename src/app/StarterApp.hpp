#pragma once
// The small application shown until the game's own start exists: two tabs built from kit
// pieces (a page that opens another page, an alert and a panel; a page of options), enough
// to try every part of the terminal front end.
#include "kit/Application.hpp"

#include <memory>
#include <string>
#include <vector>

namespace kit { class ViewController; }

namespace tarnix {

class StarterAppDelegate : public kit::ApplicationDelegate {
public:
    // Turns animations off when launched with "--DisableAnimations".
    bool didFinishLaunching(kit::Application& application, const std::vector<std::string>& arguments) override;
};

// The tab bar with the starter's two tabs.
std::shared_ptr<kit::ViewController> makeStarterRootPage();
// Sets the starter's delegate and launches the application with it.
void launchStarterApp(std::vector<std::string> arguments);

}
