#pragma once
// The themed action button for screens built as plain view trees (the dice game and its
// rules): a rounded button in the theme colour when prioritised, else white, that either
// runs its action or opens its destination page on the navigation stack it is in.
#include "kit/Button.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace kit { class ViewController; }

namespace tarnix {

class CustomButtonDeclarative final : public kit::Button {
public:
    using Destination = std::function<std::shared_ptr<kit::ViewController>()>;   // makes the page to open

    CustomButtonDeclarative(std::optional<std::string> title, std::optional<std::string> bulletImageName,
                            bool isPrioritised, bool isBordered, std::function<void()> action,
                            Destination destination);

    // Applies the look of this moment: the colours follow the theme colour, which changes
    // with day and night, so the screen calls this again whenever it redraws.
    void render();
    // The words on the button, with the border's blanks.
    const std::optional<std::string>& shownTitle() const { return kit::Button::title(); }

    std::optional<std::string> title;            // also what a screen reader says
    std::optional<std::string> bulletImageName;  // a small picture before the title
    bool isPrioritised = false;
    bool isBordered = false;                     // the title stands between two blanks
    std::function<void()> action;                // a tap, when there is no destination
    Destination destination;                     // opened by a tap; the action is then unused

    static constexpr double minimumHeight = 44;
    static constexpr double minimumScaleFactor = 0.2;   // a long title shrinks this far, on one line
    static constexpr double cornerRadius = 10;
    static constexpr kit::EdgeInsets contentInsets{8, 12, 8, 12};

private:
    void tapped();
};

}
