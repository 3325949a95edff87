#include "kit/UserDefaults.hpp"
#include "support/GameTest.hpp"
#include "ui/PlayerLook.hpp"
#include "ui/ThemeConfig.hpp"

using testsupport::GameTest;
using tarnix::ThemeConfig;

TEST_F(GameTest, realmColoursByRealmAndByWhereThePlayerStands)
{
    const kit::Color banner = kit::Color::rgba(0.1, 0.2, 0.3);
    std::int64_t playerRealm = 0;
    tarnix::PlayerLook::connect([&] { return banner; }, [&] { return playerRealm; });
    const kit::Color sand = kit::Color::rgba(0.8515625, 0.73046875, 0.56640625);
    const kit::Color bark = kit::Color::rgba(0.5546875, 0.38671875, 0.23046875);
    struct Case {
        std::optional<std::int64_t> realm;
        std::int64_t playerRealm;
        kit::Color text, heading, parchment;
    };
    for (const Case& c : std::vector<Case>{
             {0, 2, kit::Color::black(), sand, kit::Color::white()},
             {1, 0, kit::Color::white(), bark, bark},
             {2, 0, kit::Color::white(), banner, banner},
             {std::nullopt, 2, kit::Color::white(), banner, banner},
             {std::nullopt, 1, kit::Color::white(), bark, bark},
             {std::nullopt, 0, kit::Color::black(), sand, kit::Color::white()},
             {std::nullopt, 9, kit::Color::black(), sand, kit::Color::white()},   // never stored: the first realm
         }) {
        SCOPED_TRACE(testing::Message() << c.realm.value_or(-1) << " " << c.playerRealm);
        playerRealm = c.playerRealm;
        EXPECT_EQ(ThemeConfig::textColor(c.realm), c.text);
        EXPECT_EQ(ThemeConfig::headingBackgroundColor(c.realm), c.heading);
        EXPECT_EQ(ThemeConfig::parchmentTintColor(c.realm), c.parchment);
    }

    // The generated realm's colours follow the night.
    kit::UserDefaults::standard().setInteger(2, "dayNightCycleTypeKey");
    EXPECT_EQ(ThemeConfig::headingBackgroundColor(2), kit::Color::black());
    EXPECT_EQ(ThemeConfig::parchmentTintColor(2), kit::Color::black());
}
