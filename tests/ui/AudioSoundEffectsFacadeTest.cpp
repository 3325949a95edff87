/*
 * Checks sound effects by their event log and by the recorded sound. The flag given to playSound
 * picks the channel, normal for false and priority for true, and a new sound cuts only the one
 * before it in the same channel. Ambient sounds have a player and settings of their own. The
 * settings are read when a sound is asked for, so each test stores them before it plays.
 */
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
    // Stored before anything plays; the log below shows it applied to the new sound.
    UserDefaultsFacade::setFloat(SoundSettings::soundsEffectsVolumeKey, 0.25f);
    effects().playSound("sonavel_good", false);
    effects().playSound("sonavel_argus", true);
    takeEvents();

    effects().playSound("sonavel_gems", false);
    EXPECT_THAT(takeEvents(), ElementsAre("sound stops: sonavel_good", "sound volume 0.25: sonavel_gems", "sound: sonavel_gems"));
    // The priority sound started earlier is untouched by the change in the normal channel.
    EXPECT_TRUE(effects().audioPlayerPriority.player->isPlaying());

    // A name that does not ship leaves the channel's sound playing.
    effects().playSound("missing_sound", false);
    // Not even a stop is logged, so a missing name is noticed before the old sound is cut.
    EXPECT_TRUE(takeEvents().empty());
    EXPECT_EQ(effects().audioPlayer.player->name(), "sonavel_gems");
    EXPECT_TRUE(effects().audioPlayer.player->isPlaying());
}

TEST_F(AudioSoundEffectsFacadeTest, switchedOffPlaysNothingAndUnreadableEmptiesTheChannel)
{
    effects().playSound("sonavel_good", false);
    // The switch keeps new sounds from starting but does not empty the channel: sonavel_good is
    // still there to be stopped further down.
    UserDefaultsFacade::setBool(SoundSettings::soundsEffectsOnOffKey, false);
    takeEvents();
    effects().playSound("sonavel_gems", false);
    EXPECT_TRUE(takeEvents().empty());

    UserDefaultsFacade::setBool(SoundSettings::soundsEffectsOnOffKey, true);
    effects().playSound("broken", false);
    // Unlike a missing name, a file that cannot be read is noticed only after the old sound was
    // stopped, so the channel ends up empty.
    EXPECT_THAT(takeEvents(), ElementsAre("sound stops: sonavel_good", "sound unreadable: broken"));
    EXPECT_FALSE(effects().audioPlayer.player);
    EXPECT_EQ(kit::Console::captured().size(), 1u);
}

TEST_F(AudioSoundEffectsFacadeTest, ambientSoundIsOffUntilSwitchedOnThenPlaysAtHalfVolume)
{
    auto& ambient = AudioAmbientSoundEffectsFacade::shared();
    // Drops whatever reaching the shared player has logged, so only the ambient sound's own events
    // are checked.
    takeEvents();
    ambient.playAmbientSound("sonavel_ambient_bird1");
    EXPECT_TRUE(takeEvents().empty());
    // The fallback passed here is true, so a false answer can only come from a stored value.
    EXPECT_FALSE(UserDefaultsFacade::boolValue(SoundSettings::ambientSoundOnOffKey, true));   // the default was stored

    UserDefaultsFacade::setBool(SoundSettings::ambientSoundOnOffKey, true);
    ambient.playAmbientSound("sonavel_ambient_bird1");
    // Ambient sound has one channel, so the second sound stops the first.
    ambient.playAmbientSound("sonavel_ambient_water2");
    EXPECT_THAT(takeEvents(), ElementsAre("ambient sound volume 0.5: sonavel_ambient_bird1", "ambient sound: sonavel_ambient_bird1",
                                          "ambient sound stops: sonavel_ambient_bird1",
                                          "ambient sound volume 0.5: sonavel_ambient_water2", "ambient sound: sonavel_ambient_water2"));
}

TEST_F(AudioSoundEffectsFacadeTest, heardTheTwoChannelsOverlapAndEachCutsOnlyItsOwn)
{
    constexpr std::size_t rate = kit::Audio::sampleRate;
    listen();
    effects().playSound("sonavel_good", false);
    effects().playSound("sonavel_bad", true);
    advance(1);
    effects().playSound("sonavel_veryGood", false);
    // The cut comes at 1 + 0.05 = 1.05 s of the recording.
    advance(0.05);
    effects().playSound("sonavel_neutral", false);     // cuts the last normal sound only
    advance(1);
    const auto wav = heard();

    // Both play to their ends, added up.
    const auto good = soundOf("sonavel_good", rate);
    const auto bad = soundOf("sonavel_bad", rate);
    double worst = 0;
    for (std::size_t i = 0; i < rate; ++i) {
        // A sound shorter than one second gives fewer samples, so past its end it counts as
        // silence.
        const double expected = (i < good.size() ? good[i] : 0) + (i < bad.size() ? bad[i] : 0);
        worst = std::max(worst, std::abs(expected - wav.samples[i]));
    }
    EXPECT_LT(worst, 2e-4);

    // 4 ms after the cut only the new sound is heard.
    const auto neutral = soundOf("sonavel_neutral", rate);
    // This stretch begins 5 ms after sonavel_neutral started at 1.05 s, so its first sample
    // matches that sound's sample 240 at 48 kHz.
    const auto after = wav.between(1.055, 1.1);
    for (std::size_t i = 0; i < after.size(); ++i) ASSERT_NEAR(after[i], neutral[i + 5 * rate / 1000], 2e-4) << i;
}

TEST_F(AudioSoundEffectsFacadeTest, heardNothingWhenSwitchedOffOrAtVolumeZero)
{
    // One way to be silent: the setting to change, whether it is a switch or a volume, and whether
    // the ambient player is the one tried. No key means that nothing is changed.
    struct Case {
        const char* key;
        bool isSwitch;
        bool ambient;
    };
    // The order matters: the case without a key needs ambient sound at its starting state, and the
    // last case switches it on.
    for (const auto& [key, isSwitch, ambient] :
         {Case{SoundSettings::soundsEffectsOnOffKey, true, false}, Case{SoundSettings::soundsEffectsVolumeKey, false, false},
          Case{nullptr, false, true}, Case{SoundSettings::ambientSoundVolumeKey, false, true}}) {
        SCOPED_TRACE(key ? key : "ambient sound as it starts, off");
        if (key && isSwitch) UserDefaultsFacade::setBool(key, false);
        if (key && !isSwitch) UserDefaultsFacade::setFloat(key, 0);
        // Ambient sound starts switched off, so without this the silence would come from the
        // switch and not from the volume of 0.
        if (ambient && key) UserDefaultsFacade::setBool(SoundSettings::ambientSoundOnOffKey, true);
        listen();
        if (ambient) {
            AudioAmbientSoundEffectsFacade::shared().playAmbientSound("sonavel_ambient_fire1");
        } else {
            // One sound for each channel, so both have to be silent.
            effects().playSound("sonavel_critical", false);
            effects().playSound("sonavel_gems", true);
        }
        advance(2);
        EXPECT_EQ(testsupport::peak(heard().samples), 0.0f);
        // The cases share one set of settings. Without this the volume case would be silent merely
        // because the switch was still off.
        UserDefaultsFacade::setBool(SoundSettings::soundsEffectsOnOffKey, true);
        UserDefaultsFacade::setFloat(SoundSettings::soundsEffectsVolumeKey, 1);
    }
}

}
