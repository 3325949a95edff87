/*
 * Builds a scrolling column of cards, one for each hand in DiceGame::handRanks. The loop in
 * viewDidLoad joins a hand's name and base points with the description at the same index, and
 * handRow turns the three into a card. The cards are built once, on load, and the page keeps no
 * pointer to them.
 */
#include "minigames/pages/RulesView.hpp"

#include "kit/Label.hpp"
#include "kit/ScrollView.hpp"
#include "kit/StackView.hpp"
#include "minigames/DiceGame.hpp"
#include "ui/BackgroundImageDeclarative.hpp"

#include <array>

namespace tarnix {
namespace {

// In the order of the hands of the game.
constexpr std::array<const char*, 8> descriptions{
    "All five dice show the same number. Bonus points for higher dice.",
    "Four dice with the same number. Bonus points for higher matching dice.",
    "Three of one value and two of another value. Bonus points for higher dice.",
    "Five sequential numbers in a row, with a higher straight receiving bonus points.",
    "Three dice with the same number. Bonus points for higher matching dice.",
    "Two different pairs. Bonus points for higher dice.",
    "Two dice with the same number. Bonus points for higher dice.",
    "No combination. Score depends solely on the highest die value.",
};
// Descriptions are matched to hands by index alone, so a hand added to one list only stops the
// build. This checks the count, not the order: two swapped descriptions would still compile and
// show under the wrong hands.
static_assert(descriptions.size() == DiceGame::handRanks.size());

std::shared_ptr<kit::View> handRow(const std::string& hand, std::int64_t points, const std::string& description)
{
    auto card = std::make_shared<kit::StackView>();
    card->axis = kit::Axis::vertical;
    card->spacing = 4;
    card->backgroundColor = kit::Color::white().withAlpha(0.6);
    card->layer.cornerRadius = 8;
    card->clipsToBounds = true;
    auto title = std::make_shared<kit::Label>(hand + " (" + std::to_string(points) + "+ points)");
    title->font = {"semibold", 17, true};
    title->numberOfLines = 0;
    card->addArrangedSubview(title);
    auto detail = std::make_shared<kit::Label>(description);
    detail->font = {"subheadline", 15, false};
    detail->textColor = kit::Color::darkGray();
    detail->numberOfLines = 0;
    card->addArrangedSubview(detail);
    card->setIsAccessibilityElement(true);
    card->setAccessibilityLabel(RulesView::cardLabel(hand, points, description));
    return card;
}

}

// Words the points differently from the visible title: 700 shows as "(700+ points)" but is spoken
// as "worth at least 700 points", so the meaning does not hang on how a plus sign is read out.
std::string RulesView::cardLabel(const std::string& hand, std::int64_t points, const std::string& description)
{
    return hand + ", worth at least " + std::to_string(points) + " points. " + description;
}

void RulesView::viewDidLoad()
{
    setTitle("Scoring");
    auto scroll = std::make_shared<kit::ScrollView>(view().bounds());
    // A plain pointer is enough here: the stack belongs to scroll, which is handed to the
    // background view at the end.
    auto* cards = scroll->addNew<kit::StackView>(view().bounds());
    cards->axis = kit::Axis::vertical;
    cards->spacing = 16;
    for (std::size_t index = 0; index < descriptions.size(); ++index) {
        const auto& hand = DiceGame::handRanks[index];
        cards->addArrangedSubview(handRow(hand.name, hand.basePoints, descriptions[index]));
    }
    view().addSubview(std::make_shared<BackgroundImageDeclarative>("parchment_background", 1.0, scroll));
}

}
