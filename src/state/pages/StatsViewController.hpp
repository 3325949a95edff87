#pragma once
// The stats page: the player's level with its experience, the four vital stats and the four
// fighting skills, one row each with a picture, a text and a bar. Tapping a row explains it
// through the Spirit Guide, but only to a player who owns a Mirror; without one the guide
// says where to buy it. The page reads the player and changes nothing.
#include "kit/TableView.hpp"
#include "kit/ViewController.hpp"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tarnix {

class PlayerSkill;
class PlayerStat;
class SpiritGuideFacade;

class StatsViewController final : public kit::ViewController,
                                  public kit::TableViewDataSource,
                                  public kit::TableViewDelegate {
public:
    StatsViewController();
    ~StatsViewController() override;

    void viewDidLoad() override;
    // Reads the stats and skills afresh, so values and names are current on every return.
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;

    int numberOfSections(kit::TableView& table) override;
    int numberOfRowsInSection(kit::TableView& table, int section) override;
    std::shared_ptr<kit::TableViewCell> cellForRowAt(kit::TableView& table, kit::IndexPath indexPath) override;
    std::optional<std::string> titleForHeaderInSection(kit::TableView& table, int section) override;
    std::optional<double> heightForRowAt(kit::TableView& table, kit::IndexPath indexPath) override;
    void didSelectRowAt(kit::TableView& table, kit::IndexPath indexPath) override;

    // What a screen reader hears for a row showing this text: a full stop after it, every
    // "/" read as " out of ", then the invitation to select the row.
    static std::string spokenRowText(const std::string& rowText);

    kit::TableView* tableView = nullptr;                                  // outlet
    std::optional<std::vector<std::shared_ptr<PlayerStat>>> playerStats;   // health, stamina, food, water
    std::optional<std::vector<std::shared_ptr<PlayerSkill>>> playerSkills; // melee, ranged, defence, stealth
    std::shared_ptr<SpiritGuideFacade> spiritGuideXpExplained;
    std::shared_ptr<SpiritGuideFacade> spiritGuideStatsExplained;
    std::shared_ptr<SpiritGuideFacade> spiritGuideSkillsExplained;
    std::shared_ptr<SpiritGuideFacade> spiritGuideMirrorRequired;

    static constexpr const char* storyboardName = "More";
    static constexpr const char* storyboardIdentifier = "StatsViewController";
    // A skill bar is full from this value up.
    static constexpr float fullSkillValue = 250;

private:
    std::string levelRowText() const;
    void explainRow(kit::IndexPath indexPath);
};

}
