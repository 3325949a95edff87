// The actions offered on each square: one case a row of the rules, each on a square whose
// environment and kingdom the case chooses, with the player dressed as the case says.
#include "hub/ActionGenerator.hpp"

#include "combat/Dragon.hpp"
#include "core/CooldownKeys.hpp"
#include "items/ClothingItem.hpp"
#include "items/HomeItem.hpp"
#include "items/MagicItem.hpp"
#include "items/PlayerInventory.hpp"
#include "items/SpecialItem.hpp"
#include "items/StoryItem.hpp"
#include "items/TameItem.hpp"
#include "items/UtilityItem.hpp"
#include "items/WeaponItem.hpp"
#include "kit/RunLoop.hpp"
#include "kit/UserDefaults.hpp"
#include "quests/PlayerJournal.hpp"
#include "quests/PlayerQuests.hpp"
#include "state/Player.hpp"
#include "state/StateClasses.hpp"
#include "state/Stats.hpp"
#include "support/GameTest.hpp"
#include "support/ScopedTimeZone.hpp"
#include "world/MapQueries.hpp"
#include "world/PlayerLocation.hpp"

#include <functional>
#include <string>
#include <vector>

namespace tarnix {
namespace {

using A = ActionType;
using E = MapEnvironType;

// A square of a realm in each kingdom, away from the start square.
struct Place {
    MapType realm;
    // Row and column count from 0 and index straight into the realm's layout, so a place outside
    // the layout makes standOn throw.
    std::int64_t row;
    std::int64_t column;
};
// The coordinates decide the kingdom, while standOn replaces the environment there. Moving one of
// these squares can therefore change which scroll or quest the cases expect.
constexpr Place kingdomA{MapType::map1, 10, 10};
constexpr Place kingdomB{MapType::map1, 20, 10};
constexpr Place kingdomC{MapType::map1, 20, 25};
constexpr Place kingdomF{MapType::map2, 25, 10};
constexpr Place kingdomG{MapType::map2, 10, 10};
constexpr Place kingdomH{MapType::map2, 40, 30};
constexpr Place kingdomI{MapType::map2, 40, 10};
// The centre of the 5 by 5 map that standOn builds, whose rows and columns run from 0 to 4.
constexpr Place infinite{MapType::mapInfinite, 2, 2};

class ActionGeneratorTest : public testsupport::GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        installSharedPlayer();
    }

    // Asks for the shared player at every call instead of keeping a reference, because the table
    // test installs the player again before each case.
    static Player& player() { return Player::shared(); }

    // Puts the environment on the square and the player on it. The generated realm gets a
    // small map of that environment.
    static void standOn(E environ, Place place = kingdomA)
    {
        auto& queries = MapQueries::shared();
        if (place.realm == MapType::mapInfinite) {
            // The whole generated map takes the one environment, so the neighbours of the square
            // match it too. In the other two realms a single square changes.
            player().location->infiniteLocation->mapLayout =
                makeLayout(std::vector<std::vector<E>>(5, std::vector<E>(5, environ)));
        } else {
            // Held by reference so that the change reaches the layout MapQueries hands out; a copy
            // would leave the square as it was.
            auto& layout = place.realm == MapType::map1 ? queries.originalMapLayout() : queries.secondMapLayout();
            // Puts a new object in the square instead of changing the old one, so another square
            // that shares the old object keeps its environment.
            layout.at(static_cast<std::size_t>(place.row)).at(static_cast<std::size_t>(place.column)) =
                std::make_shared<MapEnviron>(environ);
        }
        auto& location = *player().location;
        location.mapIndex = mapIndex(place.realm);
        location.rowIndex = place.row;
        location.columnIndex = place.column;
    }
    // The count given to the item's constructor is also the number added: a coin item made with 11
    // adds 11 coins.
    static void own(std::shared_ptr<Item> item) { player().inventory->addItem(item, item->count()); }
    static void setStamina(std::int64_t value)
    {
        // Reaches the value through a change from the present one, so the starting stamina doesn't
        // matter: from 100, asking for 49 is a change of -51.
        auto& stamina = *player().stats->stamina;
        stamina.changeValue(value - stamina.currentValue());
    }
    static void takeQuest(QuestType type, QuestCategory category = QuestCategory::regular)
    {
        // Puts a bare quest straight into the list, with nothing but type and category. The
        // category matters: a daily quest stops the daily offer, while a regular one bears on the
        // castle's own quest.
        player().quests->activeQuests.push_back(std::make_shared<Quest>(type, category));
    }
    // Stamps the offer as taken a day and a half ago, with plenty played since.
    static void makeDue(const char* dateKey, const char* secsKey)
    {
        auto& defaults = kit::UserDefaults::standard();
        // 130000 seconds is a little over 36 hours, well past the twenty hours an offer waits. The
        // stamp is relative to now, so a case that sets the clock by hand must do so before
        // calling this.
        defaults.setDate(kit::Date::now().addingTimeInterval(-130000), dateKey);
        defaults.setDouble(0, secsKey);
        // An offer keeps two stamps, the date and the seconds played. With 0 stamped and 1000 in
        // the journal, 1000 seconds count as played since. The journal is shared by all offers,
        // which is why one value serves them all.
        player().journal->secondsPlaying = 1000;
    }
    static void makeOffersDue()
    {
        makeDue(giftLastOpenedDateTimeKey, giftLastOpenedSecsPlayedKey);
        makeDue(questLastAcceptedDateTimeKey, questLastAcceptedSecsPlayedKey);
    }
    static void ownHomeRooms()
    {
        // Seven rooms, yet the case that uses them expects six actions more than a home without
        // rooms, because the quests room adds none.
        for (auto room : {HomeItemType::homeBuild, HomeItemType::homeDressingRoom, HomeItemType::homePlumbing,
                          HomeItemType::homeWorship, HomeItemType::homeAlchemy, HomeItemType::homeEnchanting,
                          HomeItemType::homeActiveQuests}) {
            own(std::make_shared<HomeItem>(room, 1));
        }
    }
    // Adds hunt on a lake or in a forest, as the cases with and without it show.
    static void ownBow() { own(std::make_shared<WeaponItem>(WeaponItemType::bow, 1)); }
    // Without the rod an ocean offers nothing but travel.
    static void ownRod() { own(std::make_shared<UtilityItem>(UtilityItemType::fishingRod, 1)); }
    // Everything the signed-in actions ask for.
    static void ownNetworkActionsNeeds()
    {
        // 501 experience and 11 coins are one more than the 500 and 10 that a later case shows to
        // be too little. This overwrites the experience, so a case that wants another value must
        // set it afterwards.
        player().stats->xp = 501;
        own(std::make_shared<SpecialItem>(SpecialItemType::coin, 11));
        own(std::make_shared<TameItem>(TameItemType::tame2, 1));
    }

    // Serves the tests after the table; the table makes a new generator for each case. It is
    // constructed before SetUp installs the player.
    ActionGenerator generator;
};

struct Case {
    // Shown with a failure, so that one row of the table can be told from another.
    const char* what;
    // Receives the generator because being signed in is a setting on it, not part of the player's
    // state.
    std::function<void(ActionGenerator&)> arrange;
    // The full list in the order offered: an action missing, added or moved fails the case.
    std::vector<A> expected;
};

TEST_F(ActionGeneratorTest, offersWhatFitsEachSquare)
{
    const std::vector<Case> cases = {
        // The environments, in the order of the rules.
        {"atlantis", [](auto&) { standOn(E::atlantis, kingdomG); }, {A::travel, A::bossFight, A::worship, A::hints}},
        {"dragon hive", [](auto&) { standOn(E::dragonHive, kingdomG); }, {A::travel, A::bossFight, A::hints}},
        {"castle of the first realm, no scroll of its own: the puzzle wins the first scroll",
         [](auto&) { standOn(E::castle, kingdomA); }, {A::travel, A::bossFight, A::gemShop, A::searchArea}},
        {"that castle once the first scroll is owned",
         [](auto&) {
             standOn(E::castle, kingdomA);
             // Owning the first scroll takes searchArea away here, since this castle has no other
             // to win.
             own(std::make_shared<StoryItem>(StoryItemType::story1, 1));
         },
         {A::travel, A::bossFight, A::gemShop}},
        {"a castle with its own scroll asks for that one, not the first",
         [](auto&) {
             standOn(E::castle, kingdomC);
             // The same scroll as in the case before, but searchArea stays: what counts is the
             // scroll of this kingdom.
             own(std::make_shared<StoryItem>(StoryItemType::story1, 1));
         },
         {A::travel, A::bossFight, A::gemShop, A::searchArea}},
        {"castle of the second realm offers its quest between the boss and the shop",
         [](auto&) { standOn(E::castle, kingdomF); },
         {A::travel, A::bossFight, A::regularQuest, A::gemShop, A::searchArea}},
        {"kingdom h with a fishing quest in hand: no second fishing quest",
         [](auto&) {
             standOn(E::castle, kingdomH);
             // The quest in hand is of the kind this castle gives, so regularQuest goes, and
             // activeQuests appears ahead of travel.
             takeQuest(QuestType::fishing);
         },
         {A::activeQuests, A::travel, A::bossFight, A::gemShop, A::searchArea}},
        {"kingdom h with only a kill quest in hand",
         [](auto&) {
             standOn(E::castle, kingdomH);
             // A quest of another kind doesn't block the castle's own, so both activeQuests and
             // regularQuest are offered.
             takeQuest(QuestType::kill);
         },
         {A::activeQuests, A::travel, A::bossFight, A::regularQuest, A::gemShop, A::searchArea}},
        {"kingdoms g and i both give kill quests",
         [](auto&) {
             standOn(E::castle, kingdomI);
             takeQuest(QuestType::kill);
         },
         {A::activeQuests, A::travel, A::bossFight, A::gemShop, A::searchArea}},
        {"castle of the generated realm, the dice game due",
         [](auto&) {
             standOn(E::castle, infinite);
             // The dice game has its own pair of stamps, apart from those of the gift and the
             // daily quest.
             makeDue(diceGameLastPlayedDateTimeKey, diceGameLastPlayedSecsPlayedKey);
         },
         {A::travel, A::rollForRiches, A::vandryBook, A::regularQuest, A::gemShop}},
        {"castle of the generated realm with a bosses quest, the dice game played just now",
         [](auto&) {
             standOn(E::castle, infinite);
             // This case stamps no dice game, and a missing stamp counts as not due, so
             // rollForRiches is absent. The bosses quest removes regularQuest.
             takeQuest(QuestType::bosses);
         },
         {A::activeQuests, A::travel, A::vandryBook, A::gemShop}},
        {"farm", [](auto&) { standOn(E::farm, kingdomA); }, {A::travel, A::mounts, A::drink, A::searchArea}},
        {"farm of the generated realm sells no mounts", [](auto&) { standOn(E::farm, infinite); }, {A::travel, A::drink}},
        {"home without rooms", [](auto&) { standOn(E::home); }, {A::travel, A::homeUpgrades}},
        {"home with every room; the quests room adds nothing",
         [](auto&) {
             standOn(E::home);
             ownHomeRooms();
         },
         {A::travel, A::homeUpgrades, A::hints, A::personalization, A::drink, A::worship, A::alchemy, A::enchanting}},
        {"lake", [](auto&) { standOn(E::lake); }, {A::travel, A::gather, A::drink}},
        {"lake with a bow",
         [](auto&) {
             standOn(E::lake);
             ownBow();
         },
         {A::travel, A::gather, A::drink, A::hunt}},
        {"lava", [](auto&) { standOn(E::lava); }, {A::travel}},
        {"nothing", [](auto&) { standOn(E::none); }, {A::travel}},
        {"members' area", [](auto&) { standOn(E::membersArea); }, {A::travel, A::rollForRiches, A::worship, A::drink}},
        {"ocean without a rod", [](auto&) { standOn(E::ocean); }, {A::travel}},
        {"ocean with a rod",
         [](auto&) {
             standOn(E::ocean);
             ownRod();
         },
         {A::travel, A::fishing}},
        {"neverdora ocean of the generated realm: no puzzle on the water",
         [](auto&) {
             standOn(E::videvazuzOcean, infinite);
             ownRod();
         },
         {A::travel, A::fishing}},
        {"portal", [](auto&) { standOn(E::portal); }, {A::travel, A::portals}},
        {"portal with the portable portal: portals once",
         [](auto&) {
             standOn(E::portal);
             // Both the square and the item would bring portals; the expected list holds it once.
             own(std::make_shared<MagicItem>(MagicItemType::portablePortal, 1));
         },
         {A::travel, A::portals}},
        {"seaport", [](auto&) { standOn(E::seaport, kingdomB); }, {A::travel, A::marina, A::searchArea}},
        {"shrine of the first realm", [](auto&) { standOn(E::shrine); }, {A::travel, A::worship, A::supporters, A::searchArea}},
        {"shrine of the second realm",
         [](auto&) { standOn(E::shrine, kingdomG); },
         {A::travel, A::worship, A::supporters, A::alchemy, A::searchArea}},
        {"shrine of the generated realm",
         [](auto&) { standOn(E::shrine, infinite); },
         {A::travel, A::worship, A::supporters, A::enchanting}},
        {"university", [](auto&) { standOn(E::university); }, {A::travel, A::academia, A::library, A::hints}},
        {"university of the generated realm has the music room",
         [](auto&) { standOn(E::university, infinite); },
         {A::travel, A::musicRoom, A::academia, A::library, A::hints, A::searchArea}},
        {"village", [](auto&) { standOn(E::village); }, {A::travel, A::hints, A::coinMarket, A::inn, A::searchArea}},
        {"forest", [](auto&) { standOn(E::forest); }, {A::travel, A::gather}},
        {"forest with a bow",
         [](auto&) {
             standOn(E::forest);
             ownBow();
         },
         {A::travel, A::gather, A::hunt}},
        {"forest of the generated realm: the puzzle without a scroll",
         [](auto&) { standOn(E::forest, infinite); },
         {A::travel, A::gather, A::searchArea}},

        // Travel.
        {"grassland without boots", [](auto&) { standOn(E::grassland); }, {A::gather}},
        {"grassland with boots",
         [](auto&) {
             standOn(E::grassland);
             // Travel depends on boots on grassland and on the start square. Lava, villages and
             // the other squares here offer it without any.
             own(std::make_shared<ClothingItem>(ClothingItemType::bootsB, 1));
         },
         {A::travel, A::gather}},
        {"the start square without boots", [](auto&) {}, {A::gather}},
        {"the start square with boots",
         [](auto&) { own(std::make_shared<ClothingItem>(ClothingItemType::boots, 1)); },
         {A::travel, A::gather}},

        // The dragon and stamina.
        {"the dragon attacks an exhausted player",
         [](auto&) {
             standOn(E::village);
             setStamina(0);
             // Stamina is 0 as in the next case, but the answer is dragon instead of sleep, so the
             // attack must be looked at before exhaustion.
             Dragon::shared().isAttacking = true;
         },
         {A::dragon}},
        {"exhausted", [](auto&) { standOn(E::village); setStamina(0); }, {A::sleep}},
        {"stamina 1: everything, then sleep",
         [](auto&) {
             standOn(E::village);
             // Sleep joins the list between the square's own actions and searchArea; with stamina
             // 0 it would replace them all.
             setStamina(1);
         },
         {A::travel, A::hints, A::coinMarket, A::inn, A::sleep, A::searchArea}},
        {"stamina 49 of 100 is tired", [](auto&) { standOn(E::lava); setStamina(49); }, {A::travel, A::sleep}},
        {"stamina 50 of 100 is not", [](auto&) { standOn(E::lava); setStamina(50); }, {A::travel}},
        {"stamina 57 of 115 is tired",
         [](auto&) {
             standOn(E::lava);
             // The bonus raises the maximum to 115, half of which is 57.5, so 57 is tired. Halving
             // in whole numbers would give 57 and miss this case.
             own(std::make_shared<MagicItem>(MagicItemType::staminaBonus, 1));
             setStamina(57);
         },
         {A::travel, A::sleep}},

        // Timed offers and quests.
        {"level 3 with both offers due",
         [](auto&) {
             standOn(E::lava);
             // 91 is the lowest experience of level 3; the next case takes 90, still level 2, and
             // gets no offers.
             player().stats->xp = 91;
             makeOffersDue();
         },
         {A::gift, A::dailyQuest, A::travel}},
        {"level 2 gets neither, whatever the stamps say",
         [](auto&) {
             standOn(E::lava);
             player().stats->xp = 90;
             makeOffersDue();
         },
         {A::travel}},
        {"a daily quest in hand stops the daily offer",
         [](auto&) {
             standOn(E::lava);
             player().stats->xp = 91;
             makeOffersDue();
             // The daily quest takes away dailyQuest but not the gift, although both stamps are
             // due.
             takeQuest(QuestType::kill, QuestCategory::daily);
         },
         {A::gift, A::activeQuests, A::travel}},
        {"the gift of a weekend event is the ordinary gift",
         [](auto&) {
             // The clock is set first because makeDue stamps relative to now. The quest offer gets
             // no stamp, so dailyQuest isn't due.
             kit::RunLoop::main().useManualClock(testsupport::utcDate(2025, 1, 12, 10).secondsSince1970);
             standOn(E::lava);
             player().stats->xp = 91;
             makeDue(giftLastOpenedDateTimeKey, giftLastOpenedSecsPlayedKey);
         },
         {A::gift, A::travel}},
        {"the gift of a festival is golden",
         [](auto&) {
             kit::RunLoop::main().useManualClock(testsupport::utcDate(2028, 3, 17, 10).secondsSince1970);
             standOn(E::lava);
             player().stats->xp = 91;
             makeDue(giftLastOpenedDateTimeKey, giftLastOpenedSecsPlayedKey);
         },
         {A::goldenGift, A::travel}},

        // The tail.
        {"the portable portal anywhere",
         [](auto&) {
             standOn(E::lava);
             own(std::make_shared<MagicItem>(MagicItemType::portablePortal, 1));
         },
         {A::travel, A::portals}},
        {"signed in, on a village: clans, matches and the richest players",
         [](auto& generator) {
             standOn(E::village);
             generator.isGameCenterActive = true;
             ownNetworkActionsNeeds();
         },
         {A::travel, A::hints, A::coinMarket, A::inn, A::searchArea, A::clans, A::pvp, A::aristocracy}},
        {"signed in, on a shrine: the gods",
         [](auto& generator) {
             standOn(E::shrine);
             // The gods need neither experience, coins nor a tame, so this case gives none.
             generator.isGameCenterActive = true;
         },
         {A::travel, A::worship, A::supporters, A::searchArea, A::gods}},
        {"signed in with 500 experience and 10 coins: neither clans nor matches",
         [](auto& generator) {
             standOn(E::lava);
             generator.isGameCenterActive = true;
             ownNetworkActionsNeeds();
             // Must follow the helper, which sets 501. Taking one coin from 11 leaves 10, while
             // the tame stays, so just the amounts fall short.
             player().stats->xp = 500;
             player().inventory->removeItem(std::make_shared<SpecialItem>(SpecialItemType::coin, 1), 1);
         },
         {A::travel}},
        {"signed in with coins but no tame", [](auto& generator) {
             standOn(E::lava);
             generator.isGameCenterActive = true;
             own(std::make_shared<SpecialItem>(SpecialItemType::coin, 50));
         },
         {A::travel}},
        {"signed out, owning all the network actions need",
         [](auto&) {
             standOn(E::village);
             // The generator is left signed out, so meeting every need adds nothing to the
             // village's list.
             ownNetworkActionsNeeds();
         },
         {A::travel, A::hints, A::coinMarket, A::inn, A::searchArea}},
    };
    for (const auto& [what, arrange, expected] : cases) {
        SCOPED_TRACE(what);
        testsupport::cleanUpState(dataDir);
        // dataDir must follow the new state, or the next pass would clean up the wrong directory.
        dataDir = testsupport::prepareFreshState();
        installSharedPlayer();
        // A new generator keeps a signed-in setting from leaking into the next case.
        ActionGenerator fresh;
        arrange(fresh);
        std::vector<std::string> offered, wanted;
        // Compared by name so that a failure prints readable actions.
        for (auto action : fresh.availableActions()) offered.emplace_back(kit::rawValue(action));
        for (auto action : expected) wanted.emplace_back(kit::rawValue(action));
        EXPECT_EQ(offered, wanted);
    }
}

TEST_F(ActionGeneratorTest, aNewPlayerStartsNoOfferCooldown)
{
    standOn(E::lava);
    // Called for its side effects alone: at this level, building the list must not write a stamp.
    generator.availableActions();
    auto& defaults = kit::UserDefaults::standard();
    EXPECT_FALSE(defaults.hasValue(giftLastOpenedDateTimeKey));
    EXPECT_FALSE(defaults.hasValue(questLastAcceptedDateTimeKey));

    // Once the offers can come, the first reading starts their cooldowns.
    player().stats->xp = 91;
    // This first reading finds no stamp, writes one and answers no.
    EXPECT_FALSE(generator.isGiftDue());
    EXPECT_TRUE(defaults.hasValue(giftLastOpenedDateTimeKey));
    // One second more than twenty hours. The played time moves on as well, since the offer is
    // stamped with both.
    advance(72001);
    player().journal->secondsPlaying = 121;
    EXPECT_TRUE(generator.isGiftDue());
}

TEST_F(ActionGeneratorTest, theDailyQuestComesBackOnlyAfterMoreThanTwentyHours)
{
    standOn(E::lava);
    player().stats->xp = 91;
    EXPECT_FALSE(generator.isQuestOfferDue());   // the first reading stamps now
    // Set before the clock moves, so that the date alone decides the two answers below.
    player().journal->secondsPlaying = 121;
    advance(ActionGenerator::questOfferInterval);
    EXPECT_FALSE(generator.isQuestOfferDue());   // exactly the interval is not enough
    // Asking a second before must not have renewed the stamp, or this single second could not make
    // the offer due.
    advance(1);
    EXPECT_TRUE(generator.isQuestOfferDue());
}

}
}
