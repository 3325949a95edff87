#pragma once
// The fight's pages on the shared player: every saved class known, the rules reading the
// shared player, the pages registered, every sound shipping and a screen reader running.
#include "combat/Enemy.hpp"
#include "combat/pages/CombatPages.hpp"
#include "kit/Accessibility.hpp"
#include "kit/Audio.hpp"
#include "kit/Storyboards.hpp"
#include "state/Player.hpp"
#include "state/PlayerStat.hpp"
#include "state/StateClasses.hpp"
#include "state/Stats.hpp"
#include "support/GameTest.hpp"

#include <memory>
#include <string>
#include <vector>

namespace tarnix {

class CombatPageTest : public testsupport::GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        registerStateClasses();
        installSharedPlayer();
        installEnemyEncounters();
        registerCombatPages(kit::Storyboards::shared());
        kit::Audio::setResourceExists([](const std::string&) { return true; });
        kit::Accessibility::setVoiceOverRunning(true);
    }

    // An enemy that neither dies nor wounds quickly, so a test sees the steps it aims at.
    static std::shared_ptr<Enemy> sturdyEnemy(EnemyType type = EnemyType::goblin)
    {
        auto enemy = std::make_shared<Enemy>(type, MapType::map1, true);
        enemy->health->setCurrentValue(100000);
        enemy->attack->setCurrentValue(1);
        return enemy;
    }

    static std::int64_t playerHealth() { return Player::shared().stats->health->currentValue(); }

    // The sounds started since the last call, as the front end says them ("sound: name").
    static std::vector<std::string> soundsPlayed()
    {
        std::vector<std::string> sounds;
        for (const auto& event : kit::Audio::events()) {
            if (event.kind == kit::AudioEvent::Kind::play) sounds.push_back(kit::Audio::describe(event));
        }
        kit::Audio::clearEvents();
        return sounds;
    }
};

}
