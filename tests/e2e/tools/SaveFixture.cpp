// Writes the saved game a scripted session starts from, as the game itself saves it, into
// the data directory the game will use (TARNIX_DATA_DIR):
//   e2e_save_fixture gem=200 eventTicket=3 mirror=1 name=Eve flag=inventoryTabUnlockedKey at=map1,12,13 xp=250
// Each itemId=count gives the new player that many of the item; name= sets the player's
// name, in which \xHH stands for any byte, so that a test can hand the game a damaged name;
// flag= stores yes under that setting (a tab already unlocked, a scroll already read);
// at=realm,row,column puts the player on that square (realm map1, map2 or mapInfinite);
// xp= sets the experience (the game adds one point when it starts) and level= the level the
// action page last rewarded; quest=done,required gives a castle's goblin hunt (level 1, 20
// experience, 7 Silver Coins) with that many of the goblins already beaten.
// food=, water=, health= and stamina= set those stats. networkAlias= gives the player on the
// game network a fixed identity under that alias, so that lists of scores read the same in
// every run.
#include "app/KitSettings.hpp"
#include "kit/DataDirectory.hpp"
#include "core/UserDefaultsFacade.hpp"
#include "items/TameItem.hpp"
#include "items/ItemFacade.hpp"
#include "items/PlayerInventory.hpp"
#include "items/PotionItem.hpp"
#include "kit/Date.hpp"
#include "kit/RunLoop.hpp"
#include "items/SpecialItem.hpp"
#include "quests/KillQuest.hpp"
#include "quests/PlayerQuests.hpp"
#include "state/Player.hpp"
#include "state/PlayerCustomisation.hpp"
#include "state/PlayerStorage.hpp"
#include "state/Stats.hpp"
#include "state/StateClasses.hpp"
#include "world/MapType.hpp"
#include "world/PlayerLocation.hpp"

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <iostream>
#include <string>

namespace {

std::string unescaped(const std::string& text)
{
    std::string out;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text.compare(at, 2, "\\x") == 0 && at + 4 <= text.size()) {
            out += static_cast<char>(std::stoi(text.substr(at + 2, 2), nullptr, 16));
            at += 3;
        } else {
            out += text[at];
        }
    }
    return out;
}

// "map1,12,13": the realm by name, then row and column.
bool placeAt(const std::string& square)
{
    const auto firstComma = square.find(',');
    if (firstComma == std::string::npos) return false;
    const auto secondComma = square.find(',', firstComma + 1);
    if (secondComma == std::string::npos) return false;
    const auto realm = kit::fromRawValue<tarnix::MapType>(square.substr(0, firstComma));
    if (!realm) return false;
    auto& location = *tarnix::Player::shared().location;
    location.mapIndex = tarnix::mapIndex(*realm);
    location.rowIndex = std::strtoll(square.substr(firstComma + 1).c_str(), nullptr, 10);
    location.columnIndex = std::strtoll(square.substr(secondComma + 1).c_str(), nullptr, 10);
    return true;
}

bool give(const std::string& itemId, std::int64_t count)
{
    // Tames are no longer handed out, and asking for them says so in the log.
    for (const auto family : kit::allCases<tarnix::ItemFamily>()) {
        if (family == tarnix::ItemFamily::tames) continue;
        for (const auto& item : tarnix::ItemFacade::allItemsOfFamily(family)) {
            if (item->itemId != itemId) continue;
            tarnix::Player::shared().inventory->addItem(item, count);
            return true;
        }
    }
    // A tame for the match pages, with fixed stats so that a session reads the same each run.
    if (const auto type = kit::fromRawValue<tarnix::TameItemType>(itemId)) {
        for (std::int64_t piece = 0; piece < count; ++piece) {
            auto tame = std::make_shared<tarnix::TameItem>(*type, 1);
            tame->health = 12;
            tame->strength = 10;
            tarnix::Player::shared().inventory->addItem(tame, 1);
        }
        return true;
    }
    return false;
}

bool addKillQuest(const std::string& value)
{
    const auto comma = value.find(',');
    if (comma == std::string::npos) return false;
    auto quest = std::make_shared<tarnix::KillQuest>(tarnix::QuestCategory::regular);
    quest->enemyType = tarnix::EnemyType::goblin;
    quest->currentKillCount = std::strtoll(value.substr(0, comma).c_str(), nullptr, 10);
    quest->requiredKillCount = std::strtoll(value.substr(comma + 1).c_str(), nullptr, 10);
    quest->level = 1;
    quest->xpPrize = 20;
    quest->rewardItems = {std::make_shared<tarnix::SpecialItem>(tarnix::SpecialItemType::coin, 7)};
    tarnix::Player::shared().quests->addActiveQuest(quest);
    return true;
}

std::shared_ptr<tarnix::PlayerStat> statNamed(const std::string& key)
{
    const auto& stats = *tarnix::Player::shared().stats;
    if (key == "food") return stats.food;
    if (key == "water") return stats.water;
    if (key == "health") return stats.health;
    if (key == "stamina") return stats.stamina;
    return nullptr;
}

}

int main(int argc, char** argv)
{
    tarnix::configureKitFromEnvironment();
    // The same moment the scripted game starts at, so that what the save dates agrees with it.
    if (const char* start = std::getenv("TARNIX_VIRTUAL_START")) {
        kit::RunLoop::main().useManualClock(static_cast<double>(std::strtoll(start, nullptr, 10)));
    }
    tarnix::registerStateClasses();
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        const auto equals = argument.find('=');
        if (equals == std::string::npos) {
            std::cerr << "Expected itemId=count, name=text, at=realm,row,column, flag=key, xp=number, level=number or quest=done,required, not "
                      << argument << "\n";
            return 2;
        }
        const auto key = argument.substr(0, equals);
        const auto value = argument.substr(equals + 1);
        if (key == "networkAlias") {
            std::ofstream(kit::dataDirectory() / "game-network-player.json", std::ios::trunc)
                << nlohmann::json{{"teamPlayerId", "T:E2E0000000000001"}, {"alias", value}}.dump() << "\n";
        } else if (key == "name") {
            tarnix::Player::shared().customisation->playerName = unescaped(value);
        } else if (key == "flag") {
            tarnix::UserDefaultsFacade::setBool(value, true);
        } else if (key == "at") {
            if (!placeAt(value)) {
                std::cerr << "Expected at=realm,row,column, not " << argument << "\n";
                return 2;
            }
        } else if (key == "xp") {
            tarnix::Player::shared().stats->xp = std::strtoll(value.c_str(), nullptr, 10);
        } else if (key == "quest") {
            if (!addKillQuest(value)) {
                std::cerr << "Expected quest=done,required, not " << argument << "\n";
                return 2;
            }
        } else if (key == "unseen") {
            // An invisibility potion at work for that many hours: no enemy attacks meanwhile.
            auto potion = std::make_shared<tarnix::PotionItem>(tarnix::PotionItemType::potion3, 1);
            potion->potionExpiry = kit::Date::now().secondsSince1970 + 3600 * std::strtoll(value.c_str(), nullptr, 10);
            tarnix::Player::shared().inventory->addItem(potion, 1);
        } else if (auto stat = statNamed(key)) {
            stat->setValue(std::strtoll(value.c_str(), nullptr, 10));
        } else if (key == "level") {
            tarnix::Player::shared().stats->levelAtLastActionPageVisit = std::strtoll(value.c_str(), nullptr, 10);
        } else if (!give(key, std::strtoll(value.c_str(), nullptr, 10))) {
            std::cerr << "No item " << key << "\n";
            return 2;
        }
    }
    tarnix::PlayerStorage::save();
    return 0;
}
