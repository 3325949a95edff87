/*
 * Checks how a button takes its colours, font, title and spoken label from configure() and from
 * the day and night setting. The fixture fixes the banner colour and forces day, so the expected
 * colours don't depend on the clock. Configuring the same button again replaces only what is
 * given: with neither image nor title the old title stays, and a label set by the page outlasts
 * later titles until it is cleared.
 */
#include "kit/Accessibility.hpp"
#include "kit/Resources.hpp"
#include "kit/UserDefaults.hpp"
#include "support/GameTest.hpp"
#include "ui/AttributedStringFacade.hpp"
#include "ui/CustomButton.hpp"
#include "ui/FontConfig.hpp"
#include "ui/ThemeColor.hpp"

using testsupport::GameTest;
using tarnix::CustomButton;

namespace {

// Differs from the named colours used in the tests, so a match shows that the colour came from the
// installed source.
const kit::Color buttonBanner = kit::Color::rgba(0.1, 0.2, 0.3);

// Shared setup: a known banner colour, the day look and one image, "sword", that the icon titles
// can find.
class Buttons : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        tarnix::installBannerColorSource([] { return buttonBanner; });
        kit::UserDefaults::standard().setInteger(1, "dayNightCycleTypeKey");
        kit::Resources::shared().add("sword");
    }
    // Affects only what is configured afterwards; a button already styled keeps its colours until
    // its next configure().
    static void night() { kit::UserDefaults::standard().setInteger(2, "dayNightCycleTypeKey"); }
};

}

TEST_F(Buttons, aButtonMadeInCodeIsThemedWithoutATitle)
{
    // Built from a frame alone, the button has no priority yet, which is distinct from the false
    // that the title constructor sets further down.
    CustomButton button(kit::Rect::make(0, 0, 200, 50));
    EXPECT_EQ(button.layer.cornerRadius, 10);
    EXPECT_EQ(button.layer.borderWidth, 1);
    EXPECT_EQ(button.layer.borderColor, buttonBanner);
    EXPECT_EQ(button.titleFont, tarnix::FontConfig::standardFont());
    EXPECT_EQ(button.title, std::nullopt);
    EXPECT_EQ(button.isPrioritised, std::nullopt);
    EXPECT_EQ(button.attributedTitle(), std::nullopt);

    // A button laid out with a title comes up plain, showing it.
    CustomButton laidOut("Travel");
    EXPECT_EQ(laidOut.isPrioritised, false);
    EXPECT_EQ(laidOut.title, "Travel");
    EXPECT_EQ(kit::accessibilityDescription(laidOut), "Travel, button");
}

// Priority decides between bold and standard font, day or night between the colours. A prioritised
// button keeps yellow text and a white border in both looks, and only its background goes from the
// banner colour to black.
TEST_F(Buttons, styleByPriorityDayAndNight)
{
    struct Case {
        bool isNight, isPrioritised;
        kit::Color text, background, border;
        kit::Font font;
    };
    for (const Case& c : std::vector<Case>{
             {false, true, kit::Color::yellow(), buttonBanner, kit::Color::white(), tarnix::FontConfig::boldFont()},
             {false, false, buttonBanner, kit::Color::white(), buttonBanner, tarnix::FontConfig::standardFont()},
             {true, true, kit::Color::yellow(), kit::Color::black(), kit::Color::white(), tarnix::FontConfig::boldFont()},
             {true, false, kit::Color::black(), kit::Color::white(), kit::Color::black(), tarnix::FontConfig::standardFont()},
         }) {
        SCOPED_TRACE(testing::Message() << c.isNight << c.isPrioritised);
        // Must come before configure(), which is where the look is read.
        kit::UserDefaults::standard().setInteger(c.isNight ? 2 : 1, "dayNightCycleTypeKey");
        // A fresh button for each case, so that no colour or title is carried over from the one
        // before.
        CustomButton button;
        button.configure(c.isPrioritised, "sword", "Fight", false);
        EXPECT_EQ(button.titleColor, c.text);
        EXPECT_EQ(button.backgroundColor, c.background);
        EXPECT_EQ(button.layer.borderColor, c.border);
        EXPECT_EQ(button.titleFont, c.font);
        // The icon and the words are built with the same text colour as the button, for example
        // yellow for a prioritised one.
        EXPECT_EQ(button.attributedTitle(),
                  tarnix::AttributedStringFacade::iconText("sword", "Fight", c.text, std::nullopt, false));
    }
}

// The steps build on each other: the second relies on the "Eat" left by the first.
TEST_F(Buttons, theShownTitleByWhatIsGiven)
{
    CustomButton button;
    button.configure(false, std::nullopt, "Eat", true);
    EXPECT_EQ(button.attributedTitle(), tarnix::AttributedStringFacade::colouredText("Eat", buttonBanner, true));
    EXPECT_EQ(kit::accessibilityDescription(button), "Eat, button");

    // Neither: the colours change, the title stays.
    night();
    button.configure(true, std::nullopt, std::nullopt, false);
    EXPECT_EQ(button.backgroundColor, kit::Color::black());
    // The kept title still has the banner colour it was made with by day, although the button
    // itself has turned to its night colours.
    EXPECT_EQ(button.attributedTitle(), tarnix::AttributedStringFacade::colouredText("Eat", buttonBanner, true));
    // The plain title is empty while the attributed one still shows "Eat", so the two can't be
    // used in place of each other.
    EXPECT_EQ(button.title, std::nullopt);

    // An image alone: the icon without colour.
    button.configure(false, "sword", std::nullopt, false);
    EXPECT_EQ(button.attributedTitle(), tarnix::AttributedStringFacade::imageAttachment("sword"));
    EXPECT_EQ(button.attributedTitle()->runs()[0].attributes.color, std::nullopt);
}

// The spoken label follows the title only as long as the page has set none of its own.
TEST_F(Buttons, aLabelThePageSetOutlivesTitleChanges)
{
    CustomButton button;
    button.configure(false, "sword", "Fight", false);
    EXPECT_EQ(kit::accessibilityDescription(button), "Fight, button");

    button.setAccessibilityLabel("Attack the wolf");
    button.configure(true, "sword", "Fight on", false);
    EXPECT_EQ(button.accessibilityLabel(), "Attack the wolf");
    // Through the kit's own view, as the screen utilities set labels.
    static_cast<kit::View&>(button).setAccessibilityLabel("Strike");
    button.configure(false, std::nullopt, "Hit", false);
    EXPECT_EQ(button.accessibilityLabel(), "Strike");

    // Clearing the label hands it back to the title, so the next configure() is spoken again.
    button.setAccessibilityLabel(std::nullopt);
    button.configure(false, std::nullopt, "Flee", false);
    EXPECT_EQ(kit::accessibilityDescription(button), "Flee, button");
}
