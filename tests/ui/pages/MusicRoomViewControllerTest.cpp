/*
 * Drives the music room page as a player would and compares the results with the sound log, the
 * page's text and, in one test, the recorded sound itself. SetUp() builds a navigation stack,
 * openRoom() pushes the page on it, and play() presses a row's button by track title. Since
 * takeEvents() empties the log as it returns it, tests call it once to drop the events of setting
 * up and again for the part they check. The page keeps one player, replaced when another track
 * starts and gone after Stop.
 */
#include "ui/pages/MusicRoomViewController.hpp"

#include "kit/Application.hpp"
#include "kit/NavigationController.hpp"
#include "kit/Storyboards.hpp"
#include "core/UserDefaultsFacade.hpp"
#include "support/ScreenDriver.hpp"
#include "ui/AudioMusicFacade.hpp"
#include "ui/CustomButton.hpp"
#include "ui/CustomLabel.hpp"
#include "ui/SoundFixture.hpp"
#include "ui/SoundSettings.hpp"
#include "ui/pages/UiPages.hpp"

#include <gmock/gmock.h>

namespace tarnix {

using ::testing::ElementsAre;

class MusicRoomViewControllerTest : public SoundTest {
protected:
    void SetUp() override
    {
        SoundTest::SetUp();
        // Must come before openRoom(), which makes the room by its storyboard name. The plain page
        // below it on the stack gives goBack() somewhere to return to.
        registerUiPages(kit::Storyboards::shared());
        navigation = std::make_shared<kit::NavigationController>(std::make_shared<kit::ViewController>());
        screen = std::make_unique<kit::testing::ScreenDriver>(navigation);
    }
    std::shared_ptr<MusicRoomViewController> openRoom()
    {
        auto room = kit::Storyboard("Actions").instantiate<MusicRoomViewController>("MusicRoomViewController");
        // From here the navigation stack and the caller share ownership, so a popped page lives on
        // until the caller lets go as well.
        navigation->pushViewController(room, true);
        screen->runPending();
        return room;
    }

    // Presses Play in the row of the track with this title, as a player would after
    // moving to that row.
    bool play(MusicRoomViewController& room, const std::string& songName)
    {
        // Row numbers match positions in allTracks. The row is scrolled into view before its cell
        // is asked for; an unknown title, a row without a cell or a cell without a button gives
        // false. True means the button took the press, not that anything sounds.
        for (std::size_t row = 0; row < room.allTracks.size(); ++row) {
            if (room.allTracks[row].songName != songName) continue;
            const auto indexPath = kit::IndexPath::forRow(static_cast<int>(row), 0);
            room.tableView->scrollToRow(indexPath, kit::ScrollPosition::top, false);
            screen->runPending();
            auto* cell = dynamic_cast<CustomTableViewCell*>(room.tableView->cellForRow(indexPath));
            if (!cell || !cell->mainButton) return false;
            return cell->mainButton->accessibilityActivate();
        }
        return false;
    }

    std::shared_ptr<kit::NavigationController> navigation;
    // Declared after navigation, so destroyed before it.
    std::unique_ptr<kit::testing::ScreenDriver> screen;
};

TEST_F(MusicRoomViewControllerTest, openingSilencesTheGameMusicAtOnceAndListsEveryTrack)
{
    AudioMusicFacade::shared().playSong("sonavel_ambient1");
    takeEvents();
    auto room = openRoom();
    // The game's own song ends before the session changes, and the category is set before the
    // session is made active.
    EXPECT_THAT(takeEvents(), ElementsAre("music stops: sonavel_ambient1", "audio session: playback", "audio session active"));
    EXPECT_TRUE(screen->has("Music Room"));
    EXPECT_THAT(room->headerLabel->text(), ::testing::EndsWith(" Select music in the list to play, even when you background Vandry Quest."));
    EXPECT_EQ(room->tableView->numberOfRows(0), 13);
    EXPECT_TRUE(screen->has("'My Favourite Song'"));
    EXPECT_TRUE(screen->has("Play"));
}

TEST_F(MusicRoomViewControllerTest, onlyTheLastTrackPlayedSoundsWhateverTheMusicSetting)
{
    UserDefaultsFacade::setBool(SoundSettings::musicOnOffKey, false);
    auto room = openRoom();
    takeEvents();
    ASSERT_TRUE(play(*room, "A Chilly Tune"));
    // The second Play ends the first track before starting its own, so the two never sound
    // together.
    ASSERT_TRUE(play(*room, "Videvazuz Carol"));
    EXPECT_THAT(takeEvents(), ElementsAre("music: sonavel_ambient2 (looping)", "music stops: sonavel_ambient2",
                                          "music: sonavel_ambient5 (looping)"));
    EXPECT_DOUBLE_EQ(room->audioPlayer->volume(), 1.0);

    // Going to the background must not stop the track, as the page's header promises the player.
    kit::Application::shared().enterBackground();
    EXPECT_TRUE(room->audioPlayer->isPlaying());
}

TEST_F(MusicRoomViewControllerTest, stopMissingAndUnreadableTracksLeaveThePageSilent)
{
    kit::Audio::setResourceExists([](const std::string& name) { return name != "sonavel_sea"; });
    kit::Audio::markUnreadable("sonavel_tense");
    auto room = openRoom();
    takeEvents();
    ASSERT_TRUE(screen->tap("Stop"));   // nothing plays yet
    // Its file is reported missing, so the press is taken but no music event follows.
    ASSERT_TRUE(play(*room, "The High Seas Ballad"));
    EXPECT_TRUE(takeEvents().empty());

    ASSERT_TRUE(play(*room, "The Hot Track"));
    // The old track is stopped before the new file proves unreadable, so a failed Play leaves no
    // player rather than the earlier music.
    ASSERT_TRUE(play(*room, "Volcanic Hymn"));
    EXPECT_THAT(takeEvents(), ElementsAre("music: sonavel_ambient3 (looping)", "music stops: sonavel_ambient3",
                                          "music unreadable: sonavel_tense"));
    EXPECT_FALSE(room->audioPlayer);
    EXPECT_EQ(kit::Console::captured().size(), 1u);

    ASSERT_TRUE(play(*room, "The Hot Track"));
    ASSERT_TRUE(screen->tap("Stop"));
    EXPECT_FALSE(room->audioPlayer);
}

TEST_F(MusicRoomViewControllerTest, leavingPutsTheSessionBackAndTheTrackEndsWithThePage)
{
    auto room = openRoom();
    ASSERT_TRUE(play(*room, "Bossy Chant"));
    takeEvents();
    ASSERT_TRUE(screen->goBack());
    screen->runPending();
    // The test's pointer still holds the popped page. Dropping it lets the page go and the player
    // with it, which is why the stop comes last in the log.
    room.reset();
    EXPECT_THAT(takeEvents(), ElementsAre("audio session: ambient", "audio session active", "music stops: sonavel_bossFight"));
}

TEST_F(MusicRoomViewControllerTest, aRefusedCategoryIsLoggedAndSkipsTheActivation)
{
    AudioMusicFacade::shared();   // the game's players already set up their session
    takeEvents();
    // Strikes the next category request, which has to be the room's; the facade is made first so
    // that its own set-up cannot use up the failure.
    kit::AudioSession::shared().failNextCategory("category refused");
    openRoom();
    EXPECT_THAT(kit::Console::captured(), ElementsAre("category refused"));
    EXPECT_THAT(takeEvents(), ElementsAre());
}

TEST_F(MusicRoomViewControllerTest, eachTrackIsHeardInTurnAndStopSilencesIt)
{
    constexpr double each = 0.5;
    constexpr std::size_t rate = kit::Audio::sampleRate;
    listen();
    auto room = openRoom();
    const double start = 0;          // the page plays nothing until a row's Play
    // Track n fills the half second from n * 0.5 s, so thirteen tracks end at 6.5 s; the slices
    // taken below rest on this.
    for (const auto& track : room->allTracks) {
        ASSERT_TRUE(play(*room, track.songName));
        advance(each);
    }
    ASSERT_TRUE(screen->tap("Stop"));
    advance(1);
    const auto wav = heard();
    const auto tracks = room->allTracks;
    for (std::size_t index = 0; index < tracks.size(); ++index) {
        SCOPED_TRACE(tracks[index].songName);
        // Each half second is that track's start, the old one gone after its 4 ms ramp.
        const auto expected = soundOf(tracks[index].mp3FileName, static_cast<std::size_t>(each * rate));
        const double from = start + static_cast<double>(index) * each;
        const auto heardTrack = wav.between(from, from + each);
        double worst = 0;
        // rate / 200 samples are 5 ms, enough to get past the ramp before comparing.
        for (std::size_t i = rate / 200; i < heardTrack.size(); ++i) worst = std::max(worst, std::abs(static_cast<double>(heardTrack[i] - expected[i])));
        EXPECT_LT(worst, 2e-4);
        // Without this, silence matching silence would pass.
        EXPECT_GT(testsupport::peak(heardTrack), 0.02f);
    }
    // From 6.505 s, 5 ms after Stop, to 7.5 s the samples must be exactly zero.
    EXPECT_EQ(testsupport::peak(wav.between(start + 13 * each + 0.005, start + 13 * each + 1)), 0.0f);
}

}
