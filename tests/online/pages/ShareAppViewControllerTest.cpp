// The share page as a player hears it, and its one button.
#include "online/pages/ShareAppViewController.hpp"

#include "core/UserDefaultsFacade.hpp"
#include "kit/NavigationController.hpp"
#include "kit/RunLoop.hpp"
#include "kit/ShareSheet.hpp"
#include "support/GameTest.hpp"
#include "support/ScreenDriver.hpp"

#include <gmock/gmock.h>

namespace tarnix {
namespace {

using testing::ElementsAre;

class ShareAppViewControllerTest : public testsupport::GameTest {};

}

TEST_F(ShareAppViewControllerTest, thePageAsksForHelpAndItsButtonSharesTheGame)
{
    // The page is the root of its stack here, so the exact list below has no line for a way back;
    // an extra line would fail it as surely as a missing one.
    kit::testing::ScreenDriver screen(std::make_shared<kit::NavigationController>(std::make_shared<ShareAppViewController>()));
    EXPECT_THAT(screen.screen(), ElementsAre("Share Vandry Quest, heading", "Help us spread the word about Vandry Quest",
                                             "Share App, button"));
    screen.tap("Share App");
    ASSERT_TRUE(kit::ShareSheet::shared().presented());
    EXPECT_EQ(kit::ShareSheet::shared().presented()->text, "Vandry Quest (for Linux)");
    kit::ShareSheet::shared().finish(true);
    // The main loop is run after the sheet finishes and before the flag is read, so an outcome
    // that arrives through the loop is already stored.
    kit::RunLoop::main().runPending();
    // The stored value itself does not matter to this check, only that the key is there.
    EXPECT_TRUE(UserDefaultsFacade::hasValue("SupportProvidedshareAppKey"));
}

}
