/*
 * Offers the choice between buying and selling, and pushes the chosen page onto the navigation
 * stack. Loading the view stacks a header and two full-width buttons, and each button passes the
 * identifier of its page to open, which does the rest.
 */
#include "markets/pages/MarketChoiceViewController.hpp"

#include "kit/NavigationController.hpp"
#include "kit/Storyboards.hpp"
#include "markets/pages/MarketBuyViewController.hpp"
#include "markets/pages/MarketSellViewController.hpp"
#include "ui/AttributedStringFacade.hpp"
#include "ui/BackgroundImage.hpp"
#include "ui/CustomButton.hpp"
#include "ui/CustomLabel.hpp"
#include "ui/FontConfig.hpp"

namespace tarnix {
namespace {

constexpr double choiceMargin = 16;
constexpr double choiceHeaderHeight = 60;
constexpr double choiceButtonHeight = 60;

}

void MarketChoiceViewController::viewDidLoad()
{
    BackgroundImage::addBackgroundImage(*this);
    setTitle("Buy or Sell?");
    const double width = view().bounds().width() - 2 * choiceMargin;
    headerLabel = view().addNew<CustomLabel>(kit::Rect::make(choiceMargin, choiceMargin, width, choiceHeaderHeight));
    headerLabel->numberOfLines = 0;
    headerLabel->setAttributedText(AttributedStringFacade::iconText("coin", "Use Silver Coins to trade items", std::nullopt,
                                                                    FontConfig::largeBoldFont(), false));
    // Each part starts one margin below the one before: the header spans 16 to 76, this button 92
    // to 152 and the selling button 168 to 228.
    buyGoodsButton = view().addNew<CustomButton>(kit::Rect::make(choiceMargin, 2 * choiceMargin + choiceHeaderHeight, width, choiceButtonHeight));
    buyGoodsButton->configure(true, "coinMarket", "Buy goods", false);
    buyGoodsButton->onTap = [this] { open(MarketBuyViewController::storyboardIdentifier); };
    sellGoodsButton = view().addNew<CustomButton>(
        kit::Rect::make(choiceMargin, 3 * choiceMargin + choiceHeaderHeight + choiceButtonHeight, width, choiceButtonHeight));
    sellGoodsButton->configure(true, "coin", "Sell goods", false);
    sellGoodsButton->onTap = [this] { open(MarketSellViewController::storyboardIdentifier); };
}

// Both identifiers are looked up in the one storyboard this class names, so a page opened from
// here has to be registered there. Without a navigation stack the tap does nothing.
void MarketChoiceViewController::open(const char* identifier)
{
    // The buying and selling pages are pushed as the storyboard's own links would push them.
    if (auto* stack = navigationController()) stack->pushViewController(kit::Storyboard(storyboardName).instantiate(identifier), true);
}

}
