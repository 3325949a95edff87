// The coin market's prices of trade goods: every kingdom against every good, the kingdom's
// own good at the local discount, and what a damaged save or a bad realm does.
#include "markets/CommodityPrices.hpp"

#include "kit/FatalStop.hpp"
#include "markets/MarketsFixture.hpp"
#include "support/ForgedArchive.hpp"

#include <vector>

namespace tarnix {
namespace {

class CommodityPricesTest : public MarketsFixture {};

struct Prices {
    CommodityItemType kind;
    std::int64_t base;
    std::int64_t inOwnKingdom;
};

// The price list as the market publishes it.
const std::vector<Prices> priceList = {
    {CommodityItemType::commodity1, 3, 1},      {CommodityItemType::commodity2, 10, 6},
    {CommodityItemType::commodity3, 25, 15},    {CommodityItemType::commodity4, 50, 30},
    {CommodityItemType::commodity5, 100, 60},   {CommodityItemType::commodity6, 250, 150},
    {CommodityItemType::commodity7, 500, 300},  {CommodityItemType::commodity8, 750, 450},
    {CommodityItemType::commodity9, 950, 570},  {CommodityItemType::commodity10, 1000, 600},
};

}

TEST_F(CommodityPricesTest, everyKingdomSellsItsOwnGoodCheapAndTheRestAtTheBasePrice)
{
    const auto kingdoms = kit::allCases<ThroneType>();
    ASSERT_EQ(kingdoms.size(), priceList.size());
    for (std::size_t position = 0; position < kingdoms.size(); ++position) {
        SCOPED_TRACE(std::string("kingdom ") + std::string(kit::rawValue(kingdoms[position])));
        standIn(kingdoms[position]);
        EXPECT_EQ(CommodityPrices().currentRegionCommodity(), priceList[position].kind);
        for (const auto& [kind, base, inOwnKingdom] : priceList) {
            SCOPED_TRACE(std::string(kit::rawValue(kind)));
            const std::int64_t expected = kind == priceList[position].kind ? inOwnKingdom : base;
            // The count never matters.
            EXPECT_EQ(CommodityPrices().price(CommodityItem(kind, 1)), expected);
            EXPECT_EQ(CommodityPrices().price(CommodityItem(kind, 40)), expected);
        }
    }
}

TEST_F(CommodityPricesTest, aGoodOfAnUnknownKindTradesForOneCoinInsteadOfStopping)
{
    standIn(ThroneType::a);
    // A newer or damaged save names a kind this game does not know.
    const auto decoded = testsupport::decodeForged<CommodityItem>("tarnix.CommodityItem", [](kit::KeyedArchiver& coder) {
        coder.encodeString("commodity99", CommodityItem::commodityItemTypeKey);
    });
    ASSERT_TRUE(decoded);
    ASSERT_FALSE(decoded->commodityItemType());
    EXPECT_EQ(CommodityPrices().price(*decoded), 1);
}

TEST_F(CommodityPricesTest, aRealmIndexThatIsNoRealmStopsTheGame)
{
    Player::shared().location->mapIndex = 3;
    EXPECT_THROW(CommodityPrices().currentRegionCommodity(), kit::FatalStopped);
    EXPECT_THROW(CommodityPrices().price(CommodityItem(CommodityItemType::commodity2, 1)), kit::FatalStopped);
}

}
