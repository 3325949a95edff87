/*
 * Splits a story into paragraphs and keeps one child element for each, so a screen reader steps
 * through them while the text view shows the whole text. setStory replaces the text and the
 * elements together. readElements finds the elements again by their type among the subviews, so
 * there is no second list to keep in step.
 */
#include "ui/StoryTextView.hpp"

#include <memory>

namespace tarnix {
namespace {

// One paragraph as a screen reader meets it; it draws nothing, the text view shows the text.
class ReadElement final : public kit::View {
public:
    ReadElement(std::string text, kit::AccessibilityTraits traits)
    {
        setIsAccessibilityElement(true);
        setAccessibilityLabel(std::move(text));
        setAccessibilityTraits(traits);
    }
};

// Carriage return counts as blank, so an empty line of a text with CRLF endings still parts two
// paragraphs.
bool isBlankCharacter(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Text of nothing but blanks gives an empty string, since first runs up to last.
std::string trimmed(const std::string& text)
{
    std::size_t first = 0;
    std::size_t last = text.size();
    while (first < last && isBlankCharacter(text[first])) ++first;
    while (last > first && isBlankCharacter(text[last - 1])) --last;
    return text.substr(first, last - first);
}

}

StoryTextView::StoryTextView(kit::Rect frame)
    : CustomTextView(frame)
{
    isEditable = false;
    // The paragraphs are the elements a reader meets, so the view around them must not be one.
    setIsAccessibilityElement(false);
}

// Gathers lines until a blank one ends the paragraph: "A\nB\n\n C " gives "A\nB" and "C". Line
// breaks inside a paragraph are kept.
std::vector<std::string> StoryTextView::paragraphs(const std::string& text)
{
    std::vector<std::string> found;
    std::string current;
    const auto endParagraph = [&] {
        if (auto paragraph = trimmed(current); !paragraph.empty()) found.push_back(std::move(paragraph));
        current.clear();
    };
    // Running up to and including size() visits the empty line after a final newline, and empty
    // text too; the step past the end then finishes the loop.
    for (std::size_t start = 0; start <= text.size();) {
        auto end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const auto line = text.substr(start, end - start);
        // A line of nothing but blanks parts two paragraphs.
        if (trimmed(line).empty()) {
            endParagraph();
        } else {
            if (!current.empty()) current += '\n';
            current += line;
        }
        start = end + 1;
    }
    // The last paragraph may have no blank line after it, so it is ended here.
    endParagraph();
    return found;
}

void StoryTextView::setStory(const std::string& text, const std::optional<std::string>& heading)
{
    setText(text);
    // readElements returns a vector of its own, so removing children does not disturb this loop.
    for (auto* element : readElements()) element->removeFromSuperview();
    // Added before the paragraphs so that startOfStory finds the heading first.
    if (heading && !heading->empty()) addSubview(std::make_shared<ReadElement>(*heading, kit::AccessibilityTraits::header));
    for (auto& paragraph : paragraphs(text)) {
        addSubview(std::make_shared<ReadElement>(std::move(paragraph), kit::AccessibilityTraits::staticText));
    }
}

std::vector<kit::View*> StoryTextView::readElements() const
{
    std::vector<kit::View*> elements;
    for (const auto& child : subviews()) {
        if (dynamic_cast<ReadElement*>(child.get())) elements.push_back(child.get());
    }
    return elements;
}

kit::View* StoryTextView::startOfStory()
{
    const auto elements = readElements();
    return elements.empty() ? this : elements.front();
}

}
