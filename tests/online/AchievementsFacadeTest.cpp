// Winning achievements: reported every time, rewarded only the first time.
#include "online/AchievementsFacade.hpp"

#include "core/UserDefaultsFacade.hpp"
#include "kit/GameNetwork.hpp"
#include "kit/Haptics.hpp"
#include "kit/NotificationCenter.hpp"
#include "kit/RunLoop.hpp"
#include "state/StateFixture.hpp"

#include <string>
#include <vector>

namespace tarnix {
namespace {

class AchievementsFacadeTest : public StateFixture {
protected:
    void SetUp() override
    {
        StateFixture::SetUp();
        kit::NotificationCenter::defaultCenter().addObserver(newAchievementNotificationKey, [this] { ++notices; });
        kit::GameNetwork::shared().signIn();
    }

    static std::int64_t crystals()
    {
        auto entry = Player::shared().inventory->firstOwnedItem("achievement");
        return entry ? entry->count() : 0;
    }
    static std::vector<std::string> completed()
    {
        std::vector<std::string> identifiers;
        kit::GameNetwork::shared().loadAchievements([&](auto list, auto) {
            for (const auto& achievement : list.value_or(std::vector<kit::NetworkAchievement>{})) {
                if (achievement.isCompleted) identifiers.push_back(achievement.identifier);
            }
        });
        kit::RunLoop::main().advance(0);
        return identifiers;
    }

    int notices = 0;
};

}

TEST_F(AchievementsFacadeTest, theFirstWinIsRewardedOnceAndEveryWinIsReported)
{
    AchievementsFacade facade(nullptr);
    facade.unlockAchievement(Achievement::gorger);
    facade.unlockAchievement(Achievement::gorger);
    kit::RunLoop::main().advance(0);
    EXPECT_TRUE(UserDefaultsFacade::boolValue("gorger", false));
    EXPECT_EQ(crystals(), 1);
    EXPECT_EQ(notices, 1);
    EXPECT_EQ(kit::Haptics::events().size(), 1u);
    EXPECT_EQ(completed(), std::vector<std::string>{"gorger"});
}

TEST_F(AchievementsFacadeTest, theInstallersWinGivesACrystalButNoNotice)
{
    AchievementsFacade(nullptr).unlockAchievement(Achievement::installer);
    EXPECT_TRUE(UserDefaultsFacade::hasValue("installer"));
    EXPECT_EQ(crystals(), 1);
    EXPECT_EQ(notices, 0);
}

}
