#pragma once
// The first object of the game: it runs the start in a fixed order, counts the seconds
// played while the game is in front, saves when the game goes to the background, flushes
// the store when it ends, and answers the links the game is opened with.
#include "hub/DeepLink.hpp"
#include "app/StartServices.hpp"
#include "kit/Application.hpp"

#include <memory>
#include <string>
#include <vector>

namespace kit {
class Timer;
class ViewController;
class Window;
}

namespace tarnix {

class AppDelegate final : public kit::ApplicationDelegate, public std::enable_shared_from_this<AppDelegate> {
public:
    explicit AppDelegate(StartServices services = StartServices::standard());
    ~AppDelegate() override;            // stops the play-time timer

    bool didFinishLaunching(kit::Application& application, const std::vector<std::string>& arguments) override;
    void didBecomeActive(kit::Application& application) override;
    void willResignActive(kit::Application& application) override;
    void didEnterBackground(kit::Application& application) override;
    void willEnterForeground(kit::Application& application) override;
    void willTerminate(kit::Application& application) override;
    bool openURL(kit::Application& application, const std::string& url) override;

    void oneSecondPassed();

    kit::Window* window = nullptr;                          // the key window, kept at launch
    std::shared_ptr<kit::Timer> secondsTimer;              // only while the game is active
    std::weak_ptr<kit::ViewController> rootViewController; // the window's root page, kept at launch

    static constexpr const char* disableAnimationsArgument = "--DisableAnimations";

private:
    void stopSecondsTimer();
    StartServices services;
};

// The tab bar made from the main storyboard, the delegate set, and the application launched.
void launchGame(std::vector<std::string> arguments, StartServices services = StartServices::standard());

}
