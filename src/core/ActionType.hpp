/*
 * Lists the player's actions as an enum and ties each case to its text through a specialisation of
 * kit's enum traits. The cases and the table are separate lists, so a new action must be entered
 * in both.
 */
#pragma once
// Everything the player can do from the action page. Journal lines store the raw value
// (the case name), and the journal page shows the picture of that name.
#include "kit/EnumTable.hpp"

#include <array>
#include <string_view>
#include <utility>

namespace tarnix {

// The cases carry no explicit numbers, so inserting one shifts the values after it; the stored
// names stay the same.
enum class ActionType {
    academia, vazuzaravInfo, alchemy, aristocracy, bossFight, clans, coinMarket, community,
    craft, dragon, drink, enchanting, fishing, gather, gift, goldenGift, gemShop, gods, hints,
    homeUpgrades, hunt, inn, library, magic, marina, mounts, musicRoom, personalization,
    portals, pvp, activeQuests, dailyQuest, regularQuest, searchArea, share, rollForRiches,
    sleep, supporters, vandryBook, travel, worship,
};

}

// Stands outside namespace tarnix because a specialisation must be declared in a namespace that
// encloses the template's own.
template <>
struct kit::EnumTraits<tarnix::ActionType> {
    using A = tarnix::ActionType;
    // The size must match the number of cases: with 42 here and 41 rows, the code would still
    // compile and the last row would pair academia with an empty text.
    static constexpr std::array<std::pair<A, std::string_view>, 41> table{{
        {A::academia, "academia"}, {A::vazuzaravInfo, "vazuzaravInfo"}, {A::alchemy, "alchemy"},
        {A::aristocracy, "aristocracy"}, {A::bossFight, "bossFight"}, {A::clans, "clans"},
        {A::coinMarket, "coinMarket"}, {A::community, "community"}, {A::craft, "craft"},
        {A::dragon, "dragon"}, {A::drink, "drink"}, {A::enchanting, "enchanting"},
        {A::fishing, "fishing"}, {A::gather, "gather"}, {A::gift, "gift"},
        {A::goldenGift, "goldenGift"}, {A::gemShop, "gemShop"}, {A::gods, "gods"},
        {A::hints, "hints"}, {A::homeUpgrades, "homeUpgrades"}, {A::hunt, "hunt"},
        {A::inn, "inn"}, {A::library, "library"}, {A::magic, "magic"}, {A::marina, "marina"},
        {A::mounts, "mounts"}, {A::musicRoom, "musicRoom"}, {A::personalization, "personalization"},
        {A::portals, "portals"}, {A::pvp, "pvp"}, {A::activeQuests, "activeQuests"},
        {A::dailyQuest, "dailyQuest"}, {A::regularQuest, "regularQuest"},
        {A::searchArea, "searchArea"}, {A::share, "share"}, {A::rollForRiches, "rollForRiches"},
        {A::sleep, "sleep"}, {A::supporters, "supporters"}, {A::vandryBook, "vandryBook"},
        {A::travel, "travel"}, {A::worship, "worship"},
    }};
};
