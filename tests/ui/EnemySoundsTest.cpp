/*
 * Checks which sound, console line and vibration an enemy causes when it is met and when it dies.
 * Random draws are scripted, and played sounds, haptics and console output are read back from
 * logs. Those logs gather entries until they are taken, so each case empties them first and then
 * looks only at its own.
 */
#include "ui/EnemySounds.hpp"

#include "combat/ProceduralEnemy.hpp"
#include "kit/Haptics.hpp"
#include "kit/Random.hpp"
#include "support/ProceduralEnemies.hpp"
#include "core/UserDefaultsFacade.hpp"
#include "ui/AudioSoundEffectsFacade.hpp"
#include "ui/SoundFixture.hpp"
#include "ui/SoundSettings.hpp"

#include <gmock/gmock.h>

#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace tarnix {

using ::testing::ElementsAre;

class EnemySoundsTest : public SoundTest {
protected:
    // Returns the haptics since the last call as text and clears them, so that one case's cue
    // isn't counted in the next.
    static std::vector<std::string> takeHaptics()
    {
        std::vector<std::string> lines;
        for (const auto& event : kit::Haptics::events()) lines.push_back(kit::Haptics::describe(event));
        kit::Haptics::clearEvents();
        return lines;
    }
};

TEST_F(EnemySoundsTest, encounterPlaysABossCryOrAStingerOnThePriorityChannel)
{
    // For ordinary enemies the draw picks the stinger: 0 gives Stinger2, 1 gives Stinger5 and 2
    // gives Stinger6. Bosses have a cry of their own, whatever is drawn.
    for (auto [type, draw, sound, consoleLine] : std::vector<std::tuple<EnemyType, int, std::string, bool>>{
             {EnemyType::goblin, 1, "Stinger5", true},
             {EnemyType::none, 0, "Stinger2", true},
             {EnemyType::proceduralEnemy, 2, "Stinger6", true},
             {EnemyType::argus, 0, "sonavel_argus", false},
             {EnemyType::snowQueen, 1, "sonavel_snowQueen", false},
             {EnemyType::dragon, 2, "dragon", false},
             {EnemyType::dragonElite, 0, "dragonElite", false},
         }) {
        SCOPED_TRACE(std::string(kit::rawValue(type)));
        takeEvents();
        // Restarting the capture drops the lines of the case before, so the count below is this
        // case's alone.
        kit::Console::stopCapture();
        kit::Console::startCapture();
        kit::Random::script({draw});
        EnemySounds::playEncounterSound(type);
        EXPECT_EQ(kit::Random::scriptedLeft(), 0u);   // the stinger is drawn even for a boss
        // Only the last event is compared, as others, such as a volume line, may come before it.
        EXPECT_EQ(takeEvents().back(), "priority sound: " + sound);
        EXPECT_EQ(kit::Console::captured().size(), consoleLine ? 1u : 0u);
    }
    // The last case is a boss, which prints nothing, so the capture ends empty.
    EXPECT_THAT(kit::Console::captured(), ElementsAre());
}

TEST_F(EnemySoundsTest, deathSoundAndCueFollowTheKindOrThePurity)
{
    using S = EnemyAnatomySource;
    // The order of the parts matters. Lich, lich, ghoul dies with the large sound and a heavy
    // impact, but lich, ghoul, ghoul with the small sound and a light one, though both mix the
    // same two kinds. Three of a kind get the same reward sound as the elite dragon.
    const auto purebred = testsupport::proceduralEnemyOf(S::lich, S::lich, S::lich);
    const auto crossbreed = testsupport::proceduralEnemyOf(S::lich, S::lich, S::ghoul);
    const auto mongrel = testsupport::proceduralEnemyOf(S::lich, S::ghoul, S::ghoul);
    // The raw pointers borrow from the three enemies above, which must outlive the loop. Other
    // types pass null, as their type alone decides the sound.
    for (auto [type, parts, sound, cue] : std::vector<std::tuple<EnemyType, const ProceduralEnemy*, std::string, std::string>>{
             {EnemyType::imp, nullptr, "brisolt_death_male_small", "haptic: light impact"},
             {EnemyType::sandSnake, nullptr, "brisolt_death_male_small", "haptic: light impact"},
             {EnemyType::lavaSwarmer, nullptr, "sonavel_death_medium", "haptic: heavy impact"},
             {EnemyType::desertZombie, nullptr, "brisolt_death_male_large", "haptic: heavy impact"},
             {EnemyType::snowQueen, nullptr, "sonavel_death_female", "haptic: heavy impact"},
             {EnemyType::dragonElite, nullptr, "sonavel_veryGood", "haptic: system sound 1521"},
             {EnemyType::proceduralEnemy, purebred.get(), "sonavel_veryGood", "haptic: system sound 1521"},
             {EnemyType::proceduralEnemy, crossbreed.get(), "brisolt_death_male_large", "haptic: heavy impact"},
             {EnemyType::proceduralEnemy, mongrel.get(), "brisolt_death_male_small", "haptic: light impact"},
         }) {
        SCOPED_TRACE(sound);
        takeEvents();
        EnemySounds::playDeathSound(type, parts);
        EXPECT_EQ(takeEvents().back(), "sound: " + sound);
        // Exactly one cue for each death; a second one would fail here.
        EXPECT_THAT(takeHaptics(), ElementsAre(cue));
    }
}

TEST_F(EnemySoundsTest, nothingWithoutAnEnemyAndNoCueWithVibrationOff)
{
    // Brings the shared player into being first, so that events from its creation are taken away
    // and can't spoil the check for silence.
    AudioSoundEffectsFacade::shared();
    takeEvents();
    // A procedural enemy is judged by its parts, so without them there is nothing to play.
    EnemySounds::playDeathSound(EnemyType::proceduralEnemy, nullptr);
    EnemySounds::playDeathSound(EnemyType::none, nullptr);
    EXPECT_TRUE(takeEvents().empty());
    EXPECT_TRUE(takeHaptics().empty());

    UserDefaultsFacade::setBool(SoundSettings::vibrationOnOffKey, false);
    EnemySounds::playDeathSound(EnemyType::troll, nullptr);
    // The whole log is compared here: the sound still plays with vibration off, its volume line
    // coming first, and only the cue is gone.
    EXPECT_THAT(takeEvents(), ElementsAre("sound volume 1: sonavel_death_medium", "sound: sonavel_death_medium"));
    EXPECT_TRUE(takeHaptics().empty());
}

}
