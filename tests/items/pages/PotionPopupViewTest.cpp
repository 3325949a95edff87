// The potion pop-up as a player with a screen reader meets it: a potion ready to drink,
// one at work with its minutes left, one worn off, and what drinking changes.
#include "items/pages/PotionPopupView.hpp"

#include "items/PlayerInventory.hpp"
#include "kit/Audio.hpp"
#include "kit/Haptics.hpp"
#include "quests/JournalEntry.hpp"
#include "quests/PlayerJournal.hpp"
#include "state/StateFixture.hpp"
#include "support/ScreenDriver.hpp"
#include "ui/CustomButton.hpp"

#include <memory>
#include <string>

namespace tarnix {
namespace {

// The inventory page's part: it holds the pop-up and hears when it closes.
class PotionPage final : public kit::ViewController, public PotionPopupViewDelegate {
public:
    void viewDidLoad() override
    {
        // The pop-up exists only once the page's view has loaded, which the screen driver brings
        // about. The view owns it; the pointer here just refers to it.
        popup = view().addNew<PotionPopupView>();
        popup->delegate = this;
    }
    void potionPopupClosed() override { ++closings; }

    PotionPopupView* popup = nullptr;
    int closings = 0;
};

// Each test gets a fresh page and puts potions in the inventory before calling show(), because the
// pop-up picks its stack when it is configured.
class PotionPopupViewTest : public StateFixture {
protected:
    void SetUp() override
    {
        StateFixture::SetUp();
        // Reports every sound as present, so a played sound is recorded without real audio files.
        kit::Audio::setResourceExists([](const std::string&) { return true; });
        screen = std::make_unique<kit::testing::ScreenDriver>(page);
    }
    void TearDown() override
    {
        screen.reset();
        StateFixture::TearDown();
    }

    void show(PotionItemType type)
    {
        // The pop-up hides itself on closing and configure() is called on the same view again, so
        // it must be unhidden for a second showing.
        page->popup->hidden = false;   // the inventory page shows it again
        page->popup->configure(type);
    }
    // The expiry decides the state: 0 is ready to drink, a time ahead is active, and a time
    // already past is worn off.
    static std::shared_ptr<PotionItem> ownPotion(PotionItemType type, std::int64_t count, double expiry)
    {
        auto potion = std::make_shared<PotionItem>(type, count);
        potion->potionExpiry = expiry;
        return own(potion);
    }
    static double now() { return kit::Date::now().secondsSince1970; }
    static std::size_t journalLines() { return Player::shared().journal->journalEntries.size(); }

    std::shared_ptr<PotionPage> page = std::make_shared<PotionPage>();
    std::unique_ptr<kit::testing::ScreenDriver> screen;
};

}

TEST_F(PotionPopupViewTest, aReadyPotionIsDrunkForAnHourAndThenShowsItsMinutesLeft)
{
    auto potion = ownPotion(PotionItemType::potion2, 2, 0);
    show(PotionItemType::potion2);
    EXPECT_EQ(screen->screen(),
              (std::vector<std::string>{"Potion ready to drink",
                                        "Gluttony Potion is ready to drink.\n\nWater & food not needed when active.",
                                        "Drink Potion, button", "Close potion pop-up., button"}));
    // The fallback is the opposite of what is expected, so a priority that was left unset would
    // fail.
    EXPECT_FALSE(page->popup->closeButton->isPrioritised.value_or(true));

    ASSERT_TRUE(screen->tap("Drink Potion"));
    // An exact comparison works because the clock stands still unless the driver advances it.
    EXPECT_EQ(potion->potionExpiry, now() + 3600);
    // Drinking just starts the clock; the count stays at 2 until the effect has ended.
    EXPECT_EQ(potion->count(), 2);
    EXPECT_EQ(page->closings, 1);
    EXPECT_TRUE(page->popup->hidden);
    EXPECT_EQ(kit::Audio::events().back().name, "sonavel_good");
    ASSERT_EQ(kit::Haptics::events().size(), 1u);
    EXPECT_EQ(kit::Haptics::events().front().soundId, 1521);
    ASSERT_EQ(journalLines(), 1u);
    EXPECT_EQ(Player::shared().journal->journalEntries.back()->actionType, ActionType::alchemy);
    EXPECT_EQ(Player::shared().journal->journalEntries.back()->comment.rfind("You drank a potion", 0), 0u);

    // A moment later the minutes are truncated.
    screen->advance(1);
    // With 3599 seconds left, 3599 / 60 is 59.98, which must show as 59 and not 60.
    show(PotionItemType::potion2);
    EXPECT_TRUE(screen->has("Potion already active"));
    EXPECT_TRUE(screen->has("Gluttony Potion is already active. No need to drink another until effects wear off in 59 "
                            "mins.\n\nWater & food not needed when active."));
    EXPECT_FALSE(screen->has("Drink Potion"));
    // Without a drink button, closing is the one thing left to do, so that button becomes the
    // prominent one.
    EXPECT_TRUE(page->popup->closeButton->isPrioritised.value_or(false));
}

TEST_F(PotionPopupViewTest, onlyAReadyPotionIsChangedByDrinkingButEveryStateCloses)
{
    // Ten minutes left on one and one second past on the other: the two states in which drinking
    // must not restart the hour.
    auto active = ownPotion(PotionItemType::potion1, 1, now() + 600);
    auto wornOff = ownPotion(PotionItemType::potion3, 1, now() - 1);
    for (auto [type, potion] : {std::pair{PotionItemType::potion1, active}, std::pair{PotionItemType::potion3, wornOff}}) {
        SCOPED_TRACE(potion->itemId);
        const double expiry = potion->potionExpiry;
        show(type);
        // Called directly, since these states show no drink button to tap. The pop-up still closes
        // and reports it, but the expiry stays as it was.
        page->popup->tryToConsume();
        EXPECT_EQ(potion->potionExpiry, expiry);
        EXPECT_TRUE(page->popup->hidden);
    }
    EXPECT_EQ(page->closings, 2);
    // A refused drink leaves no sound, vibration or journal line, so the player isn't told of
    // something that did not happen.
    EXPECT_TRUE(kit::Audio::events().empty());
    EXPECT_TRUE(kit::Haptics::events().empty());
    EXPECT_EQ(journalLines(), 0u);

    show(PotionItemType::potion3);
    EXPECT_TRUE(screen->has("Potion warn off."));
    EXPECT_TRUE(screen->has("Invisibility Potion has already been used. Create some more.\n\nEnemies stop random attacks"));
    EXPECT_FALSE(screen->has("Drink Potion"));
}

TEST_F(PotionPopupViewTest, theStackAtWorkIsShownBeforeAReadyOne)
{
    // The ready stack is both first and larger, so picking by position or by count would choose
    // wrongly. The running one with 120 seconds left has to win.
    ownPotion(PotionItemType::potion1, 3, 0);
    auto active = ownPotion(PotionItemType::potion1, 1, now() + 120);
    show(PotionItemType::potion1);
    EXPECT_EQ(page->popup->potionItem, active);
    EXPECT_TRUE(screen->has("Potion already active"));
}

TEST_F(PotionPopupViewTest, withoutThePotionTheDrinkButtonDoesNothing)
{
    // Nothing is owned, so the lookup finds no stack and the pop-up has to cope with a null
    // potion.
    show(PotionItemType::potion2);
    EXPECT_EQ(page->popup->potionItem, nullptr);
    // Without a potion the call must return before it closes anything, so the delegate hears
    // nothing. The close button still works and gives the single closing counted below.
    page->popup->drinkPotion();
    EXPECT_FALSE(page->popup->hidden);
    EXPECT_EQ(page->closings, 0);
    ASSERT_TRUE(screen->tap("Close potion pop-up."));
    EXPECT_EQ(page->closings, 1);
}

}
