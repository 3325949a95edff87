#pragma once
// One chapter of the library: a story about the game's world, by one of its players.
#include <string>

namespace tarnix {

class FanFiction final {
public:
    FanFiction(std::string authorName, std::string fictionTitle, std::string fictionContent)
        : authorName(std::move(authorName)), fictionTitle(std::move(fictionTitle)), fictionContent(std::move(fictionContent))
    {
    }

    const std::string authorName;
    const std::string fictionTitle;
    const std::string fictionContent;   // paragraphs parted by blank lines
};

}
