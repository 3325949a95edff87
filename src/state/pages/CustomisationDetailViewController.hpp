#pragma once
// The personalisation detail page: one catalogue, banners or helmets. Choosing an open entry
// applies it and goes back; a locked one says how to unlock it, and the supporter's entry
// offers to share the game, which unlocks it at once once the share is completed.
#include "kit/TableView.hpp"
#include "kit/ViewController.hpp"
#include "online/ShareAppController.hpp"
#include "state/pages/CustomisationDetails.hpp"

#include <memory>
#include <optional>
#include <string>

namespace tarnix {

class CustomisationDetailViewController final : public kit::ViewController,
                                                public kit::TableViewDataSource,
                                                public kit::TableViewDelegate,
                                                public ShareAppControllerDelegate {
public:
    CustomisationDetailViewController();
    ~CustomisationDetailViewController() override;

    void viewDidLoad() override;

    int numberOfSections(kit::TableView& table) override;
    int numberOfRowsInSection(kit::TableView& table, int section) override;
    std::shared_ptr<kit::TableViewCell> cellForRowAt(kit::TableView& table, kit::IndexPath indexPath) override;
    std::optional<std::string> titleForHeaderInSection(kit::TableView& table, int section) override;
    std::optional<double> heightForRowAt(kit::TableView& table, kit::IndexPath indexPath) override;
    void didSelectRowAt(kit::TableView& table, kit::IndexPath indexPath) override;

    // Stores the entry's helmet or banner colour, then goes back.
    void applySelection(const CustomisationCellDetails& details);
    void showShareAppDialog();
    // The share was completed: the supporter's entries show and can be chosen.
    void appShared() override;

    std::optional<CustomisationDetails> customisationDetails;   // set before the page is shown
    kit::TableView* tableView = nullptr;                        // outlet
    std::shared_ptr<ShareAppController> shareAppController;     // made when the player shares

    static constexpr const char* storyboardName = "More";
    static constexpr const char* storyboardIdentifier = "CustomisationDetailViewController";
    static constexpr const char* shareText = "Vandry Quest (for Linux)";

private:
    const CustomisationCellDetails* entryAt(kit::IndexPath indexPath) const;
};

}
