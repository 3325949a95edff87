/*
 * Moves the player's choices to and from the archive, using the same five keys in both directions.
 * The class and enhancement travel as plain positions, and nothing here checks their range; that
 * happens when playerClass() or playerEnhancement() reads them.
 */
#include "state/PlayerCustomisation.hpp"

namespace tarnix {

std::shared_ptr<PlayerCustomisation> PlayerCustomisation::decode(kit::KeyedUnarchiver& coder)
{
    auto customisation = std::make_shared<PlayerCustomisation>();
    // A name or banner colour that cannot be read leaves the default set by the new object.
    if (auto name = coder.decodeString(playerCustomisationNameKey, maximumSavedNameBytes)) customisation->playerName = *name;
    if (auto color = coder.decodeColor(playerCustomisationBannerColorKey)) customisation->bannerColor = *color;
    customisation->helmetIndex = coder.decodeInteger(playerCustomisationHelmetIndexKey);
    customisation->classIndex = coder.decodeInteger(playerCustomisationClassIndexKey);
    customisation->enhancementIndex = coder.decodeInteger(playerCustomisationEnhancementIndexKey);
    return customisation;
}

void PlayerCustomisation::encode(kit::KeyedArchiver& coder) const
{
    coder.encodeString(playerName, playerCustomisationNameKey);
    coder.encodeColor(bannerColor, playerCustomisationBannerColorKey);
    coder.encodeInteger(helmetIndex, playerCustomisationHelmetIndexKey);
    coder.encodeInteger(classIndex, playerCustomisationClassIndexKey);
    coder.encodeInteger(enhancementIndex, playerCustomisationEnhancementIndexKey);
}

}
