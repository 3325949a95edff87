#pragma once
// A long story in the game's font. A screen reader meets it a paragraph at a time, each
// paragraph an element of its own, so a player can go back one paragraph instead of
// hearing a whole chapter as one element. A heading, when given, is read before the first.
#include "ui/CustomTextView.hpp"

#include <optional>
#include <string>
#include <vector>

namespace tarnix {

class StoryTextView final : public CustomTextView {
public:
    explicit StoryTextView(kit::Rect frame = {});

    // Shows the text and reads it paragraph by paragraph; paragraphs are parted by blank
    // lines, and the blanks around each are not read.
    void setStory(const std::string& text, const std::optional<std::string>& heading = std::nullopt);
    // The elements read, heading first; each lives in this view's tree.
    std::vector<kit::View*> readElements() const;
    // Where a screen reader starts the story: the first element read, else the view.
    kit::View* startOfStory();

    // The text's paragraphs as they are read, without blank ones.
    static std::vector<std::string> paragraphs(const std::string& text);
};

}
