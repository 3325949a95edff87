/*
 * Holds the saved parts of the game state and carries them through their life: made fresh,
 * replaced as a set, archived and decoded. decode starts from a player without parts and fills
 * them through decodedPart, which falls back to a fresh part and notes the key of anything lost,
 * so a finished player has no null part. playerMutex guards the making and resetting of the shared
 * player, not the use of its parts.
 */
#include "state/Player.hpp"

#include "items/PlayerInventory.hpp"
#include "kit/Reset.hpp"
#include "kit/UserDefaults.hpp"
#include "quests/PlayerJournal.hpp"
#include "quests/PlayerQuests.hpp"
#include "state/PlayerCustomisation.hpp"
#include "state/PlayerEnviron.hpp"
#include "state/PlayerFigures.hpp"
#include "state/Stats.hpp"
#include "world/PlayerLocation.hpp"

#include <mutex>
#include <utility>

namespace tarnix {
namespace {

std::mutex playerMutex;
std::shared_ptr<Player> sharedPlayer;

// The part under the key when it is of the part's own class, else a fresh one. A part the
// archive held but that could not be read, or that lost something inside, is noted, so
// that loading can keep the save.
template <class Part>
std::shared_ptr<Part> decodedPart(kit::KeyedUnarchiver& coder, const char* key, Player& player)
{
    auto& unreadable = player.unreadableParts;
    // The counter runs on over the whole archive, so the difference tells whether this part was
    // damaged: 2 before and 3 after means the loss happened here, while 2 and 2 means it came from
    // an earlier part.
    const auto damagedBefore = coder.damagedReads();
    auto part = coder.decodeObject<Part>(key);
    if (part) {
        if (coder.damagedReads() != damagedBefore) player.partlyReadParts.emplace_back(key);
        return part;
    }
    // Nothing stored under the key, or a stored null, is no loss and simply gives a fresh part.
    // Any other kind means there was something that could not be read, so its key is noted.
    const auto kind = coder.storedKind(key);
    if (kind != kit::StoredKind::none && kind != kit::StoredKind::null) unreadable.emplace_back(key);
    return std::make_shared<Part>();
}

}

Player::Player()
    : location(std::make_shared<PlayerLocation>())
    , inventory(std::make_shared<PlayerInventory>())
    , stats(std::make_shared<Stats>())
    , quests(std::make_shared<PlayerQuests>())
    , customisation(std::make_shared<PlayerCustomisation>())
    , journal(std::make_shared<PlayerJournal>())
    , figures(std::make_shared<PlayerFigures>())
    , environ(std::make_shared<PlayerEnviron>())
{
}

// Leaves the saved parts null, which spares making fresh ones that decode would replace at once.
// decode must set each of them before it hands the player out.
Player::Player(Decoding)
{
}

Player::~Player() = default;

Player& Player::shared()
{
    // The check and the making happen under one lock, so two threads cannot both make a player.
    // The reset hook takes the same mutex, which is not recursive, so it must not run while this
    // lock is held. References obtained before a reset must not be used after it.
    std::lock_guard lock(playerMutex);
    if (!sharedPlayer) {
        sharedPlayer = std::make_shared<Player>();
        kit::ResetHooks::add("tarnix.Player", [] {
            std::lock_guard resetLock(playerMutex);
            sharedPlayer.reset();
        });
    }
    return *sharedPlayer;
}

// The parameters come in another order than the members, but their distinct types keep a mix-up
// from compiling. None may be null, as other code uses the parts unchecked. A pointer to an old
// part copied earlier keeps that part alive, but cut off from the player.
void Player::replaceParts(std::shared_ptr<Stats> newStats, std::shared_ptr<PlayerCustomisation> newCustomisation,
                          std::shared_ptr<PlayerInventory> newInventory, std::shared_ptr<PlayerLocation> newLocation,
                          std::shared_ptr<PlayerQuests> newQuests, std::shared_ptr<PlayerJournal> newJournal,
                          std::shared_ptr<PlayerFigures> newFigures, std::shared_ptr<PlayerEnviron> newEnviron)
{
    stats = std::move(newStats);
    customisation = std::move(newCustomisation);
    inventory = std::move(newInventory);
    location = std::move(newLocation);
    quests = std::move(newQuests);
    journal = std::move(newJournal);
    figures = std::move(newFigures);
    environ = std::move(newEnviron);
}

void Player::reset()
{
    // The arguments are all made before the call begins, so the old parts are still in place if
    // making one throws.
    replaceParts(std::make_shared<Stats>(), std::make_shared<PlayerCustomisation>(),
                 std::make_shared<PlayerInventory>(), std::make_shared<PlayerLocation>(),
                 std::make_shared<PlayerQuests>(), std::make_shared<PlayerJournal>(),
                 std::make_shared<PlayerFigures>(), std::make_shared<PlayerEnviron>());
}

void Player::clearUserDefaults()
{
    // Settings live apart from the parts: this leaves the player in memory as it is, and reset()
    // leaves the settings.
    auto& defaults = kit::UserDefaults::standard();
    defaults.removePersistentDomain();
    defaults.synchronize();
}

std::shared_ptr<Player> Player::decode(kit::KeyedUnarchiver& coder)
{
    std::shared_ptr<Player> player(new Player(Decoding{}));
    player->inventory = decodedPart<PlayerInventory>(coder, playerInventoryKey, *player);
    player->location = decodedPart<PlayerLocation>(coder, playerLocationKey, *player);
    player->stats = decodedPart<Stats>(coder, playerStatsKey, *player);
    player->quests = decodedPart<PlayerQuests>(coder, playerQuestsKey, *player);
    player->customisation = decodedPart<PlayerCustomisation>(coder, playerCustomisationKey, *player);
    player->journal = decodedPart<PlayerJournal>(coder, playerJournalKey, *player);
    player->figures = decodedPart<PlayerFigures>(coder, playerFiguresKey, *player);
    player->environ = decodedPart<PlayerEnviron>(coder, playerEnvironKey, *player);
    return player;
}

void Player::encode(kit::KeyedArchiver& coder) const
{
    // Each key must match the one decode uses; under a changed key an older save's part would not
    // be found and would come back fresh.
    coder.encodeObject(inventory, playerInventoryKey);
    coder.encodeObject(location, playerLocationKey);
    coder.encodeObject(stats, playerStatsKey);
    coder.encodeObject(quests, playerQuestsKey);
    coder.encodeObject(customisation, playerCustomisationKey);
    coder.encodeObject(journal, playerJournalKey);
    coder.encodeObject(figures, playerFiguresKey);
    coder.encodeObject(environ, playerEnvironKey);
}

}
