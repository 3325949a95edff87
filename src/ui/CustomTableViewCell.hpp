#pragma once
#include "kit/TableViewCell.hpp"

#include <memory>

namespace kit {
class Slider;
class Switch;
}

namespace tarnix {

class CustomButton;
class CustomImageView;
class CustomLabel;
class CustomTextField;
class CustomTextView;

// The page behind a row's buttons.
class CustomTableViewCellDelegate {
public:
    virtual ~CustomTableViewCellDelegate() = default;
    virtual void mainButtonPressed(CustomButton& sender) = 0;
    // Only pages with a second button in their rows answer it.
    virtual void subButtonPressed(CustomButton& /*sender*/) {}
};

// A row of the game's lists: slots for each kind of themed control, filled by the row's
// layout with the ones it has, and a delegate that hears its buttons.
class CustomTableViewCell : public kit::TableViewCell {
public:
    using kit::TableViewCell::TableViewCell;

    // Sends the slot buttons' taps to the delegate; the layout runs it once the button
    // slots are filled.
    void connectButtons();
    void mainButtonPressed(CustomButton& sender);
    void subButtonPressed(CustomButton& sender);

    std::weak_ptr<CustomTableViewCellDelegate> delegate;   // the page; not owned
    // Slots: owned by the cell's view tree; none where the layout has no such control.
    CustomLabel* mainLabel = nullptr;
    CustomLabel* subLabel = nullptr;
    CustomLabel* subSubLabel = nullptr;
    CustomImageView* mainImageView = nullptr;
    kit::Switch* mainSwitch = nullptr;
    CustomButton* mainButton = nullptr;
    CustomButton* subButton = nullptr;
    CustomTextView* mainTextView = nullptr;
    CustomTextView* subTextView = nullptr;
    CustomTextField* mainTextField = nullptr;
    CustomTextField* subTextField = nullptr;
    kit::Slider* mainSlider = nullptr;
};

// Distinct row classes for the layouts of the settings and personalisation pages: a row
// without a picture, a row with a slider, a row with two text fields.
class CustomTableViewCellNoImage : public CustomTableViewCell {
public:
    using CustomTableViewCell::CustomTableViewCell;
};

class CustomTableViewCellWithSlider : public CustomTableViewCell {
public:
    using CustomTableViewCell::CustomTableViewCell;
};

class CustomTableViewCellWithDualTextfields : public CustomTableViewCell {
public:
    using CustomTableViewCell::CustomTableViewCell;
};

}
