#pragma once
// The body parts that the enemies of The Infinite are built from: which part a piece is,
// which of the five ancestor breeds it comes from, and where it joins the body.
#include "kit/EnumTable.hpp"
#include "kit/Geometry.hpp"
#include "kit/Image.hpp"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace tarnix {

enum class EnemyAnatomySource { barbarian, diabolos, lich, werewolf, ghoul };
enum class EnemyAnatomyType { body, head, armLeft, armRight, legLeft, legRight };

// One part of one breed. Parts never change once made, so enemies may share them.
class BaseEnemyAnatomy {
public:
    // Looks the picture up once, as breed_part.png ("ghoul_legRight.png"); none when the
    // picture doesn't ship.
    BaseEnemyAnatomy(EnemyAnatomyType enemyAnatomyType, EnemyAnatomySource anatomySource);
    virtual ~BaseEnemyAnatomy() = default;

    EnemyAnatomyType enemyAnatomyType;
    std::optional<kit::Image> image;
    EnemyAnatomySource anatomySource;
    std::string syllable;   // always empty: names come from the breed's words instead
};

// A head, an arm or a leg, with the point of its own picture that goes on the body's anchor.
class EnemyLimbsAnatomyDetails final : public BaseEnemyAnatomy {
public:
    EnemyLimbsAnatomyDetails(EnemyAnatomyType enemyAnatomyType, EnemyAnatomySource anatomySource,
                             kit::Point jointPoint);

    kit::Point jointPoint;
};

// A body: where its picture lies on the canvas, and the anchors (in the body picture's own
// points) where the head and limbs join it.
class EnemyBodyAnatomyDetails final : public BaseEnemyAnatomy {
public:
    EnemyBodyAnatomyDetails(EnemyAnatomySource anatomySource, kit::Point origin, kit::Point headPoint,
                            kit::Point leftArmPoint, kit::Point rightArmPoint, kit::Point leftLegPoint,
                            kit::Point rightLegPoint);

    kit::Point origin;
    kit::Point headPoint;
    kit::Point leftArmPoint;
    kit::Point rightArmPoint;
    kit::Point leftLegPoint;
    kit::Point rightLegPoint;
};

}

template <>
struct kit::EnumTraits<tarnix::EnemyAnatomySource> {
    using S = tarnix::EnemyAnatomySource;
    static constexpr std::array<std::pair<S, std::string_view>, 5> table{{
        {S::barbarian, "barbarian"},
        {S::diabolos, "diabolos"},
        {S::lich, "lich"},
        {S::werewolf, "werewolf"},
        {S::ghoul, "ghoul"},
    }};
};

template <>
struct kit::EnumTraits<tarnix::EnemyAnatomyType> {
    using T = tarnix::EnemyAnatomyType;
    static constexpr std::array<std::pair<T, std::string_view>, 6> table{{
        {T::body, "body"},
        {T::head, "head"},
        {T::armLeft, "armLeft"},
        {T::armRight, "armRight"},
        {T::legLeft, "legLeft"},
        {T::legRight, "legRight"},
    }};
};
