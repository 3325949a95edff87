/*
 * Builds the contents of the periodic gift and, as a separate step, grants them. The list from
 * makeRewards is the one to hand to collect, since calling makeRewards again would draw afresh.
 * Both work without an instance: makeRewards leaves the shared player alone, while collect changes
 * that player's inventory, journal and stats.
 */
#include "markets/FreeGift.hpp"

#include "core/ActionType.hpp"
#include "core/CooldownKeys.hpp"
#include "core/RandomInt.hpp"
#include "items/EnchantmentItem.hpp"
#include "items/LootGenerator.hpp"
#include "items/PlayerInventory.hpp"
#include "items/PotionItem.hpp"
#include "items/SpecialItem.hpp"
#include "quests/PlayerJournal.hpp"
#include "state/Player.hpp"
#include "state/Stats.hpp"
#include "state/TimeFacade.hpp"

#include <algorithm>
#include <array>
#include <string>

namespace tarnix {

std::vector<std::shared_ptr<Item>> FreeGift::makeRewards(bool isGoldenGift, std::int64_t level, LootGenerator& loot)
{
    std::vector<std::shared_ptr<Item>> rewards{loot.randomRewardItem()};
    if (isGoldenGift) {
        rewards.push_back(loot.randomRewardItem());
        rewards.push_back(loot.randomRewardItem());
    }
    // A level of 0 or 1 still gives ten coins.
    rewards.push_back(std::make_shared<SpecialItem>(SpecialItemType::coin, coinsPerLevel * std::max<std::int64_t>(level, 1)));
    if (isGoldenGift) {
        constexpr std::array potions{PotionItemType::potion1, PotionItemType::potion2, PotionItemType::potion3};
        constexpr std::array rings{EnchantmentItemType::enchant1, EnchantmentItemType::enchant2,
                                   EnchantmentItemType::enchant3};
        // randomInt(3) yields 0 to 2, so all three array entries can come up; an array that grows
        // needs its bound raised with it.
        rewards.push_back(std::make_shared<PotionItem>(potions[static_cast<std::size_t>(randomInt(3))], 1));
        rewards.push_back(std::make_shared<EnchantmentItem>(rings[static_cast<std::size_t>(randomInt(3))], 1));
    }
    // A regular gift holds 1 gem below level 57 and 1 or 2 from there on; a golden one holds 4 to
    // 9, whatever the level.
    std::int64_t gems = 1;
    if (isGoldenGift) {
        gems = 4 + randomInt(6);
    } else if (level >= moreGemsFromLevel) {
        gems = 1 + randomInt(2);
    }
    rewards.push_back(std::make_shared<SpecialItem>(SpecialItemType::gem, gems));
    return rewards;
}

void FreeGift::collect(const std::vector<std::shared_ptr<Item>>& rewards)
{
    // Stamped first, and with the clock the offer's check reads.
    TimeFacade::stampCooldown(giftLastOpenedDateTimeKey, giftLastOpenedSecsPlayedKey);
    auto& player = Player::shared();
    // Null entries are skipped here, though the journal receives the list as given.
    for (const auto& reward : rewards) {
        if (reward) player.inventory->addItem(reward, reward->count());
    }
    // The line names ten points even when an event multiplies what is added.
    player.journal->addEntryWithGains("Collected Free Gift & " + std::to_string(experience) + " experience points!",
                                      ActionType::gift, std::nullopt, rewards);
    player.stats->addXp(experience);
}

}
