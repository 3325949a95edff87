#pragma once
// The quest offer: one quest the player may take. The daily offer is a new quest of a random
// kind at every showing, and restarts the daily cooldown whether or not it is taken; a
// castle's offer depends on its kingdom and is remembered until it is completed or removed.
#include "kit/ViewController.hpp"
#include "quests/Quest.hpp"
#include "ui/SpiritGuideFacade.hpp"

#include <memory>
#include <string>

namespace tarnix {

class CustomButton;
class CustomImageView;
class CustomLabel;
class CustomTextView;

class OfferQuestsViewController final : public kit::ViewController, public SpiritGuideFacadeDelegate {
public:
    OfferQuestsViewController();
    ~OfferQuestsViewController() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    void acceptQuestButtonPressed();
    // Back to the action page, taking nothing.
    void closeQuestButtonPressed();
    // The accept question answered: the quest on show becomes active.
    void spiritGuideActionPressed(const SpiritGuideInfo& info) override;

    // Chooses the quest on show: a new daily quest, or the castle's remembered or new offer.
    void makeOffer();
    void showQuest(const Quest& quest);
    void askToAccept();

    // The picture of a quest's level; a name that shows nothing for a level outside 1 to 3.
    static std::string levelImageName(std::int64_t level);

    QuestCategory category = QuestCategory::regular;     // set before the page is shown
    CustomLabel* headingLabel = nullptr;                  // outlets: owned by the page's view
    CustomImageView* headingImageView = nullptr;
    CustomImageView* headingRightImageView = nullptr;
    CustomTextView* detailsTextView = nullptr;
    CustomButton* acceptButton = nullptr;
    CustomButton* closeQuestButton = nullptr;
    std::shared_ptr<SpiritGuideFacade> spiritGuideConfirmQuest;
    std::shared_ptr<Quest> displayedQuest;                // a regular kill quest until an offer is made

    static constexpr const char* storyboardName = "Quests";
    static constexpr const char* storyboardIdentifier = "QuestsViewController";
};

}
