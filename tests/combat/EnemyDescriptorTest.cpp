/*
 * Checks the texts that announce and describe an enemy: its name by family, the encounter
 * sentence, the habitat and the riddle. A descriptor is built from a kind and, for an enemy of
 * body parts, from that enemy too; fillTexts then draws and stores the words, and the text methods
 * put them together. So fillTexts runs before the texts are read, and its draws are scripted
 * beforehand wherever a test expects an exact adjective or phrase.
 */
#include "combat/CombatTest.hpp"
#include "combat/Enemy.hpp"
#include "combat/EnemyDescriptor.hpp"
#include "combat/ProceduralEnemy.hpp"
#include "support/ProceduralEnemies.hpp"

#include <string>

namespace tarnix {

using S = EnemyAnatomySource;
using testsupport::proceduralEnemyOf;

class EnemyDescriptorTest : public CombatTest {
protected:
    // A descriptor of the kind with its adjective and phrase drawn at these positions.
    static EnemyDescriptor describe(EnemyType type, std::int64_t adjective, std::int64_t phrase)
    {
        EnemyDescriptor descriptor(type, nullptr);
        // The adjective is drawn before the phrase, and positions count from 0: a goblin described
        // with 1 and 2 gets its second adjective and third phrase.
        script({adjective, phrase});
        descriptor.fillTexts();
        return descriptor;
    }
};

TEST_F(EnemyDescriptorTest, anEncounterIsOneSentenceMarkedUndefeatedUntilTheKindIsBeaten)
{
    const auto goblin = describe(EnemyType::goblin, 1, 2);
    EXPECT_EQ(drawsLeft(), 0u);
    EXPECT_EQ(goblin.encounterText(false, 3, EnemyFamily::normal),
              "Undefeated: A greedy Goblin (Level 3) appears plotting mischief.");

    const auto dragon = describe(EnemyType::dragon, 1, 2);
    EXPECT_EQ(dragon.encounterText(true, 12, EnemyFamily::normal),
              "A fire-breathing Dragon (Level 12) appears roaring to shake the skies.");
    EXPECT_EQ(dragon.encounterText(false, 12, EnemyFamily::flame),
              "Undefeated: A fire-breathing Flame Dragon (Level 12) appears roaring to shake the skies.");

    // Argus alone has five of each.
    const auto argus = describe(EnemyType::argus, 4, 4);
    // Draws wrap at the size of the list, so position 4 reaches a fifth entry only where there is
    // one; in a list of four it would come round to the first.
    EXPECT_EQ(argus.encounterText(false, 7, EnemyFamily::wraith),
              "Undefeated: A formidable Argus Wraith (Level 7) appears with its many eyes watching.");
}

TEST_F(EnemyDescriptorTest, anEnemyOfBodyPartsIsAnnouncedByItsParts)
{
    // The script is set before the enemy is built, so draws made while building it and those made
    // in fillTexts share these six numbers, and all are used up by the end.
    script({0, 1, 0, 0, 2, 0});
    const auto werewolf = proceduralEnemyOf(S::werewolf, S::werewolf, S::werewolf);
    EnemyDescriptor descriptor(EnemyType::proceduralEnemy, werewolf);
    descriptor.fillTexts();
    EXPECT_EQ(drawsLeft(), 0u);
    EXPECT_EQ(descriptor.adjective, "");
    EXPECT_EQ(descriptor.baseName, "");
    EXPECT_EQ(descriptor.displayName(EnemyFamily::procedural), "Purebred Werewolf");
    // Here the sentence has no article, adjective or phrase; it lists the head, body and limbs
    // instead.
    EXPECT_EQ(descriptor.encounterText(false, 4, EnemyFamily::procedural),
              "Undefeated: Purebred Werewolf (Level 4) appears with its Feral Werewolf head. Shaggy Werewolf "
              "body. Clawed Werewolf limbs.");
    EXPECT_EQ(descriptor.riddle,
              "The rarest of The Infinite enemies. Hard to find. Hard to kill. Hard to carry home all the loot.");
}

TEST_F(EnemyDescriptorTest, namesByFamily)
{
    const auto troll = describe(EnemyType::troll, 0, 0);
    EXPECT_EQ(troll.displayName(EnemyFamily::normal), "Troll");
    EXPECT_EQ(troll.displayName(EnemyFamily::flame), "Flame Troll");
    EXPECT_EQ(describe(EnemyType::sandLord, 0, 0).displayName(EnemyFamily::wraith), "Sand Lord Wraith");
    EXPECT_EQ(describe(EnemyType::scorpion, 0, 0).displayName(EnemyFamily::normal), "Giant Scorpion");
    // This troll was given no body parts to be named by, so the procedural family falls back to a
    // plain word.
    EXPECT_EQ(troll.displayName(EnemyFamily::procedural), "Enemy");

    EnemyDescriptor none(EnemyType::none, nullptr);
    script({3});
    none.fillTexts();
    EXPECT_EQ(drawsLeft(), 1u);   // none draws nothing
    EXPECT_EQ(none.displayName(EnemyFamily::normal), "None");
    EXPECT_EQ(none.riddle, "");
    EXPECT_EQ(none.appearanceText(), "");
}

TEST_F(EnemyDescriptorTest, habitatSaysWhereThenTheRiddle)
{
    const auto imp = describe(EnemyType::imp, 0, 0);
    EXPECT_EQ(imp.habitatText(MapType::map1), "Found in Zozarudad.\n\nOften found eating berries.");
    EXPECT_EQ(imp.habitatText(MapType::map2), "Found in The Beyond.\n\nOften found eating berries.");
    // For a kind without body parts the infinite realm gets no place sentence, but the blank line
    // before the riddle stays.
    EXPECT_EQ(imp.habitatText(MapType::mapInfinite), "\n\nOften found eating berries.");

    struct Case {
        S head, body, limbs;
        std::string text;
    };
    const std::vector<Case> cases{
        {S::ghoul, S::lich, S::lich,
         "This Mongrel is found in the Snow Biome, within The Infinite.\n\nFound throughout The Infinite, you can't "
         "go far without bumping into this enemy."},
        {S::werewolf, S::werewolf, S::barbarian,
         "This Crossbreed is found in the Videvazuz Biome, within The Infinite.\n\nThe generals of The Infinite "
         "enemies. Look around and you will find them."},
        {S::barbarian, S::barbarian, S::barbarian,
         "This Purebred is found in the Grasslands Biome, within The Infinite.\n\nThe rarest of The Infinite "
         "enemies. Hard to find. Hard to kill. Hard to carry home all the loot."},
    };
    // The parts decide the breed: in these rows three alike make a Purebred, a matching head and
    // body a Crossbreed, and matching body and limbs a Mongrel. The riddle differs with the breed.
    for (const auto& c : cases) {
        EnemyDescriptor descriptor(EnemyType::proceduralEnemy, proceduralEnemyOf(c.head, c.body, c.limbs));
        descriptor.fillTexts();
        EXPECT_EQ(descriptor.habitatText(MapType::map1), c.text);   // the realm given does not matter
    }
    // With no enemy given, the place and the riddle are both empty and only the separator is left.
    EnemyDescriptor bare(EnemyType::proceduralEnemy, nullptr);
    bare.fillTexts();
    EXPECT_EQ(bare.habitatText(MapType::mapInfinite), "\n\n");
}

TEST_F(EnemyDescriptorTest, everyKindHasItsWordsAndAPictureDescription)
{
    for (auto type : kit::allCases<EnemyType>()) {
        // These two lack words by design: none has an empty riddle, and an enemy of body parts has
        // an empty adjective and base name.
        if (type == EnemyType::none || type == EnemyType::proceduralEnemy) continue;
        SCOPED_TRACE(std::string(kit::rawValue(type)));
        EnemyDescriptor descriptor(type, nullptr);
        // Nothing is scripted here, so a run checks whichever adjective and phrase come up, not
        // the whole lists.
        descriptor.fillTexts();
        EXPECT_FALSE(descriptor.adjective.empty());
        EXPECT_FALSE(descriptor.baseName.empty());
        EXPECT_FALSE(descriptor.encounterPhrase.empty());
        EXPECT_FALSE(descriptor.riddle.empty());
        const auto length = descriptor.appearanceText().size();
        // A description whose length falls outside 298 to 593 chars fails here, so adding or
        // editing one may mean moving these limits.
        EXPECT_GE(length, 298u);
        EXPECT_LE(length, 593u);
    }
    EXPECT_EQ(describe(EnemyType::snowQueen, 0, 2).encounterPhrase, "casting icey glares at you");
    EXPECT_EQ(describe(EnemyType::demonShark, 0, 0).riddle,
              "Kill a lot of their finned counterparts to unlock their Home");
}

}
