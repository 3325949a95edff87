#pragma once
#include "kit/TableViewCell.hpp"

#include <memory>

namespace kit { class View; }

namespace tarnix {

class CustomButton;
class CustomImageView;
class CustomLabel;
class CustomTextView;

// The page behind a pack's buy button.
class ShopTableViewCellDelegate {
public:
    virtual ~ShopTableViewCellDelegate() = default;
    virtual void purchasePressed(CustomButton& sender) = 0;
};

// A pack of the gem shop: its title, description, the items it holds and its buy button,
// read in that order; the picture only decorates.
class ShopTableViewCell final : public kit::TableViewCell {
public:
    ShopTableViewCell();

    // Hands the pressed button to the page; nothing once the page is gone.
    void purchaseButtonPressed(CustomButton& sender);

    std::weak_ptr<ShopTableViewCellDelegate> delegate;   // the page; not owned
    CustomLabel* itemNameLabel = nullptr;                // outlets: owned by the cell's view tree
    CustomLabel* itemDescriptionLabel = nullptr;
    CustomTextView* itemsTextView = nullptr;
    CustomImageView* itemImage = nullptr;
    CustomButton* purchaseButton = nullptr;
    kit::View* cellSeparationLine = nullptr;

    static constexpr const char* reuseIdentifier = "Cell";
};

}
