/*
 * Checks that a label's spoken words follow its attributed text, and that the text controls and
 * the progress view start with the game's font and colours. Replacing the text replaces the label,
 * whichever type the call goes through, and removing the text leaves nothing to say.
 */
#include "kit/Accessibility.hpp"
#include "kit/Resources.hpp"
#include "support/GameTest.hpp"
#include "ui/AttributedStringFacade.hpp"
#include "ui/CustomLabel.hpp"
#include "ui/CustomTextField.hpp"
#include "ui/CustomTextView.hpp"
#include "ui/FontConfig.hpp"
#include "ui/StatsProgressView.hpp"

using testsupport::GameTest;

class CustomLabelTest : public GameTest {};

TEST_F(CustomLabelTest, aLabelSaysWhatItShows)
{
    kit::Resources::shared().add("coin");
    tarnix::CustomLabel label;
    EXPECT_EQ(label.font, tarnix::FontConfig::standardFont());
    // A label set by hand beforehand, to show that the next text overwrites it.
    label.setAccessibilityLabel("old words");

    label.setAttributedText(tarnix::AttributedStringFacade::iconText("coin", "12 coins", std::nullopt, std::nullopt, true));
    EXPECT_EQ(label.accessibilityLabel(), label.attributedText()->string());
    // The icon in front of the words leaves no trace in what is spoken.
    EXPECT_EQ(kit::accessibilityDescription(label), "12 coins");

    // Through the kit's label, as a page holding it as one would.
    static_cast<kit::Label&>(label).setAttributedText(kit::AttributedString("Rested"));
    EXPECT_EQ(kit::accessibilityDescription(label), "Rested");
    label.setAttributedText(std::nullopt);
    EXPECT_EQ(kit::accessibilityDescription(label), "");
}

class CustomTextViewTest : public GameTest {};

TEST_F(CustomTextViewTest, textControlsTakeTheGameFont)
{
    EXPECT_EQ(tarnix::CustomTextView().font, tarnix::FontConfig::standardFont());
    EXPECT_EQ(tarnix::CustomTextView().backgroundColor, std::nullopt);
    // Construction from a coder sets a clear background, whereas the default constructor above
    // leaves it unset.
    const tarnix::CustomTextView laidOut{kit::FromCoder{}};
    EXPECT_EQ(laidOut.font, tarnix::FontConfig::standardFont());
    EXPECT_EQ(laidOut.backgroundColor, kit::Color::clear());
    EXPECT_EQ(tarnix::CustomTextField().font, tarnix::FontConfig::standardFont());
    EXPECT_EQ(tarnix::StatsProgressView().trackTintColor, kit::Color::rgba(230.0 / 255, 230.0 / 255, 230.0 / 255));
}
