/*
 * Plays a text front end as a player would: a line goes in, and the lines printed for it are
 * compared in full or in part. InnPage supplies the controls, and the fixtures put it, or a set of
 * tabs, on a ScreenDriver's screen and start a FrontEnd that reads it into a string stream. Most
 * tests run on the main run loop's virtual clock, which commands move on, so delays can be checked
 * exactly. Controls added after the start are first read with r and that output is thrown away,
 * which gives them their numbers. Clock, notifications and audio are shared state beneath all of
 * this.
 */
#include "kit/term/FrontEnd.hpp"

#include "../MatchPlayer.hpp"

#include "kit/AlertController.hpp"
#include "kit/Animation.hpp"
#include "kit/Audio.hpp"
#include "kit/AudioStream.hpp"
#include "kit/SoundGenerator.hpp"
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
#include "kit/TabBarController.hpp"
#include "kit/TableView.hpp"
#include "kit/TableViewCell.hpp"
#include "kit/TextField.hpp"
#include "kit/UrlOpener.hpp"
#include "kit/UserNotificationCenter.hpp"
#include "kit/WeakRef.hpp"
#include "kit/term/InputLines.hpp"
#include "support/GameTest.hpp"
#include "support/ScreenDriver.hpp"

#include <gmock/gmock.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <sstream>
#include <thread>
#include <unistd.h>

using testing::ElementsAre;
using testsupport::GameTest;

namespace {

// Posts text as an announcement. The front end prints these ahead of the changes it finds on the
// page, and keeps them for the n command.
void announce(const std::string& text)
{
    kit::Accessibility::post(kit::AccessibilityNotification::announcement, text);
}

// An inn with something for every command: gold to spend, a name to type, a bell that rings
// later, a fire kept up while held, a volume, rooms upstairs and a door that asks first.
class InnPage : public kit::ViewController {
public:
    // The order in which controls are added fixes their numbers. Labels take none, so Buy is 1,
    // Name 2, Ring 3, Stoke 4, Volume 5, Rooms 6, Leave 7 and Look 8. A control put in between
    // would shift the numbers used in the tests below, and Stoke's place in subviews() too.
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
        // The delay runs on the main loop's clock, so the bell stays silent until a later wait has
        // moved time on by two seconds.
        view().addNew<kit::Button>("Ring")->onTap = [] { kit::dispatchMainAfter(2, [] { announce("Ding."); }); };
        auto* stoke = view().addNew<kit::Button>("Stoke");
        stoke->onTouchDown = [this] {
            // The repeating timer holds the page weakly, so a tick that comes after the page has
            // gone does nothing instead of touching a dead object.
            fire = kit::Timer::scheduledTimer(0.5, true, [weak = kit::weakRef(this)](kit::Timer&) {
                if (auto self = weak.lock()) self->gold->setText("Logs: " + std::to_string(++self->logs));
            });
        };
        // Relies on touch down having come first, since that is what sets the timer. Letting go
        // stops the ticks.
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
            // The cancel style is what lets b leave this alert. Its place in the list does not
            // matter.
            alert->addAction({"Stay", kit::AlertActionStyle::cancel, [] { announce("You stay."); }});
            present(alert, true);
        };
        view().addNew<kit::Button>("Look")->onTap = [this] {
            // Names gold as the element to move to, which the front end reports as a Focus line.
            kit::Accessibility::post(kit::AccessibilityNotification::layoutChanged, gold);
        };
    }

    // Belongs to the page's view, not to this pointer, and stays null until the view has loaded.
    kit::Label* gold = nullptr;
    int logs = 0;
    std::shared_ptr<kit::Timer> fire;
};

class FrontEndTest : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        openInn();
    }

    // A new inn and a new front end reading it, as at the start of a game.
    void openInn()
    {
        // The old front end is released before the driver whose screen it reads, and both before
        // the new pair is made. The output stream is not emptied here, so the first screen waits
        // in it for the next printed().
        front.reset();
        driver.reset();
        inn = std::make_shared<InnPage>();
        driver = std::make_unique<kit::testing::ScreenDriver>(std::make_shared<kit::NavigationController>(inn));
        front = std::make_unique<kit::term::FrontEnd>(input, output, kit::term::FrontEnd::Options{false, "Welcome."});
        front->start();
    }

    // The front end and the driver go before the base fixture takes down what they run on.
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
        // Emptying the stream is what makes the next call start from new output.
        output.str("");
        return lines;
    }

    // Sends one line and returns what is waiting in the output. It does not clear the stream
    // first, so anything printed earlier comes back too; that is why most tests call printed()
    // before their first command.
    std::vector<std::string> after(const std::string& line)
    {
        front->handleLine(line);
        return printed();
    }

    // Both streams are declared before the front end, which works on them, so they are destroyed
    // after it.
    std::istringstream input;
    std::ostringstream output;
    std::shared_ptr<InnPage> inn;
    std::unique_ptr<kit::testing::ScreenDriver> driver;
    std::unique_ptr<kit::term::FrontEnd> front;
};

}

TEST_F(FrontEndTest, aCommandBringsItsAnnouncementThenOnlyWhatChanged)
{
    EXPECT_THAT(printed(), ElementsAre("Welcome.", "Inn page.", "Gold: 10", "1. Buy", "2. Name, text field", "Hello.",
                                       "3. Ring", "4. Stoke", "5. Volume, 0%, adjustable", "6. Rooms", "7. Leave",
                                       "8. Look"));
    // The order matters: first what the game said, then what differs on the page. Unchanged lines
    // are not repeated.
    EXPECT_THAT(after("1"), ElementsAre("Bought a bread.", "Gold: 9"));
    // One step of the slider is a tenth of its range, from 0% to 10%.
    EXPECT_THAT(after("+ 5"), ElementsAre("5. Volume, 10%, adjustable"));
    EXPECT_THAT(after("8"), ElementsAre("Focus: Gold: 9"));
    // The page name, two labels and eight numbered controls make 11 lines. The welcome is not said
    // again.
    EXPECT_THAT(after("r").size(), 11u);
    // The history holds what was announced. Page lines, changes and the Focus line are not in it.
    EXPECT_THAT(after("n"), ElementsAre("Bought a bread."));
}

TEST_F(FrontEndTest, aNewPageIsReadWholeAndAPageHeardBeforeByItsNameAndFocus)
{
    printed();
    EXPECT_THAT(after("6"), ElementsAre("Rooms page.", "1. Back to Inn"));
    // A page heard before gives its name, the control last used on it and a hint. Rooms is that
    // control, as it opened the other page.
    EXPECT_THAT(after("b"), ElementsAre("Inn page.", "6. Rooms", "r reads the whole page."));
    EXPECT_THAT(after("7"), ElementsAre("Alert: Leave the inn?", "1. Leave", "2. Stay"));
    // Back leaves an alert by its cancel action, and the page beneath is only named.
    EXPECT_THAT(after("b"), ElementsAre("You stay.", "Inn page.", "7. Leave", "r reads the whole page."));
    EXPECT_THAT(after("b"), ElementsAre("There is no way back from here."));

    // A page that changed while the player was away says what changed, once.
    EXPECT_THAT(after("6").front(), "Rooms page.");
    // Changed while another page is on top, so nothing is said until the inn shows again. The
    // change then takes the place of the focus and hint lines, and the next return is a plain one.
    inn->gold->setText("Gold: 3");
    EXPECT_THAT(after("b"), ElementsAre("Inn page.", "Gold: 3"));
    after("6");
    EXPECT_THAT(after("b").back(), "r reads the whole page.");

    // A page pushed anew is new, though its title is the same.
    after("6");
    after("b");
    // Each tap on Rooms makes a new controller, so the page is judged by its identity and not by
    // its title, and is read whole.
    auto lines = after("6");
    EXPECT_THAT(lines, ElementsAre("Rooms page.", "1. Back to Inn"));
}

TEST_F(FrontEndTest, backLeavesAPageShownOverAnotherByItsOwnWayOut)
{
    printed();
    auto cellar = std::make_shared<kit::ViewController>();
    cellar->setTitle("Cellar");
    cellar->view().addNew<kit::Label>("Barrels");
    // The button sits inside the page's own view, so the raw pointer is valid whenever it is
    // tapped. A shared pointer here would make the page own itself.
    cellar->view().addNew<kit::Button>("Return to Inn")->onTap = [page = cellar.get()] { page->navigationController()->popViewController(false); };
    inn->navigationController()->pushViewController(cellar, false);
    // Without the standard back button, b has to find the page's own Return button. On the inn
    // itself there is nothing of the kind, and b is refused.
    cellar->navigationItem().setHidesBackButton(true);
    // The page was pushed outside any command, so a wait gives the front end its chance to notice
    // it.
    EXPECT_EQ(after("w 1").front(), "Cellar page.");
    EXPECT_EQ(after("b").front(), "Inn page.");
    EXPECT_THAT(after("b"), ElementsAre("There is no way back from here."));
}

TEST_F(FrontEndTest, aControlKeepsItsNumberWhileThePageShowsAndAPanelOverItTakesNewOnes)
{
    auto& page = inn->view();
    // Index 5 is Stoke, because the labels count here: gold, Buy, Name, the greeting and Ring come
    // before it.
    auto* stoke = page.subviews()[5].get();
    printed();
    // Gone for a while and back: the same number, and the numbers after it do not move.
    stoke->hidden = true;
    // A hidden control is reported with its old number, and that number stays reserved for it.
    EXPECT_THAT(after("w 1"), ElementsAre("Gone: 4. Stoke"));
    stoke->hidden = false;
    page.addNew<kit::Button>("Sing");
    // The returning control is said plainly, while the added one is marked as new. It gets 9,
    // since 1 to 8 are still taken even though 4 was away for a while.
    EXPECT_THAT(after("w 1"), ElementsAre("4. Stoke", "New: 9. Sing"));
    EXPECT_THAT(after("7"), ElementsAre("Alert: Leave the inn?", "1. Leave", "2. Stay"));
    after("2");

    // A panel that comes up over the page between two commands never takes the page's numbers.
    auto panel = page.addNew<kit::View>();
    // A modal view hides the rest of the page from reading, so the player hears the panel alone.
    panel->accessibilityViewIsModal = true;
    panel->addNew<kit::Label>("The fire is out.");
    panel->addNew<kit::Button>("Close")->onTap = [panel] { panel->removeFromSuperview(); };
    // Unlike an alert, which counts from 1, the panel lives on the same page and continues after
    // 9. A player who typed an old number as the panel came up cannot press Close by accident.
    EXPECT_THAT(after("w 1"), ElementsAre("The fire is out.", "10. Close"));
    // The focus goes back to Leave, the control last used before the panel opened.
    EXPECT_THAT(after("10"), ElementsAre("Inn page.", "7. Leave", "r reads the whole page."));
}

TEST_F(FrontEndTest, aLongPageOpensInPartsThatPReadsInTurnOrByNumber)
{
    inn->view().addNew<kit::Button>("Tips")->onTap = [this] {
        auto tips = std::make_shared<kit::ViewController>();
        tips->setTitle("Tips");
        for (const auto* section : {"Fishing", "Gathering", "Hunting"}) {
            // Headings are where the page is divided, so three sections make three parts of one
            // heading and ten tips each.
            tips->view().addNew<kit::Label>(section)->setAccessibilityTraits(kit::AccessibilityTraits::header);
            for (int tip = 0; tip < 10; ++tip) {
                // Each starts and ends its own way, so that no words are shared.
                tips->view().addNew<kit::Label>(std::to_string(tip) + ": always carry berries and water before you go " +
                                                section + " " + std::to_string(tip * 7));
            }
        }
        inn->navigationController()->pushViewController(tips, true);
    };
    // Tips was added after the start. Reading the page once takes it in as item 9, and the output
    // is dropped.
    front->handleLine("r");
    printed();
    auto opening = after("9");
    EXPECT_EQ(opening.front(), "Tips page.");
    EXPECT_EQ(opening.back(), "Part 1 of 3; p for the next, p and a number for that one, r for all.");
    EXPECT_EQ(after("p").front(), "Gathering, heading");
    EXPECT_EQ(after("p").front(), "Hunting, heading");
    // Going past the end does not wrap round to the first part; the player has to ask for it by
    // number.
    EXPECT_THAT(after("p"), ElementsAre("That was the last part; p 1 reads the first again."));
    EXPECT_EQ(after("p 1").front(), "Fishing, heading");
    EXPECT_THAT(after("p 4"), ElementsAre("There is no part 4; there are 3."));
    // The page name, the back button and 3 x 11 lines of headings and tips: r reads across the
    // parts.
    EXPECT_EQ(after("r").size(), 1u + 1u + 33u);
}

TEST_F(FrontEndTest, backClosesAnAlertByItsCancelOrItsOnlyButton)
{
    // The callbacks below keep a reference to this local, so they may run while the test body runs
    // but not after it.
    std::vector<std::string> chosen;
    inn->view().addNew<kit::Button>("Notice")->onTap = [this, &chosen] {
        auto alert = std::make_shared<kit::AlertController>("Closed", "Come back at dawn.");
        alert->addAction({"OK", kit::AlertActionStyle::defaultStyle, [&chosen] { chosen.push_back("OK"); }});
        inn->present(alert, true);
    };
    inn->view().addNew<kit::Button>("Choice")->onTap = [this, &chosen] {
        auto alert = std::make_shared<kit::AlertController>("Which room?", std::nullopt);
        alert->addAction({"Attic", kit::AlertActionStyle::defaultStyle, [&chosen] { chosen.push_back("Attic"); }});
        alert->addAction({"Cellar", kit::AlertActionStyle::defaultStyle, [&chosen] { chosen.push_back("Cellar"); }});
        inn->present(alert, true);
    };
    front->handleLine("r");
    printed();
    EXPECT_THAT(after("9"), ElementsAre("Alert: Closed", "Come back at dawn.", "1. OK"));
    // OK is not a cancel action, but as the sole button it is the one way out, so b presses it.
    EXPECT_THAT(after("b"), ElementsAre("Inn page.", "9. Notice", "r reads the whole page."));
    after("10");
    // With two ordinary buttons b would have to choose for the player, so it refuses and leaves
    // the alert open. The 2 that follows can therefore still pick Cellar.
    EXPECT_THAT(after("b"), ElementsAre("This alert has no Cancel; choose one of its buttons by its number."));
    after("2");
    EXPECT_THAT(chosen, ElementsAre("OK", "Cellar"));
}

TEST_F(FrontEndTest, typingAsksForTheTextAndKeepsOnlyPrintableCharacters)
{
    printed();
    EXPECT_THAT(after("2"), ElementsAre("Type the text for Name, then press Enter."));
    EXPECT_THAT(after("3"), ElementsAre("2. Name, 3, text field", "Hello, 3."));    // the answer, not a command
    // The terminal sequence from the escape to the bell character is dropped whole, not just its
    // unprintable ends, so Ann and Lee are left with one space between them.
    EXPECT_THAT(after("2 Ann\x1b]0;owned\x07 Lee"), ElementsAre("2. Name, Ann Lee, text field", "Hello, Ann Lee."));
    EXPECT_THAT(after("s 1 Ann"), ElementsAre("Item 1 is not a text field."));
}

TEST_F(FrontEndTest, timeMovesOnlyWhenThePlayerWaitsOrHolds)
{
    printed();
    // The bell is due 2 seconds after this tap. The tap itself does not carry the clock that far,
    // and 1.5 + 0.5 seconds of waiting reach it exactly.
    EXPECT_THAT(after("3"), ElementsAre("Nothing changed."));
    EXPECT_THAT(after("w 1.5"), ElementsAre("Nothing changed."));
    EXPECT_THAT(after("w 0.5"), ElementsAre("Ding."));
    // Held for 1.2 seconds: the fire ticks at 0.5 and 1.0, then stops when let go.
    EXPECT_THAT(after("hold 4 1.2"), ElementsAre("Logs: 2"));
    // The fire's timer was cancelled on letting go and the bell has rung, so nothing may be left
    // on the loop.
    EXPECT_EQ(kit::RunLoop::main().scheduledTimerCount(), 0u);
}

TEST_F(FrontEndTest, wAloneWaitsExactlyUntilTheGameNextSaysSomething)
{
    auto& loop = kit::RunLoop::main();
    // A target that opens for a moment, and a bow that needs a while to draw again.
    inn->view().addNew<kit::Button>("Aim")->onTap = [] {
        kit::dispatchMainAfter(1.5, [] { kit::Accessibility::postCue("Now", "The target is in sight"); });
    };
    auto* shoot = inn->view().addNew<kit::Button>("Shoot");
    shoot->onTap = [shoot] {
        // Out of use for three seconds and then back without announcing anything, so the wait
        // below has to notice the control itself.
        shoot->enabled = false;
        kit::dispatchMainAfter(3, [shoot] { shoot->enabled = true; });
    };
    front->handleLine("r");
    printed();

    after("3");
    double start = loop.now();
    EXPECT_THAT(after("w"), ElementsAre("Ding."));
    // The wait ends at the announcement, 2 seconds on, and not at some later round step.
    EXPECT_NEAR(loop.now() - start, 2, 1e-6);

    // The moment to act: its word first; the game's own words with it only the first time.
    after("9");
    start = loop.now();
    EXPECT_THAT(after("w"), ElementsAre("Now. The target is in sight"));
    EXPECT_NEAR(loop.now() - start, 1.5, 1e-6);
    after("9");
    // The same cue a second time is cut to its word, so that the player can act sooner.
    EXPECT_THAT(after("w"), ElementsAre("Now."));

    // A control back in use is said as it comes back.
    EXPECT_THAT(after("10"), ElementsAre("10. Shoot, dimmed"));
    start = loop.now();
    EXPECT_THAT(after("w"), ElementsAre("Ready.", "10. Shoot"));
    // The tolerance is wider than above because no announcement marks the moment when the button
    // is enabled again.
    EXPECT_NEAR(loop.now() - start, 3, 0.25);

    start = loop.now();
    // With nothing pending, the wait gives up at its limit and says so instead of running on for
    // ever.
    EXPECT_THAT(after("w"), ElementsAre("Nothing happened in 2 minutes."));
    EXPECT_NEAR(loop.now() - start, kit::term::FrontEnd::longestVirtualWait, 1e-6);
}

TEST_F(FrontEndTest, theWordOfAMomentToActRingsTheBellOnATerminal)
{
    std::ostringstream rung;
    // The last option turns the bell on. This front end has its own stream, so the fixture's
    // output does not mix with what is compared.
    kit::term::FrontEnd ringing(input, rung, kit::term::FrontEnd::Options{false, "", false, true});
    ringing.start();
    rung.str("");
    kit::Accessibility::postCue("Now", "The target is in sight");
    // Plays the part of the time between two commands, when a cue has to be heard without any
    // input.
    ringing.runDueWork();
    // The bell character comes before the words and on the same line, so the sound is not held up
    // by the text.
    EXPECT_EQ(rung.str(), "\aNow. The target is in sight\n");
}

TEST_F(FrontEndTest, aWaitInRealTimeLastsAsLongAsAskedEvenAfterTheLoopWasWoken)
{
    printed();
    // From here waits take real time, so the test keeps them to a twentieth of a second.
    kit::RunLoop::main().useSystemClock();
    // A reply from another thread wakes the loop before the player's first wait.
    kit::RunLoop::main().wake();
    const auto start = std::chrono::steady_clock::now();
    // The wake still pending would end a single sleep at once. The wait has to look at the clock
    // again and sleep for what remains. Just the lower bound is checked, since a busy machine may
    // take longer.
    EXPECT_THAT(after("w 0.05"), ElementsAre("Nothing changed."));
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(50));
}

TEST_F(FrontEndTest, workBetweenCommandsSpeaksAnnouncementsAndKeepsChangesForTheNextCommand)
{
    printed();
    kit::dispatchMainAsync([this] {
        inn->gold->setText("Gold: 99");
        announce("A coin falls.");
    });
    // Speaks the announcement but leaves the changed label alone. Had it taken note of the new
    // text without printing it, the next command would find no difference and the player would
    // never hear of it.
    front->runDueWork();
    EXPECT_THAT(printed(), ElementsAre("A coin falls."));
    EXPECT_THAT(after("w 1"), ElementsAre("Gold: 99"));
}

TEST_F(FrontEndTest, anAnnouncementOfTheTextAPageAlsoShowsIsSaidOnce)
{
    printed();
    kit::dispatchMainAfter(0.5, [this] {
        inn->gold->setText("Awake!");
        announce("Awake!");
    });
    // The label and the announcement carry the same words, so one line serves for both.
    EXPECT_THAT(after("w 1"), ElementsAre("Awake!"));
    kit::dispatchMainAfter(0.5, [this] {
        inn->gold->setText("Gold: 3");
        announce("Awake!");
    });
    // The label says something else this time, so both are printed. Awake! is said again although
    // an earlier command said it, so repeats are dropped within one command and not across
    // commands.
    EXPECT_THAT(after("w 1"), ElementsAre("Awake!", "Gold: 3"));
    // Read with its state words after it, the text is still said once.
    kit::dispatchMainAfter(0.5, [this] {
        inn->gold->setAccessibilityTraits(kit::AccessibilityTraits::header);
        inn->gold->setText("You won!");
        announce("You won!");
    });
    // The announcement and the heading's line are joined: the text once, then the state word as a
    // sentence of its own.
    EXPECT_THAT(after("w 1"), ElementsAre("You won! Heading"));
}

TEST_F(FrontEndTest, mistakesGetAShortHelpfulLine)
{
    printed();
    EXPECT_THAT(after("12"), ElementsAre("There is no item 12; the numbers here go up to 8. Type r to hear them."));
    EXPECT_THAT(after("+ 1"), ElementsAre("Item 1 cannot be turned up or down."));
    // Asking for a part of a plain button gets a fuller answer than a missing letter on a row that
    // does have parts.
    EXPECT_THAT(after("1b"), ElementsAre("Item 1b is not on this screen. Item 1 has no lettered parts."));
    EXPECT_THAT(after("t 1"), ElementsAre("There are no tabs here."));
    EXPECT_THAT(after("t"), ElementsAre("There are no tabs here."));
    EXPECT_THAT(after("dance"), ElementsAre("Not a command. h for help."));
    EXPECT_THAT(after("-1"), ElementsAre("Put a space after -, for example - 3."));
    // Pressing Enter by itself is no mistake and prints nothing.
    EXPECT_THAT(after(""), ElementsAre());
}

TEST_F(FrontEndTest, helpNamesTheAliasesClosingAnAlertAndTheEndOfInputInShortLines)
{
    printed();
    const auto lines = after("?");
    // All spellings of help must give the same lines.
    EXPECT_EQ(lines, after("help"));
    std::string all;
    for (const auto& line : lines) {
        EXPECT_LT(line.size(), 80u) << line;
        // The lines are joined with their indent removed, so a phrase broken over two lines is
        // still found. A blank help line would have no first character to find and make substr
        // throw.
        all += line.substr(line.find_first_not_of(' ')) + " ";     // a line goes on indented
    }
    for (const char* said : {"h, ? or help", "q, quit or exit", "end of the input", "On an alert, b", "t lists the tabs", "4a",
                             "closes a Spirit Guide or a pop-up"}) {
        EXPECT_NE(all.find(said), std::string::npos) << said;
    }
}

TEST_F(FrontEndTest, theEndOfInputQuitsAsQDoesOnceAndSaysTheGameWasSaved)
{
    int saves = 0;
    front->setQuitHandler([&saves] { ++saves; });
    printed();
    // The 1 after q must stay unread: bread is bought once in the expected output.
    input.str("1\nq\n1\n");
    front->run();
    EXPECT_THAT(printed(), ElementsAre("Bought a bread.", "Gold: 9", "Game saved. Goodbye."));
    EXPECT_EQ(saves, 1);
    EXPECT_TRUE(front->hasQuit());
    // After quitting, a line is turned down and the result is false.
    EXPECT_FALSE(front->handleLine("1"));

    // New text does not reset a stream's end-of-input state, so it is cleared first.
    input.clear();
    input.str("1\n");
    // This input has no q. Reaching its end must call the quit handler once, just as q did, which
    // brings the count to 2.
    kit::term::FrontEnd second(input, output, {});
    second.setQuitHandler([&saves] { ++saves; });
    second.run();
    EXPECT_EQ(saves, 2);
    EXPECT_EQ(printed().back(), "Game saved. Goodbye.");
}

TEST_F(FrontEndTest, aPipeIsReadInRealTimeToItsLastLineEvenWithoutALineEnd)
{
    printed();
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    const std::string script = "1\n2\nAda";
    // Written before anyone reads, which works because so short a script fits into the pipe.
    // Closing the write end afterwards is what lets the reader see the end.
    ASSERT_EQ(::write(ends[1], script.data(), script.size()), static_cast<ssize_t>(script.size()));
    ::close(ends[1]);
    front->runOnTerminal(ends[0]);
    ::close(ends[0]);
    // Ada has no line end and is still taken as the answer for the name. No quit handler is set
    // here, so the farewell does not speak of saving.
    EXPECT_THAT(printed(), ElementsAre("Bought a bread.", "Gold: 9", "Type the text for Name, then press Enter.",
                                       "2. Name, Ada, text field", "Hello, Ada.", "Goodbye."));
}

TEST_F(FrontEndTest, aLineLongerThanALineMayHoldIsRefusedWhileTheLinesAroundItAreRead)
{
    // Each reader: the stream of a virtual-time run, and a pipe written by another thread,
    // since a pipe holds less than such a line.
    const auto limit = kit::term::InputLines::maximumBytes;
    // The first 2 asks for a name, the line one byte too long is refused, and the 1 after it is a
    // command again and not the name. The second 2 is answered with a line of exactly the limit.
    const std::string script = "2\n" + std::string(limit + 1, 'x') + "\n1\n2\n" + std::string(limit, 'y') + "\n";
    const std::vector<std::function<void()>> readers = {
        [&] {
            input.clear();
            input.str(script);
            front->run();
        },
        [&] {
            int ends[2];
            ASSERT_EQ(::pipe(ends), 0);
            std::thread writer([&script, end = ends[1]] {
                for (std::size_t done = 0; done < script.size();) {
                    const auto count = ::write(end, script.data() + done, script.size() - done);
                    // A pipe may take part of what is offered, so the loop goes on from the count
                    // it accepted and stops on an error.
                    if (count <= 0) break;
                    done += static_cast<std::size_t>(count);
                }
                ::close(end);
            });
            front->runOnTerminal(ends[0]);
            // The writer must be finished before the read end closes, since writing to a pipe
            // without a reader fails, and before its thread object is destroyed.
            writer.join();
            ::close(ends[0]);
        },
    };
    for (const auto& read : readers) {
        SCOPED_TRACE(&read == &readers.front() ? "stream" : "pipe");
        // The reader before this one has quit its front end and spent gold, so each starts with a
        // new inn.
        openInn();
        printed();
        read();
        const auto lines = printed();
        ASSERT_GE(lines.size(), 4u);
        // The first four lines are enough here, because a later one repeats the whole name of 64
        // KB.
        EXPECT_THAT(std::vector(lines.begin(), lines.begin() + 4),
                    ElementsAre("Type the text for Name, then press Enter.",
                                "That line was not read: it is longer than the 64 KB a line may hold.",
                                "Bought a bread.", "Gold: 9"));
        // A line of exactly the limit is still one line.
        auto* name = dynamic_cast<kit::TextField*>(driver->element("Name"));
        // Null if no element is called Name or if it is not a text field.
        ASSERT_NE(name, nullptr);
        EXPECT_EQ(name->text(), std::string(limit, 'y'));
    }
}

TEST_F(FrontEndTest, aFatalStopReadsTheAlertOnTopThenTheStopSafely)
{
    printed();
    // The reason may hold text from outside the game, so its control sequence is dropped before
    // printing.
    front->presentFatalStop("Save", "the disk\x1b[2J is full");
    EXPECT_THAT(printed(), ElementsAre("The game has to stop. Save: the disk is full"));

    auto alert = std::make_shared<kit::AlertController>("Error 63", "Please report\x1b]0;x\x07 this error.");
    alert->addAction({"OK", kit::AlertActionStyle::cancel, {}});
    inn->present(alert, true);
    // The alert was presented without a command and has not been read yet. It comes first so the
    // player learns what led to the stop. Its button is left out of the lines.
    front->presentFatalStop("Save", "failed at line 68");
    EXPECT_THAT(printed(), ElementsAre("Alert: Error 63", "Please report this error.",
                                       "The game has to stop. Save: failed at line 68"));
}

TEST_F(FrontEndTest, onVirtualTimeACommandLetsItsAnimationEndButAWaitStaysExact)
{
    auto* cloak = inn->view().addNew<kit::Button>("Hang up cloak");
    auto* hook = inn->view().addNew<kit::Label>("Hook");
    cloak->onTap = [hook] {
        // The completion runs when the quarter second is over. It is what removes the label and
        // speaks, so the command has to stay until then for the player to hear the result.
        kit::animate(0.25, [] {}, [hook](bool) {
            hook->removeFromSuperview();
            announce("The cloak hangs.");
        });
    };
    front->handleLine("r");
    printed();
    const double start = kit::RunLoop::main().now();
    EXPECT_THAT(after("9"), ElementsAre("The cloak hangs.", "Gone: Hook"));
    // The clock stops at the end of the animation, not at the end of the settle interval.
    EXPECT_NEAR(kit::RunLoop::main().now() - start, 0.25, 1e-6);

    // Due at 0.25 + 0.3 = 0.55 seconds from the start. The first wait ends at 0.35, short of it,
    // and is not stretched to let things settle; the second reaches 0.55 and hears the knock.
    kit::dispatchMainAfter(0.3, [] { announce("A knock."); });
    EXPECT_THAT(after("w 0.1"), ElementsAre("Nothing changed."));
    EXPECT_NEAR(kit::RunLoop::main().now() - start, 0.35, 1e-6);
    EXPECT_THAT(after("w 0.2"), ElementsAre("A knock."));
}

TEST_F(FrontEndTest, aLongPressHoldsForTheRecognisersMinimumOnTheClock)
{
    auto* rope = inn->view().addNew<kit::Label>("Bell rope");
    auto pull = std::make_shared<kit::LongPressGestureRecognizer>([](kit::LongPressGestureRecognizer& recogniser) {
        // Began is reported once the minimum time is reached, and ended when the press is let go.
        if (recogniser.state() == kit::LongPressGestureRecognizer::State::began) announce("The rope is pulled.");
        if (recogniser.state() == kit::LongPressGestureRecognizer::State::ended) announce("The rope is let go.");
    });
    pull->minimumPressDuration = 1.5;
    rope->addGestureRecognizer(pull);
    front->handleLine("r");
    printed();
    const double start = kit::RunLoop::main().now();
    EXPECT_THAT(after("l 9"), ElementsAre("The rope is pulled.", "The rope is let go."));
    // The hold takes its length from the recogniser, 1.5 seconds here, and nothing is added, since
    // no work is going on afterwards.
    EXPECT_NEAR(kit::RunLoop::main().now() - start, 1.5, 1e-6);
}

TEST_F(FrontEndTest, aLongPressHoldsOnWhileWhatItSetGoingGoesOnUntilTheGameStopsIt)
{
    // Three bites, one every half second while the button is held; the last hides it.
    int bites = 3;
    std::shared_ptr<kit::Timer> eating;
    auto* eat = inn->view().addNew<kit::Button>("Eat");
    eat->onTouchDown = [&, eat] {
        // The counter and the timer are captured by reference and outlive each command, while the
        // button pointer is copied because it is a local of its own.
        eating = kit::Timer::scheduledTimer(0.5, true, [&, eat](kit::Timer& timer) {
            // The ticks at 0.5, 1.0 and 1.5 seconds take the count from 3 to 0. The third hides
            // the button and stops the timer, which ends the hold at 1.5.
            if (--bites == 0) {
                eat->hidden = true;
                timer.invalidate();
            }
        });
    };
    eat->onTap = [&] {
        if (eating) eating->invalidate();
    };
    front->handleLine("r");
    printed();
    const double start = kit::RunLoop::main().now();
    EXPECT_THAT(after("l 9"), ElementsAre("Gone: 9. Eat"));
    EXPECT_EQ(bites, 0);
    EXPECT_NEAR(kit::RunLoop::main().now() - start, 1.5, 1e-6);

    // Something that never stops by itself is held for as long as a hold may last.
    EXPECT_THAT(after("l 4"), ElementsAre("Logs: 20"));
}

TEST_F(FrontEndTest, backLeavesAPanelByItsWayOutOrItsCloseButtonAndARefusalSaysWhatToDo)
{
    auto& page = inn->view();
    front->handleLine("r");
    printed();
    auto panel = page.addNew<kit::View>();
    panel->accessibilityViewIsModal = true;
    panel->addNew<kit::Label>("The fire is out.");
    panel->addNew<kit::Button>("Close fire pop-up")->onTap = [panel] { panel->removeFromSuperview(); };
    EXPECT_THAT(after("w 1"), ElementsAre("The fire is out.", "9. Close fire pop-up"));
    // The panel's name comes from its close button, Close fire pop-up, without the first word. The
    // hint gives that button's number as the way out.
    EXPECT_THAT(after("1"), ElementsAre("Item 1 is under the fire pop-up. Close the fire pop-up first: 9."));
    // No control of the page had been used, as the 1 was refused, so the focus is on the first
    // element.
    EXPECT_THAT(after("b"), ElementsAre("Inn page.", "Gold: 10", "r reads the whole page."));

    // A panel with a way out of its own (its close button says something else) is left by it,
    // and is named by its label.
    auto guide = page.addNew<kit::View>();
    guide->accessibilityViewIsModal = true;
    guide->setAccessibilityLabel("Spirit Guide");
    guide->addNew<kit::Button>("Start gathering food")->onTap = [guide] { guide->removeFromSuperview(); };
    // The escape action is the way out here, since the button's title does not say that it closes
    // anything. The hint therefore offers b and not a number.
    guide->onAccessibilityEscape = [guide] { guide->removeFromSuperview(); };
    after("w 1");
    EXPECT_THAT(after("3"), ElementsAre("Item 3 is under the Spirit Guide. Close the Spirit Guide first: b."));
    EXPECT_EQ(after("b").front(), "Inn page.");
    // The guide has been removed, and its way out must have gone with it.
    EXPECT_THAT(after("b"), ElementsAre("There is no way back from here."));
}

TEST_F(FrontEndTest, servicesReachThePlayerAsSafeLinesAndSoundsOnlyWhenAsked)
{
    printed();
    auto& notifications = kit::UserNotificationCenter::current();
    // Permission is asked for first, and the loop is run so that the answer has arrived before a
    // notification is added.
    notifications.requestAuthorization({true, true, true}, [](bool, std::optional<std::string>) {});
    kit::RunLoop::main().runPending();
    notifications.add({"rest", {"Rested\x1b[31m", "", "Your hero is ready.", false, std::nullopt}, 5, false});
    // Every sound name counts as present, so the bell can be played without a sound file.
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
    // Sounds are off until asked for, so the bell and the vibration of this tap leave no line. The
    // address is printed without its control sequence.
    EXPECT_THAT(after("9"), ElementsAre("Open address: https://example.org/guide",
                                        "The game asks you to rate it. There is no store here, so nothing more happens."));
    EXPECT_THAT(after("sounds on"), ElementsAre("Sounds on: each sound and vibration is shown as a line."));
    EXPECT_THAT(after("9"), ElementsAre("Open address: https://example.org/guide",
                                        "The game asks you to rate it. There is no store here, so nothing more happens.", "Sound: bell", "Haptic: heavy impact"));
    after("sounds off");
    // One notification and two lines from each of the two taps make 5. The lines that answer the
    // sounds command are not kept either.
    EXPECT_EQ(after("n").size(), 5u);      // sounds are not kept to be repeated
}

TEST_F(FrontEndTest, aSoundServerThatDoesNotAnswerIsSaidOnceWhenTheFirstSoundPlays)
{
    printed();
    kit::Audio::setResourceExists([](const std::string&) { return true; });
    // A sound that never ends: it fills each buffer it is given, so playing it keeps asking for
    // output.
    struct Bell final : kit::SoundGenerator {
        std::size_t render(float* out, std::size_t frames) override
        {
            std::fill(out, out + frames, 0.1f);
            return frames;
        }
    };
    kit::Audio::setSoundMaker([](const std::string&) { return std::make_unique<Bell>(); });
    // Stands for a machine without a sound server: no stream is returned, and the reason is left
    // in failure.
    kit::Audio::playThroughStream([](std::string& failure) -> std::unique_ptr<kit::AudioStream> {
        failure = "nobody listens";
        return nullptr;
    });
    // Keeps the players alive after the tap that made them, so a sound is not cut off when its
    // handler returns.
    std::vector<std::shared_ptr<kit::AudioPlayer>> players;
    inn->view().addNew<kit::Button>("Ring")->onTap = [&players] {
        players.push_back(kit::AudioPlayer::make("bell", kit::AudioChannel::effects).player);
        players.back()->play();
    };
    front->handleLine("r");
    const auto screen = printed();
    ASSERT_THAT(screen, ::testing::Contains("9. Ring"));
    // The server is asked a moment after the first sound, off the start; the answer is said
    // with sounds off, once, as a line of its own.
    const std::string line = "No sound server answers, so the game is silent; sounds on describes each sound.";
    // The answer may come during any of these commands, so the lines of all three are gathered and
    // the message is counted over the whole. Waiting for the output before the last one makes sure
    // that the answer is in by then.
    auto heard = after("9");
    for (const auto& more : after("w 1")) heard.push_back(more);
    kit::Audio::waitForOutput();
    for (const auto& more : after("w 1")) heard.push_back(more);
    EXPECT_EQ(std::count(heard.begin(), heard.end(), line), 1) << ::testing::PrintToString(heard);
    after("9");
    // The second sound meets the same silence, but the player has been told already.
    for (const auto& more : after("w 1")) EXPECT_NE(more, line);
    EXPECT_THAT(after("sounds on"), ElementsAre("Sounds on: each sound and vibration is shown as a line."));
    EXPECT_THAT(after("9"), ElementsAre("Sound: bell"));
}

TEST_F(FrontEndTest, anOpenShareSheetOrMailIsAPanelAnsweredByNumberOrBack)
{
    std::vector<std::string> results;
    inn->view().addNew<kit::Button>("Brag")->onTap = [&results] {
        // The callback gets true for sharing and false for leaving, which is how the test tells
        // the number from b.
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
    // The line with the content comes first, cleaned of its control sequence. The sheet then
    // counts its buttons from 1 like an alert, and covers the page.
    EXPECT_THAT(after("9"), ElementsAre("Share: I won! https://example.org", "Share sheet, heading", "1. Share", "2. Cancel"));
    EXPECT_THAT(after("t 1"), ElementsAre("There are no tabs here."));
    EXPECT_THAT(after("1"), ElementsAre("Shared. Nothing leaves this computer.", "Inn page.", "9. Brag",
                                        "r reads the whole page."));
    EXPECT_THAT(after("9"), testing::Contains("Share sheet, heading"));
    // Leaving by b counts as Cancel, so nothing is said about sharing, and the page returns with
    // its focus on Brag.
    EXPECT_THAT(after("b"), ElementsAre("Inn page.", "9. Brag", "r reads the whole page."));
    EXPECT_THAT(after("10"), ElementsAre("Mail to help@example.org: Bug", "New mail, heading", "It broke.", "1. Send",
                                         "2. Cancel"));
    // The lines are joined so that the message and the file name are found wherever the text was
    // divided.
    std::string sent;
    for (const auto& line : after("1")) sent += line;
    EXPECT_NE(sent.find("Nothing was sent; the mail is saved as"), std::string::npos);
    // An empty outbox makes at(0) throw, so the test also fails if the mail was not written to a
    // file.
    EXPECT_NE(sent.find(kit::MailComposer::shared().outboxFiles().at(0).filename().string()), std::string::npos);
    EXPECT_THAT(results, ElementsAre("shared", "kept", "sent"));
}

TEST_F(FrontEndTest, theMatchmakerReadsByEarAndAnotherPlayersMoveIsTold)
{
    kit::GameNetworkSettings settings;
    settings.alias = "Ann";
    // The shared network takes its settings here, before it is first fetched and signed in.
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
    EXPECT_THAT(after("9"), ElementsAre("Matches, heading",
                                        "1. Start Game, Another player can join once you end your first turn",
                                        "Your matches, heading", "You have no matches yet.",
                                        "Waiting for a player, heading", "Nobody is waiting for a player.", "2. Refresh",
                                        "3. Cancel"));
    after("1");
    // The recorder hears which match the player chose. That match is then used to make Ann's first
    // move.
    ASSERT_EQ(game->events, std::vector<std::string>{"chosen Ann"});
    EXPECT_FALSE(kittest::passTurn(network, game->matches.back(), "Ann's side"));   // the game's first turn

    // Bob, in another game on the same file, joins and moves.
    auto opened = kit::openNetworkStoreFile(dataDir / "game-network.sqlite");
    ASSERT_TRUE(opened.store) << opened.error;
    // A second network on the same store file plays the other side. The two share nothing but that
    // file, so Bob's move has to be picked up from it.
    kit::GameNetwork bob(opened.store, {"T:BOB", "Bob", "Bob"});
    bob.signIn();
    std::shared_ptr<kit::TurnBasedMatch> joined;
    bob.joinMatch(game->matches.back()->matchID, [&](auto match, auto) { joined = match; });
    // Joining answers through the main loop, so joined stays empty until the pending work has run.
    kit::RunLoop::main().runPending();
    ASSERT_TRUE(joined);
    EXPECT_FALSE(kittest::passTurn(bob, joined, "Bob's side"));

    // The news comes while the matchmaker is still open and while time passes, not in answer to a
    // command about the match.
    EXPECT_THAT(after("w 1"), ElementsAre("Your turn in the match with Bob."));
    // The match and its quit take new numbers; Refresh and Cancel keep theirs.
    EXPECT_THAT(after("2"), ElementsAre("Gone: You have no matches yet.", "New: 4. Match with Bob, Your Turn",
                                        "New: 5. Quit match with Bob"));
}

namespace {

// A list whose rows each hold a track's name with Play and Stop.
class MusicPage : public kit::ViewController, public kit::TableViewDataSource {
public:
    void viewDidLoad() override
    {
        setTitle("Music Room");
        auto* table = view().addNew<kit::TableView>(view().bounds());
        // The rows cannot be chosen themselves, so the buttons inside them are what the player can
        // use.
        table->allowsSelection = false;
        table->dataSource = this;
        // Makes an empty row. The order of label, Play and Stop must stay as it is, because
        // cellForRowAt() fetches them by position and casts without a check.
        table->registerCell("Track", [] {
            auto cell = std::make_shared<kit::TableViewCell>();
            cell->contentView().addNew<kit::Label>("");
            cell->contentView().addNew<kit::Button>("Play");
            cell->contentView().addNew<kit::Button>("Stop");
            return cell;
        });
    }
    int numberOfRowsInSection(kit::TableView&, int) override { return static_cast<int>(tracks.size()); }
    std::shared_ptr<kit::TableViewCell> cellForRowAt(kit::TableView& list, kit::IndexPath path) override
    {
        // The cell may have served another row before, so its text and both handlers are set again
        // each time.
        auto cell = list.dequeueReusableCell("Track", path);
        const auto& name = tracks[static_cast<std::size_t>(path.row)];
        auto& parts = cell->contentView().subviews();
        static_cast<kit::Label*>(parts[0].get())->setText(name);
        // Captured by value: name refers to an element of tracks, but the handler gets its own
        // copy of the string and does not depend on the list later.
        static_cast<kit::Button*>(parts[1].get())->onTap = [name] { announce("Playing " + name + "."); };
        static_cast<kit::Button*>(parts[2].get())->onTap = [] { announce("Stopped."); };
        return cell;
    }

    std::vector<std::string> tracks{"Grassland Melody", "Sea Ballad"};
};

}

TEST_F(FrontEndTest, aListRowIsOneLineWhosePartsAreUsedByLetter)
{
    inn->view().addNew<kit::Button>("Music")->onTap = [this] {
        inn->navigationController()->pushViewController(std::make_shared<MusicPage>(), true);
    };
    front->handleLine("r");
    printed();
    // Each track is one numbered line and its buttons are lettered in order, which keeps a long
    // list short to listen to.
    EXPECT_THAT(after("9"), ElementsAre("Music Room page.", "1. Back to Inn", "2. Grassland Melody: 2a Play, 2b Stop",
                                        "3. Sea Ballad: 3a Play, 3b Stop"));
    EXPECT_THAT(after("3a"), ElementsAre("Playing Sea Ballad."));
    EXPECT_THAT(after("2B"), ElementsAre("Stopped."));
    // A bare number does not say which button is meant, so nothing is pressed and the choices are
    // listed.
    EXPECT_THAT(after("2"), ElementsAre("Type 2a for Play or 2b for Stop."));
    EXPECT_THAT(after("2c"), ElementsAre("Item 2c is not on this screen."));
    // Back on the inn, the focus is on the button that opened the music room.
    EXPECT_THAT(after("b"), ElementsAre("Inn page.", "9. Music", "r reads the whole page."));
}

namespace {

// Tabs whose pages name themselves when they appear, as a screen reader would want them to.
class NamingPage : public kit::ViewController {
public:
    // Without a greeting the page says its name followed by page. The member is read through
    // this->name because the parameter has been moved from by then, so name has to be declared
    // before greeting.
    explicit NamingPage(std::string name, std::string greeting = {})
        : name(std::move(name)), greeting(greeting.empty() ? this->name + " page." : std::move(greeting))
    {
        setTitle(this->name);
    }
    void viewDidLoad() override
    {
        view().addNew<kit::Button>("Look around")->onTap = [this] {
            auto alert = std::make_shared<kit::AlertController>("Locked", std::nullopt);
            // As a page that shows again under the alert and then leaves for the first tab.
            alert->addAction({"OK", kit::AlertActionStyle::defaultStyle, [this] {
                                  // Announces the page first and then leaves it, so the greeting
                                  // is already out of date when the command finishes.
                                  announce(greeting);
                                  if (auto* tabs = tabBarController()) tabs->setSelectedIndex(0);
                              }});
            present(alert, true);
        };
    }
    void viewDidAppear(bool) override { announce(greeting); }
    // Declared ahead of greeting because members are set in this order and greeting is built from
    // it.
    std::string name;
    std::string greeting;   // what the page says of itself when it appears
};

class FrontEndTabsTest : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        tabs = std::make_shared<kit::TabBarController>();
        // Map greets with other words than its title gives, so the front end cannot find the
        // repeat by comparing the two texts.
        tabs->setViewControllers({std::make_shared<kit::NavigationController>(std::make_shared<NamingPage>("Camp")),
                                  std::make_shared<kit::NavigationController>(std::make_shared<NamingPage>("Map", "Mapping page."))});
        driver = std::make_unique<kit::testing::ScreenDriver>(tabs);
        front = std::make_unique<kit::term::FrontEnd>(input, output, kit::term::FrontEnd::Options{});
        front->start();
    }
    void TearDown() override
    {
        front.reset();
        driver.reset();
        GameTest::TearDown();
    }
    // Clears the output before the line is sent, unlike the helper of the inn's fixture, so the
    // first screen left by SetUp does not get in the way.
    std::vector<std::string> after(const std::string& line)
    {
        output.str("");
        front->handleLine(line);
        std::vector<std::string> lines;
        std::istringstream text(output.str());
        for (std::string read; std::getline(text, read);) lines.push_back(read);
        return lines;
    }

    std::istringstream input;
    std::ostringstream output;
    std::shared_ptr<kit::TabBarController> tabs;
    std::unique_ptr<kit::testing::ScreenDriver> driver;
    std::unique_ptr<kit::term::FrontEnd> front;
};

}

TEST_F(FrontEndTabsTest, theTabsAreOneLineSaidOnlyWhenAskedAndEveryArrivalIsNamedOnce)
{
    // The first screen has the tabs; the page's own naming is said once, also in other words.
    EXPECT_EQ(output.str(), "Camp page.\n1. Look around\nTabs: 1 Camp, selected; 2 Map; t and a number.\n");
    // Mapping page. is missing although the page announced it: the arrival is already named by the
    // title. The tab line is not repeated on a switch.
    EXPECT_THAT(after("t 2"), ElementsAre("Map page.", "1. Look around"));
    EXPECT_THAT(after("t"), ElementsAre("Tabs: 1 Camp; 2 Map, selected; t and a number."));
    // Camp has been heard, so it closes with the hint. With a single control, the focus line looks
    // like a full reading.
    EXPECT_THAT(after("t 1"), ElementsAre("Camp page.", "1. Look around", "r reads the whole page."));
    EXPECT_EQ(after("r").back(), "Tabs: 1 Camp, selected; 2 Map; t and a number.");

    // A badge is news: the tab that changed is said.
    tabs->viewControllers()[1]->tabBarItem().setBadgeValue("1");
    // Just the tab that changed is said, and without the instructions that end the full line.
    EXPECT_THAT(after("w 1"), ElementsAre("Tabs: 2 Map, badge 1."));

    // An alert's OK that leaves for another tab: the page it was over names itself no more.
    after("t 2");
    EXPECT_THAT(after("1"), ElementsAre("Alert: Locked", "1. OK"));
    // The alert's OK announced the map page's greeting and then moved to Camp. The player arrives
    // at Camp, so the greeting of the page left behind is not spoken.
    EXPECT_THAT(after("1"), ElementsAre("Camp page.", "1. Look around", "r reads the whole page."));
}

TEST_F(FrontEndTabsTest, anAlertOnTheFirstScreenLeavesTheTabsForThePageBeneath)
{
    auto alert = std::make_shared<kit::AlertController>("Welcome back", std::nullopt);
    alert->addAction({"OK", kit::AlertActionStyle::defaultStyle, {}});
    // Presented before the second front end starts, so the alert is the first thing it ever reads.
    tabs->present(alert, false);
    output.str("");
    kit::term::FrontEnd second(input, output, {});
    second.start();
    EXPECT_EQ(output.str(), "Alert: Welcome back\n1. OK\n");
    output.str("");
    // The tabs cannot be reached under the alert. The refusal names the number that answers it.
    second.handleLine("t 2");
    EXPECT_EQ(output.str(), "The tabs are under the alert. Answer the alert first: 1.\n");
    output.str("");
    // OK is the sole button, so b presses it. This front end has not read Camp before, so the page
    // comes whole and brings the tab line that the alert held back.
    second.handleLine("b");
    EXPECT_EQ(output.str(), "Camp page.\n1. Look around\nTabs: 1 Camp, selected; 2 Map; t and a number.\n");
}

namespace {

// Output that, like a pipe, holds what it is given until it is flushed.
class HeldOutput : public std::stringbuf {
public:
    std::string sent;
protected:
    // Called when the stream is flushed. It moves what has gathered into sent and empties the
    // buffer, so sent holds just what a reader at the other end would have received.
    int sync() override
    {
        sent += str();
        str("");
        return 0;
    }
};

}

TEST_F(FrontEndTest, theFirstScreenIsSentAtOnceOnBufferedOutput)
{
    HeldOutput held;
    std::ostream buffered(&held);
    kit::term::FrontEnd another(input, buffered, kit::term::FrontEnd::Options{false, "Welcome."});
    another.start();
    // Looks at sent and not at the buffer: if start() printed without flushing, the text would
    // still be held back and sent would be empty.
    EXPECT_THAT(held.sent, ::testing::HasSubstr("Inn page."));
}
