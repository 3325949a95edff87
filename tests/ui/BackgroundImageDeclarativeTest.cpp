/*
 * Puts a faded picture behind a content view and checks that only the picture is see-through, that
 * the content fills the view after a resize, and that a screen reader skips the picture.
 */
#include "ui/BackgroundImageDeclarative.hpp"

#include "kit/ImageView.hpp"
#include "kit/Label.hpp"
#include "kit/Resources.hpp"
#include "support/GameTest.hpp"

#include <gtest/gtest.h>

namespace tarnix {

using testsupport::GameTest;

class BackgroundImageDeclarativeTest : public GameTest {};

TEST_F(BackgroundImageDeclarativeTest, backgroundPictureLiesHalfTransparentBehindContentAndIsNotRead)
{
    // The picture must be registered first: an unknown name leaves the image view without one, as
    // the last case shows.
    kit::Resources::shared().add("parchment_background");
    auto content = std::make_shared<kit::Label>("Roll for Riches");
    BackgroundImageDeclarative background("parchment_background", 0.5, content);
    EXPECT_EQ(background.picture->imageName(), "parchment_background");
    EXPECT_EQ(background.picture->alpha, 0.5);
    EXPECT_EQ(background.content->alpha, 1);
    // The last subview is drawn on top, so the content covers the picture.
    EXPECT_EQ(background.subviews().back().get(), background.content);
    EXPECT_EQ(background.picture->frame(), background.bounds());
    EXPECT_TRUE(background.picture->accessibilityElementsHidden);
    background.setFrame(kit::Rect::make(0, 0, 200, 300));
    // The content takes its new size in the layout pass.
    background.layoutIfNeeded();
    EXPECT_EQ(background.content->frame(), kit::Rect::make(0, 0, 200, 300));

    // No content is accepted as well.
    BackgroundImageDeclarative missing("no_such_picture", 1, nullptr);
    EXPECT_FALSE(missing.picture->imageName());
}

}
