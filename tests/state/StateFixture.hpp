#pragma once
// Fresh game state with every saved class known to the archive, and helpers that put items
// into the shared player's inventory.
#include "items/Item.hpp"
#include "items/PlayerInventory.hpp"
#include "items/SpecialItem.hpp"
#include "state/Player.hpp"
#include "state/StateClasses.hpp"
#include "support/GameTest.hpp"

#include <cstdint>
#include <memory>
#include <string>

namespace tarnix {

class StateFixture : public testsupport::GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        registerStateClasses();
    }

    static PlayerInventory& inventory() { return *Player::shared().inventory; }

    // Appends an entry; kinds the items folder doesn't make yet are special items renamed.
    template <class T>
    static std::shared_ptr<T> own(std::shared_ptr<T> item)
    {
        inventory().items.push_back(item);
        return item;
    }
    static std::shared_ptr<Item> ownItemId(const std::string& itemId, std::int64_t count = 1)
    {
        auto item = std::make_shared<SpecialItem>(SpecialItemType::coin, count);
        item->itemId = itemId;
        return own<Item>(item);
    }
};

}
