/*
 * Shows the week's best supporters above the buttons for supporting the game. Loading builds the
 * controls and the helpers behind them; each showing then reports the player's score, asks for the
 * top ten and styles the buttons again. The scores come back through the delegate call, which
 * rewrites the text. Stored flags decide whether a support button still offers points, and two of
 * the button handlers set them.
 */
#include "online/pages/SupportersViewController.hpp"

#include "core/TextUtilities.hpp"
#include "core/UserDefaultsFacade.hpp"
#include "hub/PagePresenter.hpp"
#include "online/Emailer.hpp"
#include "online/FeedbackController.hpp"
#include "online/ShareAppController.hpp"
#include "online/SocialMediaFacade.hpp"
#include "online/SupportController.hpp"
#include "ui/CustomButton.hpp"
#include "ui/CustomImageView.hpp"
#include "ui/CustomTextView.hpp"

#include <string>

namespace tarnix {
namespace {

constexpr double supportersMargin = 16;
constexpr double supportersButtonHeight = 44;
// Names and values come from other players; a long one is cut so that a line stays a line.
constexpr std::size_t supportersLongestNetworkText = 40;

// The button's title with its points while the action is still to do, without them after.
void styleSupportButton(CustomButton& button, SupportAction action, const std::string& doneTitle,
                        const std::string& pointsGap)
{
    if (SupportController::isSupportProvided(action)) {
        button.configure(false, std::string("supporters"), doneTitle, false);
    } else {
        // The gap is passed in because the titles differ in it: "Join Community" with two spaces
        // and an action worth 50 points reads "Join Community  (+50)".
        button.configure(true, std::nullopt,
                         doneTitle + pointsGap + "(+" + std::to_string(SupportController::points(action)) + ")", false);
    }
}

}

SupportersViewController::SupportersViewController() = default;

SupportersViewController::~SupportersViewController()
{
    // The handlers capture a bare pointer to this page and must not outlast it. All four buttons
    // are null if the page was never loaded.
    for (auto* button : {gameCenterLeaderboardButton, joinCommunityButton, shareButton, reviewAppButton}) {
        if (button) button->onTap = nullptr;
    }
}

void SupportersViewController::viewDidLoad()
{
    kit::ViewController::viewDidLoad();
    pagePresenter = std::make_unique<PagePresenter>(navigationController());
    setTitle("This Week's Top Supporters");

    const double width = view().bounds().width();
    const double height = view().bounds().height();
    gameCenterLeaderboardButton = view().addNew<CustomButton>(kit::Rect::make(supportersMargin, supportersMargin, width - 2 * supportersMargin, supportersButtonHeight));
    gameCenterLeaderboardButton->onTap = [this] { gameCenterLeaderboardButtonPressed(); };
    // The support buttons are stacked up from the foot, each taking 44 + 16 = 60. On a page 600
    // high they start at 420, 480 and 540, and the last ends at 584, one margin above the bottom.
    const double actionsTop = height - 3 * (supportersButtonHeight + supportersMargin);
    const double textTop = 2 * supportersMargin + supportersButtonHeight;
    // The list fills what remains between the top button and the support buttons: at a height of
    // 600 it starts at 76 and is 420 - 76 - 16 = 328 high.
    mainTextView = view().addNew<CustomTextView>(kit::Rect::make(supportersMargin, textTop, width - 2 * supportersMargin, actionsTop - textTop - supportersMargin));
    mainTextView->isEditable = false;
    mainTextView->setAccessibilityLabel("Top supporters");
    joinCommunityButton = view().addNew<CustomButton>(kit::Rect::make(supportersMargin, actionsTop, width - 2 * supportersMargin, supportersButtonHeight));
    joinCommunityButton->onTap = [this] { joinCommunityButtonPressed(); };
    shareButton = view().addNew<CustomButton>(
        kit::Rect::make(supportersMargin, actionsTop + supportersButtonHeight + supportersMargin, width - 2 * supportersMargin, supportersButtonHeight));
    shareButton->onTap = [this] { shareAppButtonPressed(); };
    reviewAppButton = view().addNew<CustomButton>(
        kit::Rect::make(supportersMargin, actionsTop + 2 * (supportersButtonHeight + supportersMargin), width - 2 * supportersMargin, supportersButtonHeight));
    reviewAppButton->onTap = [this] { leaveReviewButtonPressed(); };
    // Styling dereferences all four buttons, so it has to come after the last of them is created.
    styleButtons();

    feedbackController = std::make_unique<FeedbackController>();
    feedbackController->emailer = std::make_shared<Emailer>(*this);
    shareAppController = std::make_shared<ShareAppController>(std::make_shared<SocialMediaFacade>(this));
}

void SupportersViewController::viewWillAppear(bool animated)
{
    kit::ViewController::viewWillAppear(animated);
    // This method runs at every showing; without the flag, each return to the page would add
    // another background.
    if (!isPageSetup) {
        mainTextView->setContentOffset({0, 0});
        auto* background = view().addNew<CustomImageView>(view().bounds());
        background->loadImage("supporters_background", kit::ContentMode::scaleAspectFill);
        background->setIsAccessibilityElement(false);
        // The picture is added after the controls and would cover them if it were not sent to the
        // back.
        view().sendSubviewToBack(background);
        isPageSetup = true;
    }
    const auto score = SupportController::supporterScore();
    auto& gateway = GameCenterFacade::shared();
    // A score of zero is not reported, so a player who has not yet supported the game sends
    // nothing.
    if (score > 0) gateway.reportScore(supportersLeaderboard, score);
    // The delegate is set before the scores are asked for, so that the answer finds this page. It
    // is set again at each showing because the gateway is shared and has a single delegate.
    // shared_from_this needs the page to be held by a shared_ptr, and the cast is needed because
    // it yields the base type.
    gateway.delegate = std::dynamic_pointer_cast<GameCenterFacadeDelegate>(shared_from_this());
    gateway.loadTopScores(supportersLeaderboard, 10, kit::LeaderboardTimeScope::week);
    styleButtons();
}

void SupportersViewController::styleButtons()
{
    gameCenterLeaderboardButton->configure(false, std::string("gameCenter"), std::string("All Our Supporters"), false);
    styleSupportButton(*joinCommunityButton, SupportAction::joinCommunity, "Join Community", "  ");
    styleSupportButton(*shareButton, SupportAction::shareApp, "Share App", " ");
    styleSupportButton(*reviewAppButton, SupportAction::reviewApp, "Review App", " ");
}

void SupportersViewController::receivedTopLeaderboardScores(const std::string& leaderboardId,
                                                            const std::vector<kit::LeaderboardEntry>& scores)
{
    // The gateway is shared, so scores of another leaderboard can arrive here and are passed over.
    // The text view is null until the page has loaded.
    if (leaderboardId != supportersLeaderboard || !mainTextView) return;
    std::string text;
    for (const auto& score : scores) {
        // Each entry begins with a line break, so the text opens with an empty line. Rank 1 with
        // the alias "Player" and the value "250" gives "1: Player (250)"; a missing value leaves
        // empty brackets.
        text += "\n" + std::to_string(score.rank) + ": " + cappedPrintableText(score.player.alias, supportersLongestNetworkText) +
                " (" + cappedPrintableText(score.formattedValue.value_or(""), supportersLongestNetworkText) + ")";
    }
    // The whole text is replaced, so a new answer never adds to the old one, and an empty list
    // clears the page.
    mainTextView->setText(text);
}

void SupportersViewController::joinCommunityButtonPressed()
{
    PagePresenter::openCommunityPage();
    // The tap itself counts as the support. The button is not restyled here; it loses its points
    // the next time the page appears.
    UserDefaultsFacade::setBool(SupportController::supportProvidedKey(SupportAction::joinCommunity), true);
}

void SupportersViewController::leaveReviewButtonPressed()
{
    UserDefaultsFacade::setBool(SupportController::supportProvidedKey(SupportAction::reviewApp), true);
    PagePresenter::openReviewPage();
}

void SupportersViewController::shareAppButtonPressed()
{
    shareAppController->shareApp(ShareAppController::gameShareText);
}

void SupportersViewController::gameCenterLeaderboardButtonPressed()
{
    // Asks for the same week as the list on the page, so that both rank by the same period.
    GameCenterFacade::shared().showLeaderboard(supportersLeaderboard, *this, kit::LeaderboardPlayerScope::global,
                                               kit::LeaderboardTimeScope::week);
}

}
