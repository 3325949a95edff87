#pragma once
// This week's top supporters: the ten best scores of the week on the supporters' leaderboard,
// and the three ways to support the game, each showing its points until it has been done.
// Showing the page reports the player's own supporter score.
//
// Read from the top: "All Our Supporters", the list, then the three support buttons.
#include "kit/GameNetwork.hpp"
#include "kit/ViewController.hpp"
#include "online/GameCenterFacade.hpp"

#include <memory>
#include <string>
#include <vector>

namespace tarnix {

class CustomButton;
class CustomTextView;
class FeedbackController;
class PagePresenter;
class ShareAppController;

class SupportersViewController final : public kit::ViewController, public GameCenterFacadeDelegate {
public:
    static constexpr const char* storyboardName = "Actions";
    static constexpr const char* storyboardIdentifier = "SupportersViewController";

    SupportersViewController();
    ~SupportersViewController() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    void joinCommunityButtonPressed();
    void leaveReviewButtonPressed();
    void shareAppButtonPressed();
    void gameCenterLeaderboardButtonPressed();

    void gameCenterLoggedInAndReady() override {}
    void receivedTopLeaderboardScores(const std::string& leaderboardId,
                                      const std::vector<kit::LeaderboardEntry>& scores) override;

    // Outlets, owned by the page's view.
    CustomButton* gameCenterLeaderboardButton = nullptr;
    CustomTextView* mainTextView = nullptr;
    CustomButton* joinCommunityButton = nullptr;
    CustomButton* shareButton = nullptr;
    CustomButton* reviewAppButton = nullptr;
    std::unique_ptr<FeedbackController> feedbackController;
    std::shared_ptr<ShareAppController> shareAppController;
    bool isPageSetup = false;   // the background is added on the first showing
    std::unique_ptr<PagePresenter> pagePresenter;

private:
    void styleButtons();
};

}
