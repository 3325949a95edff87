#pragma once
// What the coin market's buying and selling pages share: a header that first says what to
// do and then names the chosen item, the player's coins, a strip of section names, the list
// of items in sections, and three quantity buttons that appear once an item is chosen.
//
// Read from the top: the header, the coins, the strip, the list, then the buttons. The
// buttons come last so that their appearing does not renumber the list under the player.
#include "kit/TableView.hpp"
#include "kit/ViewController.hpp"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tarnix {

class CustomButton;
class CustomLabel;
class Item;
class MarketBuySellTableViewCell;
class SectionNavigationView;

using ItemLists = std::vector<std::vector<std::shared_ptr<Item>>>;

class MarketListViewController : public kit::ViewController,
                                 public kit::TableViewDataSource,
                                 public kit::TableViewDelegate {
public:
    // Flashes the list's scroll indicators, and lays the list out so that the strip holds
    // its section names before anyone reads it.
    void viewDidAppear(bool animated) override;

    int numberOfSections(kit::TableView& table) override;
    int numberOfRowsInSection(kit::TableView& table, int section) override;
    std::shared_ptr<kit::TableViewCell> cellForRowAt(kit::TableView& table, kit::IndexPath indexPath) override;
    std::optional<std::string> titleForHeaderInSection(kit::TableView& table, int section) override;
    std::optional<double> heightForRowAt(kit::TableView& table, kit::IndexPath indexPath) override;
    // Once the last visible row is about to show, the strip learns the sections.
    void willDisplay(kit::TableView& table, kit::TableViewCell& cell, kit::IndexPath indexPath) override;
    // Chooses the row's item; a chosen row is deselected and the screen reader moves to the
    // header, which now names it.
    void didSelectRowAt(kit::TableView& table, kit::IndexPath indexPath) override;

    kit::TableView* tableView = nullptr;                    // outlets: owned by the page's view
    CustomLabel* headerLabel = nullptr;
    CustomLabel* coinsOwnedLabel = nullptr;
    SectionNavigationView* sectionNavigationView = nullptr;

    static constexpr double rowHeight = 110;

protected:
    // Puts the parchment, the header, the coins, the strip, the list and three hidden
    // buttons in the page's view, and answers the buttons in reading order.
    std::array<CustomButton*, 3> layOutPage();
    // The player's coins, grouped by thousands, with the name in the spoken label.
    void showCoins();
    // The header: the picture and the text in the large bold font.
    void showHeader(const std::optional<std::string>& imageName, const std::string& text);
    // Shows the lists again after a trade. When they hold the same kinds in the same
    // places, the rows are filled again where they stand, so that a screen reader hears only
    // the rows that changed; otherwise the list is reloaded.
    void refreshTable(const ItemLists& previous);

    // What a row says beside the item's picture and description.
    struct RowTexts {
        std::string name;
        std::string price;          // shown before the coin and "each"
        std::string spokenPrice;
        std::string count;          // shown before the item's picture
        std::string spokenCount;
    };
    static void fillRow(MarketBuySellTableViewCell& cell, const Item& item, const RowTexts& texts);
    // The lists, or none before they are made.
    static const ItemLists& listsOrNone(const std::optional<ItemLists>& lists);

    // The lists the page shows, in section order.
    virtual const ItemLists& itemLists() const = 0;
    virtual std::string sectionTitle(const Item& firstItem) const = 0;
    virtual void fillCell(MarketBuySellTableViewCell& cell, const Item& item) = 0;
    // Answers whether the item is now the chosen one; a refused row keeps the old choice.
    virtual bool selectItem(const std::shared_ptr<Item>& item) = 0;

private:
    void showSectionNames();
    std::shared_ptr<Item> itemAt(kit::IndexPath indexPath) const;
};

}
