#include "quests/pages/StoryPopupView.hpp"

#include "ui/CustomButton.hpp"
#include "ui/CustomTextView.hpp"

namespace tarnix {

StoryPopupView::StoryPopupView(kit::Rect frame)
    : PopupView(frame)
{
    auto content = std::make_shared<kit::View>(bounds());
    const double width = bounds().size.width;
    const double height = bounds().size.height;
    descriptionTextView = content->addNew<CustomTextView>(kit::Rect::make(10, 10, width - 20, height - 70));
    descriptionTextView->isEditable = false;
    descriptionTextView->setIsAccessibilityElement(true);
    closeButton = content->addNew<CustomButton>(kit::Rect::make(10, height - 50, width - 20, 40));
    closeButton->onTap = [this] { closeButtonPressed(); };
    setContainerView(std::move(content));
}

StoryPopupView::~StoryPopupView()
{
    closeButton->onTap = nullptr;
}

void StoryPopupView::showStory(const std::string& title, const std::string& text)
{
    // One element reads the title and then the text, so the focus on it says both once.
    descriptionTextView->setAccessibilityLabel(title);
    descriptionTextView->setText(text);
    closeButton->configure(true, std::string("smallClose"), std::string("Close Story Scroll pop-up"), false);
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
    if (delegate) delegate->storyPopupClosed();
}

}
