/*
 * Checks the order of page callbacks as pages are pushed, popped, presented and switched between
 * tabs, and what a screen reader gets from the bars. Pages, the tab delegate and completion
 * handlers write to one shared journal, so a single list shows how their calls interleave. Each
 * test shows a root in the window, performs a step, then takes the journal and compares it with
 * the exact sequence expected. Hidden pages must not load or report anything, and a request made
 * in the middle of a transition must wait for its end.
 */
#include "RecordingPage.hpp"

#include "kit/Accessibility.hpp"
#include "kit/AccessibilityWalker.hpp"
#include "kit/AlertController.hpp"
#include "kit/Button.hpp"
#include "kit/NavigationController.hpp"
#include "kit/TabBarController.hpp"
#include "kit/Window.hpp"
#include "support/GameTest.hpp"

#include <gmock/gmock.h>

using kittest::Journal;
using kittest::RecordingPage;
using testing::ElementsAre;
using testsupport::GameTest;

namespace {

class Screens : public GameTest {
protected:
    // Every page gets the same journal, which is what makes the order of events between different
    // pages visible.
    std::shared_ptr<RecordingPage> page(const std::string& name) { return std::make_shared<RecordingPage>(name, journal); }
    void show(std::shared_ptr<kit::ViewController> root)
    {
        window->setRootViewController(std::move(root));
        window->makeKeyAndVisible();
    }
    // Hands over the events since the last call and empties the journal, so each check covers one
    // step. The shared journal is cleared in place, not replaced, because the pages and the
    // delegate were given a pointer to it. Tests also call this just to drop the events of their
    // setup.
    Journal take()
    {
        Journal taken = *journal;
        journal->clear();
        return taken;
    }

    std::shared_ptr<Journal> journal = std::make_shared<Journal>();
    std::shared_ptr<kit::Window> window = std::make_shared<kit::Window>();
};

// Records the delegate's calls among those of the pages, which shows whether the question comes
// before the switch and the notice after it. Setting allow to false makes it refuse the next taps.
class RecordingTabDelegate : public kit::TabBarControllerDelegate {
public:
    explicit RecordingTabDelegate(std::shared_ptr<Journal> journal) : journal(std::move(journal)) {}
    bool shouldSelect(kit::TabBarController&, kit::ViewController& tab) override
    {
        journal->push_back("shouldSelect " + tab.title().value_or(""));
        return allow;
    }
    void didSelect(kit::TabBarController&, kit::ViewController& tab) override
    {
        journal->push_back("didSelect " + tab.title().value_or(""));
    }
    bool allow = true;
    std::shared_ptr<Journal> journal;
};

}

TEST_F(Screens, viewLoadsOnceOnFirstUse)
{
    auto first = page("A");
    EXPECT_FALSE(first->isViewLoaded());
    // Asking for the view is what loads it; the second request must reuse it, so the journal has
    // one entry.
    first->view();
    first->view();
    EXPECT_THAT(take(), ElementsAre("A.viewDidLoad"));
}

TEST_F(Screens, pushAndPopOrderTheCallbacksAsThePlatform)
{
    auto root = page("A");
    auto navigation = std::make_shared<kit::NavigationController>(root);
    show(navigation);
    EXPECT_THAT(take(), ElementsAre("A.viewDidLoad", "A.viewWillAppear", "A.viewDidAppear"));

    navigation->pushViewController(page("B"), true);
    // The new page loads before the old one is told to leave. Both "will" calls come before both
    // "did" calls, with the leaving page first in each pair.
    EXPECT_THAT(take(), ElementsAre("B.viewDidLoad", "A.viewWillDisappear", "B.viewWillAppear",
                                    "A.viewDidDisappear", "B.viewDidAppear"));
    EXPECT_EQ(navigation->lastAnimated(), true);

    navigation->popViewController(false);
    EXPECT_THAT(take(), ElementsAre("B.viewWillDisappear", "A.viewWillAppear", "B.viewDidDisappear", "A.viewDidAppear"));
    EXPECT_EQ(navigation->lastAnimated(), false);
    EXPECT_EQ(navigation->topViewController(), root.get());

    // The root cannot be popped.
    navigation->popViewController(true);
    // With one page on the stack, both kinds of pop do nothing and no callback is made.
    navigation->popToRootViewController(true);
    EXPECT_TRUE(take().empty());
    EXPECT_EQ(navigation->viewControllers().size(), 1u);
}

TEST_F(Screens, popToRootSkipsTheMiddlePagesAndPopIfTopNeedsTheTop)
{
    auto navigation = std::make_shared<kit::NavigationController>(page("A"));
    show(navigation);
    // Kept in a variable so that the page can still be asked for its navigation controller after
    // the stack has let go of it.
    auto middle = page("B");
    navigation->pushViewController(middle, false);
    navigation->pushViewController(page("C"), false);
    take();

    navigation->popViewControllerIfTop(*middle, true);   // B is not on top
    EXPECT_TRUE(take().empty());
    EXPECT_EQ(navigation->viewControllers().size(), 3u);

    navigation->popToRootViewController(true);
    // "B" was hidden already, so it leaves the stack without any callback, and the change runs
    // straight from "C" to "A".
    EXPECT_THAT(take(), ElementsAre("C.viewWillDisappear", "A.viewWillAppear", "C.viewDidDisappear", "A.viewDidAppear"));
    EXPECT_EQ(middle->navigationController(), nullptr);
}

TEST_F(Screens, pushOnAHiddenStackLoadsThePageOnlyWhenShown)
{
    auto tabs = std::make_shared<kit::TabBarController>();
    auto first = std::make_shared<kit::NavigationController>(page("A"));
    auto second = std::make_shared<kit::NavigationController>(page("B"));
    tabs->setViewControllers({first, second});
    show(tabs);
    take();

    auto pushed = page("C");
    // The second stack belongs to the tab that is not selected, so the push changes its list of
    // pages and nothing else.
    second->pushViewController(pushed, true);
    EXPECT_TRUE(take().empty());
    EXPECT_FALSE(pushed->isViewLoaded());

    tabs->setSelectedIndex(1);
    // "B" is missing because "C" covered it before the tab was ever shown. On a tab switch the new
    // page loads after the old one is told to leave, unlike a push, where it loads first.
    EXPECT_THAT(take(), ElementsAre("A.viewWillDisappear", "C.viewDidLoad", "C.viewWillAppear", "A.viewDidDisappear",
                                    "C.viewDidAppear"));
}

TEST_F(Screens, onlyAPlayersTapAsksTheTabDelegate)
{
    auto tabs = std::make_shared<kit::TabBarController>();
    RecordingTabDelegate delegate(journal);
    tabs->delegate = &delegate;
    tabs->setViewControllers({page("A"), page("B"), page("C")});
    show(tabs);
    EXPECT_THAT(take(), ElementsAre("A.viewDidLoad", "A.viewWillAppear", "A.viewDidAppear"));

    tabs->tapTab(1);
    EXPECT_THAT(take(), ElementsAre("shouldSelect B", "A.viewWillDisappear", "B.viewDidLoad", "B.viewWillAppear",
                                    "A.viewDidDisappear", "B.viewDidAppear", "didSelect B"));

    // Selecting by code runs the same page callbacks as a tap, but neither delegate method is
    // called.
    tabs->setSelectedIndex(2);
    EXPECT_THAT(take(), ElementsAre("B.viewWillDisappear", "C.viewDidLoad", "C.viewWillAppear", "B.viewDidDisappear",
                                    "C.viewDidAppear"));

    delegate.allow = false;
    tabs->tapTab(0);
    // A refusal stops everything after the question: no page callback, no didSelect, and the
    // selection stays at 2.
    EXPECT_THAT(take(), ElementsAre("shouldSelect A"));
    EXPECT_EQ(tabs->selectedIndex(), 2);

    // Out of range, by code or by tap, changes nothing.
    tabs->setSelectedIndex(3);
    // The index is checked before the delegate is asked, so even shouldSelect is missing from the
    // journal.
    tabs->tapTab(-1);
    EXPECT_TRUE(take().empty());
    // The delegate is a plain pointer to a local object, while the window keeps the tab controller
    // alive beyond this test, so the pointer is cleared first.
    tabs->delegate = nullptr;
}

TEST_F(Screens, tappingTheSelectedStackTabGoesBackToItsRoot)
{
    auto tabs = std::make_shared<kit::TabBarController>();
    auto stack = std::make_shared<kit::NavigationController>(page("A"));
    tabs->setViewControllers({stack, page("B")});
    show(tabs);
    stack->pushViewController(page("C"), false);
    take();

    // Tab 0 is selected already, so the tap goes to its stack and pops "C" instead of switching
    // tabs.
    tabs->tapTab(0);
    EXPECT_THAT(take(), ElementsAre("C.viewWillDisappear", "A.viewWillAppear", "C.viewDidDisappear", "A.viewDidAppear"));
    EXPECT_EQ(stack->viewControllers().size(), 1u);
}

TEST_F(Screens, aFullScreenPageMakesThePageBeneathDisappearAndReappear)
{
    auto navigation = std::make_shared<kit::NavigationController>(page("A"));
    show(navigation);
    take();

    auto modal = page("M");
    modal->modalPresentationStyle = kit::ModalPresentationStyle::fullScreen;
    // The completion handler must run after viewDidAppear of the new page, which is why
    // "presented" ends the sequence.
    navigation->topViewController()->present(modal, true, [this] { journal->push_back("presented"); });
    EXPECT_THAT(take(), ElementsAre("M.viewDidLoad", "A.viewWillDisappear", "M.viewWillAppear", "A.viewDidDisappear",
                                    "M.viewDidAppear", "presented"));
    EXPECT_EQ(modal->presentingViewController(), navigation->topViewController());
    EXPECT_EQ(window->topPresentedViewController(), modal.get());

    // The presented page dismisses itself. The links in both directions must be cleared
    // afterwards, or a later presentation from the same page would find one still up.
    modal->dismiss(false, [this] { journal->push_back("dismissed"); });
    EXPECT_THAT(take(), ElementsAre("M.viewWillDisappear", "A.viewWillAppear", "M.viewDidDisappear", "A.viewDidAppear",
                                    "dismissed"));
    EXPECT_EQ(navigation->topViewController()->presentedViewController(), nullptr);
    EXPECT_EQ(modal->presentingViewController(), nullptr);
}

TEST_F(Screens, anAlertLeavesThePageBeneathAlone)
{
    auto root = page("A");
    show(root);
    take();

    auto alert = std::make_shared<kit::AlertController>("Locked", "Come back later", kit::AlertControllerStyle::alert);
    alert->addAction({"OK", kit::AlertActionStyle::defaultStyle, [this] { journal->push_back("OK handler"); }});
    root->present(alert, true);
    // An alert does not replace the page, so "A" gets no disappearance, and it will get no
    // reappearance when the alert closes.
    EXPECT_TRUE(take().empty());
    EXPECT_EQ(root->presentedViewController(), alert.get());

    // A second presentation while one is up is refused, as on the platform.
    root->present(page("X"), true);
    EXPECT_EQ(root->presentedViewController(), alert.get());

    alert->chooseAction(0);
    // Choosing an action runs its handler and also takes the alert down. The journal would hold an
    // entry for "X" if the refused page had been loaded.
    EXPECT_THAT(take(), ElementsAre("OK handler"));
    EXPECT_EQ(root->presentedViewController(), nullptr);
}

TEST_F(Screens, aRequestFromInsideAnAppearanceWaitsForTheTransition)
{
    auto navigation = std::make_shared<kit::NavigationController>(page("A"));
    show(navigation);
    auto second = page("B");
    // Asks for another push while "B" is still appearing. The call returns at once and the push
    // waits, because starting it here would make "B" disappear before it had finished appearing.
    second->onWillAppear = [this, &navigation](bool) {
        journal->push_back("push requested");
        navigation->pushViewController(page("C"), false);
        journal->push_back("request returned");
    };
    take();

    navigation->pushViewController(second, true);
    // "A" to "B" runs to its end, up to B.viewDidAppear, and only then does "C" load and the
    // second transition begin. The hook runs once, since "B" does not appear again.
    EXPECT_THAT(take(), ElementsAre("B.viewDidLoad", "A.viewWillDisappear", "B.viewWillAppear", "push requested",
                                    "request returned", "A.viewDidDisappear", "B.viewDidAppear", "C.viewDidLoad",
                                    "B.viewWillDisappear", "C.viewWillAppear", "B.viewDidDisappear", "C.viewDidAppear"));
    EXPECT_EQ(navigation->viewControllers().size(), 3u);
}

TEST_F(Screens, aPageMayPopItselfFromItsOwnButton)
{
    auto navigation = std::make_shared<kit::NavigationController>(page("A"));
    show(navigation);
    auto pushed = page("B");
    navigation->pushViewController(pushed, false);
    auto* close = pushed->view().addNew<kit::Button>("Close");
    // A shared pointer captured in the handler would let the page own itself through its own
    // button, and it would never be freed.
    auto* raw = pushed.get();
    close->onTap = [raw] {
        raw->navigationController()->popViewController(true);
        // Still alive here: the kit keeps it until the handler returns.
        raw->setTitle("closed");
    };
    std::weak_ptr<kit::ViewController> watch = pushed;
    // Drops the test's own reference, so the navigation stack is what keeps the page alive and the
    // pop can really release it.
    pushed.reset();

    EXPECT_TRUE(close->accessibilityActivate());
    // Once the tap has returned nothing may hold the page any longer; the protection during the
    // handler must not turn into a leak.
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(navigation->viewControllers().size(), 1u);
}

TEST_F(Screens, theNavigationBarReadsTitleBackAndBarButtons)
{
    auto root = page("Home");
    root->navigationItem().setBackButtonTitle("");
    auto navigation = std::make_shared<kit::NavigationController>(root);
    show(navigation);
    auto pushed = page("Stats");
    pushed->navigationItem().setTitleAccessibilityLabel("Statistics page");
    bool helped = false;
    pushed->navigationItem().setRightBarButtonItem(std::make_shared<kit::BarButtonItem>(
        "Help", std::nullopt, kit::BarButtonItemStyle::plain, [&helped] { helped = true; }));
    navigation->pushViewController(pushed, true);

    std::vector<std::string> lines;
    for (auto* element : kit::accessibleElements(*window)) lines.push_back(kit::accessibilityDescription(*element));
    // The label set for accessibility replaces the title "Stats" as the heading. The order is that
    // of the bar: title, back button, then the button on the right.
    EXPECT_THAT(lines, ElementsAre("Statistics page, heading", "Back, button", "Help, button"));

    // A title set later shows at once.
    pushed->navigationItem().setTitleAccessibilityLabel(std::nullopt);
    pushed->setTitle("Numbers");
    // With the special label removed, the spoken text falls back to the title, and it follows the
    // change without a new push.
    EXPECT_EQ(navigation->navigationBar().titleLabel().accessibilityLabel(), "Numbers");

    navigation->navigationBar().backButton().accessibilityActivate();
    EXPECT_EQ(navigation->topViewController(), root.get());
    // The back button must pop the page without setting off the help button that sits in the same
    // bar.
    EXPECT_FALSE(helped);
}

TEST_F(Screens, tabsReadTheirTitlesPositionsAndBadges)
{
    auto tabs = std::make_shared<kit::TabBarController>();
    auto camp = page("More");
    tabs->setViewControllers({std::make_shared<kit::NavigationController>(page("Actions")),
                              std::make_shared<kit::NavigationController>(camp)});
    show(tabs);
    // The title is changed on the page inside the stack, after the tabs were built, and must still
    // reach the tab. The badge is set on the stack itself, which is what the tab controller holds.
    camp->setTitle("Camp");
    tabs->viewControllers()[1]->tabBarItem().setBadgeValue("1");

    std::vector<std::string> lines;
    for (auto* button : tabs->tabBar().buttons()) lines.push_back(kit::accessibilityDescription(*button));
    // Positions are spoken from 1 although the indexes start at 0, and the badge is read between
    // the position and the word "button".
    EXPECT_THAT(lines, ElementsAre("Actions, tab 1 of 2, button, selected", "Camp, tab 2 of 2, badge 1, button"));
}
