/*
 * Runs the application's life cycle as a small state machine and tells the delegate of each
 * change. A step checks currentState, changes it and then calls the delegate, which therefore sees
 * the new state; terminate calls it first. Windows are owned by windowList, while the key window
 * is only held weakly.
 */
#include "kit/Application.hpp"

#include "kit/NotificationCenter.hpp"
#include "kit/Reset.hpp"
#include "kit/ViewController.hpp"
#include "kit/Window.hpp"

namespace kit {

Application& Application::shared()
{
    static Application* instance = [] {
        auto* made = new Application;
        ResetHooks::add("kit.Application", [made] { made->reset(); });
        return made;
    }();
    return *instance;
}

Application::Application()
{
    // A fresh application and a reset one share a single set of defaults.
    reset();
}

void Application::reset()
{
    appDelegate.reset();
    launchArguments.clear();
    windowList.clear();
    key.reset();
    currentState = ApplicationState::notRunning;
    applicationIconBadgeNumber = 0;
    isIdleTimerDisabled = false;
    bundleVersion = VQ_VERSION;
    deviceName.reset();
}

void Application::launch(std::vector<std::string> arguments, const std::function<std::shared_ptr<ViewController>()>& makeRootPage)
{
    launchArguments = std::move(arguments);
    currentState = ApplicationState::inactive;
    auto window = std::make_shared<Window>(mainScreenBounds());
    if (makeRootPage) window->setRootViewController(makeRootPage());
    // Listed before the delegate is called, so didFinishLaunching can already find the window in
    // windows(), though it is not yet shown.
    addWindow(window);
    if (appDelegate) appDelegate->didFinishLaunching(*this, launchArguments);
    window->makeKeyAndVisible();
    becomeActive();
}

void Application::resignActive()
{
    if (currentState != ApplicationState::active) return;
    currentState = ApplicationState::inactive;
    if (appDelegate) appDelegate->willResignActive(*this);
}

void Application::enterBackground()
{
    resignActive();
    // Turns away an application that is not running or is already in the background, where
    // resignActive did nothing.
    if (currentState != ApplicationState::inactive) return;
    currentState = ApplicationState::background;
    if (appDelegate) appDelegate->didEnterBackground(*this);
}

void Application::enterForeground()
{
    if (currentState != ApplicationState::background) return;
    currentState = ApplicationState::inactive;
    if (appDelegate) appDelegate->willEnterForeground(*this);
    NotificationCenter::defaultCenter().post(willEnterForegroundNotification);
}

void Application::becomeActive()
{
    // Does nothing when inactive. From the background the delegate hears willEnterForeground, the
    // notification is posted, and didBecomeActive follows.
    enterForeground();
    if (currentState != ApplicationState::inactive) return;
    currentState = ApplicationState::active;
    if (appDelegate) appDelegate->didBecomeActive(*this);
}

void Application::terminate()
{
    if (currentState == ApplicationState::notRunning) return;
    // Called from whatever running state holds, without resigning active first; the delegate can
    // still read that state.
    if (appDelegate) appDelegate->willTerminate(*this);
    currentState = ApplicationState::notRunning;
}

bool Application::openURL(const std::string& url)
{
    return appDelegate && appDelegate->openURL(*this, url);
}

void Application::addWindow(std::shared_ptr<Window> window)
{
    if (window) windowList.push_back(std::move(window));
}

void Application::removeWindow(const Window* window)
{
    // Erasing drops only the list's reference. A window held elsewhere lives on, so the weak key
    // would not expire by itself.
    if (keyWindow() == window) key.reset();
    std::erase_if(windowList, [window](const std::shared_ptr<Window>& held) { return held.get() == window; });
}

Window* Application::keyWindow() const
{
    // The weak pointer is typed as View, but only setKeyWindow gives it a value and it takes a
    // Window, so the downcast holds. An expired key gives null.
    return static_cast<Window*>(key.lock().get());
}

void Application::setKeyWindow(Window* window)
{
    key = window ? window->weak_from_this() : std::weak_ptr<View>();
}

}
