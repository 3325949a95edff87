#pragma once
// The parchment pop-up that reads a story: a scroll from the inventory, under its title,
// or a chapter of the library, which names its title and author in its text. A screen
// reader meets the story a paragraph at a time, then the button that closes it.
#include "ui/PopupView.hpp"

#include <string>

namespace tarnix {

class CustomButton;
class FanFiction;
class StoryTextView;

class StoryPopupViewDelegate {
public:
    virtual ~StoryPopupViewDelegate() = default;
    virtual void storyPopupClosed() = 0;
};

class StoryPopupView final : public PopupView {
public:
    explicit StoryPopupView(kit::Rect frame);
    ~StoryPopupView() override;

    // A scroll's text, read under its title, from the start.
    void showStory(const std::string& title, const std::string& text);
    // A chapter: its title, its author, then the chapter itself, from the start.
    void showFanFiction(const FanFiction& fanFiction);
    // Scrolls back to the start, hides the pop-up and tells the delegate.
    void close();
    void closeButtonPressed();

    StoryPopupViewDelegate* delegate = nullptr;   // the page that opened us; it owns us
    // Outlets, owned by our view tree.
    StoryTextView* descriptionTextView = nullptr;
    CustomButton* closeButton = nullptr;

private:
    void configureCloseButton();
};

}
