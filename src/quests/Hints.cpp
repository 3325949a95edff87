#include "quests/Hints.hpp"

#include "kit/EnumTable.hpp"
#include "ui/AttributedStringFacade.hpp"
#include "world/MapEnviron.hpp"

namespace tarnix {

HintGroup Hints::environHints(const MapEnviron& environ) const
{
    HintGroup group;
    group.name = environ.displayName();
    group.imageName = std::string(kit::rawValue(environ.mapEnvironType));
    group.hints.push_back(AttributedStringFacade::iconText(group.imageName, group.name, textColor, std::nullopt, false));
    return group;
}

HintGroup Hints::dragonHints() const
{
    HintGroup group;
    group.name = "Dragon";
    group.imageName = "dragonMap";
    group.hints.push_back(AttributedStringFacade::iconText(group.imageName, "Dragon", textColor, std::nullopt, false));
    return group;
}

}
