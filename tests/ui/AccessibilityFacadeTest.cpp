/*
 * Asks for screen reader focus on a label and reads back the notifications that were posted. While
 * VoiceOver runs, a request posts at once, or when the manual clock reaches its delay; otherwise
 * nothing is posted. The list of posts keeps growing within a test, so each check counts on from
 * the one before.
 */
#include "ui/AccessibilityFacade.hpp"

#include "kit/Accessibility.hpp"
#include "kit/Label.hpp"
#include "support/GameTest.hpp"

using testsupport::GameTest;

namespace tarnix {

class AccessibilityFacadeTest : public GameTest {};

TEST_F(AccessibilityFacadeTest, focusMovesNowOrAfterTheDelayOnlyWhileTheScreenReaderRuns)
{
    auto root = std::make_shared<kit::View>();
    auto* heading = root->addNew<kit::Label>("Key places");

    AccessibilityFacade::focus(heading);
    AccessibilityFacade::focus(heading, 0.2);
    // Goes well past 0.2 s, so the delayed request has had its chance to post as well.
    advance(1);
    EXPECT_TRUE(kit::Accessibility::posts().empty());

    kit::Accessibility::setVoiceOverRunning(true);
    AccessibilityFacade::focus(heading);
    ASSERT_EQ(kit::Accessibility::posts().size(), 1u);
    EXPECT_EQ(kit::Accessibility::posts()[0].kind, kit::AccessibilityNotification::screenChanged);
    EXPECT_EQ(kit::Accessibility::posts()[0].element.lock().get(), heading);

    AccessibilityFacade::focus(heading, 0.2);
    advance(0.19);
    // At 0.19 s the second request is still waiting; the next 0.01 s brings it to 0.2 s.
    EXPECT_EQ(kit::Accessibility::posts().size(), 1u);
    advance(0.01);
    ASSERT_EQ(kit::Accessibility::posts().size(), 2u);
    EXPECT_EQ(kit::Accessibility::posts()[1].element.lock().get(), heading);
}

TEST_F(AccessibilityFacadeTest, aDelayedFocusIsDroppedWhenItsElementHasGone)
{
    kit::Accessibility::setVoiceOverRunning(true);
    auto root = std::make_shared<kit::View>();
    AccessibilityFacade::focus(root->addNew<kit::Label>("Slot 1"), 0.75);
    // The label belongs to this tree, so it goes too, before the 0.75 s are up.
    root.reset();
    advance(1);
    EXPECT_TRUE(kit::Accessibility::posts().empty());
}

}
