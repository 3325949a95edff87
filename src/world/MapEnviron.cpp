/*
 * Makes the squares that fill a realm's layout and moves a single square's environment in and out
 * of an archive. Encoding writes the raw case name and decoding looks it up again, so after a raw
 * name is changed, archives holding the old one read as none.
 */
#include "world/MapEnviron.hpp"

namespace tarnix {

MapEnviron::MapEnviron(MapEnvironType mapEnvironType)
    : mapEnvironType(mapEnvironType)
{
}

std::string MapEnviron::displayName() const
{
    return tarnix::displayName(mapEnvironType);
}

std::string MapEnviron::className() const
{
    return "tarnix.MapEnviron";
}

void MapEnviron::encode(kit::KeyedArchiver& coder) const
{
    coder.encodeString(std::string(kit::rawValue(mapEnvironType)), mapEnvironTypeKey);
}

MapLayout makeLayout(const std::vector<std::vector<MapEnvironType>>& rows)
{
    // One allocation holds every square, and each square's pointer shares its count: a
    // realm is thousands of squares, made at start and freed at quitting.
    std::size_t total = 0;
    for (const auto& row : rows) total += row.size();
    auto block = std::make_shared<std::vector<MapEnviron>>();
    block->reserve(total);
    for (const auto& row : rows)
        for (auto type : row) block->emplace_back(type);
    MapLayout layout;
    layout.reserve(rows.size());
    // Taken only once the block is full, since a growing vector would move its squares and leave
    // this pointer dangling.
    MapEnviron* next = block->data();
    for (const auto& row : rows) {
        auto& squares = layout.emplace_back();
        squares.reserve(row.size());
        // The pointers share ownership of the block, so one held square keeps the whole realm's
        // squares in memory.
        for (std::size_t column = 0; column < row.size(); ++column) squares.emplace_back(block, next++);
    }
    return layout;
}

std::shared_ptr<MapEnviron> MapEnviron::decode(kit::KeyedUnarchiver& coder)
{
    auto name = coder.decodeString(mapEnvironTypeKey).value_or("none");
    return std::make_shared<MapEnviron>(kit::fromRawValue<MapEnvironType>(name).value_or(MapEnvironType::none));
}

}
