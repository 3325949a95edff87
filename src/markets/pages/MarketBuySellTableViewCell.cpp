/*
 * Lays out one market row at fixed positions when the cell is constructed, leaving every text and
 * picture empty for the page to fill.
 */
#include "markets/pages/MarketBuySellTableViewCell.hpp"

#include "ui/CustomImageView.hpp"
#include "ui/CustomLabel.hpp"

namespace tarnix {
namespace {

constexpr double buySellMargin = 8;
constexpr double imageSide = 70;
// Text begins right of the picture at 8 + 70 + 8 = 86 and ends at 366, whatever the cell's width.
constexpr double textLeft = 2 * buySellMargin + imageSide;
constexpr double textWidth = 280;

}

MarketBuySellTableViewCell::MarketBuySellTableViewCell()
{
    auto& content = contentView();
    nameLabel = content.addNew<CustomLabel>(kit::Rect::make(textLeft, buySellMargin, textWidth, 22));
    priceLabel = content.addNew<CustomLabel>(kit::Rect::make(textLeft, 30, textWidth, 22));
    descriptionLabel = content.addNew<CustomLabel>(kit::Rect::make(textLeft, 52, textWidth, 50));
    descriptionLabel->numberOfLines = 0;
    itemImageView = content.addNew<CustomImageView>(kit::Rect::make(buySellMargin, buySellMargin, imageSide, imageSide));
    ownCountLabel = content.addNew<CustomLabel>(kit::Rect::make(buySellMargin, buySellMargin + imageSide, imageSide, 22));
}

}
