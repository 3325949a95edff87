#include "kit/UserDefaults.hpp"
#include "state/Player.hpp"
#include "state/PlayerCustomisation.hpp"
#include "support/GameTest.hpp"
#include "ui/ThemeColor.hpp"
#include "ui/ThemeConfig.hpp"
#include "world/PlayerLocation.hpp"

using testsupport::GameTest;
using tarnix::MapType;
using tarnix::ThemeConfig;

class ThemeConfigTest : public GameTest {};

TEST_F(ThemeConfigTest, realmColoursByRealmAndByWhereThePlayerStands)
{
    const kit::Color banner = kit::Color::rgba(0.1, 0.2, 0.3);
    tarnix::Player::shared().customisation->bannerColor = banner;
    const kit::Color sand = kit::Color::rgba(0.8515625, 0.73046875, 0.56640625);
    const kit::Color bark = kit::Color::rgba(0.5546875, 0.38671875, 0.23046875);
    struct Case {
        std::optional<MapType> realm;
        std::int64_t playerRealm;
        kit::Color text, heading, parchment;
    };
    for (const Case& c : std::vector<Case>{
             {MapType::map1, 2, kit::Color::black(), sand, kit::Color::white()},
             {MapType::map2, 0, kit::Color::white(), bark, bark},
             {MapType::mapInfinite, 0, kit::Color::white(), banner, banner},
             {std::nullopt, 2, kit::Color::white(), banner, banner},
             {std::nullopt, 1, kit::Color::white(), bark, bark},
             {std::nullopt, 0, kit::Color::black(), sand, kit::Color::white()},
         }) {
        SCOPED_TRACE(testing::Message() << (c.realm ? static_cast<int>(*c.realm) : -1) << " " << c.playerRealm);
        tarnix::Player::shared().location->mapIndex = c.playerRealm;
        EXPECT_EQ(ThemeConfig::textColor(c.realm), c.text);
        EXPECT_EQ(ThemeConfig::headingBackgroundColor(c.realm), c.heading);
        EXPECT_EQ(ThemeConfig::parchmentTintColor(c.realm), c.parchment);
    }

    // The generated realm's colours follow the night.
    kit::UserDefaults::standard().setInteger(2, "dayNightCycleTypeKey");
    EXPECT_EQ(ThemeConfig::headingBackgroundColor(MapType::mapInfinite), kit::Color::black());
    EXPECT_EQ(ThemeConfig::parchmentTintColor(MapType::mapInfinite), kit::Color::black());
}
