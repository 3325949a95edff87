/*
 * Checks the order in which an application launches, changes state and ends. The delegate, the
 * pages and an observer all write to one shared journal, so a single list shows how their calls
 * interleave. Launching::take empties that journal between steps, which lets each expectation
 * cover just the calls made since the last one.
 */
#include "RecordingPage.hpp"

#include "kit/Application.hpp"
#include "kit/NavigationController.hpp"
#include "kit/NotificationCenter.hpp"
#include "kit/Reset.hpp"
#include "kit/TabBarController.hpp"
#include "kit/Window.hpp"
#include "support/GameTest.hpp"
#include "support/ScreenDriver.hpp"

#include <gmock/gmock.h>

using kittest::Journal;
using kittest::RecordingPage;
using testing::ElementsAre;
using testsupport::GameTest;

namespace {

class RecordingDelegate : public kit::ApplicationDelegate {
public:
    explicit RecordingDelegate(std::shared_ptr<Journal> journal) : journal(std::move(journal)) {}
    bool didFinishLaunching(kit::Application& application, const std::vector<std::string>& arguments) override
    {
        // Records whether the window and its root controller already exist when the delegate is
        // called, which fixes that launch builds them first.
        const bool hasRoot = application.windows().size() == 1 && application.windows()[0]->rootViewController();
        journal->push_back("didFinishLaunching " + std::to_string(arguments.size()) + (hasRoot ? " with root" : ""));
        return true;
    }
    void didBecomeActive(kit::Application&) override { journal->push_back("didBecomeActive"); }
    void willResignActive(kit::Application&) override { journal->push_back("willResignActive"); }
    void didEnterBackground(kit::Application&) override { journal->push_back("didEnterBackground"); }
    void willEnterForeground(kit::Application&) override { journal->push_back("willEnterForeground"); }
    void willTerminate(kit::Application&) override { journal->push_back("willTerminate"); }
    bool openURL(kit::Application&, const std::string& url) override
    {
        journal->push_back("openURL " + url);
        // Accepts this one address, compared exactly, so a test can see the delegate's answer come
        // back through openURL.
        return url == "vandry://home";
    }
    std::shared_ptr<Journal> journal;
};

class Launching : public GameTest {
protected:
    // Hands over the lines and clears the journal in place. The delegate and pages share the same
    // object, so replacing the pointer instead would cut them off.
    Journal take()
    {
        Journal taken = *journal;
        journal->clear();
        return taken;
    }
    std::shared_ptr<Journal> journal = std::make_shared<Journal>();
};

}

TEST_F(Launching, startsInTheFixedOrder)
{
    auto& application = kit::Application::shared();
    application.setDelegate(std::make_shared<RecordingDelegate>(journal));
    application.launch({"vandry-quest", "--DisableAnimations"}, [this] {
        auto tabs = std::make_shared<kit::TabBarController>();
        // The first tab nests its page in a navigation controller, so its appearance calls must
        // pass through two containers. The page of the second tab writes nothing, as it is not
        // loaded until shown.
        tabs->setViewControllers({std::make_shared<kit::NavigationController>(std::make_shared<RecordingPage>("Actions", journal)),
                                  std::make_shared<RecordingPage>("Camp", journal)});
        return tabs;
    });
    // The 2 counts the program name as well as the option. The page has appeared before the
    // delegate hears that the application is active.
    EXPECT_THAT(take(), ElementsAre("didFinishLaunching 2 with root", "Actions.viewDidLoad", "Actions.viewWillAppear",
                                    "Actions.viewDidAppear", "didBecomeActive"));
    EXPECT_TRUE(application.keyWindow()->isKeyWindow());
    EXPECT_EQ(application.state(), kit::ApplicationState::active);
    kit::testing::ScreenDriver screen(application);
    EXPECT_THAT(screen.screen(), ElementsAre("Actions, heading", "Actions, tab 1 of 2, button, selected",
                                             "Camp, tab 2 of 2, button"));
}

TEST_F(Launching, lifeCycleStepsBringTheStepsBeforeThem)
{
    auto& application = kit::Application::shared();
    application.setDelegate(std::make_shared<RecordingDelegate>(journal));
    application.launch({}, [] { return std::make_shared<kit::ViewController>(); });
    kit::NotificationCenter::defaultCenter().addObserver(kit::Application::willEnterForegroundNotification,
                                                         [this] { journal->push_back("notification"); });
    // Drops the lines of the launch, so the next expectation starts at enterBackground.
    take();

    // From the active state this call resigns first, and becomeActive later enters the foreground
    // first. The delegate hears of the foreground before the notification's observers do.
    application.enterBackground();
    application.enterBackground();   // already there: nothing
    application.becomeActive();
    EXPECT_THAT(take(), ElementsAre("willResignActive", "didEnterBackground", "willEnterForeground", "notification",
                                    "didBecomeActive"));

    // The result is the delegate's own. The second address differs only in its capital H: it is
    // refused, but the delegate was still asked, as the journal shows.
    EXPECT_TRUE(application.openURL("vandry://home"));
    EXPECT_FALSE(application.openURL("vandry://Home"));
    application.terminate();
    EXPECT_THAT(take(), ElementsAre("openURL vandry://home", "openURL vandry://Home", "willTerminate"));
}

TEST_F(Launching, settingsHaveDefaultsAndMayBeAbsent)
{
    auto& application = kit::Application::shared();
    EXPECT_EQ(application.bundleVersion, VQ_VERSION);
    EXPECT_FALSE(application.deviceName.has_value());
    application.applicationIconBadgeNumber = 3;
    application.bundleVersion.reset();
    // The hooks put back shared state that outlives a test: the badge goes from 3 to 0 and the
    // emptied version is filled again.
    kit::ResetHooks::runAll();
    EXPECT_EQ(application.applicationIconBadgeNumber, 0);
    EXPECT_EQ(application.bundleVersion, VQ_VERSION);
}
