/*
 * Launches item pictures across a window and checks their number, size, end point and landing on a
 * manual clock. The fixture makes one page both the animator's parent controller and the counter
 * of landings, wraps it in a navigation controller with a bar 44 points high, and hosts that on a
 * simulated screen. Each test then starts a flight, finds the pictures among the window's direct
 * subviews and steps time.
 */
#include "ui/ItemAnimator.hpp"

#include "items/FoodItem.hpp"
#include "kit/NavigationBar.hpp"
#include "kit/NavigationController.hpp"
#include "kit/Resources.hpp"
#include "support/GameTest.hpp"
#include "support/ScreenDriver.hpp"
#include "ui/AnimatingImageView.hpp"

#include <gtest/gtest.h>

namespace tarnix {

namespace {

// A page that hears when a flight lands.
class LandingPage final : public kit::ViewController, public AnimatingImageViewDelegate {
public:
    void animationFinished() override { ++landings; }
    int landings = 0;
};

// The pointers are borrowed from the window's subviews, so collect them again once a landing may
// have removed pictures.
std::vector<AnimatingImageView*> flyingPictures(kit::Window& window)
{
    std::vector<AnimatingImageView*> pictures;
    for (const auto& view : window.subviews()) {
        if (auto* picture = dynamic_cast<AnimatingImageView*>(view.get())) pictures.push_back(picture);
    }
    return pictures;
}

}

class ItemAnimatorTest : public testsupport::GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        kit::Resources::shared().add("berry");
        navigation = std::make_shared<kit::NavigationController>(page);
        navigation->navigationBar().setFrame(kit::Rect::make(0, 0, 390, 44));
        screen = std::make_unique<kit::testing::ScreenDriver>(navigation);
        animator.parentViewController = page;
        animator.navigationController = navigation;
    }

    std::shared_ptr<LandingPage> page = std::make_shared<LandingPage>();
    std::shared_ptr<kit::NavigationController> navigation;
    std::unique_ptr<kit::testing::ScreenDriver> screen;
    ItemAnimator animator;
};

TEST_F(ItemAnimatorTest, picturesFlyBelowTheNavigationBarAndOnlyTheFirstLandingIsHeard)
{
    animator.animateItems({std::make_shared<FoodItem>(FoodItemType::berry, 2), std::make_shared<FoodItem>(FoodItemType::water, 0),
                           std::make_shared<FoodItem>(FoodItemType::meat, 150)},
                          {100, 200}, {117, 884});
    auto pictures = flyingPictures(screen->window());
    // Two berries give 2 pictures, no water gives none and 150 meat gives 11, hence 13; index 2 is
    // the first meat.
    ASSERT_EQ(pictures.size(), 13u);
    EXPECT_TRUE(pictures[0]->shownImage());     // the berry ships, the meat does not
    EXPECT_FALSE(pictures[2]->shownImage());
    EXPECT_EQ(pictures[0]->frame().size, (kit::Size{100, 100}));

    screen->advance(0.3);
    // The end point is moved down by the bar's height: 884 + 44 = 928.
    for (auto* picture : pictures) EXPECT_EQ(picture->center(), (kit::Point{117, 884 + 44}));
    // The clock now stands at 1.049, a millisecond before the landing at 1.05; thirteen pictures
    // then land but count once.
    screen->advance(0.749);
    EXPECT_EQ(page->landings, 0);
    screen->advance(0.001);
    EXPECT_EQ(page->landings, 1);
    EXPECT_TRUE(flyingPictures(screen->window()).empty());
}

TEST_F(ItemAnimatorTest, withoutANavigationControllerThePointsStayAsGiven)
{
    animator.navigationController.reset();
    animator.animateItems({std::make_shared<FoodItem>(FoodItemType::berry, 1)}, {100, 200}, {117, 884});
    screen->advance(0.3);
    EXPECT_EQ(flyingPictures(screen->window()).at(0)->center(), (kit::Point{117, 884}));
}

}
