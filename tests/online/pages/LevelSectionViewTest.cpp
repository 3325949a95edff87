// The level section as heard: the progress bar names the two levels, the button says the
// player's level; the number itself and the helmet are not read again.
#include "online/pages/LevelSectionView.hpp"

#include "kit/Resources.hpp"
#include "kit/ViewController.hpp"
#include "online/pages/OnlinePagesFixture.hpp"
#include "state/Stats.hpp"
#include "ui/CustomImageView.hpp"
#include "ui/CustomLabel.hpp"

#include <gmock/gmock.h>

namespace tarnix {
namespace {

// Puts the level section on a bare page at four experience values and compares what is heard with
// the player's own stats. The expected level and percentage come from the same stats object, so
// the loop checks wording and agreement, not the level formula; only the last line pins a level,
// 15 for 2500 experience.
class LevelSectionViewTest : public OnlinePagesFixture {};

}

TEST_F(LevelSectionViewTest, readsTheProgressToTheNextLevelThenTheButton)
{
    // Registered under the name that helmet index 3 leads to, so that the image view has an image
    // to show.
    kit::Resources::shared().add("helmet3");
    for (const std::int64_t xp : {0, 9, 250, 2500}) {
        SCOPED_TRACE(xp);
        Player::shared().stats->xp = xp;
        Player::shared().customisation->helmetIndex = 3;
        const auto level = std::to_string(Player::shared().stats->level());
        const auto next = std::to_string(Player::shared().stats->level() + 1);
        // The progress is a fraction and is rounded to the nearest whole percent: 0.256 would read
        // "26%".
        const auto percent = std::to_string(std::lround(Player::shared().stats->levelProgress() * 100)) + "%";
        auto page = std::make_shared<kit::ViewController>();
        auto* section = page->view().addNew<LevelSectionView>(kit::Rect::make(10, 100, 180, 160));
        section->configureAppearance();
        section->refresh();
        kit::testing::ScreenDriver reader(page);
        // The match is exact, so a third line for the number or the helmet would fail. Both are
        // therefore checked on the views themselves below.
        EXPECT_THAT(reader.screen(),
                    testing::ElementsAre("Your XP progress going from Level " + level + " to " + next + " is:, " + percent,
                                         "Eve's current Level is " + level + ". Go to leaderboards., heading, button"));
        EXPECT_EQ(section->levellingLabel->text(), level);
        ASSERT_TRUE(section->levellingImageView->shownImage());
        EXPECT_EQ(section->levellingImageView->shownImage()->name, "helmet3");
    }
    EXPECT_EQ(Player::shared().stats->level(), 15);   // 2500 experience
}

}
