// A long story read a paragraph at a time: how the text is parted, and what a screen
// reader meets when the story changes.
#include "ui/StoryTextView.hpp"

#include "kit/Accessibility.hpp"
#include "kit/AccessibilityWalker.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tarnix {
namespace {

// Walks the tree under `root` and gives what a screen reader would say of each accessible element,
// in walking order. The tests compare whole lists, so an extra or misplaced element fails them as
// surely as a wrong word.
std::vector<std::string> spoken(kit::View& root)
{
    std::vector<std::string> lines;
    for (auto* element : kit::accessibleElements(root)) lines.push_back(kit::accessibilityDescription(*element));
    return lines;
}

}

TEST(StoryTextView, blankLinesPartParagraphsAndSingleLineBreaksDoNot)
{
    using Lines = std::vector<std::string>;
    // A line holding only spaces or tabs counts as blank, several blank lines part no more than
    // one does, and an empty or all-blank story gives no paragraphs at all.
    const std::vector<std::pair<std::string, Lines>> cases = {
        {"", {}},
        {"\n\n  \n", {}},
        {"One.", {"One."}},
        {"One.\n\nTwo.", {"One.", "Two."}},
        {"A line\nof a stanza.\n\nThe next.", {"A line\nof a stanza.", "The next."}},
        {"        Indented.\n \t \nAfter a line of blanks.\n\n\n\nAfter many.\n", {"Indented.", "After a line of blanks.", "After many."}},
        {"Windows ends.\r\n\r\nSecond.", {"Windows ends.", "Second."}},
    };
    for (const auto& [text, paragraphs] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(StoryTextView::paragraphs(text), paragraphs);
    }
}

TEST(StoryTextView, aScreenReaderHearsTheHeadingThenEachParagraphAndANewStoryReplacesThem)
{
    kit::View root(kit::Rect::make(0, 0, 320, 480));
    auto* text = root.addNew<StoryTextView>(kit::Rect::make(0, 0, 320, 400));
    text->setStory("First paragraph.\n\nSecond paragraph.", std::string("The Title"));
    EXPECT_EQ(text->text(), "First paragraph.\n\nSecond paragraph.");
    EXPECT_EQ(spoken(root), (std::vector<std::string>{"The Title, heading", "First paragraph.", "Second paragraph."}));
    EXPECT_EQ(text->startOfStory(), text->readElements().front());

    // No title this time, so the old heading has to go along with both old paragraphs: three
    // spoken lines become one.
    text->setStory("Only this.");
    EXPECT_EQ(spoken(root), (std::vector<std::string>{"Only this."}));
    EXPECT_EQ(text->readElements().size(), 1u);

    text->setStory("");
    EXPECT_EQ(spoken(root), std::vector<std::string>{});
    // With nothing to read there is no first element to return, so the view itself stands for the
    // start.
    EXPECT_EQ(text->startOfStory(), text);
}

}
