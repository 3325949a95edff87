#include "ui/AudioSoundEffectsFacade.hpp"

#include "core/UserDefaultsFacade.hpp"
#include "ui/AudioAmbientSoundEffectsFacade.hpp"
#include "ui/SoundFixture.hpp"
#include "ui/SoundSettings.hpp"

#include <gmock/gmock.h>

namespace tarnix {

using ::testing::ElementsAre;

class AudioSoundEffectsFacadeTest : public SoundTest {
protected:
    static AudioSoundEffectsFacade& effects() { return AudioSoundEffectsFacade::shared(); }
};

TEST_F(AudioSoundEffectsFacadeTest, eachSoundCutsOnlyTheLastOfItsOwnChannel)
{
    UserDefaultsFacade::setFloat(SoundSettings::soundsEffectsVolumeKey, 0.25f);
    effects().playSound("sonavel_good", false);
    effects().playSound("sonavel_argus", true);
    takeEvents();

    effects().playSound("sonavel_gems", false);
    EXPECT_THAT(takeEvents(), ElementsAre("sound stops: sonavel_good", "sound volume 0.25: sonavel_gems", "sound: sonavel_gems"));
    EXPECT_TRUE(effects().audioPlayerPriority.player->isPlaying());

    // A name that does not ship leaves the channel's sound playing.
    effects().playSound("missing_sound", false);
    EXPECT_TRUE(takeEvents().empty());
    EXPECT_EQ(effects().audioPlayer.player->name(), "sonavel_gems");
    EXPECT_TRUE(effects().audioPlayer.player->isPlaying());
}

TEST_F(AudioSoundEffectsFacadeTest, switchedOffPlaysNothingAndUnreadableEmptiesTheChannel)
{
    effects().playSound("sonavel_good", false);
    UserDefaultsFacade::setBool(SoundSettings::soundsEffectsOnOffKey, false);
    takeEvents();
    effects().playSound("sonavel_gems", false);
    EXPECT_TRUE(takeEvents().empty());

    UserDefaultsFacade::setBool(SoundSettings::soundsEffectsOnOffKey, true);
    effects().playSound("broken", false);
    EXPECT_THAT(takeEvents(), ElementsAre("sound stops: sonavel_good", "sound unreadable: broken"));
    EXPECT_FALSE(effects().audioPlayer.player);
    EXPECT_EQ(kit::Console::captured().size(), 1u);
}

TEST_F(AudioSoundEffectsFacadeTest, ambientSoundIsOffUntilSwitchedOnThenPlaysAtHalfVolume)
{
    auto& ambient = AudioAmbientSoundEffectsFacade::shared();
    takeEvents();
    ambient.playAmbientSound("sonavel_ambient_bird1");
    EXPECT_TRUE(takeEvents().empty());
    EXPECT_FALSE(UserDefaultsFacade::boolValue(SoundSettings::ambientSoundOnOffKey, true));   // the default was stored

    UserDefaultsFacade::setBool(SoundSettings::ambientSoundOnOffKey, true);
    ambient.playAmbientSound("sonavel_ambient_bird1");
    ambient.playAmbientSound("sonavel_ambient_water2");
    EXPECT_THAT(takeEvents(), ElementsAre("ambient sound volume 0.5: sonavel_ambient_bird1", "ambient sound: sonavel_ambient_bird1",
                                          "ambient sound stops: sonavel_ambient_bird1",
                                          "ambient sound volume 0.5: sonavel_ambient_water2", "ambient sound: sonavel_ambient_water2"));
}

}
