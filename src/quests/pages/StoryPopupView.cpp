/*
 * Reads one story at a time in a scrolling text with a close button below. The owner reuses the
 * pop-up: both show methods replace the text, return it to the top, set up the button and unhide
 * the view. Closing only hides it and then notifies the delegate, so it can be shown again.
 */
#include "quests/pages/StoryPopupView.hpp"

#include "quests/FanFiction.hpp"
#include "ui/CustomButton.hpp"
#include "ui/StoryTextView.hpp"

namespace tarnix {

StoryPopupView::StoryPopupView(kit::Rect frame)
    : PopupView(frame)
{
    auto content = std::make_shared<kit::View>(bounds());
    const double width = bounds().size.width;
    const double height = bounds().size.height;
    // At a height of 400 the text ends at 340 and the button spans 350 to 390.
    descriptionTextView = content->addNew<StoryTextView>(kit::Rect::make(10, 10, width - 20, height - 70));
    closeButton = content->addNew<CustomButton>(kit::Rect::make(10, height - 50, width - 20, 40));
    closeButton->onTap = [this] { closeButtonPressed(); };
    setContainerView(std::move(content));
}

StoryPopupView::~StoryPopupView()
{
    // The handler captures this pop-up, so it is dropped in case the button outlives it.
    closeButton->onTap = nullptr;
}

void StoryPopupView::showStory(const std::string& title, const std::string& text)
{
    // The page's title names the scroll, but a screen reader hears only the pop-up.
    descriptionTextView->setStory(text, title);
    descriptionTextView->setContentOffset(kit::Point{0, 0}, false);
    configureCloseButton();
    hidden = false;
}

void StoryPopupView::showFanFiction(const FanFiction& fanFiction)
{
    descriptionTextView->setStory(fanFiction.fictionTitle + ".\n\nA story by " + fanFiction.authorName + ".\n\n" +
                                  fanFiction.fictionContent);
    descriptionTextView->setContentOffset(kit::Point{0, 0}, false);
    configureCloseButton();
    hidden = false;
}

void StoryPopupView::closeButtonPressed()
{
    close();
}

void StoryPopupView::close()
{
    descriptionTextView->setContentOffset(kit::Point{0, 0}, false);
    hidden = true;
    // Called last, so the delegate finds the pop-up already hidden.
    if (delegate) delegate->storyPopupClosed();
}

void StoryPopupView::configureCloseButton()
{
    closeButton->configure(true, std::string("smallClose"), std::string("Close Story Scroll pop-up"), false);
}

}
