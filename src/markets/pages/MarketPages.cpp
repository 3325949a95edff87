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

template <class Page>
void registerPage(kit::Storyboards& storyboards)
{
    storyboards.registerScene(Page::storyboardName, Page::storyboardIdentifier, [] { return std::make_shared<Page>(); });
}

}

void registerMarketPages(kit::Storyboards& storyboards)
{
    registerPage<MarketChoiceViewController>(storyboards);
    registerPage<MarketBuyViewController>(storyboards);
    registerPage<MarketSellViewController>(storyboards);
    registerPage<ShopViewController>(storyboards);
    registerPage<GiftViewController>(storyboards);
    registerPage<AristocratViewController>(storyboards);
    registerPage<SwapViewController>(storyboards);
}

}
