#include "minigames/SearchAreaDetails.hpp"

#include "state/Player.hpp"
#include "world/MapQueries.hpp"
#include "world/PlayerLocation.hpp"
#include "world/ThroneQueries.hpp"

namespace tarnix {
namespace {

using S = StoryItemType;
using T = ThroneType;

struct StoryRow {
    MapEnvironType environ;
    ThroneType throne;
    StoryItemType story;
};

// The kingdoms a to e are all in the first realm: no settlement of the others has a scroll.
constexpr StoryRow settlementStories[] = {
    {MapEnvironType::farm, T::a, S::story2},     {MapEnvironType::farm, T::d, S::story17},
    {MapEnvironType::farm, T::e, S::story25},    {MapEnvironType::village, T::a, S::story4},
    {MapEnvironType::village, T::b, S::story6},  {MapEnvironType::village, T::c, S::story10},
    {MapEnvironType::village, T::d, S::story15}, {MapEnvironType::village, T::e, S::story23},
    {MapEnvironType::seaport, T::b, S::story9},  {MapEnvironType::shrine, T::a, S::story5},
    {MapEnvironType::shrine, T::b, S::story8},   {MapEnvironType::shrine, T::c, S::story12},
    {MapEnvironType::shrine, T::d, S::story19},  {MapEnvironType::shrine, T::e, S::story22},
    {MapEnvironType::castle, T::c, S::story13},  {MapEnvironType::castle, T::d, S::story20},
    {MapEnvironType::castle, T::e, S::story27},
};

}

SearchAreaDetails::SearchAreaDetails()
{
    const auto& location = *Player::shared().location;
    currentMapType = location.mapType();
    settlementLocation = SettlementLocation{
        ThroneQueries::throneType(currentMapType, location.columnIndex, location.rowIndex),
        MapQueries::shared().mapEnviron(currentMapType, location.rowIndex, location.columnIndex)};
}

std::optional<StoryItemType> SearchAreaDetails::settlementStoryType() const
{
    if (!settlementLocation || !settlementLocation->throneType || !settlementLocation->mapEnviron) return std::nullopt;
    for (const auto& row : settlementStories) {
        if (row.environ == settlementLocation->mapEnviron->mapEnvironType && row.throne == *settlementLocation->throneType) {
            return row.story;
        }
    }
    return std::nullopt;
}

std::shared_ptr<StoryItem> SearchAreaDetails::settlementStoryItem() const
{
    return std::make_shared<StoryItem>(settlementStoryType().value_or(StoryItemType::story1), 1);
}

}
