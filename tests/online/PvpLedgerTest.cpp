// A tame match's money and strikes: the bets a player can pay, damage, and the player's own
// side kept on this computer, from which every payment is made once.
#include "online/PvpLedger.hpp"

#include "items/PlayerInventory.hpp"
#include "items/SpecialItem.hpp"
#include "kit/Random.hpp"
#include "state/Player.hpp"
#include "support/GameTest.hpp"

#include <gmock/gmock.h>

namespace tarnix {
namespace {

using testing::ElementsAre;

// Follows a bet from the choices on offer, through payment, to one settlement as win, loss or
// refund. PvpLedger keeps the player's side under the match id when payBet succeeds, and the
// settle calls work from that kept side, so payBet must come first and a settled match pays
// nothing again. Coins and gems live in the shared player's inventory, which setCoins brings to a
// known balance before each step. Damage tests replace chance with scripted draws.
class PvpLedgerTest : public testsupport::GameTest {
protected:
    static void setCoins(std::int64_t count)
    {
        auto& inventory = *Player::shared().inventory;
        // Takes away the whole balance first, so count becomes the new total and is not added to
        // the old one. With 0 the inventory is simply left without coins.
        inventory.removeItem(std::make_shared<SpecialItem>(SpecialItemType::coin, 1), silverCoinsOwned());
        if (count > 0) inventory.addItem(std::make_shared<SpecialItem>(SpecialItemType::coin, count), count);
    }
    static std::int64_t gems()
    {
        return Player::shared().inventory->ownedCount(SpecialItem(SpecialItemType::gem, 1));
    }
    static TameMatchDetails side(std::int64_t bet)
    {
        TameMatchDetails details;
        details.playerId = "T:ANN";
        details.tameType = TameItemType::tame2;
        details.health = details.maxHealth = 12;
        details.strength = 8;
        details.betAmount = bet;
        return details;
    }
};

TEST_F(PvpLedgerTest, theBetChoicesAreThoseThePlayerCanPay)
{
    // 9 is one short of the smallest bet and 10 meets it exactly, so a bet equal to the balance is
    // allowed. 120 reaches 100 but not 500.
    setCoins(9);
    EXPECT_THAT(affordableBets(), ElementsAre());
    setCoins(10);
    EXPECT_THAT(affordableBets(), ElementsAre(10));
    setCoins(120);
    EXPECT_THAT(affordableBets(), ElementsAre(10, 50, 100));
    setCoins(5000);
    EXPECT_THAT(affordableBets(), ElementsAre(10, 50, 100, 500, 1000));
}

TEST_F(PvpLedgerTest, strikesDealHalfTheStrengthAndTheElementBonus)
{
    // Half of 3 is 1 in whole numbers, and zero or negative strength is raised to the same
    // minimum, so a strike deals at least 1.
    for (const auto strength : {-5, 0, 1, 3}) EXPECT_EQ(strikeBaseDamage(strength), 1) << strength;
    // Draws are used up in order. At strength 20 the damage is the draw plus one: 0 gives 1 and 9
    // gives 10, half the strength.
    kit::Random::script({0, 9});
    EXPECT_EQ(strikeBaseDamage(20), 1);
    EXPECT_EQ(strikeBaseDamage(20), 10);

    using T = TameItemType;
    // The advantages form a ring. Trying all nine pairs also proves that equal kinds and the
    // reversed pairs get no bonus.
    const std::vector<std::pair<T, T>> advantages{{T::tame1, T::tame2}, {T::tame2, T::tame3}, {T::tame3, T::tame1}};
    for (const auto attacker : {T::tame1, T::tame2, T::tame3})
        for (const auto defender : {T::tame1, T::tame2, T::tame3}) {
            const bool expected =
                std::find(advantages.begin(), advantages.end(), std::pair{attacker, defender}) != advantages.end();
            EXPECT_EQ(hasElementAdvantage(attacker, defender), expected);
        }
    // The bonus is 5 plus the draw, so 0 gives 5 and 5 gives 10. The third call has no advantage
    // and deals 0.
    kit::Random::script({0, 5});
    EXPECT_EQ(strikeElementDamage(T::tame1, T::tame2), 5);
    EXPECT_EQ(strikeElementDamage(T::tame1, T::tame2), 10);
    EXPECT_EQ(strikeElementDamage(T::tame2, T::tame1), 0);
}

TEST_F(PvpLedgerTest, aBetIsTakenOnlyWhenTheCoinsAreThereAndOncePerMatch)
{
    setCoins(40);
    EXPECT_FALSE(PvpLedger::payBet("m1", side(50)));
    // A refused bet must leave no kept side, or a later settlement could pay out for coins never
    // taken.
    EXPECT_FALSE(PvpLedger::ownSide("m1"));
    EXPECT_FALSE(PvpLedger::payBet("m1", side(7)));   // not a bet choice
    EXPECT_TRUE(PvpLedger::payBet("m1", side(10)));
    EXPECT_EQ(silverCoinsOwned(), 30);
    // The remaining 30 coins would cover another 10, so it is the side already kept for m1 that
    // stops the second payment.
    EXPECT_FALSE(PvpLedger::payBet("m1", side(10)));   // a repeated turn event pays nothing more
    EXPECT_EQ(silverCoinsOwned(), 30);
}

TEST_F(PvpLedgerTest, aWinPaysThreeTimesTheOwnBetAndAGemOnce)
{
    setCoins(100);
    ASSERT_TRUE(PvpLedger::payBet("m1", side(100)));
    ASSERT_TRUE(PvpLedger::settleWin("m1"));
    // The bet brings 100 down to 0, and the win then adds 3 x 100.
    EXPECT_EQ(silverCoinsOwned(), 300);
    EXPECT_EQ(gems(), 1);
    EXPECT_FALSE(PvpLedger::settleWin("m1"));
    EXPECT_FALSE(PvpLedger::settleRefund("m1"));
    EXPECT_EQ(silverCoinsOwned(), 300);

    // Nothing is paid for a match never entered, nor after a loss.
    EXPECT_FALSE(PvpLedger::settleWin("m2"));
    setCoins(50);
    ASSERT_TRUE(PvpLedger::payBet("m3", side(50)));
    // A loss pays nothing but still closes the match, so a win reported afterwards finds nothing
    // to settle.
    PvpLedger::settleLoss("m3");
    EXPECT_FALSE(PvpLedger::settleWin("m3"));
    EXPECT_EQ(silverCoinsOwned(), 0);
}

TEST_F(PvpLedgerTest, aRefundReturnsTheOwnBetOnce)
{
    setCoins(500);
    ASSERT_TRUE(PvpLedger::payBet("m1", side(500)));
    EXPECT_EQ(silverCoinsOwned(), 0);
    ASSERT_TRUE(PvpLedger::settleRefund("m1"));
    EXPECT_FALSE(PvpLedger::settleRefund("m1"));
    EXPECT_EQ(silverCoinsOwned(), 500);
}

TEST_F(PvpLedgerTest, theOtherPlayersCopyOfOurSideChangesNothingOfIt)
{
    setCoins(10);
    ASSERT_TRUE(PvpLedger::payBet("m1", side(10)));
    auto claimed = side(1000);
    claimed.tameType = TameItemType::tame3;
    claimed.strength = 20;
    claimed.maxHealth = 20;
    claimed.health = 20;
    // Overwrites the passed side in place with the kept values; health claimed as 20 comes back as
    // 12, the kept maximum.
    PvpLedger::restoreOwnSide("m1", claimed);
    EXPECT_EQ(claimed.betAmount, 10);
    EXPECT_EQ(claimed.tameType, TameItemType::tame2);
    EXPECT_EQ(claimed.strength, 8);
    EXPECT_EQ(claimed.maxHealth, 12);
    EXPECT_EQ(claimed.health, 12);
    ASSERT_TRUE(PvpLedger::settleWin("m1"));
    // Three times the kept bet of 10. Had the claimed 1000 counted, the payout would be 3000.
    EXPECT_EQ(silverCoinsOwned(), 30);
}

}
}
