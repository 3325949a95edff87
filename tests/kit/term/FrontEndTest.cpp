#include "kit/term/FrontEnd.hpp"

#include "../MatchPlayer.hpp"

#include "kit/AlertController.hpp"
#include "kit/Animation.hpp"
#include "kit/Audio.hpp"
#include "kit/Button.hpp"
#include "kit/GameNetworkMatchmakerViewController.hpp"
#include "kit/Haptics.hpp"
#include "kit/Label.hpp"
#include "kit/LongPressGestureRecognizer.hpp"
#include "kit/MailComposer.hpp"
#include "kit/NavigationController.hpp"
#include "kit/ReviewPrompt.hpp"
#include "kit/RunLoop.hpp"
#include "kit/ShareSheet.hpp"
#include "kit/Slider.hpp"
#include "kit/TextField.hpp"
#include "kit/UrlOpener.hpp"
#include "kit/UserNotificationCenter.hpp"
#include "kit/WeakRef.hpp"
#include "support/GameTest.hpp"
#include "support/ScreenDriver.hpp"

#include <gmock/gmock.h>

#include <sstream>
#include <unistd.h>

using testing::ElementsAre;
using testsupport::GameTest;

namespace {

void announce(const std::string& text)
{
    kit::Accessibility::post(kit::AccessibilityNotification::announcement, text);
}

// An inn with something for every command: gold to spend, a name to type, a bell that rings
// later, a fire kept up while held, a volume, rooms upstairs and a door that asks first.
class InnPage : public kit::ViewController {
public:
    void viewDidLoad() override
    {
        setTitle("Inn");
        gold = view().addNew<kit::Label>("Gold: 10");
        auto* buy = view().addNew<kit::Button>("Buy");
        buy->onTap = [this] {
            gold->setText("Gold: 9");
            announce("Bought a bread.");
        };
        auto* name = view().addNew<kit::TextField>();
        name->placeholder = "Name";
        auto* greeting = view().addNew<kit::Label>("Hello.");
        name->onEditingChanged = [name, greeting] { greeting->setText("Hello, " + name->text() + "."); };
        view().addNew<kit::Button>("Ring")->onTap = [] { kit::dispatchMainAfter(2, [] { announce("Ding."); }); };
        auto* stoke = view().addNew<kit::Button>("Stoke");
        stoke->onTouchDown = [this] {
            fire = kit::Timer::scheduledTimer(0.5, true, [weak = kit::weakRef(this)](kit::Timer&) {
                if (auto self = weak.lock()) self->gold->setText("Logs: " + std::to_string(++self->logs));
            });
        };
        stoke->onTap = [this] { fire->invalidate(); };
        auto* volume = view().addNew<kit::Slider>();
        volume->setAccessibilityLabel("Volume");
        view().addNew<kit::Button>("Rooms")->onTap = [this] {
            auto rooms = std::make_shared<kit::ViewController>();
            rooms->setTitle("Rooms");
            navigationController()->pushViewController(rooms, true);
        };
        view().addNew<kit::Button>("Leave")->onTap = [this] {
            auto alert = std::make_shared<kit::AlertController>("Leave the inn?", std::nullopt);
            alert->addAction({"Leave", kit::AlertActionStyle::defaultStyle, [] { announce("You leave."); }});
            alert->addAction({"Stay", kit::AlertActionStyle::cancel, [] { announce("You stay."); }});
            present(alert, true);
        };
        view().addNew<kit::Button>("Look")->onTap = [this] {
            kit::Accessibility::post(kit::AccessibilityNotification::layoutChanged, gold);
        };
    }

    kit::Label* gold = nullptr;
    int logs = 0;
    std::shared_ptr<kit::Timer> fire;
};

class FrontEndTest : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        inn = std::make_shared<InnPage>();
        driver = std::make_unique<kit::testing::ScreenDriver>(std::make_shared<kit::NavigationController>(inn));
        front = std::make_unique<kit::term::FrontEnd>(input, output, kit::term::FrontEnd::Options{false, "Welcome."});
        front->start();
    }

    void TearDown() override
    {
        front.reset();
        driver.reset();
        GameTest::TearDown();
    }

    // The lines printed since the last call.
    std::vector<std::string> printed()
    {
        std::vector<std::string> lines;
        std::istringstream text(output.str());
        for (std::string line; std::getline(text, line);) lines.push_back(line);
        output.str("");
        return lines;
    }

    std::vector<std::string> after(const std::string& line)
    {
        front->handleLine(line);
        return printed();
    }

    std::istringstream input;
    std::ostringstream output;
    std::shared_ptr<InnPage> inn;
    std::unique_ptr<kit::testing::ScreenDriver> driver;
    std::unique_ptr<kit::term::FrontEnd> front;
};

}

TEST_F(FrontEndTest, aCommandBringsItsAnnouncementThenOnlyWhatChanged)
{
    EXPECT_THAT(printed(), ElementsAre("Welcome.", "1. Inn, heading", "2. Gold: 10", "3. Buy, button", "4. Name, text field",
                                       "5. Hello.", "6. Ring, button", "7. Stoke, button", "8. Volume, 0%, adjustable",
                                       "9. Rooms, button", "10. Leave, button", "11. Look, button"));
    EXPECT_THAT(after("3"), ElementsAre("Bought a bread.", "2. Gold: 9"));
    EXPECT_THAT(after("+ 8"), ElementsAre("8. Volume, 10%, adjustable"));
    EXPECT_THAT(after("11"), ElementsAre("Focus: 2. Gold: 9"));
    EXPECT_THAT(after("r").size(), 11u);
    EXPECT_THAT(after("n"), ElementsAre("Bought a bread."));
}

TEST_F(FrontEndTest, anotherPageOrAnAlertIsReadFromItsTop)
{
    printed();
    EXPECT_THAT(after("9"), ElementsAre("1. Rooms, heading", "2. Back to Inn, button"));
    EXPECT_EQ(after("b").size(), 11u);
    EXPECT_THAT(after("10"), ElementsAre("Alert", "1. Leave the inn?, heading", "2. Leave, button", "3. Stay, button"));
    // Back leaves an alert by its cancel action.
    auto lines = after("b");
    ASSERT_EQ(lines.size(), 12u);
    EXPECT_EQ(lines[0], "You stay.");
    EXPECT_THAT(after("b"), ElementsAre("There is no way back from here."));
}

TEST_F(FrontEndTest, typingAsksForTheTextAndKeepsOnlyPrintableCharacters)
{
    printed();
    EXPECT_THAT(after("4"), ElementsAre("Type the text for Name, then press Enter."));
    EXPECT_THAT(after("3"), ElementsAre("4. Name, 3, text field", "5. Hello, 3."));    // the answer, not a command
    EXPECT_THAT(after("4 Ann\x1b]0;owned\x07 Lee"), ElementsAre("4. Name, Ann Lee, text field", "5. Hello, Ann Lee."));
    EXPECT_THAT(after("s 3 Ann"), ElementsAre("Item 3 is not a text field."));
}

TEST_F(FrontEndTest, timeMovesOnlyWhenThePlayerWaitsOrHolds)
{
    printed();
    EXPECT_THAT(after("6"), ElementsAre("Nothing changed."));
    EXPECT_THAT(after("w 1.5"), ElementsAre("Nothing changed."));
    EXPECT_THAT(after("w 0.5"), ElementsAre("Ding."));
    // Held for 1.2 seconds: the fire ticks at 0.5 and 1.0, then stops when let go.
    EXPECT_THAT(after("hold 7 1.2"), ElementsAre("2. Logs: 2"));
    EXPECT_EQ(kit::RunLoop::main().scheduledTimerCount(), 0u);
}

TEST_F(FrontEndTest, workBetweenCommandsSpeaksAnnouncementsAndKeepsChangesForTheNextCommand)
{
    printed();
    kit::dispatchMainAsync([this] {
        inn->gold->setText("Gold: 99");
        announce("A coin falls.");
    });
    front->runDueWork();
    EXPECT_THAT(printed(), ElementsAre("A coin falls."));
    EXPECT_THAT(after("w 1"), ElementsAre("2. Gold: 99"));
}

TEST_F(FrontEndTest, mistakesGetAShortHelpfulLine)
{
    printed();
    EXPECT_THAT(after("12"), ElementsAre("There is no item 12; this screen has 11 items. Type r to hear them."));
    EXPECT_THAT(after("2"), ElementsAre("Item 2 does nothing when used."));
    EXPECT_THAT(after("+ 3"), ElementsAre("Item 3 cannot be turned up or down."));
    EXPECT_THAT(after("l 2"), ElementsAre("Item 2 does nothing when held."));
    EXPECT_THAT(after("t 1"), ElementsAre("There are no tabs here."));
    EXPECT_THAT(after("dance"), ElementsAre("That is not a command. Type a number to use an item, or h for help."));
    EXPECT_THAT(after(""), ElementsAre());
}

TEST_F(FrontEndTest, theEndOfInputQuitsAsQDoesOnce)
{
    int saves = 0;
    front->setQuitHandler([&saves] { ++saves; });
    printed();
    input.str("3\nq\n3\n");
    front->run();
    EXPECT_THAT(printed(), ElementsAre("Bought a bread.", "2. Gold: 9", "Goodbye."));
    EXPECT_EQ(saves, 1);
    EXPECT_TRUE(front->hasQuit());
    EXPECT_FALSE(front->handleLine("3"));

    input.clear();
    input.str("3\n");
    kit::term::FrontEnd second(input, output, {});
    second.setQuitHandler([&saves] { ++saves; });
    second.run();
    EXPECT_EQ(saves, 2);
}

TEST_F(FrontEndTest, aPipeIsReadInRealTimeToItsLastLineEvenWithoutALineEnd)
{
    printed();
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    const std::string script = "3\n4\nAda";
    ASSERT_EQ(::write(ends[1], script.data(), script.size()), static_cast<ssize_t>(script.size()));
    ::close(ends[1]);
    front->runOnTerminal(ends[0]);
    ::close(ends[0]);
    EXPECT_THAT(printed(), ElementsAre("Bought a bread.", "2. Gold: 9", "Type the text for Name, then press Enter.",
                                       "4. Name, Ada, text field", "5. Hello, Ada.", "Goodbye."));
}

TEST_F(FrontEndTest, aFatalStopReadsTheAlertOnTopThenTheStopSafely)
{
    printed();
    front->presentFatalStop("Save", "the disk\x1b[2J is full");
    EXPECT_THAT(printed(), ElementsAre("The game has to stop. Save: the disk is full"));

    auto alert = std::make_shared<kit::AlertController>("Error 63", "Please report\x1b]0;x\x07 this error.");
    alert->addAction({"OK", kit::AlertActionStyle::cancel, {}});
    inn->present(alert, true);
    front->presentFatalStop("Save", "failed at line 68");
    EXPECT_THAT(printed(), ElementsAre("Alert: Error 63", "Please report this error.",
                                       "The game has to stop. Save: failed at line 68"));
}

TEST_F(FrontEndTest, onVirtualTimeACommandLetsItsAnimationEndButAWaitStaysExact)
{
    auto* cloak = inn->view().addNew<kit::Button>("Hang up cloak");
    auto* hook = inn->view().addNew<kit::Label>("Hook");
    cloak->onTap = [hook] {
        kit::animate(0.25, [] {}, [hook](bool) {
            hook->removeFromSuperview();
            announce("The cloak hangs.");
        });
    };
    front->handleLine("r");
    printed();
    const double start = kit::RunLoop::main().now();
    EXPECT_THAT(after("12"), ElementsAre("The cloak hangs.", "Gone: Hook"));
    // The clock stops at the end of the animation, not at the end of the settle interval.
    EXPECT_NEAR(kit::RunLoop::main().now() - start, 0.25, 1e-6);

    kit::dispatchMainAfter(0.3, [] { announce("A knock."); });
    EXPECT_THAT(after("w 0.1"), ElementsAre("Nothing changed."));
    EXPECT_NEAR(kit::RunLoop::main().now() - start, 0.35, 1e-6);
    EXPECT_THAT(after("w 0.2"), ElementsAre("A knock."));
}

TEST_F(FrontEndTest, aLongPressHoldsForTheRecognisersMinimumOnTheClock)
{
    auto* rope = inn->view().addNew<kit::Label>("Bell rope");
    auto pull = std::make_shared<kit::LongPressGestureRecognizer>([](kit::LongPressGestureRecognizer& recogniser) {
        if (recogniser.state() == kit::LongPressGestureRecognizer::State::began) announce("The rope is pulled.");
        if (recogniser.state() == kit::LongPressGestureRecognizer::State::ended) announce("The rope is let go.");
    });
    pull->minimumPressDuration = 1.5;
    rope->addGestureRecognizer(pull);
    front->handleLine("r");
    printed();
    const double start = kit::RunLoop::main().now();
    EXPECT_THAT(after("l 12"), ElementsAre("The rope is pulled.", "The rope is let go."));
    EXPECT_NEAR(kit::RunLoop::main().now() - start, 1.5, 1e-6);
}

TEST_F(FrontEndTest, servicesReachThePlayerAsSafeLinesAndSoundsOnlyWhenAsked)
{
    printed();
    auto& notifications = kit::UserNotificationCenter::current();
    notifications.requestAuthorization({true, true, true}, [](bool, std::optional<std::string>) {});
    kit::RunLoop::main().runPending();
    notifications.add({"rest", {"Rested\x1b[31m", "", "Your hero is ready.", false, std::nullopt}, 5, false});
    kit::Audio::setResourceExists([](const std::string&) { return true; });
    inn->view().addNew<kit::Button>("Tell")->onTap = [] {
        kit::UrlOpener::open("https://example.org/\x1b[2Jguide");
        kit::ReviewPrompt::requestReview();
        auto made = kit::AudioPlayer::make("bell", kit::AudioChannel::effects);
        made.player->play();
        kit::Haptics::impact(kit::ImpactStyle::heavy);
    };
    front->handleLine("r");
    printed();
    EXPECT_THAT(after("w 5"), ElementsAre("Notification: Rested. Your hero is ready."));
    EXPECT_THAT(after("12"), ElementsAre("Open address: https://example.org/guide",
                                         "The game asks you to rate it. There is no store here, so nothing more happens."));
    EXPECT_THAT(after("sounds on"), ElementsAre("Sounds on: each sound and vibration is shown as a line."));
    EXPECT_THAT(after("12"), ElementsAre("Open address: https://example.org/guide",
                                         "The game asks you to rate it. There is no store here, so nothing more happens.",
                                         "Sound: bell", "Haptic: heavy impact"));
    after("sounds off");
    EXPECT_EQ(after("n").size(), 5u);      // sounds are not kept to be repeated
}

TEST_F(FrontEndTest, anOpenShareSheetOrMailIsAPanelAnsweredByNumberOrBack)
{
    std::vector<std::string> results;
    inn->view().addNew<kit::Button>("Brag")->onTap = [&results] {
        kit::ShareSheet::shared().present({"I won\x1b[2J!", "https://example.org", std::nullopt, {}},
                                          [&results](bool shared) { results.push_back(shared ? "shared" : "kept"); });
    };
    inn->view().addNew<kit::Button>("Report")->onTap = [&results] {
        kit::MailMessage mail;
        mail.toRecipients = {"help@example.org"};
        mail.subject = "Bug";
        mail.body = "It broke.";
        kit::MailComposer::shared().present(mail, [&results](kit::MailComposeResult result) {
            results.push_back(result == kit::MailComposeResult::sent ? "sent" : "cancelled");
        });
    };
    front->handleLine("r");
    printed();
    EXPECT_THAT(after("12"), ElementsAre("Share: I won! https://example.org", "1. Share sheet, heading",
                                         "2. Share, button", "3. Cancel, button"));
    EXPECT_THAT(after("t 1"), ElementsAre("There are no tabs here."));
    EXPECT_EQ(after("2").size(), 13u);     // the page again
    EXPECT_THAT(after("12"), testing::Contains("1. Share sheet, heading"));
    EXPECT_EQ(after("b").size(), 13u);
    EXPECT_THAT(after("13"), ElementsAre("Mail to help@example.org: Bug", "1. New mail, heading", "2. It broke.",
                                         "3. Send, button", "4. Cancel, button"));
    const auto lines = after("3");
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], "Nothing was sent; the mail is saved as " +
                            kit::MailComposer::shared().outboxFiles().at(0).string() + ".");
    EXPECT_THAT(results, ElementsAre("shared", "kept", "sent"));
}

TEST_F(FrontEndTest, theMatchmakerReadsByEarAndAnotherPlayersMoveIsTold)
{
    kit::GameNetworkSettings settings;
    settings.alias = "Ann";
    kit::GameNetwork::configureShared(settings);
    auto& network = kit::GameNetwork::shared();
    network.signIn();
    auto game = std::make_shared<kittest::TurnRecorder>();
    network.registerListener(game);
    inn->view().addNew<kit::Button>("Arena")->onTap = [this, &network] {
        inn->present(std::make_shared<kit::GameNetworkMatchmakerViewController>(network, kit::TurnBasedMatchRequest{}), true);
    };
    front->handleLine("r");
    printed();
    EXPECT_THAT(after("12"), ElementsAre("1. Matches, heading",
                                         "2. Start Game, button, Another player can join once you end your first turn",
                                         "3. Your matches, heading", "4. You have no matches yet.",
                                         "5. Waiting for a player, heading", "6. Nobody is waiting for a player.",
                                         "7. Refresh, button", "8. Cancel, button"));
    after("2");
    ASSERT_EQ(game->events, std::vector<std::string>{"chosen Ann"});
    EXPECT_FALSE(kittest::passTurn(network, game->matches.back(), "Ann's side"));   // the game's first turn

    // Bob, in another game on the same file, joins and moves.
    auto opened = kit::openNetworkStoreFile(dataDir / "game-network.sqlite");
    ASSERT_TRUE(opened.store) << opened.error;
    kit::GameNetwork bob(opened.store, {"T:BOB", "Bob", "Bob"});
    bob.signIn();
    std::shared_ptr<kit::TurnBasedMatch> joined;
    bob.joinMatch(game->matches.back()->matchID, [&](auto match, auto) { joined = match; });
    kit::RunLoop::main().runPending();
    ASSERT_TRUE(joined);
    EXPECT_FALSE(kittest::passTurn(bob, joined, "Bob's side"));

    EXPECT_THAT(after("w 1"), ElementsAre("Your turn in the match with Bob."));
    // Most of the list changed, so it is read again from the top.
    EXPECT_THAT(after("7"), ElementsAre("1. Matches, heading",
                                        "2. Start Game, button, Another player can join once you end your first turn",
                                        "3. Your matches, heading", "4. Match with Bob, Your Turn, button",
                                        "5. Quit match with Bob, button", "6. Waiting for a player, heading",
                                        "7. Nobody is waiting for a player.", "8. Refresh, button", "9. Cancel, button"));
}
