/*
 * Puts the game's themed controls on one page and checks the words a player hears from them, in
 * order, before and after taps. The picture names and the day-night setting are stored first, then
 * the page is made and handed to a ScreenDriver, which reads the screen and taps controls by their
 * spoken names.
 */
#include "kit/Resources.hpp"
#include "kit/UserDefaults.hpp"
#include "support/GameTest.hpp"
#include "support/ScreenDriver.hpp"
#include "ui/AttributedStringFacade.hpp"
#include "ui/BackgroundImage.hpp"
#include "ui/CustomButton.hpp"
#include "ui/CustomImageView.hpp"
#include "ui/CustomLabel.hpp"
#include "ui/CustomTextView.hpp"
#include "ui/HealthBarColors.hpp"
#include "ui/StatsProgressView.hpp"

#include <gmock/gmock.h>

using testing::ElementsAre;
using testsupport::GameTest;

namespace {

// A camp page made of the game's own controls, as the pages of the game are.
class ThemedCampPage : public kit::ViewController {
public:
    void viewDidLoad() override
    {
        setTitle("Camp");
        tarnix::BackgroundImage::addBackgroundImage(*this);
        auto* fire = view().addNew<tarnix::CustomImageView>();
        fire->loadImage("campfire", kit::ContentMode::scaleAspectFit);
        fire->setFlashing(true, false);

        auto* coins = view().addNew<tarnix::CustomLabel>();
        coins->setAttributedText(tarnix::AttributedStringFacade::iconText("coin", "12 coins", std::nullopt, std::nullopt, false));

        auto* health = view().addNew<tarnix::StatsProgressView>();
        health->setAccessibilityLabel("Health");
        // Read out as the label and a percentage, so 0.2 becomes "Health, 20%". The tint is worked
        // out from the same value in a separate step.
        health->setProgress(0.2);
        health->progressTintColor = tarnix::HealthBarColors::color(0.2f);

        auto* story = view().addNew<tarnix::CustomTextView>(kit::FromCoder{});
        story->isEditable = false;
        story->setText("The fire crackles.");

        auto* sleep = view().addNew<tarnix::CustomButton>();
        sleep->configure(true, "bed", "Sleep", true);
        // Hands the button's own picture name back while the words and flags change. The raw
        // pointer holds, as the closure is stored in the very button it captures.
        sleep->onTap = [sleep] { sleep->configure(false, sleep->bulletImageName, "Sleeping", false); };

        auto* map = view().addNew<tarnix::CustomButton>();
        // The button gets a picture and no title, so this label is the name it is read and tapped
        // by.
        map->setAccessibilityLabel("Open the map");
        map->configure(false, "map", std::nullopt, false);
    }
};

}

class ThemedPageTest : public GameTest {};

TEST_F(ThemedPageTest, aPageOfThemedControlsReadsWell)
{
    for (const char* name : {"parchment_background.jpg", "campfire", "coin", "bed", "map"}) kit::Resources::shared().add(name);
    kit::UserDefaults::standard().setInteger(2, "dayNightCycleTypeKey");
    auto page = std::make_shared<ThemedCampPage>();
    kit::testing::ScreenDriver screen(page);

    // The background, the campfire and the coin icon add no words; the other controls come in the
    // order they were added.
    EXPECT_THAT(screen.screen(), ElementsAre("12 coins", "Health, 20%", "The fire crackles.", "Sleep, button",
                                             "Open the map, button"));
    screen.advance(0.5);   // the fire flashes; nothing a player hears changes
    EXPECT_TRUE(screen.tap("Sleep"));
    EXPECT_TRUE(screen.has("Sleeping"));
    // No onTap is set on the map button, so this checks only that it is found by its label and
    // takes the tap.
    EXPECT_TRUE(screen.tap("Open the map"));
}
