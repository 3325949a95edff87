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
    MapLayout layout;
    layout.reserve(rows.size());
    for (const auto& row : rows) {
        auto& squares = layout.emplace_back();
        squares.reserve(row.size());
        for (auto type : row) squares.push_back(std::make_shared<MapEnviron>(type));
    }
    return layout;
}

std::shared_ptr<MapEnviron> MapEnviron::decode(kit::KeyedUnarchiver& coder)
{
    auto name = coder.decodeString(mapEnvironTypeKey).value_or("none");
    return std::make_shared<MapEnviron>(kit::fromRawValue<MapEnvironType>(name).value_or(MapEnvironType::none));
}

}
