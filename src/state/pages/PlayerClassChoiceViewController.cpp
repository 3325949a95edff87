/*
 * Supplies the shared choice page with the player classes: their rows, words and prices, and where
 * the choice is kept. The base page drives the flow and calls in here, for savedChoice while
 * loading, addOwnControls once its buttons are placed, and saveChoice after the price is taken. A
 * class travels as its row position, so the enum's values, the row order and the stored index must
 * agree.
 */
#include "state/pages/PlayerClassChoiceViewController.hpp"

#include "online/ShareAppController.hpp"
#include "state/Player.hpp"
#include "state/PlayerCustomisation.hpp"
#include "ui/CustomButton.hpp"

namespace tarnix {
namespace {

// Values are matched to the struct's fields by order alone. The button labels spell out 3 and 200,
// so a changed cost needs new label texts too.
constexpr PlayerChoiceWords classWords{
    "Choose Player Class",
    "Golden Event Ticket",
    PlayerClassChoiceViewController::ticketCost,
    PlayerClassChoiceViewController::gemCost,
    {"Your Player's current class is '", "'.\nSelect a different one in the list to change your Player's Class."},
    {"", ""},
    {"Use 3 Golden Event Tickets to change to ", " Player class"},
    {"Use 200 Golden Gems to change to ", " Player class"},
    {"You are already a ", ". Please select a different Player Class to change to."},
    {"Changed Player Class to ", ""},
    "Please select a Player Class in the list that you want to switch to.",
    "You don't own enough Golden Event Tickets to change Player class. Please use gems instead.",
    "You do not own enough gems to change Player Class.",
};

// Rows follow the order of allCases, and the raw value doubles as the picture's name. Reordering
// the cases would change which class a position means.
std::vector<PlayerChoiceRow> classRows()
{
    std::vector<PlayerChoiceRow> rows;
    for (const auto playerClass : kit::allCases<PlayerClass>()) {
        rows.push_back({playerClassName(playerClass), std::string(kit::rawValue(playerClass)),
                        std::string(playerClassDescription(playerClass))});
    }
    return rows;
}

// No position means no class, as before the page has loaded or a row has been tapped.
std::optional<PlayerClass> classAt(std::optional<int> position)
{
    if (!position) return std::nullopt;
    return playerClassAt(*position);
}

}

// classWords lives as long as the program, so the base can safely keep a reference to it.
PlayerClassChoiceViewController::PlayerClassChoiceViewController()
    : PlayerChoiceViewController(classWords, classRows())
{
}

PlayerClassChoiceViewController::~PlayerClassChoiceViewController() = default;

std::optional<PlayerClass> PlayerClassChoiceViewController::currentClass() const
{
    return classAt(currentChoice);
}

std::optional<PlayerClass> PlayerClassChoiceViewController::selectedClass() const
{
    return classAt(selectedChoice);
}

std::int64_t PlayerClassChoiceViewController::savedChoice() const
{
    return static_cast<std::int64_t>(Player::shared().customisation->playerClass());
}

void PlayerClassChoiceViewController::saveChoice(int position)
{
    Player::shared().customisation->classIndex = position;
}

void PlayerClassChoiceViewController::addOwnControls()
{
    const auto below = useTicketsButton->frame();
    // Starts 16 below the price buttons and spans the page less 16 on each side. With those
    // buttons at 420 and 44 high, it sits at 480.
    shareClassButton = view().addNew<CustomButton>(
        kit::Rect::make(below.origin.x, below.origin.y + below.height() + 16, view().bounds().width() - 32, below.height()));
    shareClassButton->configure(true, "share", "Share favourite class", false);
    shareClassButton->onTap = [this] { sharePlayerClassButtonPressed(); };
}

// Shares the class in force, not the row last tapped. The controller is made at the first press
// and kept for later ones.
void PlayerClassChoiceViewController::sharePlayerClassButtonPressed()
{
    if (!shareAppController) shareAppController = std::make_shared<ShareAppController>();
    shareAppController->shareApp("My favourite Player Class is " + playerClassName(Player::shared().customisation->playerClass()) +
                                 " in Vandry Quest");
}

}
