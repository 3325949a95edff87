#pragma once

namespace tarnix {

// Which guide message a panel shows, so that a page with several guides knows whose button
// was pressed. The panel itself looks and sounds the same for every kind.
enum class SpiritMessageType {
    generic,
    buyItemPack,
    changePlayerClass,
    clearedGatherMap,
    communityHelp,
    eatFood,
    enemyAttack,
    gotoCraftPage,
    notEnoughResourcesForSwap,
    notEnoughGemsForSwap,
    openShopToGems,
    openShopToResources,
    questCompleted,
    releaseNotes,
    shareLevelUp,
    swapItem,
    gemPurchaseItem,
    trackAFutureSwap,
    tryToFlee,
    viewLeaderboards,
};

}
