/*
 * Pins down the player's journal, a list of dated lines with the oldest first, which adding a line
 * trims to the newest thousand. Gains are written in brackets below the comment. The tests add
 * lines while moving the clock by hand, then read the list directly. Saved journals pass through a
 * round trip or a forged archive, where unreadable values give way to defaults and the limit is
 * not applied.
 */
#include "quests/PlayerJournal.hpp"

#include "items/FoodItem.hpp"
#include "kit/RunLoop.hpp"
#include "quests/QuestClasses.hpp"
#include "support/ForgedArchive.hpp"
#include "support/GameTest.hpp"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tarnix {
namespace {

using Items = std::vector<std::shared_ptr<Item>>;
using Impacts = std::vector<StatImpact>;

class PlayerJournalTest : public testsupport::GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        registerQuestClasses();
    }

    static std::shared_ptr<Item> berries(std::int64_t count)
    {
        return std::make_shared<FoodItem>(FoodItemType::berry, count);
    }
};

TEST_F(PlayerJournalTest, keepsTheNewestThousandLinesInOrder)
{
    PlayerJournal journal;
    for (int index = 1; index <= 1001; ++index) {
        journal.addEntry("line " + std::to_string(index), ActionType::gather);
        advance(1);
    }
    ASSERT_EQ(journal.journalEntries.size(), 1000u);
    EXPECT_EQ(journal.journalEntries.front()->comment, "line 2");
    EXPECT_EQ(journal.journalEntries.back()->comment, "line 1001");
    EXPECT_EQ(journal.journalEntries.back()->actionType, ActionType::gather);
    EXPECT_EQ(journal.journalEntries.back()->date.secondsSince1970, testsupport::fixedStartSeconds + 1000);
    // Asking for none gives an empty list, and asking for 5000 gives back the 1000 there are.
    EXPECT_TRUE(PlayerJournal::keepLastEntries(0, journal.journalEntries).empty());
    EXPECT_EQ(PlayerJournal::keepLastEntries(5000, journal.journalEntries).size(), 1000u);
}

TEST_F(PlayerJournalTest, gainsFollowTheCommentInTheJournalsOwnFormat)
{
    const std::string berryName = berries(1)->displayName();
    // An absent list differs from an empty one: with both absent the comment stands alone, while
    // two empty lists still add a line with bare brackets.
    struct Case {
        std::optional<Impacts> impacts;
        std::optional<Items> items;
        std::string expected;
    };
    // Items come before stat changes. Items of one kind are added up, so three single berries read
    // +3, but stat changes are listed one by one, as the two for water show. 99999 and 100000 read
    // as Full, while 99998 keeps its number. Zero has no sign, and a negative item count keeps its
    // minus.
    const std::vector<Case> cases = {
        {std::nullopt, std::nullopt, "Ate"},
        {std::nullopt, Items{berries(1), berries(1), berries(1)}, "Ate\n(+3 " + berryName + ")"},
        {Impacts{{StatType::stamina, -10}, {StatType::food, 100000}}, Items{berries(1), berries(1)},
         "Ate\n(+2 " + berryName + ", -10 Stamina, Full Food)"},
        {Impacts{{StatType::health, 0}, {StatType::water, 99999}, {StatType::water, 99998},
                 {StatType::attackMelee, 1}},
         std::nullopt, "Ate\n(0 Health, Full Water, +99998 Water, +1 Attack Melee)"},
        {Impacts{}, Items{}, "Ate\n()"},
        {std::nullopt, Items{berries(-2), std::make_shared<FoodItem>(FoodItemType::meat, 1)},
         "Ate\n(-2 " + berryName + ", +1 " + std::make_shared<FoodItem>(FoodItemType::meat, 1)->displayName() + ")"},
    };
    for (const auto& [impacts, items, expected] : cases) {
        SCOPED_TRACE(expected);
        PlayerJournal journal;
        journal.addEntryWithGains("Ate", ActionType::drink, impacts, items);
        ASSERT_EQ(journal.journalEntries.size(), 1u);
        EXPECT_EQ(journal.journalEntries[0]->comment, expected);
    }
}

TEST_F(PlayerJournalTest, survivesTheArchiveAndReadsDamagedLinesWithFallbacks)
{
    PlayerJournal journal;
    // The half second has to survive as well; 1234.5 has an exact binary form, so a plain
    // comparison is enough.
    journal.secondsPlaying = 1234.5;
    journal.addEntry("Fished", ActionType::fishing);
    auto decoded = testsupport::roundTrip<PlayerJournal>(journal);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->secondsPlaying, 1234.5);
    ASSERT_EQ(decoded->journalEntries.size(), 1u);
    EXPECT_EQ(decoded->journalEntries[0]->comment, "Fished");
    EXPECT_EQ(decoded->journalEntries[0]->actionType, ActionType::fishing);
    EXPECT_EQ(decoded->journalEntries[0]->date, journal.journalEntries[0]->date);

    // Moves the clock on, so that the date given to an entry saved without one can be told from
    // the start time: it is the moment of loading.
    advance(60);
    auto damaged = testsupport::decodeForged<JournalEntry>("tarnix.JournalEntry", [](kit::KeyedArchiver& coder) {
        coder.encodeString("teleport", "playerJournalEntryActionTypeKey");
    });
    ASSERT_TRUE(damaged);
    EXPECT_EQ(damaged->actionType, ActionType::vazuzaravInfo);
    EXPECT_EQ(damaged->comment, "");
    EXPECT_EQ(damaged->date.secondsSince1970, testsupport::fixedStartSeconds + 60);
}

TEST_F(PlayerJournalTest, aDamagedListReadsAsEmptyAndAFullOrLongerOneWhole)
{
    // A berry stands where journal entries belong and a word where a number belongs; the journal
    // still loads, with no lines and no time played.
    auto foreign = testsupport::decodeForged<PlayerJournal>("tarnix.PlayerJournal", [](kit::KeyedArchiver& coder) {
        coder.encodeObjects(std::vector<std::shared_ptr<const kit::Coding>>{std::make_shared<FoodItem>(FoodItemType::berry, 1)},
                            "playerJournalEntriesKey");
        coder.encodeString("lots", "playerSecondsPlayingKey");
    });
    ASSERT_TRUE(foreign);
    EXPECT_TRUE(foreign->journalEntries.empty());
    EXPECT_EQ(foreign->secondsPlaying, 0);

    PlayerJournal fullJournal;
    // Filled directly instead of through addEntry, so that no trimming takes part before the save.
    for (int index = 0; index < 1000; ++index) {
        fullJournal.journalEntries.push_back(
            std::make_shared<JournalEntry>(kit::Date::now(), ActionType::hunt, std::to_string(index)));
    }
    auto decoded = testsupport::roundTrip<PlayerJournal>(fullJournal);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->journalEntries.size(), 1000u);
    // The list already stands at the limit, so this line pushes out "0" and leaves "1" in front.
    decoded->addEntry("new", ActionType::hunt);
    ASSERT_EQ(decoded->journalEntries.size(), 1000u);
    EXPECT_EQ(decoded->journalEntries.front()->comment, "1");

    // A longer list is taken whole, as a game that trimmed less wrote it; the next line trims it.
    fullJournal.journalEntries.push_back(std::make_shared<JournalEntry>(kit::Date::now(), ActionType::hunt, "one more"));
    // The line added above went to the decoded copy, so fullJournal held its own 1000 until "one
    // more" made it 1001.
    auto longer = testsupport::roundTrip<PlayerJournal>(fullJournal);
    ASSERT_TRUE(longer);
    EXPECT_EQ(longer->journalEntries.size(), 1001u);
    EXPECT_EQ(longer->journalEntries.back()->comment, "one more");
}

}
}
