/*
 * Holds the fixed facts about each event kind in one constant table and looks them up by kind or
 * by family. A kind's enum value is its row number, so the enum and the table must be changed
 * together. Row order matters elsewhere too: Event picks a weekend kind by its position among the
 * weekly rows, and EventFacade lets the earlier festival win a tie. Festival rows carry the month
 * and day from which EventFacade computes the end date.
 */
#include "core/EventType.hpp"

#include <array>
#include <cassert>
#include <cstddef>

namespace tarnix {
namespace {

// In case order. The blanks at the end of the weekend texts are part of the texts.
constexpr std::array<EventTypeDetails, 20> eventTable{{
    {EventType::moreEnchantmentDrops, EventFamily::weeklyEvent, "Enchanting Weekend",
     "More Enchantments scattered around the Realm. ", "enchant2", 0, 0},
    {EventType::doubleEnemyDrops, EventFamily::weeklyEvent, "Battle Weekend",
     "Double resources from slain enemies!         ", "hunt", 0, 0},
    {EventType::doubleGatherResources, EventFamily::weeklyEvent, "Gathering Weekend",
     "Gathering returns double resources!       ", "gather", 0, 0},
    {EventType::doubleAcademiaResources, EventFamily::weeklyEvent, "Academia Weekend",
     "Academia games return double resources!    ", "academia", 0, 0},
    {EventType::doubleXp, EventFamily::weeklyEvent, "XP Weekend",
     "Get double XP for everything you do!         ", "xp", 0, 0},
    {EventType::doubleFishRates, EventFamily::weeklyEvent, "Fishing Weekend",
     "Double rates on Fish caught!                ", "fishing", 0, 0},
    {EventType::fastTravel, EventFamily::weeklyEvent, "Speedy Weekend",
     "Travel around the map far faster than normal!", "boots", 0, 0},
    {EventType::burnsNightTripleLoot, EventFamily::annualEvent, "Burns Night",
     "Golden gifts & enemies provide triple loot.", "hunt", 1, 25},
    {EventType::valentinesTripleGather, EventFamily::annualEvent, "Valentines Day",
     "Golden gifts & triple rates on Gathered resources.", "gather", 2, 14},
    {EventType::stPatricksDayTripleXp, EventFamily::annualEvent, "Saint Patrick's Day",
     "Golden gifts & triple rates on all Experience gained.", "xp", 3, 17},
    {EventType::environmentalDayMoreEnchants, EventFamily::annualEvent, "Environmental Day",
     "Golden gifts & Many more Enchantments within the Realms.", "enchant1", 4, 22},
    {EventType::cincoDeMayoTripleFishing, EventFamily::annualEvent, "Cinco De Mayo",
     "Golden gifts & fishing provides triple food.", "fishing", 5, 5},
    {EventType::summerSolsticeTripleLoot, EventFamily::annualEvent, "Summer Solstice",
     "Golden gifts & enemies provide triple loot.", "hunt", 6, 21},
    {EventType::canadaDayTripleAcademia, EventFamily::annualEvent, "Canada Day",
     "Golden gifts & triple resources on Academia Game", "academia", 7, 2},
    {EventType::vandryBirthdayTripleGather, EventFamily::annualEvent, "Vandry Quest's Birthday",
     "Many golden gifts & triple rates on Gathered resources.", "goldenGift", 8, 9},
    {EventType::blindDogMonthTripleXp, EventFamily::annualEvent, "Guide Dog Month",
     "Golden gifts & triple rates on all Experience gained.", "xp", 9, 15},
    {EventType::halloweenMoreEnchants, EventFamily::annualEvent, "Halloween",
     "Golden gifts & Many more Enchantments within the Realms.", "enchant1", 10, 31},
    {EventType::thanksGivingTripleFishing, EventFamily::annualEvent, "Thanks Giving",
     "Golden gifts & fishing provides triple food.", "fishing", 11, 25},
    {EventType::christmasGiftsSleigh, EventFamily::annualEvent, "Christmas Day",
     "Many golden gifts & travel fast on Santa's Sleigh.", "boots", 12, 25},
    {EventType::none, EventFamily::none, "No Event",
     "", "", 0, 0},
}};

}

// Returns a reference into the constant table, so it stays valid for the whole run and nothing is
// copied.
const EventTypeDetails& eventTypeDetails(EventType type)
{
    const auto index = static_cast<std::size_t>(type);
    // Catches a row out of step with the enum, but only where NDEBUG is not defined. For example,
    // fastTravel is the seventh case, value 6, and must sit in row 6.
    assert(index < eventTable.size() && eventTable[index].type == type);
    // A value past the table falls back to the last row, which is why the "No Event" row has to
    // stay at the end.
    return index < eventTable.size() ? eventTable[index] : eventTable.back();
}

std::vector<EventType> eventTypesOfFamily(EventFamily family)
{
    std::vector<EventType> types;
    // The "No Event" row has family none itself, so without this early return the loop would hand
    // it back as a kind.
    if (family == EventFamily::none) return types;
    // Rows are visited in table order, which gives callers a stable position for each kind;
    // inserting a weekly row shifts the weekend picked for a given date.
    for (const auto& row : eventTable) {
        if (row.family == family) types.push_back(row.type);
    }
    return types;
}

}
