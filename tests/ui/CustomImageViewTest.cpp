/*
 * Checks a picture view that loads images by name, tints them and flashes on a repeating timer.
 * Loading remembers the last image found as the base for tinting, and a failed load clears what is
 * shown but keeps that base. Flashing switches between bright and dim every half second of the
 * test clock, and stopping it or destroying the view must leave no timer scheduled.
 */
#include "core/ImageFacade.hpp"
#include "kit/Resources.hpp"
#include "kit/RunLoop.hpp"
#include "support/GameTest.hpp"
#include "ui/CustomImageView.hpp"

using testsupport::GameTest;
using tarnix::CustomImageView;

class CustomImageViewTest : public GameTest {};

TEST_F(CustomImageViewTest, picturesLoadByNameThenJpgAndTint)
{
    // Only the name with its extension is registered, so loading "wolf" has to fall back to
    // "wolf.jpg".
    kit::Resources::shared().add("wolf.jpg");
    auto view = std::make_shared<CustomImageView>();
    EXPECT_EQ(view->layer.shadowOpacity, 0.75);

    view->tintImage(kit::Color::red());   // nothing loaded yet
    EXPECT_EQ(view->shownImage(), std::nullopt);
    EXPECT_EQ(view->coloredImage, std::nullopt);

    view->loadImage("wolf", kit::ContentMode::scaleAspectFit);
    EXPECT_EQ(view->contentMode, kit::ContentMode::scaleAspectFit);
    EXPECT_EQ(view->imageName(), "wolf.jpg");
    const kit::Image wolf{"wolf.jpg", {}};
    EXPECT_EQ(view->defaultImage, wolf);

    // White counts as no tint: the picture is shown as loaded, not run through the tinting that
    // red gets.
    view->tintImage(kit::Color::white());
    EXPECT_EQ(view->shownImage(), wolf);
    view->tintImage(kit::Color::red());
    EXPECT_EQ(view->shownImage(), tarnix::ImageFacade::tint(wolf, kit::Color::red()));

    // Missing: nothing shown, yet tinting still starts from the wolf.
    view->loadImage("bear", kit::ContentMode::center);
    EXPECT_EQ(view->imageName(), std::nullopt);
    EXPECT_EQ(view->shownImage(), std::nullopt);
    EXPECT_EQ(view->defaultImage, wolf);
    // A name with a path in it finds nothing, although wolf.jpg itself is registered.
    view->loadImage("../wolf.jpg", kit::ContentMode::center);
    EXPECT_EQ(view->imageName(), std::nullopt);
}

TEST_F(CustomImageViewTest, flashingAlternatesOnTheClockAndStopsBright)
{
    auto view = std::make_shared<CustomImageView>();
    view->alphaOnValue = 0.8;
    view->setFlashing(true, false);
    advance(0.5);
    // Without the full fade the dim phase is half the bright value: 0.8 / 2 = 0.4.
    EXPECT_DOUBLE_EQ(view->alpha, 0.4);
    EXPECT_FALSE(view->isImageOn);
    advance(0.5);
    EXPECT_DOUBLE_EQ(view->alpha, 0.8);
    EXPECT_TRUE(view->isImageOn);

    // Again, now fading out fully: the rhythm restarts.
    advance(0.25);
    // Comes 0.25 seconds into a bright phase. The old timer would have dimmed the picture after
    // another 0.25, yet it is still at 0.8 then and dims only after a full 0.5.
    view->setFlashing(true, true);
    advance(0.25);
    EXPECT_DOUBLE_EQ(view->alpha, 0.8);
    advance(0.25);
    EXPECT_DOUBLE_EQ(view->alpha, 0);
    advance(0.5);
    EXPECT_DOUBLE_EQ(view->alpha, 0.8);
    // Leaves the picture dark, so that the stop has to bring it back; it goes to 1, not to
    // alphaOnValue.
    advance(0.5);

    view->setFlashing(false, true);
    EXPECT_DOUBLE_EQ(view->alpha, 1);
    EXPECT_TRUE(view->isImageOn);
    EXPECT_EQ(kit::RunLoop::main().scheduledTimerCount(), 0u);
    advance(2);
    EXPECT_DOUBLE_EQ(view->alpha, 1);

    // A picture that goes while flashing takes its timer with it.
    view->setFlashing(true, false);
    // The test holds the only owner it made, so this destroys the view, which a timer keeping it
    // alive would prevent.
    view.reset();
    EXPECT_EQ(kit::RunLoop::main().scheduledTimerCount(), 0u);
}
