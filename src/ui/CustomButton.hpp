#pragma once
#include "kit/Button.hpp"

#include <optional>
#include <string>

namespace tarnix {

// Every action button of the game: in the player's theme colour, following the day and
// night look at each styling, with a screen-reader label that says what the button shows
// unless the page gave it a label of its own.
class CustomButton : public kit::Button {
public:
    explicit CustomButton(kit::Rect frame = {});
    // A button laid out with a title comes up as a plain themed button showing it.
    explicit CustomButton(std::string laidOutTitle, kit::Rect frame = {});

    // Prioritised: bold yellow title on the theme colour, white border. Otherwise: the
    // standard font, title and border in the theme colour on white. The title shows the
    // bullet image before the text; with neither, the shown title stays as it was.
    void configure(bool isPrioritised, const std::optional<std::string>& bulletImageName,
                   const std::optional<std::string>& title, bool isPadded);
    void applyStyle();

    // Also makes the screen-reader label the page's own label, else the title's characters.
    void setAttributedTitle(std::optional<kit::AttributedString> title) override;
    // A label set here survives every later change of title; none lets the title speak again.
    void setAccessibilityLabel(std::optional<std::string> label) override;

    std::optional<bool> isPrioritised;            // the style last configured
    std::optional<std::string> bulletImageName;   // as last configured
    std::optional<std::string> title;             // as last configured
    std::optional<std::string> customAccessibilityText;
};

}
