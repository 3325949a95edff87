#pragma once
#include "kit/TableViewCell.hpp"

#include <memory>

namespace kit { class View; }

namespace tarnix {

class CustomButton;
class CustomImageView;
class CustomLabel;
class CustomTextView;

// The page behind a swap row's three buttons.
class SwapTableViewCellDelegate {
public:
    virtual ~SwapTableViewCellDelegate() = default;
    virtual void craftButtonPressed(CustomButton& sender) = 0;
    virtual void gemButtonPressed(CustomButton& sender) = 0;
    virtual void trackButtonPressed(CustomButton& sender) = 0;
};

// One item of the swap page: its name, description and recipe, then the buttons that trade
// for it with resources or gems and that track it. The picture and the owned count only
// show; the swap button says how many are owned.
class SwapTableViewCell final : public kit::TableViewCell {
public:
    SwapTableViewCell();

    // Each hands the pressed button to the page; nothing once the page is gone.
    void craftButtonPressed(CustomButton& sender);
    void gemButtonPressed(CustomButton& sender);
    void trackButtonPressed(CustomButton& sender);

    std::weak_ptr<SwapTableViewCellDelegate> delegate;   // the page; not owned
    CustomButton* trackButton = nullptr;                 // outlets: owned by the cell's view tree
    CustomButton* gemButton = nullptr;
    CustomLabel* itemNameLabel = nullptr;
    CustomLabel* itemDescriptionLabel = nullptr;
    CustomTextView* resourcesRequiredTextView = nullptr;
    CustomImageView* itemImage = nullptr;
    CustomButton* swapButton = nullptr;
    kit::View* cellSeparationLine = nullptr;
    CustomLabel* itemOwnedCountLabel = nullptr;

    static constexpr const char* reuseIdentifier = "Cell";
};

}
