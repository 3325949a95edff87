/*
 * Builds rich text from words, icons, colours and fonts, and compares it with text put together by
 * hand. Whole-text equality covers the looks of each piece, while checks on the plain string show
 * only where spaces and icons fall. Icons are looked up among the pictures that the fixture
 * registers, so a test can tell a found picture from a missing one.
 */
#include "kit/Resources.hpp"
#include "support/GameTest.hpp"
#include "ui/AttributedStringFacade.hpp"
#include "ui/FontConfig.hpp"

using testsupport::GameTest;
using tarnix::AttributedStringFacade;

namespace {

// Stands for one icon in the plain string, so expected strings can show where the icon sits.
const std::string icon = kit::AttributedString::objectReplacementCharacter;
// The place and size expected of icons, and also of the gap left by a missing picture.
const kit::Rect iconBounds = kit::Rect::make(0, -4, 20, 20);

// Only the font is set: a run that carries a colour would not be equal to this.
kit::TextAttributes plainFont()
{
    return {tarnix::FontConfig::standardFont(), std::nullopt, std::nullopt};
}

kit::TextAttributes coloured(kit::Color color)
{
    return {tarnix::FontConfig::standardFont(), color, std::nullopt};
}

class RichText : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        kit::Resources::shared().add("coin");
        kit::Resources::shared().add("gem.jpg");   // only under its file name
    }
};

}

TEST_F(RichText, iconTextPiecesAndTheirLooks)
{
    // No icon, not padded: a space, then the text, all in the game's font.
    EXPECT_EQ(AttributedStringFacade::iconText(std::nullopt, "Go", std::nullopt, std::nullopt, false),
              kit::AttributedString(" Go", plainFont()));

    // Padded with an icon: the outer spaces carry nothing; the icon and text the font.
    const auto padded = AttributedStringFacade::iconText("coin", "Go", kit::Color::red(), tarnix::FontConfig::boldFont(), true);
    // The icon is expected in the standard font although a bold one is passed; bold and red go to
    // the words only.
    const kit::AttributedString expected = kit::AttributedString(" ") +
                                           kit::AttributedString::image("coin", iconBounds, plainFont()) +
                                           kit::AttributedString(" Go", {tarnix::FontConfig::boldFont(), kit::Color::red(), std::nullopt}) +
                                           kit::AttributedString(" ");
    EXPECT_EQ(padded, expected);
    // The space between icon and word belongs to the word's run, not to the icon's.
    EXPECT_EQ(padded.string(), " " + icon + " Go ");

    // No leading space on coloured text.
    EXPECT_EQ(AttributedStringFacade::colouredText("12", kit::Color::red(), false),
              kit::AttributedString("12", coloured(kit::Color::red())));
    // The flag pads both sides: true gives " 12 ", false gave "12" with no space at either end.
    EXPECT_EQ(AttributedStringFacade::colouredText("12", std::nullopt, true).string(), " 12 ");
    EXPECT_EQ(AttributedStringFacade::styledText("Level", std::nullopt, kit::Color::white()),
              kit::AttributedString(" Level", coloured(kit::Color::white())));
}

TEST_F(RichText, iconsInsideAndAfterTheText)
{
    EXPECT_EQ(AttributedStringFacade::textWithTrailingImage("Price 5", std::nullopt, "coin").string(), "Price 5" + icon);
    // No spaces are passed in; the one before the 5 is added by the call.
    const auto twoPart = AttributedStringFacade::twoPartText("Costs", "coin", "5", kit::Color::blue());
    EXPECT_EQ(twoPart.string(), "Costs" + icon + " 5");
    // The loop takes in the icon's run too, so the font must not be lost there.
    for (const auto& run : twoPart.runs()) EXPECT_EQ(run.attributes.font, tarnix::FontConfig::standardFont());

    // Found by its ".jpg" name; a missing picture leaves a blank gap of the same size.
    const auto gem = AttributedStringFacade::imageAttachment("gem");
    // Stops the test here if there is no run, as the next line reads the first one.
    ASSERT_EQ(gem.runs().size(), 1u);
    EXPECT_EQ(gem.runs()[0].attachment, (kit::TextAttachment{"gem.jpg", iconBounds}));
    // This name was not registered in SetUp. The run still has an attachment, with an empty name,
    // and attachedImage takes that as no picture.
    const auto missing = AttributedStringFacade::imageAttachment("dragonEgg");
    EXPECT_EQ(missing.runs()[0].attachment, (kit::TextAttachment{"", iconBounds}));
    EXPECT_EQ(AttributedStringFacade::attachedImage(missing), std::nullopt);
    // A name that is a path never reaches a resource.
    EXPECT_EQ(AttributedStringFacade::imageAttachment("../coin").runs()[0].attachment->imageName, "");
}

TEST_F(RichText, attachedImageIsTheLastIcon)
{
    // The coin comes first and the gem second, so getting the gem shows that the search does not
    // stop at the first icon. The name returned is the file name that was found, not the "gem"
    // asked for.
    const auto both = AttributedStringFacade::twoPartText("A", "coin", "B", std::nullopt) +
                      AttributedStringFacade::iconText("gem", "C", std::nullopt, std::nullopt, false);
    const auto picture = AttributedStringFacade::attachedImage(both);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->name, "gem.jpg");
    EXPECT_EQ(AttributedStringFacade::attachedImage(kit::AttributedString("plain")), std::nullopt);
}
