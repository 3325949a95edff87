#pragma once
// The Camp menu, first page of the fifth tab: the player's own pages, the game network,
// ways to support the game, settings, the journal and the release notes, in three
// sections. Some rows come only with a milestone, so the rows are worked out again each
// time the page is about to be shown.
#include "kit/TableView.hpp"
#include "kit/ViewController.hpp"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kit { class Storyboards; }

namespace tarnix {

class ShareAppController;

enum class MoreControllerRow {
    gemShop,
    music,
    stats,
    magic,
    enemiesKilled,
    activeQuests,
    gameCenter,
    socialExternalSite,
    supporters,
    share,
    reviewApp,
    settings,
    journal,
    releaseNotes,
};

class MoreViewController final : public kit::ViewController,
                                 public kit::TableViewDataSource,
                                 public kit::TableViewDelegate {
public:
    MoreViewController();
    ~MoreViewController() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;

    int numberOfSections(kit::TableView& table) override;
    int numberOfRowsInSection(kit::TableView& table, int section) override;
    std::shared_ptr<kit::TableViewCell> cellForRowAt(kit::TableView& table, kit::IndexPath indexPath) override;
    std::optional<std::string> titleForHeaderInSection(kit::TableView& table, int section) override;
    std::optional<std::string> titleForFooterInSection(kit::TableView& table, int section) override;
    void didSelectRowAt(kit::TableView& table, kit::IndexPath indexPath) override;

    // The first two sections as the player's progress has them now.
    static std::vector<MoreControllerRow> gameSectionRows();
    static std::vector<MoreControllerRow> supportSectionRows();
    static std::string rowText(MoreControllerRow row);
    static std::string rowImageName(MoreControllerRow row);
    // The version line under the last section; empty for the others and when the game's
    // version is not known.
    static std::string footerText(int section);
    void openRow(int section, int row);

    kit::TableView* tableView = nullptr;                                      // outlet
    std::shared_ptr<ShareAppController> shareAppController;                   // made when the view loads
    std::optional<std::vector<std::vector<MoreControllerRow>>> tableLayout;   // none until first shown

    static constexpr const char* storyboardName = "Main";
    static constexpr const char* storyboardIdentifier = "MoreViewController";
    static constexpr const char* announcement = "Camp page.";

private:
    std::optional<MoreControllerRow> rowAt(int section, int row) const;
    void push(const char* storyboard, const char* identifier, bool animated = true);
    void push(std::shared_ptr<kit::ViewController> page, bool animated = true);
};

// Registers the Camp menu, its settings and its release notes; run before the shell
// registers the game's other scenes.
void registerCampPages(kit::Storyboards& storyboards);

}
