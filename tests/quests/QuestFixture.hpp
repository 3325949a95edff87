#pragma once
// A fresh game for the quest rules: a standalone player whose level, items and square tests
// set (its square is the world rules' square too), encounter records kept in memory, and
// helpers to script the random source.
#include "combat/EnemyEncounterRecords.hpp"
#include "items/Item.hpp"
#include "items/PlayerInventory.hpp"
#include "kit/AttributedString.hpp"
#include "kit/KeyedArchiver.hpp"
#include "kit/Random.hpp"
#include "quests/QuestClasses.hpp"
#include "quests/QuestPlayer.hpp"
#include "support/GameTest.hpp"
#include "world/MapEnviron.hpp"
#include "world/MapQueries.hpp"
#include "world/PlayerLocation.hpp"
#include "world/WorldPlayer.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace tarnix {

class QuestFixture : public testsupport::GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        registerQuestClasses();
        WorldPlayer::install(world);
        player->playerLocation = world->playerLocation;
        QuestPlayer::install(player);
        EnemyEncounterRecords::install(records);
    }

    void own(const std::shared_ptr<Item>& item) { player->inventory().addItem(item, item->count()); }

    // Puts the environment on a square of the realm and the player on it; The Infinite gets
    // a small map of that environment.
    void standOn(MapEnvironType environ, MapType realm = MapType::map2, std::int64_t row = 10, std::int64_t column = 10)
    {
        auto& location = *world->playerLocation;
        if (realm == MapType::mapInfinite) {
            location.infiniteLocation->mapLayout =
                makeLayout(std::vector<std::vector<MapEnvironType>>(20, std::vector<MapEnvironType>(20, environ)));
        } else {
            auto& queries = MapQueries::shared();
            auto& layout = realm == MapType::map1 ? queries.originalMapLayout() : queries.secondMapLayout();
            layout.at(static_cast<std::size_t>(row)).at(static_cast<std::size_t>(column)) =
                std::make_shared<MapEnviron>(environ);
        }
        location.mapIndex = mapIndex(realm);
        location.rowIndex = row;
        location.columnIndex = column;
    }

    // The next draws of randomInt, each taken modulo its range; then the seeded source.
    static void script(std::vector<std::int64_t> draws) { kit::Random::script(std::move(draws)); }
    static std::size_t drawsLeft() { return kit::Random::scriptedLeft(); }

    // Makes something with every draw 0 but its last one, whatever the rules before that
    // last draw take (an enemy made to read a name or a count draws its words).
    template <class Make>
    static auto madeWithLastDraw(const Make& make, std::int64_t lastDraw)
    {
        constexpr std::size_t plenty = 10000;
        kit::Random::script(std::vector<std::int64_t>(plenty, 0));
        make();
        std::vector<std::int64_t> draws(plenty - kit::Random::scriptedLeft(), 0);
        draws.back() = lastDraw;
        kit::Random::script(draws);
        auto made = make();
        kit::Random::script({});
        return made;
    }

    std::shared_ptr<StandaloneWorldPlayer> world = std::make_shared<StandaloneWorldPlayer>();
    std::shared_ptr<StandaloneQuestPlayer> player = std::make_shared<StandaloneQuestPlayer>();
    std::shared_ptr<StandaloneEnemyEncounterRecords> records = std::make_shared<StandaloneEnemyEncounterRecords>();
};

// The item ids and counts of a list, in order.
inline std::vector<std::pair<std::string, std::int64_t>> idsAndCounts(const std::vector<std::shared_ptr<Item>>& items)
{
    std::vector<std::pair<std::string, std::int64_t>> result;
    for (const auto& item : items) result.emplace_back(item->itemId, item->count());
    return result;
}

// Whether the saved form of the object holds each key, in the order given.
inline bool savedInOrder(const kit::Coding& object, const std::vector<std::string>& keys)
{
    const auto bytes = kit::KeyedArchiver::archivedData(object);
    if (!bytes) return false;
    const std::string json(bytes->begin(), bytes->end());
    std::size_t last = 0;
    for (const auto& key : keys) {
        const auto at = json.find('"' + key + '"');
        if (at == std::string::npos || at < last) return false;
        last = at;
    }
    return true;
}

// The plain text of rich text, with "#" where a picture stands, so expectations stay legible.
inline std::string plain(const kit::AttributedString& text)
{
    std::string result = text.string();
    const std::string picture = kit::AttributedString::objectReplacementCharacter;
    for (auto at = result.find(picture); at != std::string::npos; at = result.find(picture, at + 1)) {
        result.replace(at, picture.size(), "#");
    }
    return result;
}

}
