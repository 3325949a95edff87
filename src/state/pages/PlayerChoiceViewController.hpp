#pragma once
// What the class and enhancement choice pages share: a list of choices with a picture, a name
// and a line each, the choice in force at the top with the Golden Event Tickets owned, and two
// price buttons that appear once a row is tapped. Paying with tickets or gems changes the
// choice at once, with a sound, a vibration and a journal line, and the page goes back. Too
// few tickets or gems, no row tapped, or the choice already in force are answered by the
// Spirit Guide, and nothing is paid.
#include "kit/TableView.hpp"
#include "kit/ViewController.hpp"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarnix {

class CustomButton;
class CustomLabel;
class SpiritGuideFacade;

// A text said around a choice's name.
struct AroundName {
    std::string_view before;
    std::string_view after;
    std::string around(const std::string& name) const;
};

// The words and prices of one kind of choice.
struct PlayerChoiceWords {
    std::string_view title;
    std::string_view pricedItemsName;     // "Golden Event Ticket", for the count at the top
    std::int64_t ticketCost;
    std::int64_t gemCost;
    AroundName header;
    AroundName rowTitle;
    AroundName ticketsButtonLabel;
    AroundName gemsButtonLabel;
    AroundName sameChoice;
    AroundName journalLine;
    std::string_view selectChoice;
    std::string_view notEnoughEventTickets;
    std::string_view notEnoughGems;
};

// One row: the name said in the texts, the picture and the line under the name.
struct PlayerChoiceRow {
    std::string name;
    std::string imageName;
    std::string description;
};

class PlayerChoiceViewController : public kit::ViewController,
                                   public kit::TableViewDataSource,
                                   public kit::TableViewDelegate {
public:
    PlayerChoiceViewController(const PlayerChoiceWords& words, std::vector<PlayerChoiceRow> rows);
    ~PlayerChoiceViewController() override;

    void viewDidLoad() override;
    // Counts the tickets afresh.
    void viewWillAppear(bool animated) override;

    int numberOfRowsInSection(kit::TableView& table, int section) override;
    std::shared_ptr<kit::TableViewCell> cellForRowAt(kit::TableView& table, kit::IndexPath indexPath) override;
    std::optional<double> heightForRowAt(kit::TableView& table, kit::IndexPath indexPath) override;
    // Selects the row's choice and offers both prices; the row stays selected.
    void didSelectRowAt(kit::TableView& table, kit::IndexPath indexPath) override;

    void useTicketsButtonPressed();
    void useGemsButtonPressed();

    // The Golden Event Tickets owned: the first ticket entry's count, 0 without one.
    static std::int64_t ownedEventTickets();

    kit::TableView* tableView = nullptr;            // outlets
    CustomLabel* ticketCountLabel = nullptr;
    CustomLabel* headerLabel = nullptr;
    CustomButton* useTicketsButton = nullptr;       // hidden until a row is tapped
    CustomButton* useGemsButton = nullptr;
    std::shared_ptr<SpiritGuideFacade> spiritGuideSelectChoice;
    std::shared_ptr<SpiritGuideFacade> spiritGuideNotEnoughEventTickets;
    std::shared_ptr<SpiritGuideFacade> spiritGuideNotEnoughGems;
    std::shared_ptr<SpiritGuideFacade> spiritGuideSameChoice;
    std::optional<int> currentChoice;               // position of the choice in force when the page loaded
    std::optional<int> selectedChoice;              // position of the last tapped row

    static constexpr double rowHeight = 100;

protected:
    // The position of the player's choice, and writing a new one.
    virtual std::int64_t savedChoice() const = 0;
    virtual void saveChoice(int position) = 0;
    // The page's own controls below the price buttons; none by default.
    virtual void addOwnControls() {}

    const PlayerChoiceWords& words;
    const std::vector<PlayerChoiceRow> rows;

private:
    enum class Price { eventTickets, gems };
    void pay(Price price);
    void change(Price price);
    void showGuide(SpiritGuideFacade& guide, std::string_view text);
    std::string selectedName() const;
    bool isChanged = false;   // the price is taken once, however fast the buttons are pressed again
};

}
