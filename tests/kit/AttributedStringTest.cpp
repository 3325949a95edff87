/*
 * Checks how styled text is cut into runs as it is built, inserted into and restyled. Positions
 * and lengths count characters, not bytes, and an image counts as one. Neighbouring text with
 * equal attributes forms a single run, so equal texts compare equal however they were put
 * together.
 */
#include "kit/AttributedString.hpp"

#include <gmock/gmock.h>

namespace {

const kit::Font lato{"Lato", 16};
const kit::Font latoBold{"Lato-bold", 16, true};
// What string() holds in place of each image; several bytes in UTF-8, yet one character in
// length().
const std::string fffc = kit::AttributedString::objectReplacementCharacter;

kit::TextAttributes withFont(kit::Font font)
{
    return kit::TextAttributes{font, std::nullopt, std::nullopt};
}

}

TEST(AttributedString, buildsRunsAndReadsImagesAsOneReplacementCharacterEach)
{
    // A padded icon text: space, icon, " Go" in red, space; then one font over the whole.
    auto text = kit::AttributedString(" ");
    text.append(kit::AttributedString::image("gem", kit::Rect::make(0, -4, 20, 20), withFont(lato)));
    text.append(kit::AttributedString(" Go", kit::TextAttributes{lato, kit::Color::red(), std::nullopt}));
    text += kit::AttributedString(" ");
    EXPECT_EQ(text.string(), " " + fffc + " Go ");
    // Space, image, the three characters of " Go" and the last space make six, in four runs.
    EXPECT_EQ(text.length(), 6u);
    ASSERT_EQ(text.runs().size(), 4u);
    EXPECT_FALSE(text.runs().front().attributes.font) << "the outer spaces carry nothing";

    text.addAttributes(withFont(latoBold), {0, text.length()});
    for (const auto& run : text.runs()) EXPECT_EQ(run.attributes.font, latoBold);
    EXPECT_EQ(text.runs()[2].attributes.color, kit::Color::red()) << "adding a font keeps the colour";
    ASSERT_EQ(text.attachments().size(), 1u);
    EXPECT_EQ(text.attachments()[0].bounds, kit::Rect::make(0, -4, 20, 20));

    // Replacing the attributes of the last three characters splits the red run.
    text.setAttributes({}, {3, 99});
    // The range is a start and a length, cut to the text's end: from 3 just three characters are
    // left. The red run keeps its space, and "Go" joins the last space now that both carry
    // nothing.
    EXPECT_EQ(text.string(), " " + fffc + " Go ");
    ASSERT_EQ(text.runs().size(), 4u);
    EXPECT_EQ(text.runs()[2].text, " ");
    EXPECT_EQ(text.runs()[3].text, "Go ");
    EXPECT_EQ(text.runs()[3].attributes, kit::TextAttributes{});
}

TEST(AttributedString, piecesAppendedWithOneLookAreOneRunAsIfWrittenWhole)
{
    kit::AttributedString text;
    for (int piece = 0; piece < 3; ++piece) text += kit::AttributedString("ab");
    // An empty text adds no run. Appending the text to itself then doubles "ababab" to twelve
    // letters, still in one run.
    text += kit::AttributedString();
    text += text;
    EXPECT_EQ(text, kit::AttributedString("abababababab"));
    text.append(kit::AttributedString("x", withFont(lato)) + kit::AttributedString("y", withFont(lato)));
    EXPECT_EQ(text, kit::AttributedString("abababababab") + kit::AttributedString("xy", withFont(lato)));
    EXPECT_EQ(text.runs().size(), 2u);
}

TEST(AttributedString, insertsAndChangesByCharacterNotByByte)
{
    auto text = kit::AttributedString("Café au lait");
    text.insert(kit::AttributedString::image("cup"), 4);   // after the é, which is two bytes
    EXPECT_EQ(text.string(), "Café" + fffc + " au lait");
    text.insert(kit::AttributedString("!"), 100);           // past the end: at the end
    text.insert(kit::AttributedString(">"), 0);
    EXPECT_EQ(text.string(), ">Café" + fffc + " au lait!");

    // Counted in characters, ">Caf" fills 0 to 3, so é is 4, the image 5 and the space 6. The
    // image stays a run of its own between two pieces of equal look.
    text.setAttributes(withFont(lato), {4, 3});             // é, the image and the space
    ASSERT_EQ(text.runs().size(), 5u);
    EXPECT_EQ(text.runs()[0].text, ">Caf");
    EXPECT_EQ(text.runs()[1].text, "é");
    EXPECT_TRUE(text.runs()[2].attachment);
    EXPECT_EQ(text.runs()[2].attributes.font, lato);
    EXPECT_EQ(text.runs()[3].text, " ");
    EXPECT_EQ(text.runs()[4].text, "au lait!");

    // Giving the rest the same look joins the runs again; empty ranges change nothing.
    text.setAttributes(withFont(lato), {0, 4});
    text.setAttributes(withFont(lato), {7, 8});
    text.setAttributes({}, {3, 0});
    // The image still parts the text, so three runs are the fewest possible here.
    ASSERT_EQ(text.runs().size(), 3u);
    EXPECT_EQ(text.runs()[0].text, ">Café");
    EXPECT_EQ(text.runs()[2].text, " au lait!");
}
