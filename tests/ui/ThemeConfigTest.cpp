/*
 * Checks the text, heading and parchment colours chosen for three realms: map1 and map2 ignore the
 * banner colour handed in, while mapInfinite passes it through until the stored day-night setting
 * turns it black.
 */
#include "kit/UserDefaults.hpp"
#include "support/GameTest.hpp"
#include "ui/ThemeConfig.hpp"

using testsupport::GameTest;
using tarnix::MapType;
using tarnix::ThemeConfig;

class ThemeConfigTest : public GameTest {};

TEST_F(ThemeConfigTest, realmColoursByRealm)
{
    // Unlike each fixed colour below, so a result equal to it can only come from the argument.
    const kit::Color banner = kit::Color::rgba(0.1, 0.2, 0.3);
    // Whole 256ths, such as 218/256 for 0.8515625, which a double holds exactly.
    const kit::Color sand = kit::Color::rgba(0.8515625, 0.73046875, 0.56640625);
    const kit::Color bark = kit::Color::rgba(0.5546875, 0.38671875, 0.23046875);
    struct Case {
        MapType realm;
        kit::Color text, heading, parchment;
    };
    for (const Case& c : std::vector<Case>{
             {MapType::map1, kit::Color::black(), sand, kit::Color::white()},
             {MapType::map2, kit::Color::white(), bark, bark},
             {MapType::mapInfinite, kit::Color::white(), banner, banner},
         }) {
        SCOPED_TRACE(static_cast<int>(c.realm));
        EXPECT_EQ(ThemeConfig::textColor(c.realm), c.text);
        EXPECT_EQ(ThemeConfig::headingBackgroundColor(c.realm, banner), c.heading);
        EXPECT_EQ(ThemeConfig::parchmentTintColor(c.realm, banner), c.parchment);
    }

    // The generated realm's colours follow the night.
    kit::UserDefaults::standard().setInteger(2, "dayNightCycleTypeKey");
    EXPECT_EQ(ThemeConfig::headingBackgroundColor(MapType::mapInfinite, banner), kit::Color::black());
    EXPECT_EQ(ThemeConfig::parchmentTintColor(MapType::mapInfinite, banner), kit::Color::black());
}
