// The settings page: the keys it writes on first show and what each control changes at
// once, the spoken map words, and the two-step reset that wipes and saves a new game.
#include "app/SettingsViewController.hpp"

#include "app/SoundResources.hpp"

#include "core/UnlockKeys.hpp"
#include "core/UserDefaultsFacade.hpp"
#include "kit/Accessibility.hpp"
#include "kit/Audio.hpp"
#include "kit/NavigationController.hpp"
#include "kit/Slider.hpp"
#include "kit/Switch.hpp"
#include "kit/UserDefaults.hpp"
#include "state/EnemyEncountersStore.hpp"
#include "state/Player.hpp"
#include "state/PlayerStorage.hpp"
#include "state/Stats.hpp"
#include "support/GameTest.hpp"
#include "support/ScreenDriver.hpp"
#include "ui/SoundSettings.hpp"
#include "world/MapQueries.hpp"

#include <gmock/gmock.h>

using testing::Contains;
using testing::Not;

namespace tarnix {
namespace {

// Shows the settings page on its own navigation controller, without the tab shell. Every test
// starts after the page's first showing, so the defaults that showing stores are already in place.
class SettingsViewControllerTest : public testsupport::GameTest {
protected:
    void SetUp() override
    {
        testsupport::GameTest::SetUp();
        // Done before the page exists, since the tests below expect its controls to play sounds by
        // name.
        registerSoundResources();
        page = std::make_shared<SettingsViewController>();
        screen = std::make_unique<kit::testing::ScreenDriver>(std::make_shared<kit::NavigationController>(page));
        // Lets the first showing finish before a test reads controls or stored keys.
        screen->runPending();
    }

    // Finds a control by the label a screen reader would speak. An unknown label and a control of
    // another kind both give null from the cast, and the failure message names the label.
    template <class Control>
    Control& control(const std::string& label)
    {
        auto* found = dynamic_cast<Control*>(screen->element(label));
        EXPECT_TRUE(found) << label;
        return *found;
    }

    // The names of the sounds with one kind of event, in the order they happened and with repeats
    // kept. It covers what was recorded since the events were last cleared.
    static std::vector<std::string> played(kit::AudioEvent::Kind kind)
    {
        std::vector<std::string> names;
        for (const auto& event : kit::Audio::events()) {
            if (event.kind == kind) names.push_back(event.name);
        }
        return names;
    }

    std::shared_ptr<SettingsViewController> page;
    std::unique_ptr<kit::testing::ScreenDriver> screen;
};

}

TEST_F(SettingsViewControllerTest, aFreshGameShowsAndStoresEveryDefault)
{
    EXPECT_EQ(page->title(), "Settings");
    EXPECT_TRUE(control<kit::Switch>("Turn Music on or off").isOn());
    EXPECT_DOUBLE_EQ(control<kit::Slider>("Adjust music volume").value(), 1.0);
    EXPECT_TRUE(control<kit::Switch>("Turn Sound effects on or off").isOn());
    EXPECT_DOUBLE_EQ(control<kit::Slider>("Adjust sound effects volume").value(), 1.0);
    // Ambient sounds differ from the other two: they start switched off and at half volume, not on
    // and at full.
    EXPECT_FALSE(control<kit::Switch>("Turn Ambient sound effects on or off").isOn());
    EXPECT_DOUBLE_EQ(control<kit::Slider>("Adjust ambient sound effects volume").value(), 0.5);
    EXPECT_TRUE(control<kit::Switch>("Turn vibrations on or off").isOn());
    EXPECT_TRUE(control<kit::Switch>("Start map at row 1? If off, map starts at row 0").isOn());
    EXPECT_TRUE(control<kit::Switch>("Should maps say vertical coordinate first? If off, maps say horizontal first").isOn());
    // No control has been touched yet, so finding these keys shows that opening the page is enough
    // to store them.
    for (const char* key : {"musicOnOffKey", "musicVolumeKey", "soundsEffectsOnOffKey", "soundsEffectsVolumeKey",
                            "ambientSoundOnOffKey", "ambientSoundVolumeKey", "vibrationOnOffKey",
                            "verticalMapDescriptorKey", "horizontalMapDescriptorKey", "mapStartsAtZeroOrOneKey",
                            "mapSaysVerticalFirstKey"}) {
        EXPECT_TRUE(UserDefaultsFacade::hasValue(key)) << key;
    }
    // The fallback is empty, so the word must come from the store and not from the call.
    EXPECT_EQ(UserDefaultsFacade::stringValue("verticalMapDescriptorKey", ""), "Vertical");
    for (const char* heading : {"Music, heading", "Sound Effects, heading", "Ambient Sounds, heading",
                                "Vibrations, heading", "Accessibility (screen-reader players), heading",
                                "Reset game, heading"}) {
        EXPECT_THAT(screen->screen(), Contains(heading));
    }
}

TEST_F(SettingsViewControllerTest, eachSwitchStoresItsStateAndMusicStartsAndStopsAtOnce)
{
    // The field before is the switch's state in a new game; one tap must store the opposite.
    struct Case {
        const char* label;
        const char* key;
        bool before;
    };
    // Music comes last and is left off by its tap, which the steps after the loop build on.
    for (const auto& row : {Case{"Turn Sound effects on or off", "soundsEffectsOnOffKey", true},
                            Case{"Turn Ambient sound effects on or off", "ambientSoundOnOffKey", false},
                            Case{"Turn vibrations on or off", "vibrationOnOffKey", true},
                            Case{"Start map at row 1? If off, map starts at row 0", "mapStartsAtZeroOrOneKey", true},
                            Case{"Turn Music on or off", "musicOnOffKey", true}}) {
        SCOPED_TRACE(row.label);
        ASSERT_TRUE(screen->tap(row.label));
        // The old state is passed as the fallback, so a tap that stored nothing would read back
        // unchanged and fail.
        EXPECT_EQ(UserDefaultsFacade::boolValue(row.key, row.before), !row.before);
    }
    // The track has not been played so far, although the page opened with music switched on, so
    // the play found next comes from the tap that turns music on again.
    EXPECT_THAT(played(kit::AudioEvent::Kind::play), Not(Contains("sonavel_ambient1")));
    ASSERT_TRUE(screen->tap("Turn Music on or off"));
    EXPECT_THAT(played(kit::AudioEvent::Kind::play), Contains("sonavel_ambient1"));
    // Emptied so that the stop found below can only come from the next tap.
    kit::Audio::clearEvents();
    ASSERT_TRUE(screen->tap("Turn Music on or off"));
    EXPECT_THAT(played(kit::AudioEvent::Kind::stop), Contains("sonavel_ambient1"));
}

TEST_F(SettingsViewControllerTest, slidersStoreTheirVolumeAndPlayASampleOnlyWhenThatSoundIsOn)
{
    // One step is a tenth of the range, so three steps down from 1.0 give 0.7. The comparison
    // allows a small difference because tenths are not exact in floating point.
    ASSERT_TRUE(screen->adjust("Adjust music volume", -3));
    EXPECT_NEAR(UserDefaultsFacade::floatValue(SoundSettings::musicVolumeKey, 1), 0.7, 1e-6);

    // From 1.0 one step down to 0.9. Sound effects are on in a new game, so the change is heard at
    // once through a sample.
    ASSERT_TRUE(screen->adjust("Adjust sound effects volume", -1));
    EXPECT_NEAR(UserDefaultsFacade::floatValue(SoundSettings::soundsEffectsVolumeKey, 1), 0.9, 1e-6);
    EXPECT_THAT(played(kit::AudioEvent::Kind::play), Contains("sonavel_neutral"));

    // Ambient sounds start switched off: the volume is stored silently.
    kit::Audio::clearEvents();
    // From 0.5 two steps up to 0.7. The volume is kept even while the sound is off; only the
    // sample is left out.
    ASSERT_TRUE(screen->adjust("Adjust ambient sound effects volume", 2));
    EXPECT_NEAR(UserDefaultsFacade::floatValue(SoundSettings::ambientSoundVolumeKey, 0), 0.7, 1e-6);
    EXPECT_THAT(played(kit::AudioEvent::Kind::play), Not(Contains("sonavel_ambient_bird1")));
    ASSERT_TRUE(screen->tap("Turn Ambient sound effects on or off"));
    // The same slider moved again with the switch now on, so the switch alone makes the difference
    // between silence and a sample.
    ASSERT_TRUE(screen->adjust("Adjust ambient sound effects volume", 1));
    EXPECT_THAT(played(kit::AudioEvent::Kind::play), Contains("sonavel_ambient_bird1"));
}

TEST_F(SettingsViewControllerTest, theMapWordsChangeHowASquareIsSpoken)
{
    // Asks afresh at each call, so every change of a setting shows in the next answer. The
    // arguments count from 0, horizontal first: 4 and 2 are spoken as Horizontal 5 and Vertical 3
    // while the map starts at 1.
    const auto spoken = [] { return MapQueries::shared().coordinatesText(4, 2); };
    EXPECT_EQ(spoken(), "Vertical 3, Horizontal 5");
    ASSERT_TRUE(screen->type("Vertical descriptor", "Row"));
    ASSERT_TRUE(screen->type("Horizontal descriptor", "Column"));
    EXPECT_EQ(spoken(), "Row 3, Column 5");
    ASSERT_TRUE(screen->tap("Start map at row 1? If off, map starts at row 0"));
    // With the map starting at 0 the numbers are spoken as they are stored, 2 and 4, and the
    // chosen words stay.
    EXPECT_EQ(spoken(), "Row 2, Column 4");
    ASSERT_TRUE(screen->tap("Should maps say vertical coordinate first? If off, maps say horizontal first"));
    // Only the order changes; each word keeps its own number.
    EXPECT_EQ(spoken(), "Column 4, Row 2");
    // An emptied field keeps no word at all, not the default.
    ASSERT_TRUE(screen->type("Vertical descriptor", ""));
    // The fallback is the default word, so an empty answer shows that an empty string was stored
    // and the key was not removed.
    EXPECT_EQ(UserDefaultsFacade::stringValue("verticalMapDescriptorKey", "Vertical"), "");
    // Said with every square, a descriptor keeps a few words of whatever is typed.
    ASSERT_TRUE(screen->type("Vertical descriptor", std::string(5000, 'r')));
    EXPECT_EQ(UserDefaultsFacade::stringValue("verticalMapDescriptorKey", ""), std::string(32, 'r'));
    EXPECT_EQ(screen->announcements().back(), "Only the first 32 characters were kept.");
}

TEST_F(SettingsViewControllerTest, cancellingTheResetChangesNothing)
{
    // One value in the player object and one in the defaults, so that both kinds of state are seen
    // to survive.
    Player::shared().stats->xp = 321;
    UserDefaultsFacade::setBool(magicTabUnlockedKey, true);
    ASSERT_TRUE(screen->tap("Reset entire Game, Deletes ALL gems, items & progress"));
    // The tap on the button only raises the alert; nothing is wiped until the second step is
    // chosen there.
    ASSERT_TRUE(screen->chooseAlertAction("Cancel"));
    EXPECT_EQ(Player::shared().stats->xp, 321);
    EXPECT_TRUE(UserDefaultsFacade::hasValue(magicTabUnlockedKey));
}

TEST_F(SettingsViewControllerTest, theResetWipesSettingsFlagsPlayerAndKillsAndSavesTheNewGameAtOnce)
{
    // Switched on beforehand, because the end of the reset is checked by what is posted to the
    // screen reader.
    kit::Accessibility::setVoiceOverRunning(true);
    Player::shared().stats->xp = 321;
    // Puts the old game with 321 experience into the store. Without this save the load at the end
    // could not show that the reset had replaced it.
    PlayerStorage::save();
    UserDefaultsFacade::setBool(magicTabUnlockedKey, true);
    // The opposite of the default, so that the reset has something to undo.
    UserDefaultsFacade::setBool(SoundSettings::musicOnOffKey, false);
    // Fetching creates the record if there is none. The kills are then saved, so the reset has to
    // clear stored kills and not only those in memory.
    auto* sharks = EnemyEncountersStore::fetchOrCreateEncounter("shark");
    sharks->killedCount = 1000;
    sharks->seenCount = 1000;
    EnemyEncountersStore::save();

    ASSERT_TRUE(screen->tap("Reset entire Game, Deletes ALL gems, items & progress"));
    ASSERT_TRUE(screen->chooseAlertAction("I'm ready to fully reset"));

    EXPECT_EQ(Player::shared().stats->xp, 0);
    EXPECT_FALSE(UserDefaultsFacade::hasValue(magicTabUnlockedKey));
    // The fallback is true, so this holds whether the reset removes the key or writes the default
    // again.
    EXPECT_TRUE(UserDefaultsFacade::boolValue(SoundSettings::musicOnOffKey, true));
    // Fetched anew instead of read through the earlier pointer, so the answer comes from the store
    // as it is after the reset.
    EXPECT_EQ(EnemyEncountersStore::fetchOrCreateEncounter("shark")->killedCount, 0);
    // An ASSERT, because calling back() on an empty list is undefined; the test must stop here if
    // nothing was posted.
    ASSERT_FALSE(kit::Accessibility::posts().empty());
    EXPECT_EQ(kit::Accessibility::posts().back().text, "Re-set Game.");
    // The store already holds the new game: loading it does not bring the old one back.
    Player::shared().stats->xp = 999;
    // The 999 set just before tells the outcomes apart: 999 would mean that loading did nothing,
    // 321 that the old game came back, and 0 that the new game had been saved.
    PlayerStorage::load();
    EXPECT_EQ(Player::shared().stats->xp, 0);
}

}
