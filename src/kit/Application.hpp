#pragma once
// The running application: its delegate, its windows (one of them key), the icon badge,
// the idle timer, and the life cycle from launch to termination in a fixed order.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kit {

class Application;
class ViewController;
class View;
class Window;

class ApplicationDelegate {
public:
    virtual ~ApplicationDelegate() = default;
    virtual bool didFinishLaunching(Application& /*application*/, const std::vector<std::string>& /*arguments*/) { return true; }
    virtual void didBecomeActive(Application& /*application*/) {}
    virtual void willResignActive(Application& /*application*/) {}
    virtual void didEnterBackground(Application& /*application*/) {}
    virtual void willEnterForeground(Application& /*application*/) {}
    virtual void willTerminate(Application& /*application*/) {}
    virtual bool openURL(Application& /*application*/, const std::string& /*url*/) { return false; }
};

enum class ApplicationState { notRunning, inactive, active, background };

class Application {
public:
    static Application& shared();

    // Posted on the notification centre after the delegate heard of it.
    static constexpr const char* willEnterForegroundNotification = "UIApplicationWillEnterForegroundNotification";

    void setDelegate(std::shared_ptr<ApplicationDelegate> delegate) { appDelegate = std::move(delegate); }
    ApplicationDelegate* delegate() const { return appDelegate.get(); }

    // The start, in this order: make the window and its root page, tell the delegate that
    // launching finished, show the window (the root page loads and appears), become active.
    void launch(std::vector<std::string> arguments, const std::function<std::shared_ptr<ViewController>()>& makeRootPage);
    const std::vector<std::string>& arguments() const { return launchArguments; }

    // Each step brings the ones before it when needed: entering the background from active
    // first resigns active; becoming active from the background first enters the foreground.
    // A step that does not fit the state is ignored.
    void resignActive();
    void enterBackground();
    void enterForeground();
    void becomeActive();
    void terminate();
    bool openURL(const std::string& url);
    ApplicationState state() const { return currentState; }

    const std::vector<std::shared_ptr<Window>>& windows() const { return windowList; }
    void addWindow(std::shared_ptr<Window> window);
    // Lets go of a window, as when the last reference to an overlay goes; no longer key.
    void removeWindow(const Window* window);
    Window* keyWindow() const;
    void setKeyWindow(Window* window);

    std::int64_t applicationIconBadgeNumber = 0;
    bool isIdleTimerDisabled = false;
    std::optional<std::string> bundleVersion;     // the game's version unless a test clears it
    std::optional<std::string> deviceName;        // absent unless the front end sets it

    void reset();

private:
    Application();
    std::shared_ptr<ApplicationDelegate> appDelegate;
    std::vector<std::string> launchArguments;
    std::vector<std::shared_ptr<Window>> windowList;
    std::weak_ptr<View> key;
    ApplicationState currentState = ApplicationState::notRunning;
};

}
