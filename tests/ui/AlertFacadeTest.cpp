/*
 * Shows one-button alerts over a page and checks both the alert's own properties and what a screen
 * reader would read. Pending work is run after each showing and each closing, before the result is
 * looked at. Once its button is chosen, the page must read as it did at the start.
 */
#include "kit/AlertController.hpp"
#include "support/GameTest.hpp"
#include "support/ScreenDriver.hpp"
#include "ui/AlertFacade.hpp"

#include <gmock/gmock.h>

using testing::ElementsAre;
using testsupport::GameTest;

class AlertFacadeTest : public GameTest {};

TEST_F(AlertFacadeTest, aOneButtonAlertShowsItsTextsAndOnlyCloses)
{
    auto page = std::make_shared<kit::ViewController>();
    kit::testing::ScreenDriver screen(page);
    const auto pageScreen = screen.screen();

    tarnix::AlertFacade::showAlert(*page, "Cannot travel off map", "", "OK");
    screen.runPending();
    // The cast gives null both when nothing is presented and when something other than an alert
    // is, so one assertion covers both.
    auto* alert = dynamic_cast<kit::AlertController*>(page->presentedViewController());
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title(), "Cannot travel off map");
    // The empty message arrives as no message at all, which a plain comparison with "" would not
    // show.
    EXPECT_EQ(alert->message(), std::nullopt);
    ASSERT_EQ(alert->actions().size(), 1u);
    EXPECT_EQ(alert->actions()[0].style, kit::AlertActionStyle::cancel);
    EXPECT_EQ(alert->preferredStyle(), kit::AlertControllerStyle::alert);
    EXPECT_EQ(screen.screen().size(), 2u);   // the title and the button: no empty message line

    EXPECT_TRUE(screen.chooseAlertAction("OK"));
    screen.runPending();
    EXPECT_EQ(page->presentedViewController(), nullptr);
    EXPECT_EQ(screen.screen(), pageScreen);

    tarnix::AlertFacade::showAlert(*page, "Player cannot move", "Please report Error: KJD63", "OK");
    screen.runPending();
    EXPECT_THAT(screen.screen(), testing::Contains(testing::HasSubstr("Please report Error: KJD63")));
}
