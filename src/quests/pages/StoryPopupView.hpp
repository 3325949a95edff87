#pragma once
// The parchment pop-up that reads a story scroll: its text, which a screen reader hears
// after the scroll's title, and a button that closes it.
#include "ui/PopupView.hpp"

#include <string>

namespace tarnix {

class CustomButton;
class CustomTextView;

class StoryPopupViewDelegate {
public:
    virtual ~StoryPopupViewDelegate() = default;
    virtual void storyPopupClosed() = 0;
};

class StoryPopupView final : public PopupView {
public:
    explicit StoryPopupView(kit::Rect frame);
    ~StoryPopupView() override;

    // Shows the pop-up with a scroll's text, read from the start under its title.
    void showStory(const std::string& title, const std::string& text);
    // Hides the pop-up and tells the delegate.
    void close();
    void closeButtonPressed();

    StoryPopupViewDelegate* delegate = nullptr;   // the page that opened us; it owns us
    // Outlets, owned by our view tree.
    CustomTextView* descriptionTextView = nullptr;
    CustomButton* closeButton = nullptr;
};

}
