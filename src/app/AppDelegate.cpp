/*
 * Connects the application's life cycle to the game's services and sets up everything needed
 * before launch. launchGame registers classes, sounds and scenes, installs the delegate and then
 * launches. After that the callbacks drive the services, each of which may be left empty, and a
 * one-second timer runs between becoming active and resigning. Links are matched by their host and
 * passed to the action page, which is looked up from the root page remembered at launch.
 */
#include "app/AppDelegate.hpp"

#include "app/TestingViewController.hpp"
#include "core/ActKeys.hpp"
#include "app/GameScenes.hpp"
#include "app/MoreViewController.hpp"
#include "app/SoundResources.hpp"
#include "hub/pages/ActionsViewController.hpp"
#include "kit/Animation.hpp"
#include "kit/Audio.hpp"
#include "kit/Log.hpp"
#include "kit/NavigationController.hpp"
#include "kit/NotificationCenter.hpp"
#include "kit/RunLoop.hpp"
#include "kit/Storyboards.hpp"
#include "kit/TabBarController.hpp"
#include "kit/UrlComponents.hpp"
#include "kit/Window.hpp"
#include "state/StateClasses.hpp"
#include "ui/MusicTrackGenerator.hpp"

#include <algorithm>

namespace tarnix {
namespace {

void call(const std::function<void()>& step)
{
    // An empty std::function throws when called, so a service that was not supplied is skipped
    // here.
    if (step) step();
}

// The action page for a link: the kept root page itself, or the root of its first tab. The
// window's root is the tab bar, so looking only at the root would never find the page.
ActionsViewController* actionPageFrom(kit::ViewController* root)
{
    if (auto* page = dynamic_cast<ActionsViewController*>(root)) return page;
    auto* tabs = dynamic_cast<kit::TabBarController*>(root);
    if (!tabs || tabs->viewControllers().empty()) return nullptr;
    // Relies on makeTabBar putting the action page's stack first; with another tab in front, the
    // last cast gives null and links reach no page.
    auto* navigation = dynamic_cast<kit::NavigationController*>(tabs->viewControllers().front().get());
    if (!navigation || navigation->viewControllers().empty()) return nullptr;
    return dynamic_cast<ActionsViewController*>(navigation->viewControllers().front().get());
}

}

AppDelegate::AppDelegate(StartServices services) : services(std::move(services)) {}

AppDelegate::~AppDelegate()
{
    stopSecondsTimer();
}

bool AppDelegate::didFinishLaunching(kit::Application& application, const std::vector<std::string>& arguments)
{
    // Only now are the launch options known.
    registerDeveloperMenu(kit::Storyboards::shared());
    call(services.migrateEnemyStats);
    call(services.checkCanSave);
    if (!application.windows().empty()) {
        auto& first = *application.windows().front();
        window = &first;
        // Held weakly, so the delegate does not keep the page alive; openURL has to lock it before
        // use.
        if (auto* root = first.rootViewController()) rootViewController = root->weak_from_this();
    }
    // Exactly this spelling; "--disableanimations" is not the option.
    if (std::find(arguments.begin(), arguments.end(), disableAnimationsArgument) != arguments.end()) {
        kit::setAnimationsEnabled(false);
    }
    call(services.installGameNetworkSignIn);
    call(services.configureAnalytics);
    application.isIdleTimerDisabled = true;
    call(services.fetchTrustedTime);
    return true;
}

void AppDelegate::didBecomeActive(kit::Application&)
{
    // Becoming active again without resigning first must not leave a second timer counting.
    stopSecondsTimer();
    // The delegate owns the timer, so a strong capture would make a cycle and the destructor that
    // stops the timer would not run.
    secondsTimer = kit::Timer::scheduledTimer(1.0, true, [weak = weak_from_this()](kit::Timer&) {
        if (auto self = weak.lock()) self->oneSecondPassed();
    });
}

void AppDelegate::oneSecondPassed()
{
    call(services.addSecondPlayed);
}

void AppDelegate::willResignActive(kit::Application&)
{
    stopSecondsTimer();
}

void AppDelegate::didEnterBackground(kit::Application&)
{
    call(services.savePlayer);
    call(services.saveContext);
    kit::NotificationCenter::defaultCenter().post(dismissPvPGameViewControllerKey);
}

void AppDelegate::willEnterForeground(kit::Application&)
{
    kit::NotificationCenter::defaultCenter().post(resetMostRecentlyAnnouncedTaskNotification);
}

void AppDelegate::willTerminate(kit::Application&)
{
    call(services.saveContext);
}

bool AppDelegate::openURL(kit::Application&, const std::string& url)
{
    const auto components = kit::UrlComponents::parse(url);
    // A link without a host names nothing to open, so it is refused before the lookup.
    if (!components || !components->host || components->host->empty()) {
        kit::Console::print("invalid url");
        return false;
    }
    kit::Console::print("components: " + components->description());
    // Only the host is compared with the raw values of DeepLink; other parts of the link have no
    // say in whether it is accepted.
    const auto link = kit::fromRawValue<DeepLink>(*components->host);
    if (!link) {
        kit::Console::print("Deeplink not found: " + *components->host);
        return false;
    }
    if (auto root = rootViewController.lock()) {
        if (auto* actionPage = actionPageFrom(root.get())) actionPage->logDeepLink(*link);
    }
    // True means that the link was recognised. It is also returned when the root page is gone or
    // no action page is found, and then the link is not logged.
    return true;
}

void AppDelegate::stopSecondsTimer()
{
    if (secondsTimer) secondsTimer->invalidate();
    // Dropping the pointer as well makes a repeated call harmless, as happens when resigning is
    // followed by destruction.
    secondsTimer.reset();
}

void launchGame(std::vector<std::string> arguments, StartServices services)
{
    // A player who asks to be shown sounds hears which track starts by its title.
    for (const auto& track : MusicTrackGenerator::allTracks()) kit::Audio::setSpokenName(track.mp3FileName, track.songName);
    registerStateClasses();
    registerSoundResources();
    installSharedPlayer();
    installEnemyEncounters();
    // Both registrations have to come before launch, whose closure instantiates the tab bar. The
    // tab bar in turn instantiates its tabs' first pages, among them the MoreViewController
    // registered here.
    registerCampPages(kit::Storyboards::shared());
    registerGameScenes(kit::Storyboards::shared());
    auto& application = kit::Application::shared();
    // The delegate is set before launch so that it is in place for the launch callbacks.
    application.setDelegate(std::make_shared<AppDelegate>(std::move(services)));
    application.launch(std::move(arguments), [] { return kit::Storyboard("Main").instantiate(mainInitialScene); });
}

}
