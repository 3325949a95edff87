#pragma once
#include "kit/CollectionView.hpp"

#include <string>
#include <vector>

namespace kit { class TableView; }

namespace tarnix {

class CustomLabel;

class SectionNavigationSizes {
public:
    static constexpr double height = 44;    // of the strip's pills
};

// One pill of the strip: the section's title on a rounded background.
class SectionNavigationCollectionViewCell final : public kit::CollectionViewCell {
public:
    SectionNavigationCollectionViewCell();

    kit::View* titleBackground = nullptr;       // outlets: owned by the cell
    CustomLabel* titleLabel = nullptr;
};

// The strip of section titles above a long table (the market's goods, the swap recipes,
// the gem shop, the hints). A pill scrolls the table to its section and, for a screen
// reader, moves the focus to that section's header half a second later, so that a blind
// player can jump through a long list by section.
class SectionNavigationView final : public kit::View,
                                    public kit::CollectionViewDataSource,
                                    public kit::CollectionViewDelegate {
public:
    explicit SectionNavigationView(kit::Rect frame = {});

    kit::CollectionView* navigationCollectionView = nullptr;   // the strip; owned by this view
    std::vector<std::string> sectionNames;                     // one a section of the table, in order
    kit::TableView* mainTableView = nullptr;                   // the page's table; the page owns both

    int numberOfItemsInSection(kit::CollectionView& collection, int section) override;
    std::shared_ptr<kit::CollectionViewCell> cellForItemAt(kit::CollectionView& collection,
                                                           kit::IndexPath indexPath) override;
    std::optional<kit::Size> sizeForItemAt(kit::CollectionView& collection, kit::CollectionViewLayout& layout,
                                           kit::IndexPath indexPath) override;
    void didSelectItemAt(kit::CollectionView& collection, kit::IndexPath indexPath) override;

protected:
    void layoutSubviews() override;

private:
    void setUp();
    void scrollToSection(kit::IndexPath indexPath);
    void focusSectionHeader(kit::IndexPath indexPath) const;
};

}
