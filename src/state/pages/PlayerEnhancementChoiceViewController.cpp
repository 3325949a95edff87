/*
 * Supplies the enhancement texts, rows and storage to the shared choice page in
 * PlayerChoiceViewController. The constructor hands over the words and one row for each
 * enhancement, and the base class's row positions are turned back into enhancements here. The
 * saved choice is read from and written to the shared player's customisation as a number, so row
 * order and enum values have to agree.
 */
#include "state/pages/PlayerEnhancementChoiceViewController.hpp"

#include "state/Player.hpp"
#include "state/PlayerCustomisation.hpp"

namespace tarnix {
namespace {

// The costs stand twice, as constants and inside the two "Use ..." sentences, so a new price must
// be changed in both. The texts in pairs are the parts before and after an enhancement's name.
constexpr PlayerChoiceWords enhancementWords{
    "Choose Player Enhancement",
    "Golden Event Ticket",
    PlayerEnhancementChoiceViewController::ticketCost,
    PlayerEnhancementChoiceViewController::gemCost,
    {"Your Player's current enhancement is 'Mark of the ",
     "'.\nSelect a different one in the list to change your Player's Enhancement."},
    {"Mark of the ", ""},
    {"Use 1 Golden Event Tickets to change to the Player enhancement: ", ""},
    {"Use 75 Golden Gems to change to the Player enhancement: ", ""},
    {"You already have the Player Enhancement ", " active. Please select a different Player Enhancement to change to."},
    {"Changed Player Enhancement to ", ""},
    "Please select a Player Enhancement in the list that you want to switch to.",
    "You don't own enough Golden Event Tickets to change Player enhancement. Please use gems instead.",
    "You do not own enough gems to change Player Enhancement.",
};

// Rows follow the order of allCases, and a row's position is what saveChoice stores, so reordering
// or filtering them would change what a position means.
std::vector<PlayerChoiceRow> enhancementRows()
{
    std::vector<PlayerChoiceRow> rows;
    for (const auto enhancement : kit::allCases<PlayerEnhancement>()) {
        rows.push_back({playerEnhancementName(enhancement), std::string(playerEnhancementImageName(enhancement)),
                        std::string(playerEnhancementDescription(enhancement))});
    }
    return rows;
}

// No position gives no enhancement, so the two getters below need no check of their own.
std::optional<PlayerEnhancement> enhancementAt(std::optional<int> position)
{
    if (!position) return std::nullopt;
    return playerEnhancementAt(*position);
}

}

PlayerEnhancementChoiceViewController::PlayerEnhancementChoiceViewController()
    : PlayerChoiceViewController(enhancementWords, enhancementRows())
{
}

std::optional<PlayerEnhancement> PlayerEnhancementChoiceViewController::currentEnhancement() const
{
    return enhancementAt(currentChoice);
}

std::optional<PlayerEnhancement> PlayerEnhancementChoiceViewController::selectedEnhancement() const
{
    return enhancementAt(selectedChoice);
}

// Gives the enum value as a number, to be matched against row positions.
std::int64_t PlayerEnhancementChoiceViewController::savedChoice() const
{
    return static_cast<std::int64_t>(Player::shared().customisation->playerEnhancement());
}

void PlayerEnhancementChoiceViewController::saveChoice(int position)
{
    Player::shared().customisation->enhancementIndex = position;
}

}
