#pragma once
// The enchantment recharge page: lists the player's empty rings; the player picks one and
// pays 100000 Silver Coins or 45 Golden Gems to fill it back to 100 charges, and the page
// closes itself half a second later. Too few coins or gems are explained by the Spirit Guide.
#include "kit/TableView.hpp"
#include "kit/ViewController.hpp"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tarnix {

class CustomButton;
class CustomLabel;
class EnchantmentItem;
class PagePresenter;
class SpiritGuideFacade;
enum class SpecialItemType;

class EnchantingViewController final : public kit::ViewController,
                                       public kit::TableViewDataSource,
                                       public kit::TableViewDelegate {
public:
    EnchantingViewController();
    ~EnchantingViewController() override;

    void viewDidLoad() override;
    void rechargeWithCoinsButtonPressed();
    void rechargeWithGemsButtonPressed();

    int numberOfRowsInSection(kit::TableView&, int) override;
    std::shared_ptr<kit::TableViewCell> cellForRowAt(kit::TableView& table, kit::IndexPath indexPath) override;
    std::optional<double> heightForRowAt(kit::TableView&, kit::IndexPath) override { return 75; }
    void didSelectRowAt(kit::TableView&, kit::IndexPath indexPath) override;

    CustomLabel* headerLabel = nullptr;                 // outlets: owned by the page's view
    kit::TableView* tableView = nullptr;
    CustomButton* rechargeWithCoinsButton = nullptr;
    CustomButton* rechargeWithGemsButton = nullptr;
    CustomLabel* purchaseInfoLabel = nullptr;
    std::shared_ptr<SpiritGuideFacade> spiritGuideUnableToRechargeEnchantment;
    std::vector<std::shared_ptr<EnchantmentItem>> emptyOwnedEnchantments;   // filled once, on load
    std::shared_ptr<EnchantmentItem> selectedEmptyEnchantment;
    std::string coinDisplayName = "Silver Coins";
    std::string coinRechargeCountString;                // 100000 as a player reads it
    std::unique_ptr<PagePresenter> pagePresenter;

    static constexpr const char* storyboardName = "Actions";
    static constexpr const char* storyboardIdentifier = "EnchantingViewController";

private:
    void loadEmptyEnchantments();
    void setUpEnchantingPage();
    void showRechargeOptions(bool hidden);
    void selectEnchantment(int row);
    void rechargeWithCoins();
    void rechargeWithGems();
    void recharge(SpecialItemType currency, std::int64_t price, const std::string& refusal);
    void completeRecharge(EnchantmentItem& enchantment);
    void showGuide(const std::string& summary);

    bool isRecharged = false;                            // one recharge per visit
};

}
