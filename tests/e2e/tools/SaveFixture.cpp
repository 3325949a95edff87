// Writes the saved game a scripted session starts from, as the game itself saves it, into
// the data directory the game will use (TARNIX_DATA_DIR):
//   e2e_save_fixture gem=200 eventTicket=3 mirror=1 name=Eve flag=inventoryTabUnlockedKey square=0,33,25
// Each itemId=count gives the new player that many of the item; name= sets the player's
// name, in which \xHH stands for any byte, so that a test can hand the game a damaged name;
// flag= stores yes under that setting (a tab already unlocked, a scroll already read);
// square= puts the player on a square, given as realm index (0 to 2), row and column.
#include "app/KitSettings.hpp"
#include "core/UserDefaultsFacade.hpp"
#include "items/ItemFacade.hpp"
#include "items/PlayerInventory.hpp"
#include "state/Player.hpp"
#include "state/PlayerCustomisation.hpp"
#include "state/PlayerStorage.hpp"
#include "state/StateClasses.hpp"
#include "world/PlayerLocation.hpp"

#include <cstdlib>
#include <iostream>
#include <sstream>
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

// "0,33,25": the realm index, row and column.
bool place(const std::string& square)
{
    auto& location = *tarnix::Player::shared().location;
    char comma1 = 0;
    char comma2 = 0;
    std::istringstream numbers(square);
    const bool read = static_cast<bool>(numbers >> location.mapIndex >> comma1 >> location.rowIndex >> comma2 >> location.columnIndex);
    return read && comma1 == ',' && comma2 == ',' && location.mapIndex >= 0 && location.mapIndex <= 2;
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
    return false;
}

}

int main(int argc, char** argv)
{
    tarnix::configureKitFromEnvironment();
    tarnix::registerStateClasses();
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        const auto equals = argument.find('=');
        if (equals == std::string::npos) {
            std::cerr << "Expected itemId=count or name=text, not " << argument << "\n";
            return 2;
        }
        const auto key = argument.substr(0, equals);
        const auto value = argument.substr(equals + 1);
        if (key == "name") {
            tarnix::Player::shared().customisation->playerName = unescaped(value);
        } else if (key == "flag") {
            tarnix::UserDefaultsFacade::setBool(value, true);
        } else if (key == "square") {
            if (!place(value)) {
                std::cerr << "Expected square=realm,row,column, not " << value << "\n";
                return 2;
            }
        } else if (!give(key, std::strtoll(value.c_str(), nullptr, 10))) {
            std::cerr << "No item " << key << "\n";
            return 2;
        }
    }
    tarnix::PlayerStorage::save();
    return 0;
}
