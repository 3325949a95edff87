#pragma once
#include "kit/TableViewCell.hpp"

namespace tarnix {

class CustomImageView;
class CustomLabel;

// A row of the coin market's lists: the item's name, its price, its description, its
// picture and how many the player owns. The pages fill it; a screen reader hears the four
// texts in that order as one row.
class MarketBuySellTableViewCell final : public kit::TableViewCell {
public:
    MarketBuySellTableViewCell();

    CustomLabel* nameLabel = nullptr;            // outlets: owned by the cell's view tree
    CustomLabel* priceLabel = nullptr;
    CustomLabel* descriptionLabel = nullptr;
    CustomImageView* itemImageView = nullptr;    // decoration: not read
    CustomLabel* ownCountLabel = nullptr;

    static constexpr const char* reuseIdentifier = "Cell";
};

}
