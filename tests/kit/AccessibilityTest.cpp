/*
 * Builds small view trees by hand and checks what a screen reader would say about them. Tree tests
 * pass a root through readAloud, which joins the walker's choice and order of elements to the
 * spoken description of each one, so one list of lines checks both. The other tests cover the
 * value-changed events that adjusting sends, and posts, which are timed by the run loop's clock,
 * reach the listener and can move the focus.
 */
#include "kit/Accessibility.hpp"
#include "kit/AccessibilityWalker.hpp"
#include "kit/Button.hpp"
#include "kit/ImageView.hpp"
#include "kit/Label.hpp"
#include "kit/ProgressView.hpp"
#include "kit/RunLoop.hpp"
#include "kit/SegmentedControl.hpp"
#include "kit/Slider.hpp"
#include "kit/Switch.hpp"
#include "kit/TextField.hpp"
#include "kit/Window.hpp"
#include "support/GameTest.hpp"

#include <gmock/gmock.h>

using testing::ElementsAre;
using testsupport::GameTest;

namespace {

// Keeps the walker's order with one line per element, so comparing the result checks which views
// are found, in which order and with which words.
std::vector<std::string> readAloud(kit::View& root)
{
    std::vector<std::string> lines;
    for (auto* element : kit::accessibleElements(root)) lines.push_back(kit::accessibilityDescription(*element));
    return lines;
}

}

class AccessibilityWalkerTest : public GameTest {};

TEST_F(AccessibilityWalkerTest, walkerSkipsHiddenAndTransparentViewsAndDoesNotEnterElements)
{
    auto window = std::make_shared<kit::View>();
    window->addNew<kit::Label>("Title")->setAccessibilityTraits(kit::AccessibilityTraits::header);
    window->addNew<kit::Button>("Hidden")->hidden = true;
    window->addNew<kit::Button>("Faded")->alpha = 0;
    // The box is no element itself, so the walker goes through it and reads the label inside.
    auto* box = window->addNew<kit::View>();
    box->addNew<kit::Label>("Inside a box");
    // This view is neither hidden nor faded; the flag alone keeps its subviews from being read.
    auto* covered = window->addNew<kit::View>();
    covered->accessibilityElementsHidden = true;
    covered->addNew<kit::Button>("Behind");
    // Once a view is an element it speaks for its whole subtree: its own label is read and the one
    // below it is not.
    auto* group = window->addNew<kit::View>();
    group->setIsAccessibilityElement(true);
    group->setAccessibilityLabel("Level 3");
    group->addNew<kit::Label>("not read");
    auto* hiddenParent = window->addNew<kit::View>();
    hiddenParent->hidden = true;
    hiddenParent->addNew<kit::Label>("child of hidden");

    EXPECT_THAT(readAloud(*window), ElementsAre("Title, heading", "Inside a box", "Level 3"));
}

TEST_F(AccessibilityWalkerTest, walkerReadsOnlyTheTopmostModalPanelWhileOneIsShown)
{
    auto window = std::make_shared<kit::View>();
    auto* page = window->addNew<kit::View>();
    page->addNew<kit::Button>("Attack");
    // Both panels are modal and shown at once; the later subview lies on top, so the second one
    // wins.
    auto* firstPanel = page->addNew<kit::View>();
    firstPanel->accessibilityViewIsModal = true;
    firstPanel->addNew<kit::Label>("First guide");
    auto* secondPanel = page->addNew<kit::View>();
    secondPanel->accessibilityViewIsModal = true;
    auto* close = secondPanel->addNew<kit::Button>("Close");
    auto* text = secondPanel->addNew<kit::Label>("Second guide");
    // An explicit order wins over the subview order.
    secondPanel->setAccessibilityElements(std::vector<kit::View*>{text, close});

    EXPECT_THAT(readAloud(*window), ElementsAre("Second guide", "Close, button"));
    // The Attack button is neither hidden nor removed, yet the modal panel puts it out of reach.
    EXPECT_FALSE(kit::isReachable(*page->subviews()[0]));
    EXPECT_TRUE(kit::isReachable(*close));

    // Taking the panels away one at a time, first by removal and then by hiding, gives back what
    // lay below: the first panel, then the page.
    secondPanel->removeFromSuperview();
    EXPECT_THAT(readAloud(*window), ElementsAre("First guide"));
    firstPanel->hidden = true;
    EXPECT_THAT(readAloud(*window), ElementsAre("Attack, button"));
}

class AccessibilityTest : public GameTest {};

TEST_F(AccessibilityTest, controlsSpeakTheirDefaultsAndState)
{
    auto window = std::make_shared<kit::View>();
    auto* disabled = window->addNew<kit::Button>("Eat");
    disabled->enabled = false;
    // With neither title nor label, the image name is what is read.
    window->addNew<kit::Button>()->setImageName("smallGood");
    auto* labelled = window->addNew<kit::Button>("X");
    labelled->setAccessibilityLabel("Close Spirit Guide");
    labelled->setAccessibilityHint("Closes the panel");
    // Progress is spoken as a whole percentage: 0.456 is 45.6%, read as 46%.
    window->addNew<kit::ProgressView>()->setProgress(0.456);
    window->addNew<kit::Switch>()->setOn(true);
    auto* slider = window->addNew<kit::Slider>();
    // The range comes before the value, since 50 would not fit the default range, whose top is 1.
    // In 0 to 200 it is a quarter, hence 25%.
    slider->setRange(0, 200);
    slider->setValue(50);
    auto* field = window->addNew<kit::TextField>();
    field->placeholder = "Name";
    field->setText("Ada");
    auto* segments = window->addNew<kit::SegmentedControl>(std::vector<std::string>{"Day", "Night"});
    // The index counts from zero but speech counts from one, so index 1 is "2 of 2".
    segments->setSelectedSegmentIndex(1);
    window->addNew<kit::ImageView>("parchment");   // not an element unless made one

    EXPECT_THAT(readAloud(*window),
                ElementsAre("Eat, button, dimmed", "smallGood, button", "Close Spirit Guide, button, Closes the panel",
                            "46%", "on, button", "25%, adjustable", "Name, Ada, text field",
                            "Night, 2 of 2, adjustable"));
    EXPECT_FALSE(disabled->accessibilityActivate());
}

TEST_F(AccessibilityTest, adjustingAndSwitchingSendValueChanged)
{
    kit::Slider slider;
    int changes = 0;
    slider.onValueChanged = [&changes] { ++changes; };
    // Setting the value in code sends no event. The first increment is cut off at the top, 1.0,
    // and is the one change counted.
    slider.setValue(0.95);
    slider.accessibilityIncrement();
    slider.accessibilityIncrement();   // already at the top: no change, no event
    EXPECT_DOUBLE_EQ(slider.value(), 1.0);
    EXPECT_EQ(changes, 1);

    kit::SegmentedControl segments({"A", "B"});
    segments.onValueChanged = [&changes] { ++changes; };
    // Only 0 and 1 exist, so 5 leaves nothing selected and sends no event. Incrementing from there
    // picks the first segment and takes the shared count from 1 to 2.
    segments.setSelectedSegmentIndex(5);
    EXPECT_EQ(segments.selectedSegmentIndex(), kit::SegmentedControl::noSegment);
    segments.accessibilityIncrement();
    EXPECT_EQ(segments.selectedSegmentIndex(), 0);
    EXPECT_EQ(changes, 2);
}

TEST_F(AccessibilityTest, postsAreRecordedTimedAndHandedToTheListener)
{
    kit::RunLoop::main().useManualClock(1000);
    auto window = std::make_shared<kit::Window>();
    auto* label = window->addNew<kit::Label>("Task");
    std::vector<std::string> heard;
    kit::Accessibility::setListener([&heard](const kit::AccessibilityPost& post) { heard.push_back(post.text); });

    kit::Accessibility::post(kit::AccessibilityNotification::announcement, "Actions Homepage.");
    kit::RunLoop::main().advance(2);
    kit::Accessibility::post(kit::AccessibilityNotification::screenChanged, label);

    const auto& posts = kit::Accessibility::posts();
    ASSERT_EQ(posts.size(), 2u);
    EXPECT_EQ(posts[0].time, 1000);
    EXPECT_EQ(posts[1].time, 1002);
    // The post refers to its element weakly, so a recorded post does not keep a view alive.
    EXPECT_EQ(posts[1].element.lock().get(), label);
    EXPECT_THAT(heard, ElementsAre("Actions Homepage.", ""));
    EXPECT_EQ(kit::Accessibility::focusedElement(), label);

    // A focused element that leaves the window is no longer focused.
    label->removeFromSuperview();
    EXPECT_EQ(kit::Accessibility::focusedElement(), nullptr);
}
