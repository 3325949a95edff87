#pragma once
// The game's built-in help: one-line tips with a small icon, grouped by topic and by kind of
// map square. The catalogue is fixed text; it reads no progress and saves nothing, and every
// call builds its groups anew.
#include "kit/AttributedString.hpp"
#include "kit/Color.hpp"

#include <string>
#include <vector>

namespace tarnix {

class MapEnviron;

// One topic's tips, in display order, under the topic's title.
class HintGroup {
public:
    HintGroup(std::vector<kit::AttributedString> hints, std::string groupName);

    std::vector<kit::AttributedString> hints;   // each: icon, a space, the tip
    std::string groupName;
};

// Builds hint groups whose text is drawn in one colour: black on the hints page, the map's
// own colour in its heading.
class Hints {
public:
    Hints() = default;
    explicit Hints(kit::Color textColor);

    // The whole catalogue as the hints page lists it: the topics A to H, a group for every
    // kind of square, the topics M to S, and General last.
    std::vector<HintGroup> allHintGroups() const;
    HintGroup eventHints() const;
    HintGroup nightHints() const;
    HintGroup generalHints() const;
    HintGroup alchemyHints() const;
    HintGroup questHints() const;
    HintGroup dragonHints() const;
    HintGroup marketHints() const;
    HintGroup rollForRichesHints() const;
    HintGroup academiaHints() const;
    HintGroup fishingHints() const;
    HintGroup gatheringHints() const;
    HintGroup huntingHints() const;
    HintGroup fightingHints() const;
    HintGroup enchantingHints() const;
    HintGroup enhancementHints() const;
    HintGroup clanHints() const;
    HintGroup classHints() const;
    HintGroup sleepHints() const;
    HintGroup storyScrollHints() const;
    // The tips for the square's kind, titled "Map: " and its name; a none square gives an
    // empty group titled "Error 29".
    HintGroup environHints(const MapEnviron& environ) const;
    HintGroup pvpHints() const;

    kit::Color textColor = kit::Color::black();

private:
    HintGroup group(const std::string& groupName, const std::string& imageName,
                    const std::vector<std::string>& texts) const;
};

}
