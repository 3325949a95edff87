/*
 * Drives a page the way a player would through its accessible elements: it finds one by its spoken
 * label, checks that it can be touched, then acts on it. Most actions go through reachable, which
 * records a test failure and returns null when the element is missing or covered, so callers just
 * pass on false. Time moves only when a test calls advance, on the shared manual clock. The driver
 * either owns a window of its own or follows the key window of a running application.
 */
#include "support/ScreenDriver.hpp"

#include "kit/Accessibility.hpp"
#include "kit/AccessibilityWalker.hpp"
#include "kit/AlertController.hpp"
#include "kit/NavigationController.hpp"
#include "kit/RunLoop.hpp"
#include "kit/TabBarController.hpp"
#include "kit/TextField.hpp"
#include "support/GameTest.hpp"

#include <gtest/gtest.h>

#include <cstdlib>

namespace kit::testing {
namespace {

// A manual clock already in use is left alone; starting it again would throw a test back to the
// fixed start time.
void useManualClock()
{
    if (!RunLoop::main().isManualClock()) RunLoop::main().useManualClock(testsupport::fixedStartSeconds);
}

// Looks through navigation stacks to their top page, so a tab bar is found even when it was pushed
// onto one. Any other kind of page, or none, gives null.
TabBarController* findTabs(ViewController* page)
{
    if (!page) return nullptr;
    if (auto* tabs = dynamic_cast<TabBarController*>(page)) return tabs;
    if (auto* navigation = dynamic_cast<NavigationController*>(page)) return findTabs(navigation->topViewController());
    return nullptr;
}

}

// The count of posts is taken before the window is shown, so announcements made by the page's
// first appearance belong to this driver.
ScreenDriver::ScreenDriver(std::shared_ptr<ViewController> page)
    : ownWindow(std::make_shared<Window>()), firstPost(Accessibility::posts().size())
{
    useManualClock();
    ownWindow->setRootViewController(std::move(page));
    ownWindow->makeKeyAndVisible();
}

// The application is not stored: naming it only chooses this constructor, which leaves ownWindow
// empty.
ScreenDriver::ScreenDriver(Application&) : firstPost(Accessibility::posts().size())
{
    useManualClock();
}

ScreenDriver::~ScreenDriver()
{
    // Another driver may have made its window key since; that one must not be cleared.
    if (ownWindow && ownWindow->isKeyWindow()) Application::shared().setKeyWindow(nullptr);
}

Window& ScreenDriver::window() const
{
    if (ownWindow) return *ownWindow;
    // Looked up at each call, so the driver follows the application when it changes its key
    // window.
    auto* key = Application::shared().keyWindow();
    if (!key) throw std::logic_error("The application has no key window");
    return *key;
}

ViewController* ScreenDriver::topPage() const
{
    return window().topPresentedViewController();
}

// Returns the first match in accessibility order when labels repeat. Finding nothing is not a
// failure here, so a test can use it to check that something is absent.
View* ScreenDriver::element(const std::string& label) const
{
    for (auto* found : accessibleElements(window())) {
        // As spoken: an icon in a rich title is not part of what the player hears.
        if (spokenText(found->accessibilityLabel()) == label) return found;
    }
    return nullptr;
}

View* ScreenDriver::view(const std::string& identifier) const
{
    return window().viewWithIdentifier(identifier);
}

View* ScreenDriver::reachable(View* found, const std::string& what) const
{
    // The message lists the whole screen, which usually shows at once whether the label changed or
    // the wrong page is up.
    if (!found) {
        ADD_FAILURE() << "No element " << what << " on the screen:\n" << ::testing::PrintToString(screen());
        return nullptr;
    }
    if (!isReachable(*found)) {
        ADD_FAILURE() << "The element " << what << " cannot be touched now";
        return nullptr;
    }
    return found;
}

View* ScreenDriver::reachableElement(const std::string& label) const
{
    return reachable(element(label), "\"" + label + "\"");
}

bool ScreenDriver::tap(const std::string& label)
{
    auto* found = reachableElement(label);
    return found && found->accessibilityActivate();
}

bool ScreenDriver::tapIdentifier(const std::string& identifier)
{
    auto* found = reachable(view(identifier), "with identifier \"" + identifier + "\"");
    return found && found->accessibilityActivate();
}

bool ScreenDriver::beginLongPress(const std::string& label)
{
    auto* found = reachableElement(label);
    if (!found) return false;
    // Held weakly, so the press does not keep alive an element that the screen drops while the
    // finger is down.
    held = found->weak_from_this();
    found->longPress(GestureState::began);
    return true;
}

bool ScreenDriver::endLongPress(const std::string& label)
{
    return lift(label, GestureState::ended);
}

bool ScreenDriver::cancelLongPress(const std::string& label)
{
    return lift(label, GestureState::cancelled);
}

// Prefers the element the press began on. If that is gone or its label has changed, the element
// now showing this label gets the lift instead. It uses element and not reachable, because a
// finger can be lifted even when something has since covered the element.
bool ScreenDriver::lift(const std::string& label, GestureState how)
{
    // The finger is lifted even if the element went away meanwhile.
    auto found = held.lock();
    held.reset();
    if (!found || found->accessibilityLabel() != label) {
        auto* shown = element(label);
        found = shown ? shown->shared_from_this() : nullptr;
    }
    if (found) found->longPress(how);
    return found != nullptr;
}

bool ScreenDriver::longPress(const std::string& label, double seconds)
{
    if (!beginLongPress(label)) return false;
    // Timers that fall due during the hold run while the press is still down, as they would for a
    // player.
    advance(seconds);
    return endLongPress(label);
}

// The sign gives the direction and the size the count: -3 makes three decrements, and 0 does
// nothing but still requires an adjustable element.
bool ScreenDriver::adjust(const std::string& label, int steps)
{
    auto* found = reachableElement(label);
    if (!found) return false;
    if (!hasTrait(found->accessibilityTraits(), AccessibilityTraits::adjustable)) {
        ADD_FAILURE() << "The element \"" << label << "\" cannot be adjusted";
        return false;
    }
    // A step may rebuild the screen and drop the element, so it is kept alive until the loop ends.
    auto keep = found->shared_from_this();
    for (int step = 0; step < std::abs(steps); ++step) {
        if (steps > 0) {
            keep->accessibilityIncrement();
        } else {
            keep->accessibilityDecrement();
        }
    }
    return true;
}

bool ScreenDriver::type(const std::string& label, const std::string& text)
{
    // The cast gives null both for a missing element and for one that is not a text field; only
    // the missing or covered one records a failure.
    auto* field = dynamic_cast<TextField*>(reachableElement(label));
    if (!field) return false;
    field->type(text);
    return true;
}

bool ScreenDriver::tapTab(int index)
{
    auto* tabs = findTabs(window().rootViewController());
    // The range is checked before the index is cast to an unsigned type, where -1 would become a
    // huge number.
    if (!tabs || index < 0 || index >= static_cast<int>(tabs->viewControllers().size())) {
        ADD_FAILURE() << "No tab " << index;
        return false;
    }
    auto buttons = tabs->tabBar().buttons();
    // The button is checked for touch, but the tap itself goes through the tab controller by
    // index.
    if (!reachable(buttons[static_cast<std::size_t>(index)], "tab " + std::to_string(index))) return false;
    tabs->tapTab(index);
    return true;
}

bool ScreenDriver::goBack()
{
    View* back = nullptr;
    for (auto* found : accessibleElements(window())) {
        auto* bar = dynamic_cast<NavigationBar*>(found->superview());
        // Matched by identity and not by label, so the button's wording does not matter. If
        // several bars show one, the last in order is used.
        if (bar && found == &bar->backButton()) back = found;
    }
    return reachable(back, "Back") && back->accessibilityActivate();
}

bool ScreenDriver::chooseAlertAction(const std::string& title)
{
    // Requires the alert to be on top first, so that a button with the same title on an ordinary
    // page is not tapped by mistake.
    if (!dynamic_cast<AlertController*>(topPage())) {
        ADD_FAILURE() << "No alert on the screen";
        return false;
    }
    return tap(title);
}

void ScreenDriver::advance(double seconds)
{
    RunLoop::main().advance(seconds);
}

int ScreenDriver::runPending()
{
    return RunLoop::main().runPending();
}

std::size_t ScreenDriver::scheduledTimers() const
{
    return RunLoop::main().scheduledTimerCount();
}

std::vector<std::string> ScreenDriver::screen() const
{
    std::vector<std::string> lines;
    for (auto* found : accessibleElements(window())) lines.push_back(accessibilityDescription(*found));
    return lines;
}

std::vector<std::string> ScreenDriver::announcements() const
{
    std::vector<std::string> result;
    const auto& posts = Accessibility::posts();
    // Posts are shared by the whole process; starting at firstPost leaves out those made before
    // this driver existed.
    for (std::size_t index = firstPost; index < posts.size(); ++index) {
        if (posts[index].kind == AccessibilityNotification::announcement) result.push_back(posts[index].text);
    }
    return result;
}

std::vector<std::string> ScreenDriver::focusMoves() const
{
    std::vector<std::string> result;
    const auto& posts = Accessibility::posts();
    for (std::size_t index = firstPost; index < posts.size(); ++index) {
        const auto& post = posts[index];
        // Announcements are spoken without moving the focus, so they are left to the function
        // above.
        if (post.kind == AccessibilityNotification::announcement) continue;
        // An element that has since gone is replaced by the post's own text; with no text either,
        // the move is left out of the result.
        if (auto element = post.element.lock()) {
            result.push_back(accessibilityDescription(*element));
        } else if (!post.text.empty()) {
            result.push_back(post.text);
        }
    }
    return result;
}

}
