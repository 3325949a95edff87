/*
 * Exercises the ScreenDriver, which reads and touches pages as a player would, on a page that uses
 * most of what it must handle. CampPage changes its label from typing and from a repeating timer,
 * slides a modal panel in and out, asks through an alert and pushes a second page. The first test
 * is one long walk whose steps build on each other, so their order matters. The second checks that
 * the driver refuses controls a player could not use.
 */
#include "kit/Accessibility.hpp"
#include "kit/AlertController.hpp"
#include "kit/Animation.hpp"
#include "kit/Button.hpp"
#include "kit/Label.hpp"
#include "kit/NavigationController.hpp"
#include "kit/RunLoop.hpp"
#include "kit/TabBarController.hpp"
#include "kit/TextField.hpp"
#include "kit/WeakRef.hpp"
#include "support/GameTest.hpp"
#include "support/ScreenDriver.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest-spi.h>

using testing::ElementsAre;
using testsupport::GameTest;

namespace {

// A small camp page built for these tests: a name field, a fire kept up while a button is
// held, a guide panel that slides in and is modal, a reset that asks first, and a page to
// open.
class CampPage : public kit::ViewController {
public:
    // The order in which views are added here is the order in which the test expects them to be
    // read.
    void viewDidLoad() override
    {
        setTitle("Camp");
        status = view().addNew<kit::Label>("Fire is out");
        name = view().addNew<kit::TextField>();
        name->placeholder = "Name";
        name->onEditingChanged = [this] { status->setText("Hello " + name->text()); };

        auto* stoke = view().addNew<kit::Button>("Stoke");
        stoke->onTouchDown = [this] { startStoking(); };
        // The tap arrives when the finger lifts, so touch down and tap together bracket the time
        // the button is held.
        stoke->onTap = [this] { stopStoking(); };

        auto* guide = view().addNew<kit::Button>("Guide");
        guide->onTap = [this] { showGuide(); };

        auto* reset = view().addNew<kit::Button>("Reset");
        reset->onTap = [this] { askReset(); };

        auto* secret = view().addNew<kit::Button>("Secret");
        secret->hidden = true;

        auto* open = view().addNew<kit::Button>("Open stats");
        open->onTap = [this] {
            auto stats = std::make_shared<kit::ViewController>();
            stats->setTitle("Stats");
            navigationController()->pushViewController(stats, true);
        };
    }

    // A page that goes away while the button is held may get no tap, so the timer is also stopped
    // here and in the destructor.
    void viewDidDisappear(bool) override { stopStoking(); }
    ~CampPage() override { stopStoking(); }

    int logs = 0;
    std::vector<std::string> events;

private:
    void startStoking()
    {
        // The run loop also holds the timer, so the block keeps only a weak reference to the page:
        // it neither keeps the page alive nor touches it once it is gone.
        stokeTimer = kit::Timer::scheduledTimer(0.5, true, [weak = kit::weakRef(this)](kit::Timer&) {
            if (auto self = weak.lock()) self->status->setText("Fire: " + std::to_string(++self->logs) + " logs");
        });
    }

    void stopStoking()
    {
        // Dropping the pointer alone would leave the timer ticking in the run loop, so it is
        // invalidated first. The check allows calls with no timer running, as when the page
        // disappears after a normal release.
        if (stokeTimer) stokeTimer->invalidate();
        stokeTimer.reset();
    }

    void showGuide()
    {
        // Starts just above the top edge: y is -220 and the height is 220, so sliding to y 0
        // brings all of it into view.
        auto panel = std::make_shared<kit::View>(kit::Rect::make(0, -220, 390, 220));
        panel->accessibilityViewIsModal = true;
        auto* text = panel->addNew<kit::Label>("Keep the fire burning");
        auto* close = panel->addNew<kit::Button>("Close");
        // The panel holds the button and the button holds this block, so capturing the shared
        // pointer would make a cycle that never frees the panel.
        close->onTap = [this, raw = panel.get()] {
            kit::animate(0.25, [raw] { raw->setFrame(kit::Rect::make(0, -220, 390, 220)); },
                         [weak = kit::weakRef(raw)](bool) {
                             // Removal waits for the end of the slide, so the panel can still be
                             // found until then. The weak reference covers a panel that has gone
                             // before the animation completes.
                             if (auto gone = weak.lock()) gone->removeFromSuperview();
                         });
            events.push_back("guide closing");
        };
        auto* shown = view().addSubview(panel);
        kit::animate(0.25, [shown] { shown->setFrame(kit::Rect::make(0, 0, 390, 220)); });
        // Names the text as the element to focus, which the test reads back through focusMoves.
        kit::Accessibility::post(kit::AccessibilityNotification::screenChanged, text);
    }

    void askReset()
    {
        auto alert = std::make_shared<kit::AlertController>("Reset the camp?", std::nullopt);
        alert->addAction({"Cancel", kit::AlertActionStyle::cancel, {}});
        alert->addAction({"Reset", kit::AlertActionStyle::destructive, [this] {
                              // Records whether the alert was still presented when the handler
                              // ran, so that the test can check the order.
                              events.push_back(presentedViewController() ? "handler with alert up" : "handler after dismissal");
                              kit::Accessibility::post(kit::AccessibilityNotification::announcement, "Camp reset.");
                          }});
        present(alert, true);
    }

    kit::Label* status = nullptr;
    kit::TextField* name = nullptr;
    std::shared_ptr<kit::Timer> stokeTimer;
};

}

class ScreenDriverTest : public GameTest {};

TEST_F(ScreenDriverTest, aPlayerWalksThroughTheCampPage)
{
    auto camp = std::make_shared<CampPage>();
    auto tabs = std::make_shared<kit::TabBarController>();
    auto otherTab = std::make_shared<kit::ViewController>();
    otherTab->setTitle("Map");
    // The camp page sits inside a navigation controller because "Open stats" pushes onto
    // navigationController().
    tabs->setViewControllers({std::make_shared<kit::NavigationController>(camp), otherTab});
    kit::testing::ScreenDriver screen(tabs);

    EXPECT_THAT(screen.screen(), ElementsAre("Camp, heading", "Fire is out", "Name, text field", "Stoke, button",
                                             "Guide, button", "Reset, button", "Open stats, button",
                                             "Camp, tab 1 of 2, button, selected", "Map, tab 2 of 2, button"));
    EXPECT_FALSE(screen.has("Secret"));

    EXPECT_TRUE(screen.type("Name", "Ada"));
    EXPECT_TRUE(screen.has("Hello Ada"));

    // Held for 1.2 s: ticks at 0.5 and 1.0; letting go stops the fire.
    EXPECT_TRUE(screen.beginLongPress("Stoke"));
    screen.advance(1.2);
    EXPECT_TRUE(screen.endLongPress("Stoke"));
    screen.advance(5);
    EXPECT_TRUE(screen.has("Fire: 2 logs"));
    EXPECT_EQ(screen.scheduledTimers(), 0u);

    // The guide panel is modal: only it is read, and the page beneath cannot be touched.
    EXPECT_TRUE(screen.tap("Guide"));
    EXPECT_THAT(screen.screen(), ElementsAre("Keep the fire burning", "Close, button"));
    EXPECT_THAT(screen.focusMoves(), ElementsAre("Keep the fire burning"));
    EXPECT_TRUE(screen.tap("Close"));
    // 0.2 s of the 0.25 s slide; the further 0.05 s completes it and removes the panel.
    screen.advance(0.2);
    EXPECT_TRUE(screen.has("Close"));    // still sliding out
    screen.advance(0.05);
    EXPECT_FALSE(screen.has("Close"));
    EXPECT_TRUE(screen.has("Reset"));

    // The alert is dismissed before its handler runs.
    EXPECT_TRUE(screen.tap("Reset"));
    EXPECT_THAT(screen.screen(), ElementsAre("Reset the camp?, heading", "Cancel, button", "Reset, button"));
    // Page and alert both have a "Reset" button: the tap above pressed the page's, and this
    // chooses the alert's.
    EXPECT_TRUE(screen.chooseAlertAction("Reset"));
    EXPECT_THAT(camp->events, ElementsAre("guide closing", "handler after dismissal"));
    EXPECT_THAT(screen.announcements(), ElementsAre("Camp reset."));
    EXPECT_EQ(screen.topPage(), tabs.get());

    EXPECT_TRUE(screen.tap("Open stats"));
    // "Camp, button" is the way back, named after the page beneath, and the tab also keeps the
    // name Camp while Stats is shown.
    EXPECT_THAT(screen.screen(), ElementsAre("Stats, heading", "Camp, button", "Camp, tab 1 of 2, button, selected",
                                             "Map, tab 2 of 2, button"));
    EXPECT_TRUE(screen.goBack());
    EXPECT_TRUE(screen.has("Stoke"));

    // Tabs are counted from 0 here but from 1 when read aloud, so this is "Map, tab 2 of 2".
    EXPECT_TRUE(screen.tapTab(1));
    EXPECT_EQ(tabs->selectedIndex(), 1);
    EXPECT_FALSE(screen.has("Stoke"));
}

TEST_F(ScreenDriverTest, theDriverRefusesWhatAPlayerCouldNotDo)
{
    auto page = std::make_shared<kit::ViewController>();
    auto* off = page->view().addNew<kit::Button>("Eat");
    int eaten = 0;
    off->onTap = [&eaten] { ++eaten; };
    off->enabled = false;
    auto* blocked = page->view().addNew<kit::View>();
    // Interaction is turned off on the container, not on the button, so the driver has to look at
    // the views around an element as well.
    blocked->userInteractionEnabled = false;
    blocked->addNew<kit::Button>("Drink")->onTap = [&eaten] { ++eaten; };
    kit::testing::ScreenDriver screen(page);

    // A disabled button is a quiet refusal: the driver returns false and the test goes on. The
    // cases below also report a test failure, which EXPECT_NONFATAL_FAILURE catches and checks for
    // the given text.
    EXPECT_FALSE(screen.tap("Eat"));
    EXPECT_NONFATAL_FAILURE(screen.tap("Drink"), "cannot be touched");
    EXPECT_NONFATAL_FAILURE(screen.tap("Sleep"), "No element \"Sleep\"");
    EXPECT_NONFATAL_FAILURE(screen.chooseAlertAction("OK"), "No alert");
    // Both buttons share this counter, so 0 shows that neither refused tap reached its handler.
    EXPECT_EQ(eaten, 0);
}
