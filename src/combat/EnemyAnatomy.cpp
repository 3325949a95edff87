/*
 * Makes the parts of a body-part enemy: the limb and body constructors both go through the base
 * one, which finds the picture, and then only store their joint points.
 */
#include "combat/EnemyAnatomy.hpp"

#include "kit/Resources.hpp"

namespace tarnix {

BaseEnemyAnatomy::BaseEnemyAnatomy(EnemyAnatomyType enemyAnatomyType, EnemyAnatomySource anatomySource)
    : enemyAnatomyType(enemyAnatomyType)
    , anatomySource(anatomySource)
{
    // Both halves come from the enum tables, so renaming an entry there also changes the file
    // looked for.
    const auto name =
        std::string(kit::rawValue(anatomySource)) + "_" + std::string(kit::rawValue(enemyAnatomyType)) + ".png";
    // A miss leaves image empty and raises no error, so callers must test it.
    if (auto found = kit::Resources::shared().imageNamed(name)) image = kit::Image{*found, {}};
}

EnemyLimbsAnatomyDetails::EnemyLimbsAnatomyDetails(EnemyAnatomyType enemyAnatomyType,
                                                   EnemyAnatomySource anatomySource, kit::Point jointPoint)
    : BaseEnemyAnatomy(enemyAnatomyType, anatomySource)
    , jointPoint(jointPoint)
{
}

// The part is fixed to body here, so a lich gives lich_body.png.
EnemyBodyAnatomyDetails::EnemyBodyAnatomyDetails(EnemyAnatomySource anatomySource, kit::Point origin,
                                                 kit::Point headPoint, kit::Point leftArmPoint,
                                                 kit::Point rightArmPoint, kit::Point leftLegPoint,
                                                 kit::Point rightLegPoint)
    : BaseEnemyAnatomy(EnemyAnatomyType::body, anatomySource)
    , origin(origin)
    , headPoint(headPoint)
    , leftArmPoint(leftArmPoint)
    , rightArmPoint(rightArmPoint)
    , leftLegPoint(leftLegPoint)
    , rightLegPoint(rightLegPoint)
{
}

}
