/*
 * Ties each market page class to the storyboard name and identifier it declares, so that a page
 * can be opened by those two strings alone.
 */
#include "markets/pages/MarketPages.hpp"

#include "kit/Storyboards.hpp"
#include "markets/pages/AristocratViewController.hpp"
#include "markets/pages/GiftViewController.hpp"
#include "markets/pages/MarketBuyViewController.hpp"
#include "markets/pages/MarketChoiceViewController.hpp"
#include "markets/pages/MarketSellViewController.hpp"
#include "markets/pages/ShopViewController.hpp"
#include "markets/pages/SwapViewController.hpp"

namespace tarnix {
namespace {

// Page needs both constants and a default constructor. The factory makes a new page at each call,
// held by a shared pointer, which pages using shared_from_this depend on.
template <class Page>
void registerMarketPage(kit::Storyboards& storyboards)
{
    storyboards.registerScene(Page::storyboardName, Page::storyboardIdentifier, [] { return std::make_shared<Page>(); });
}

}

void registerMarketPages(kit::Storyboards& storyboards)
{
    registerMarketPage<MarketChoiceViewController>(storyboards);
    registerMarketPage<MarketBuyViewController>(storyboards);
    registerMarketPage<MarketSellViewController>(storyboards);
    registerMarketPage<ShopViewController>(storyboards);
    registerMarketPage<GiftViewController>(storyboards);
    registerMarketPage<AristocratViewController>(storyboards);
    registerMarketPage<SwapViewController>(storyboards);
}

}
