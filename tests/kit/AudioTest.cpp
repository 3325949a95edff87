/*
 * Drives the audio kit without playing a sound: each test makes players or changes the session,
 * then reads back the recorded events and the text that describes them. The fixture swaps the
 * resource lookup for a fixed set of names, so a name is found or missing whatever files are
 * present. Events, listener and lookup are reached through static calls and shared by all players,
 * so the expected counts hold only if each test starts with no events.
 */
#include "kit/Audio.hpp"
#include "kit/Log.hpp"
#include "kit/Resources.hpp"
#include "support/GameTest.hpp"

#include <set>

using testsupport::GameTest;
using Kind = kit::AudioEvent::Kind;

namespace {

class AudioTest : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        // The lambda captures nothing, since the set is static, so the lookup stays valid even
        // after this fixture object is gone.
        kit::Audio::setResourceExists([](const std::string& name) { return shipped.count(name) > 0; });
        kit::Console::startCapture();
    }
    // "broken" has to be in the set: it must be found first, so that only the unreadable mark
    // makes it fail.
    static inline const std::set<std::string> shipped = {"grassland", "sonavel_good", "broken"};
};

}

TEST_F(AudioTest, playerRecordsWhatWouldPlay)
{
    auto made = kit::AudioPlayer::make("grassland", kit::AudioChannel::music);
    ASSERT_TRUE(made.player);
    auto& music = *made.player;
    music.numberOfLoops = -1;
    music.setVolume(0);
    music.play();
    music.setVolume(0.8, 2.0);
    music.stop();
    music.stop();   // stopping twice records once

    const auto events = kit::Audio::events();
    // Four events: the volume set to 0, the play, the fade and one stop. Making a player that is
    // found records nothing, so the play sits at index 1.
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[1].kind, Kind::play);
    EXPECT_EQ(events[1].numberOfLoops, -1);
    EXPECT_EQ(events[2].kind, Kind::fade);
    EXPECT_DOUBLE_EQ(events[2].volume, 0.8);
    EXPECT_DOUBLE_EQ(events[2].duration, 2.0);
    EXPECT_EQ(events[3].kind, Kind::stop);
    EXPECT_FALSE(music.isPlaying());
    EXPECT_EQ(kit::Audio::describe(events[1]), "music: grassland (looping)");
    EXPECT_EQ(kit::Audio::describe(events[2]), "music fades to 0.8 over 2 s: grassland");
}

TEST_F(AudioTest, missingNameIsQuietAndUnreadableGivesAnError)
{
    // A name the lookup denies sets the missing flag and leaves the error empty; an unreadable one
    // does the reverse.
    auto missing = kit::AudioPlayer::make("sonavel_none", kit::AudioChannel::effects);
    EXPECT_FALSE(missing.player);
    EXPECT_TRUE(missing.missing);
    EXPECT_FALSE(missing.error);

    kit::Audio::markUnreadable("broken");
    auto broken = kit::AudioPlayer::make("broken", kit::AudioChannel::priorityEffects);
    EXPECT_FALSE(broken.player);
    EXPECT_FALSE(broken.missing);
    ASSERT_TRUE(broken.error);
    EXPECT_NE(broken.error->find("broken"), std::string::npos);

    // Neither writes to the console: what to print is the caller's choice.
    EXPECT_TRUE(kit::Console::captured().empty());
    const auto events = kit::Audio::events();
    // Silent on the console, both failures still reach the event list, in the order they happened.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(kit::Audio::describe(events[0]), "sound not found: sonavel_none");
    EXPECT_EQ(events[1].kind, Kind::unreadable);
}

TEST_F(AudioTest, listenerSeesEventsAsTheyHappenUntilReset)
{
    std::vector<std::string> shown;
    // The listener holds a reference to a local vector, so it must be dropped before this test
    // returns; the reset below does that.
    kit::Audio::setListener([&](const kit::AudioEvent& event) { shown.push_back(kit::Audio::describe(event)); });
    kit::AudioPlayer::make("sonavel_good", kit::AudioChannel::priorityEffects).player->play();
    EXPECT_EQ(shown, std::vector<std::string>{"priority sound: sonavel_good"});

    // Reset drops the listener and the lookup: sounds are then those of the manifest.
    kit::Audio::reset();
    EXPECT_TRUE(kit::Audio::events().empty());
    EXPECT_FALSE(kit::Audio::resourceExists("sonavel_good"));
    kit::Resources::shared().add("sonavel_good.mp3");
    EXPECT_TRUE(kit::Audio::resourceExists("sonavel_good"));
    kit::AudioPlayer::make("sonavel_good", kit::AudioChannel::effects).player->play();
    // The second play was recorded after the reset, so the count stays at one.
    EXPECT_EQ(shown.size(), 1u);
}

TEST_F(AudioTest, sessionKeepsCategoryAndFailsOnceWhenTold)
{
    auto& session = kit::AudioSession::shared();
    // The session answers with an error text or nothing, so a false result here means success.
    EXPECT_FALSE(session.setCategory(kit::AudioSessionCategory::playback));
    EXPECT_FALSE(session.setActive(true));
    EXPECT_EQ(session.category(), kit::AudioSessionCategory::playback);

    session.failNextCategory("Session busy");
    EXPECT_EQ(session.setCategory(kit::AudioSessionCategory::ambient), "Session busy");
    // A refused change leaves the earlier category in place, and the failure is used up: the same
    // call succeeds next.
    EXPECT_EQ(session.category(), kit::AudioSessionCategory::playback);
    EXPECT_FALSE(session.setCategory(kit::AudioSessionCategory::ambient));

    const auto events = kit::Audio::events();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(kit::Audio::describe(events[0]), "audio session: playback");
    EXPECT_EQ(kit::Audio::describe(events[1]), "audio session active");
}
