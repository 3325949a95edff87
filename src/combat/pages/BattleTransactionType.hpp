/*
 * Lists the thirteen steps and pairs each with its text in a kit::EnumTraits table; enum and table
 * are kept in step by hand.
 */
#pragma once
// The steps of a fight on the battle page; the raw values are the case names.
#include "kit/EnumTable.hpp"

namespace tarnix {

enum class BattleTransactionType {
    none, sneak, sneakFailFlee, sneakFailAttack, newBow, continueBow, bowMissAttack, newFight, melee,
    fleeMeleeFailure, fleeMeleeSuccess, lootDeadEnemy, unconscious,
};

}

template <>
struct kit::EnumTraits<tarnix::BattleTransactionType> {
    using B = tarnix::BattleTransactionType;
    // A new case needs a row and a higher count: too many rows fail to compile, too few leave an
    // entry of none with an empty name.
    static constexpr std::array<std::pair<B, std::string_view>, 13> table{{
        {B::none, "none"}, {B::sneak, "sneak"}, {B::sneakFailFlee, "sneakFailFlee"},
        {B::sneakFailAttack, "sneakFailAttack"}, {B::newBow, "newBow"}, {B::continueBow, "continueBow"},
        {B::bowMissAttack, "bowMissAttack"}, {B::newFight, "newFight"}, {B::melee, "melee"},
        {B::fleeMeleeFailure, "fleeMeleeFailure"}, {B::fleeMeleeSuccess, "fleeMeleeSuccess"},
        {B::lootDeadEnemy, "lootDeadEnemy"}, {B::unconscious, "unconscious"},
    }};
};
