#pragma once
// The online pages as a player meets them: pushed over a page standing for the one that
// opened them, on a game network of our own in memory whose local player is Ann, with a
// screen reader running.
#include "core/UserDefaultsFacade.hpp"
#include "kit/Accessibility.hpp"
#include "kit/GameNetwork.hpp"
#include "kit/GameNetworkStore.hpp"
#include "kit/RunLoop.hpp"
#include "online/GameCenterFacade.hpp"
#include "online/pages/OnlinePages.hpp"
#include "state/Player.hpp"
#include "state/PlayerCustomisation.hpp"
#include "state/pages/PlayerPagesFixture.hpp"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace tarnix {

class OnlinePagesFixture : public PlayerPagesFixture {
protected:
    void SetUp() override
    {
        PlayerPagesFixture::SetUp();
        registerOnlinePages(kit::Storyboards::shared());
        kit::Accessibility::setVoiceOverRunning(true);
        Player::shared().customisation->playerName = "Eve";
        store = kit::makeMemoryNetworkStore();
        auto local = std::make_unique<kit::GameNetwork>(store, ann);
        network = local.get();
        kit::GameNetwork::installShared(std::move(local));
    }

    void signIn()
    {
        GameCenterFacade::authenticateLocalPlayer();
        kit::RunLoop::main().runPending();
    }
    // Another player of the same network reports a score.
    void reportAs(const kit::NetworkPlayer& player, const std::string& leaderboardId, std::int64_t value)
    {
        kit::GameNetwork other(store, player);
        other.setLeaderboards(network->leaderboards());
        other.signIn();
        kit::RunLoop::main().runPending();
        other.reportScores({{leaderboardId, value, 0}}, nullptr);
        kit::RunLoop::main().runPending();
    }

    std::vector<std::string> lines() const { return screen->screen(); }
    bool shows(const std::string& line) const
    {
        const auto all = lines();
        return std::find(all.begin(), all.end(), line) != all.end();
    }

    const kit::NetworkPlayer ann{"T:ANN", "Ann", "Ann"};
    std::shared_ptr<kit::GameNetworkStore> store;
    kit::GameNetwork* network = nullptr;   // owned by the shared slot
};

}
