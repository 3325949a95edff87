/*
 * Checks the background music both by its log of player events and by the sound it gives, sample
 * by sample. The shared player has two slots: a new track starts in one while the old track fades
 * out in the other, so what a call does depends on the songs played before it in the test. Taking
 * the events also empties the log, so each expectation covers only the calls made since the last
 * take.
 */
#include "ui/AudioMusicFacade.hpp"

#include "core/UserDefaultsFacade.hpp"
#include "ui/SoundSettings.hpp"
#include "ui/SoundFixture.hpp"

#include <gmock/gmock.h>

namespace tarnix {

using ::testing::ElementsAre;
using Music = AudioMusicFacade;

class AudioMusicFacadeTest : public SoundTest {
protected:
    static Music& music() { return Music::shared(); }
};

TEST_F(AudioMusicFacadeTest, firstUseSetsTheAmbientSessionAndFirstTrackFadesIn)
{
    // Reaching the shared player is enough to set up the audio session, so this is taken apart
    // from the first song's events.
    music();
    EXPECT_THAT(takeEvents(), ElementsAre("audio session: ambient", "audio session active"));
    music().playSong("sonavel_ambient1");
    // The volume is set to 0 before the track starts, so the fade begins from silence.
    EXPECT_THAT(takeEvents(), ElementsAre("music volume 0: sonavel_ambient1", "music: sonavel_ambient1 (looping)",
                                          "music fades to 1 over 2 s: sonavel_ambient1"));
    EXPECT_EQ(music().activeSong, "sonavel_ambient1");
    EXPECT_TRUE(music().isPlayer0Playing);
    EXPECT_EQ(music().activePlayerIndex, 0);
}

TEST_F(AudioMusicFacadeTest, quickChangesCrossFadeThroughTwoSlotsSoAtMostTwoTracksSound)
{
    // Track a takes slot 0 and b slot 1, so c has to go back to slot 0.
    music().playSong("a");
    music().playSong("b");
    takeEvents();
    music().playSong("c");
    // The stored volume applies to b; b fades out, and the slot of a (already silent) is reused for c.
    EXPECT_THAT(takeEvents(), ElementsAre("music volume 1: b", "music fades to 0 over 2 s: b", "music stops: a", "music volume 0: c",
                                          "music: c (looping)", "music fades to 1 over 2 s: c"));
    EXPECT_EQ(music().audioPlayer0->name(), "c");
    EXPECT_EQ(music().audioPlayer1->name(), "b");
    EXPECT_TRUE(music().isPlayer0Playing);
    // Track b is still fading out, but its flag is already false: the flags follow the active
    // slot, not what can still be heard.
    EXPECT_FALSE(music().isPlayer1Playing);
    EXPECT_EQ(music().activePlayerIndex, 0);
    EXPECT_EQ(music().activeSong, "c");
}

TEST_F(AudioMusicFacadeTest, theTrackAlreadyPlayingOnlyTakesTheStoredVolume)
{
    music().playSong("a");
    UserDefaultsFacade::setFloat(SoundSettings::musicVolumeKey, 0.4f);
    takeEvents();
    music().playSong("a");
    // One event only: the track is neither started again nor faded.
    EXPECT_THAT(takeEvents(), ElementsAre("music volume 0.4: a"));
    EXPECT_FLOAT_EQ(music().currentVolume, 0.4f);
}

TEST_F(AudioMusicFacadeTest, storedVolumeOutsideZeroToOneIsIgnoredAndStopKeepsTheVolume)
{
    // This volume is set directly, so it is what remains when the stored 1.5 is refused.
    music().setVolume(0.3f);
    UserDefaultsFacade::setFloat(SoundSettings::musicVolumeKey, 1.5f);
    music().playSong("a");
    EXPECT_FLOAT_EQ(music().currentVolume, 0.3f);
    // No time has passed since the song started, so this is the level the fade leads to.
    EXPECT_FLOAT_EQ(static_cast<float>(music().audioPlayer0->volume()), 0.3f);
    // Both values are ignored, not clamped: clamping would have left 0 or 1 in place of 0.3.
    music().setVolume(-0.1f);
    music().setVolume(1.01f);
    EXPECT_FLOAT_EQ(music().currentVolume, 0.3f);

    music().stop();
    EXPECT_FALSE(music().activeSong);
    music().playSong("a");   // no longer the active track, so it starts again at the kept volume
    EXPECT_EQ(music().activeSong, "a");
    EXPECT_TRUE(music().audioPlayer0->isPlaying());
    EXPECT_FLOAT_EQ(static_cast<float>(music().audioPlayer0->volume()), 0.3f);
}

TEST_F(AudioMusicFacadeTest, musicSwitchedOffStopsAndPlaysNothing)
{
    music().playSong("a");
    UserDefaultsFacade::setBool(SoundSettings::musicOnOffKey, false);
    // Turning the setting off logs no stop that is checked here; the stop expected below comes
    // from the next playSong.
    takeEvents();
    music().playSong("b");
    EXPECT_THAT(takeEvents(), ElementsAre("music stops: a"));
    EXPECT_FALSE(music().activeSong);
    EXPECT_FALSE(music().isPlayer0Playing || music().isPlayer1Playing);
    // The slot is emptied, not just stopped.
    EXPECT_FALSE(music().audioPlayer0);
}

TEST_F(AudioMusicFacadeTest, missingTrackChangesNothingAndUnreadableLeavesTheOldOneFaded)
{
    music().playSong("a");
    takeEvents();
    music().playSong("missing_track");
    // The stored volume is applied before the name is found to be missing, and a goes on without a
    // fade.
    EXPECT_THAT(takeEvents(), ElementsAre("music volume 1: a"));
    EXPECT_EQ(music().activeSong, "a");

    music().playSong("broken");
    // This file is found but cannot be read, which shows only after a has begun to fade.
    EXPECT_THAT(takeEvents(), ElementsAre("music volume 1: a", "music fades to 0 over 2 s: a", "music unreadable: broken"));
    EXPECT_FALSE(music().audioPlayer1);
    EXPECT_EQ(music().activeSong, "a");
    EXPECT_THAT(kit::Console::captured(), ElementsAre(::testing::HasSubstr("broken.mp3")));
}

// What is heard: the first track fades in over 2 s and loops; the next one fades in over
// 2 s while the first fades out over the same 2 s, then sounds alone.
TEST_F(AudioMusicFacadeTest, heardTheMusicLoopsAndCrossFadesOverTwoSeconds)
{
    constexpr std::size_t rate = kit::Audio::sampleRate;
    // About 10.43 s, so the change of track at 12 s falls in the second pass of the loop.
    const double loopSeconds = 16 * 60.0 / 92;                     // Grassland Melody: 16 beats at 92
    listen();
    music().playSong("sonavel_ambient1");
    advance(12);                                                   // past the first loop's end
    music().playSong("sonavel_sea");
    advance(3);
    // The recording covers the 12 s and 3 s advanced since listen().
    const auto wav = heard();
    ASSERT_EQ(wav.samples.size(), 15 * rate);

    const auto first = soundOf("sonavel_ambient1", 15 * rate, true);
    const auto second = soundOf("sonavel_sea", 3 * rate, true);
    // Without the looping flag the sound ends after one pass even though 20 s are asked for, which
    // confirms the loop's length.
    ASSERT_EQ(soundOf("sonavel_ambient1", 20 * rate).size(), static_cast<std::size_t>(std::llround(loopSeconds * rate)));
    // The share of full volume after so many seconds of a fade: 0 at the start, 0.5 after 1 s, and
    // 1 from 2 s on.
    const auto ramp = [](double seconds) { return std::clamp(seconds / 2.0, 0.0, 1.0); };
    double worst = 0;
    for (std::size_t i = 0; i < wav.samples.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        // At t = 13 both tracks count half; from t = 14 the first counts nothing and the second
        // counts in full.
        double expected = first[i] * (t < 12 ? ramp(t) : 1 - ramp(t - 12));
        if (t >= 12) expected += second[i - 12 * rate] * ramp(t - 12);
        // Two tracks added up can pass 1, which the sound file cannot hold, so the expected value
        // is clamped as well.
        worst = std::max(worst, std::abs(std::clamp(expected, -1.0, 1.0) - wav.samples[i]));
    }
    // One step of a 16-bit sample is about 3e-5, so this allows between six and seven steps.
    EXPECT_LT(worst, 2e-4);
    // The loop is there: a stretch after the loop's end sounds as the track's start.
    EXPECT_GT(testsupport::peak(wav.between(loopSeconds, loopSeconds + 1)), 0.05f);
}

TEST_F(AudioMusicFacadeTest, heardNothingAtVolumeZeroOrWithMusicOff)
{
    for (const bool switchedOff : {false, true}) {
        SCOPED_TRACE(switchedOff);
        if (switchedOff) {
            UserDefaultsFacade::setBool(SoundSettings::musicOnOffKey, false);
        } else {
            UserDefaultsFacade::setFloat(SoundSettings::musicVolumeKey, 0);
        }
        listen();
        music().playSong(switchedOff ? "sonavel_tense" : "sonavel_upbeat");
        advance(3);
        const auto wav = heard();
        // Silence is still recorded at full length, so a peak of 0 cannot come from an empty
        // recording.
        EXPECT_EQ(wav.samples.size(), 3u * kit::Audio::sampleRate);
        EXPECT_EQ(testsupport::peak(wav.samples), 0.0f);
        // Leaves no active song behind for the next pass.
        music().stop();
    }
}

}
