#pragma once
// The player's quests: five slots (more when an old save holds more quests), each quest with
// its heading, progress and description and a button to cancel it. Quests can be cancelled
// only on a shrine of The Beyond or The Infinite, or in the home's Active Quest Room.
#include "kit/TableView.hpp"
#include "kit/ViewController.hpp"
#include "ui/CustomTableViewCell.hpp"
#include "ui/SpiritGuideFacade.hpp"

#include <memory>
#include <optional>
#include <vector>

namespace tarnix {

class Quest;

class ActiveQuestsViewController final : public kit::ViewController,
                                         public kit::TableViewDataSource,
                                         public kit::TableViewDelegate,
                                         public SpiritGuideFacadeDelegate,
                                         public CustomTableViewCellDelegate {
public:
    ActiveQuestsViewController();
    ~ActiveQuestsViewController() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    int numberOfRowsInSection(kit::TableView& table, int section) override;
    std::shared_ptr<kit::TableViewCell> cellForRowAt(kit::TableView& table, kit::IndexPath indexPath) override;
    std::optional<double> heightForRowAt(kit::TableView& table, kit::IndexPath indexPath) override;

    // A quest's cancel button: asks to remove it, or says where quests can be removed.
    void mainButtonPressed(CustomButton& sender) override;
    // The remove question answered: the quest goes, and its castle may offer anew.
    void spiritGuideActionPressed(const SpiritGuideInfo& info) override;

    void reloadQuests();

    kit::TableView* tableView = nullptr;                   // outlet: owned by the page's view
    std::vector<std::shared_ptr<Quest>> activeQuests;      // as the table shows them
    bool isAllowedToRemoveQuestsAtLocation = false;        // decided at each showing
    std::shared_ptr<SpiritGuideFacade> spiritGuideFacade;
    std::shared_ptr<Quest> lastSelectedQuest;              // whose button was pressed last

    static constexpr const char* storyboardName = "Quests";
    static constexpr const char* storyboardIdentifier = "ActiveQuestsViewController";
    static constexpr int slotCount = 5;
    static constexpr double questRowHeight = 350;
    static constexpr double emptyRowHeight = 150;

private:
    void setUpPage();
    void fillQuestCell(CustomTableViewCell& cell, const Quest& quest);
    void fillEmptyCell(CustomTableViewCell& cell, int row);
    void askToRemove(CustomButton& sender);
};

}
