/*
 * Checks a modal guide panel from its slide onto a page to the delegate calls that follow a press
 * or a closing. CampPage shows whatever message a test has put in nextInfo and logs each call with
 * the address of the info it received. The parameterised tests run the same flows with view
 * animations on and off and expect equal results. The plain tests cover how a message shapes the
 * buttons and the spoken text, a guide without reader or vibration, and a guide destroyed while
 * shown. State such as frames is read straight after a tap, but the closing is reported only once
 * the clock has moved on.
 */
#include "ui/SpiritGuideFacade.hpp"

#include "kit/Accessibility.hpp"
#include "kit/Animation.hpp"
#include "kit/Button.hpp"
#include "kit/Haptics.hpp"
#include "kit/Log.hpp"
#include "kit/ViewController.hpp"
#include "core/UserDefaultsFacade.hpp"
#include "support/GameTest.hpp"
#include "support/ScreenDriver.hpp"
#include "ui/CustomButton.hpp"
#include "ui/CustomTextView.hpp"
#include "ui/SpiritGuideView.hpp"
#include "ui/VibrationFacade.hpp"

#include <gmock/gmock.h>

using testing::ElementsAre;
using testsupport::GameTest;

namespace tarnix {
namespace {

// The panel takes the full page width, and an action button takes 0.6 of it: 234 points.
constexpr double pageWidth = 390;

// A camp page with one guide: "Hint" shows the message the test prepared, and the page
// writes down what its guide tells it.
class CampPage : public kit::ViewController, public SpiritGuideFacadeDelegate {
public:
    void viewDidLoad() override
    {
        view().setFrame(kit::Rect::make(0, 0, pageWidth, 844));
        // The handler reads spiritGuideHint and nextInfo when tapped, not now. It can therefore be
        // set before the facade exists, and a test may change the message up to the tap.
        view().addNew<kit::Button>("Hint")->onTap = [this] { spiritGuideHint->show(nextInfo); };
        spiritGuideHint = std::make_shared<SpiritGuideFacade>(this);
        spiritGuideHint->delegate = this;
    }

    void spiritGuideActionPressed(const SpiritGuideInfo& info) override { record("action", info); }
    void spiritGuideClosed(const SpiritGuideInfo& info) override
    {
        // The event is logged before the follow-up runs, so onClosed can tell from the length of
        // events which closing it is answering.
        record("closed", info);
        if (onClosed) onClosed();
    }

    // Valid from show() until the slide-out ends; after that spiritGuideView is null and must not
    // be dereferenced.
    SpiritGuideView& panel() const { return *spiritGuideHint->spiritGuideView; }

    std::shared_ptr<SpiritGuideFacade> spiritGuideHint;
    SpiritGuideInfo nextInfo;
    std::vector<std::string> events;
    // Addresses are kept rather than copies, so a test can tell whether two calls passed the very
    // same object.
    std::vector<const SpiritGuideInfo*> infos;
    std::function<void()> onClosed;           // a follow-up run once the panel has gone

private:
    void record(const std::string& what, const SpiritGuideInfo& info)
    {
        // An info without a summary is logged with nothing after the colon.
        events.push_back(what + ": " + info.summaryText.value_or(""));
        infos.push_back(&info);
    }
};

// Sets only the summary; the other fields keep their defaults, which gives a panel with a close
// button alone.
SpiritGuideInfo hint(std::string summary)
{
    SpiritGuideInfo info;
    info.summaryText = std::move(summary);
    return info;
}

int heavyImpacts()
{
    int count = 0;
    // Goes through the whole haptic log, counting neither other kinds of event nor lighter
    // impacts.
    for (const auto& event : kit::Haptics::events()) {
        if (event.kind == kit::HapticEvent::Kind::impact && event.style == kit::ImpactStyle::heavy) ++count;
    }
    return count;
}

// The same slide-outs with view animations on and off ("--DisableAnimations").
class SpiritGuideTest : public GameTest, public testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        // Set before the page exists, so that its first panel already follows the parameter.
        kit::setAnimationsEnabled(GetParam());
        kit::Accessibility::setVoiceOverRunning(true);
        page = std::make_shared<CampPage>();
        screen = std::make_unique<kit::testing::ScreenDriver>(page);
    }

    void TearDown() override
    {
        // The driver and then the page are released before the base fixture cleans up; as members
        // they would otherwise last beyond TearDown.
        screen.reset();
        page.reset();
        GameTest::TearDown();
    }

    // Long enough for any slide to end, whether animations are on or off.
    void settle() { screen->advance(1); }

    std::shared_ptr<CampPage> page;
    std::unique_ptr<kit::testing::ScreenDriver> screen;
};

// The parameter becomes part of the test name: true gives "animated", false gives "still".
INSTANTIATE_TEST_SUITE_P(Animations, SpiritGuideTest, testing::Bool(),
                         [](const auto& info) { return info.param ? "animated" : "still"; });

}

TEST_P(SpiritGuideTest, aHintIsReadOpenedForMoreAndClosed)
{
    page->nextInfo = hint("Gather wood before nightfall.");
    page->nextInfo.moreInfoText = "Wood comes from forest squares. Each gathering takes stamina.";
    ASSERT_TRUE(screen->tap("Hint"));

    // The panel starts above the page, 270 points high, and slides down; it is modal, takes
    // the focus and gives one heavy tap.
    auto& panel = page->panel();
    // The frame already reads as the end of the slide, with animations on as well. The height is
    // 50 more than the 220 of a panel without longer text.
    EXPECT_EQ(panel.frame(), kit::Rect::make(0, 0, pageWidth, 270));
    EXPECT_THAT(screen->screen(), ElementsAre("Spirit Guide appears saying: Gather wood before nightfall.",
                                              "Learn more, button", "Close Spirit Guide, button"));
    EXPECT_THAT(screen->focusMoves(), ElementsAre("Spirit Guide appears saying: Gather wood before nightfall."));
    EXPECT_TRUE(panel.accessibilityViewIsModal);
    EXPECT_EQ(heavyImpacts(), 1);
    // With a second button on the panel the emphasis moves from Close to "Learn more".
    EXPECT_EQ(panel.closeButton->isPrioritised, false);
    EXPECT_EQ(panel.moreInfoButton->isPrioritised, true);
    settle();
    // Checked only after settling, once the slide is over.
    EXPECT_EQ(panel.summaryTextView->indicatorFlashCount(), 1);

    // "Learn more" grows the panel over the page and reads the longer text before Close.
    ASSERT_TRUE(screen->tap("Learn more"));
    // The panel now has the page's full height, which is also why closing moves it up by 844
    // rather than 270.
    EXPECT_EQ(panel.frame(), kit::Rect::make(0, 0, pageWidth, 844));
    EXPECT_THAT(screen->screen(),
                ElementsAre("Spirit Guide appears saying: Gather wood before nightfall.",
                            "Wood comes from forest squares. Each gathering takes stamina.", "Close Spirit Guide, button"));

    // Closing slides it up by the page's height; the page is back and nothing new is focused.
    const auto postsBefore = kit::Accessibility::posts().size();
    ASSERT_TRUE(screen->tap("Close Spirit Guide"));
    EXPECT_EQ(page->panel().frame(), kit::Rect::make(0, -844, pageWidth, 844));
    // The flag drops as soon as the slide-out begins, while the view and the report wait for its
    // end. Even with animations off the closing is not reported inside the tap.
    EXPECT_FALSE(page->spiritGuideHint->isSpiritGuideShown);
    EXPECT_TRUE(page->events.empty());
    settle();
    EXPECT_THAT(page->events, ElementsAre("closed: Gather wood before nightfall."));
    EXPECT_EQ(page->spiritGuideHint->spiritGuideView, nullptr);
    EXPECT_THAT(screen->screen(), ElementsAre("Hint, button"));
    EXPECT_EQ(kit::Accessibility::posts().size(), postsBefore);
}

TEST_P(SpiritGuideTest, theActionIsReportedOnceThenTheClosingWithTheSameInfo)
{
    page->nextInfo = hint("You are starving.");
    page->nextInfo.actionButtonTitle = "Go to Inventory to Eat";
    page->nextInfo.narrationType = SpiritMessageType::eatFood;
    int rewards = 0;
    page->onClosed = [&rewards] { ++rewards; };
    ASSERT_TRUE(screen->tap("Hint"));
    EXPECT_THAT(screen->screen(), ElementsAre("Spirit Guide appears saying: You are starving.",
                                              "Go to Inventory to Eat, button", "Close Spirit Guide, button"));

    ASSERT_TRUE(screen->tap("Go to Inventory to Eat"));
    // The action is reported within the tap itself, before the slide-out has ended; the closing
    // follows later.
    EXPECT_THAT(page->events, ElementsAre("action: You are starving."));
    // Pressed again while it slides out: a reward on closing must not be given twice.
    screen->tap("Go to Inventory to Eat");
    // The results of these two taps are left unchecked, because what matters is that neither adds
    // an entry to the log.
    screen->tap("Close Spirit Guide");
    settle();
    EXPECT_THAT(page->events, ElementsAre("action: You are starving.", "closed: You are starving."));
    ASSERT_EQ(page->infos.size(), 2u);
    // Equal addresses show that both calls passed one object, so a delegate can match a closing to
    // the action before it.
    EXPECT_EQ(page->infos[0], page->infos[1]);
    EXPECT_EQ(page->infos[1]->narrationType, SpiritMessageType::eatFood);
    EXPECT_EQ(rewards, 1);
}

TEST_P(SpiritGuideTest, aSecondShowWhileUpChangesNothing)
{
    page->nextInfo = hint("First");
    ASSERT_TRUE(screen->tap("Hint"));
    // Called directly, since the modal panel hides the "Hint" button from the driver.
    page->spiritGuideHint->show(hint("Second"));
    EXPECT_THAT(screen->screen(), ElementsAre("Spirit Guide appears saying: First", "Close Spirit Guide, button"));
    // A count of one shows that the second call stopped before the haptic tap, not just before
    // changing the text.
    EXPECT_EQ(heavyImpacts(), 1);
    ASSERT_TRUE(screen->tap("Close Spirit Guide"));
    settle();
    // The closing still carries the first info, so the refused message did not replace the stored
    // one.
    EXPECT_THAT(page->events, ElementsAre("closed: First"));
}

TEST_P(SpiritGuideTest, aPanelShownDuringAnotherSlideOutStaysAndEachReportsItsOwnInfo)
{
    page->nextInfo = hint("First");
    ASSERT_TRUE(screen->tap("Hint"));
    ASSERT_TRUE(screen->tap("Close Spirit Guide"));
    // The first panel is still sliding out, but the guide no longer counts as shown, so this call
    // is accepted. Two panels exist for a while, and the end of the first slide must remove its
    // own panel and report its own info, not those of the newer one.
    page->spiritGuideHint->show(hint("Second"));
    settle();
    EXPECT_THAT(page->events, ElementsAre("closed: First"));
    EXPECT_THAT(screen->screen(), ElementsAre("Spirit Guide appears saying: Second", "Close Spirit Guide, button"));

    // Closing the second panel shows that the first slide's end left the guide in working order.
    ASSERT_TRUE(screen->tap("Close Spirit Guide"));
    settle();
    EXPECT_THAT(page->events, ElementsAre("closed: First", "closed: Second"));
    EXPECT_THAT(screen->screen(), ElementsAre("Hint, button"));
}

TEST_P(SpiritGuideTest, aGuideCanBeShownAgainFromItsOwnClosing)
{
    page->nextInfo = hint("Quest completed!");
    page->onClosed = [this] {
        // The closing is already in events, so the size is 1 for the first one and the follow-up
        // is shown once; without the test each closing would open another panel. Showing from here
        // works only if the guide has let go of the old panel before it calls its delegate.
        if (page->events.size() == 1) page->spiritGuideHint->show(hint("Level up!"));
    };
    ASSERT_TRUE(screen->tap("Hint"));
    ASSERT_TRUE(screen->tap("Close Spirit Guide"));
    settle();
    EXPECT_THAT(screen->screen(), ElementsAre("Spirit Guide appears saying: Level up!", "Close Spirit Guide, button"));
}

class SpiritGuideFacadeTest : public GameTest {};

TEST_F(SpiritGuideFacadeTest, thePanelsButtonsFollowTheMessage)
{
    struct Case {
        const char* name;
        SpiritGuideInfo info;
        double height;
        std::vector<std::string> screen;
        // No value means that the close button must carry no picture at all.
        std::optional<std::string> closeImage;
        // Zero stands for no action button, and the checks on emphasis and on the gap between the
        // buttons are derived from it.
        double actionWidth;
    };
    SpiritGuideInfo craft = hint("The crafting tab is open.");
    craft.actionButtonTitle = "Visit Crafting tab";
    craft.actionButtonImageName = "craft";
    SpiritGuideInfo reward = hint("Quest completed!");
    // A title of its own is read out as it stands, in place of "Close Spirit Guide".
    reward.closeButtonNonDefaultTitle = "Collect reward";
    reward.closeButtonNonDefaultImageName = "smallGood";
    SpiritGuideInfo confirm = hint("Accept?");
    // Only the picture changes here, so the title stays "Close" and the spoken name stays the
    // usual one.
    confirm.closeButtonNonDefaultImageName = "smallClose";
    SpiritGuideInfo renamed = hint("Not yet.");
    // A title without a picture also drops the default "smallGood" picture, so the default is used
    // only when neither is given.
    renamed.closeButtonNonDefaultTitle = "Later";
    const std::vector<Case> cases{
        {"close alone", hint("Rest."), 220, {"Spirit Guide appears saying: Rest.", "Close Spirit Guide, button"},
         "smallGood", 0},
        {"action", craft, 220,
         {"Spirit Guide appears saying: The crafting tab is open.", "Visit Crafting tab, button", "Close Spirit Guide, button"},
         "smallGood", 0.6 * pageWidth},
        {"own close title and image", reward, 220,
         {"Spirit Guide appears saying: Quest completed!", "Collect reward, button"}, "smallGood", 0},
        {"own close image", confirm, 220, {"Spirit Guide appears saying: Accept?", "Close Spirit Guide, button"},
         "smallClose", 0},
        {"own close title, no image", renamed, 220, {"Spirit Guide appears saying: Not yet.", "Later, button"},
         std::nullopt, 0},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        // A new page and driver for each case keep one panel from affecting the next.
        auto page = std::make_shared<CampPage>();
        kit::testing::ScreenDriver screen(page);
        // The message goes straight to the guide, so nextInfo plays no part here.
        page->spiritGuideHint->show(test.info);
        auto& panel = page->panel();
        EXPECT_EQ(panel.frame().size.height, test.height);
        EXPECT_EQ(screen.screen(), test.screen);
        EXPECT_EQ(panel.closeButton->bulletImageName, test.closeImage);
        EXPECT_EQ(panel.closeButton->title, test.info.closeButtonNonDefaultTitle.value_or("Close"));
        // The close button stands out only when it is the one button.
        EXPECT_EQ(panel.closeButton->isPrioritised, test.actionWidth == 0);
        EXPECT_EQ(panel.actionButtonWidthConstraint, test.actionWidth);
        // Compares two conditions: the gap is zero exactly when there is no action button to keep
        // apart from Close.
        EXPECT_EQ(panel.closeActionButtonsSeparatorConstraint == 0, test.actionWidth == 0);
        if (test.info.actionButtonTitle) {
            EXPECT_EQ(panel.actionButton->isPrioritised, true);
            EXPECT_EQ(panel.actionButton->bulletImageName, test.info.actionButtonImageName);
        }
        // No case sets a longer text, so "Learn more" is hidden and also gives up its height;
        // hiding alone would leave a blank strip.
        EXPECT_TRUE(panel.moreInfoButton->hidden);
        EXPECT_EQ(panel.moreInfoButtonHeightConstraint, 0);
    }
}

TEST_F(SpiritGuideFacadeTest, theSummaryIsSpokenFromTheRichTextWhenThereIsOne)
{
    SpiritGuideInfo both = hint("plain words");
    // The two texts differ on purpose, so the spoken line shows which was used. The image adds no
    // words, and its text's leading space does not double the one after the colon.
    both.summaryAttrString = kit::AttributedString::image("gods") + kit::AttributedString(" Not yet a God.");
    // An empty info is still shown: the introduction is spoken alone, without a trailing space.
    for (auto [info, spoken, shownRich] : std::vector<std::tuple<SpiritGuideInfo, std::string, bool>>{
             {both, "Spirit Guide appears saying: Not yet a God.", true},
             {SpiritGuideInfo{}, "Spirit Guide appears saying:", false},
         }) {
        auto page = std::make_shared<CampPage>();
        kit::testing::ScreenDriver screen(page);
        page->spiritGuideHint->show(info);
        EXPECT_EQ(screen.screen().front(), spoken);
        const auto& summary = *page->panel().summaryTextView;
        EXPECT_EQ(summary.attributedText().has_value(), shownRich);
        EXPECT_FALSE(summary.isEditable);
    }
}

TEST_F(SpiritGuideFacadeTest, aQuietGuideWithoutScreenReaderOrVibrationIsStillModal)
{
    // Switches vibration off before the guide is shown, so show() must skip the heavy tap.
    UserDefaultsFacade::setBool(VibrationFacade::vibrationOnOffKey, false);
    kit::Console::startCapture();
    auto page = std::make_shared<CampPage>();
    kit::testing::ScreenDriver screen(page);
    // A separate guide on the same page, with its own delegate; the page's own guide stays idle
    // and logs nothing.
    auto guide = std::make_shared<SpiritGuideFacade>(page.get());
    // Leaves spiritGuideClosed to the base class, whose default writes the console line expected
    // at the end.
    struct ActionOnly : SpiritGuideFacadeDelegate {
        void spiritGuideActionPressed(const SpiritGuideInfo&) override {}
    } actionOnly;
    guide->delegate = &actionOnly;

    guide->show(hint("Careful."));
    // The panel is marked modal even with no reader running, so one switched on later would not
    // reach the page behind it.
    EXPECT_TRUE(guide->spiritGuideView->accessibilityViewIsModal);
    EXPECT_TRUE(screen.focusMoves().empty());
    EXPECT_TRUE(kit::Haptics::events().empty());
    EXPECT_FALSE(screen.has("Hint"));

    ASSERT_TRUE(screen.tap("Close Spirit Guide"));
    // A plain close gives the page back to a screen reader at once, while the panel slides out.
    EXPECT_TRUE(screen.has("Hint"));
    // Lets the slide-out end, which is when the closing reaches the delegate.
    screen.advance(1);
    EXPECT_THAT(kit::Console::captured(), ElementsAre("optional delegate called"));
}

TEST_F(SpiritGuideFacadeTest, aGuideLetGoTakesItsPanelWithIt)
{
    auto page = std::make_shared<CampPage>();
    kit::testing::ScreenDriver screen(page);
    page->spiritGuideHint->show(hint("Gone soon."));
    // The assignment drops the last owner of the old guide while its panel is up. The clock is not
    // advanced before the check, so the panel must go during destruction, with no slide-out to
    // wait for.
    page->spiritGuideHint = std::make_shared<SpiritGuideFacade>(page.get());
    EXPECT_THAT(screen.screen(), ElementsAre("Hint, button"));
}

}
