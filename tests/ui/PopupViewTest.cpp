/*
 * Checks how a popup is layered and what a screen reader finds while it is up. frameOver derives
 * the popup's frame from the page, construction lays a blurred veil and then a parchment picture,
 * and setContainerView puts the content above both. The second test closes such a popup from a
 * button inside it and expects the page to be readable again.
 */
#include "kit/BlurView.hpp"
#include "kit/Button.hpp"
#include "kit/Label.hpp"
#include "kit/Resources.hpp"
#include "kit/Window.hpp"
#include "support/GameTest.hpp"
#include "support/ScreenDriver.hpp"
#include "ui/CustomImageView.hpp"
#include "ui/PopupView.hpp"

#include <gmock/gmock.h>

using testing::ElementsAre;
using testsupport::GameTest;

class PopupViewTest : public GameTest {};

TEST_F(PopupViewTest, aPopupIsAParchmentCardOverAVeil)
{
    kit::Resources::shared().add("parchment_background.jpg");
    const kit::View page(kit::mainScreenBounds());
    const kit::Rect frame = tarnix::PopupView::frameOver(page);
    // Five points are left free on each side of the 390 by 844 page: 390 - 10 = 380 and 844 - 10 =
    // 834.
    EXPECT_EQ(frame, kit::Rect::make(5, 5, 380, 834));
    tarnix::PopupView popup(frame);

    // Subviews run from back to front, so the veil must come first or it would cover the
    // parchment.
    ASSERT_EQ(popup.subviews().size(), 2u);
    auto* veil = dynamic_cast<kit::BlurView*>(popup.subviews()[0].get());
    auto* parchment = dynamic_cast<tarnix::CustomImageView*>(popup.subviews()[1].get());
    ASSERT_TRUE(veil);
    ASSERT_TRUE(parchment);
    EXPECT_EQ(parchment->frame(), popup.bounds());
    EXPECT_EQ(parchment->layer.cornerRadius, 10);
    EXPECT_EQ(parchment->layer.borderWidth, 1);
    EXPECT_EQ(parchment->layer.borderColor, kit::Color::darkGray());
    EXPECT_TRUE(parchment->layer.masksToBounds);
    EXPECT_EQ(parchment->imageName(), "parchment_background.jpg");
    EXPECT_EQ(parchment->contentMode, kit::ContentMode::scaleAspectFill);
    EXPECT_EQ(veil->style, kit::BlurStyle::extraLight);
    EXPECT_EQ(veil->alpha, 0.75);
    // The veil takes its size from the screen, not from the smaller popup.
    EXPECT_EQ(veil->frame().size, kit::mainScreenBounds().size);
    EXPECT_EQ(veil->center(), popup.center());
}

TEST_F(PopupViewTest, whileAPopupIsUpOnlyItIsRead)
{
    auto page = std::make_shared<kit::ViewController>();
    kit::testing::ScreenDriver screen(page);
    page->view().addNew<kit::Button>("Travel");

    auto popup = std::make_shared<tarnix::PopupView>(tarnix::PopupView::frameOver(page->view()));
    auto content = std::make_shared<kit::View>();
    content->addNew<kit::Label>("You found a scroll");
    auto* close = content->addNew<kit::Button>("Close");
    // A plain pointer, since the popup holds the content, the content the button and the button
    // this handler; a shared pointer would close a cycle.
    tarnix::PopupView* shown = popup.get();
    close->onTap = [shown] { shown->removeFromSuperview(); };
    popup->setContainerView(content);
    EXPECT_EQ(popup->containerView->frame(), popup->bounds());
    EXPECT_EQ(popup->subviews().back().get(), popup->containerView);
    page->view().addSubview(popup);
    popup.reset();

    EXPECT_THAT(screen.screen(), ElementsAre("You found a scroll", "Close, button"));
    EXPECT_FALSE(screen.has("Travel"));
    EXPECT_TRUE(screen.tap("Close"));
    EXPECT_THAT(screen.screen(), ElementsAre("Travel, button"));
}
