#pragma once
// A scrolling set of items in sections, placed by a layout object. The page is its data
// source (counts, cells, section header views) and its delegate (selection, will display,
// and the flow layout's sizes, insets and spacing); the collection asks them when it first
// lays out and again after reloadData.
//
// Cells and header views are child views in reading order (section by section, the header
// first). By default every item is a child (exposesAllCells), so a screen reader reaches
// them all; a large grid sets exposesAllCells to false and then has as children only the
// cells whose frames meet its visible rect (the bounds at the content offset), handed out
// again through the reuse queue as it scrolls. "Visible" always means inside that rect.
#include "kit/CollectionViewCell.hpp"
#include "kit/CollectionViewLayout.hpp"
#include "kit/ReuseQueue.hpp"
#include "kit/ScrollView.hpp"
#include "kit/TableView.hpp"

#include <map>
#include <set>

namespace kit {

class CollectionView;

class CollectionViewDataSource {
public:
    virtual ~CollectionViewDataSource() = default;
    virtual int numberOfSections(CollectionView&) { return 1; }
    virtual int numberOfItemsInSection(CollectionView& collection, int section) = 0;
    virtual std::shared_ptr<CollectionViewCell> cellForItemAt(CollectionView& collection, IndexPath indexPath) = 0;
    virtual std::shared_ptr<CollectionReusableView> viewForSupplementaryElementOfKind(CollectionView&, const std::string&,
                                                                                     IndexPath)
    {
        return nullptr;
    }
};

class CollectionViewDelegate {
public:
    virtual ~CollectionViewDelegate() = default;
    virtual void didSelectItemAt(CollectionView&, IndexPath) {}
    virtual void willDisplay(CollectionView&, CollectionViewCell&, IndexPath) {}
    // The flow layout's values; none keeps the layout's own.
    virtual std::optional<Size> sizeForItemAt(CollectionView&, CollectionViewLayout&, IndexPath) { return std::nullopt; }
    virtual std::optional<EdgeInsets> insetForSectionAt(CollectionView&, CollectionViewLayout&, int) { return std::nullopt; }
    virtual std::optional<double> minimumLineSpacingForSectionAt(CollectionView&, CollectionViewLayout&, int)
    {
        return std::nullopt;
    }
    virtual std::optional<double> minimumInteritemSpacingForSectionAt(CollectionView&, CollectionViewLayout&, int)
    {
        return std::nullopt;
    }
    virtual std::optional<Size> referenceSizeForHeaderInSection(CollectionView&, CollectionViewLayout&, int)
    {
        return std::nullopt;
    }
};

class CollectionView : public ScrollView {
public:
    static constexpr const char* elementKindSectionHeader = "sectionHeader";

    CollectionView(Rect frame, std::shared_ptr<CollectionViewLayout> layout);
    ~CollectionView() override;

    CollectionViewLayout& collectionViewLayout() const { return *layout; }
    void setCollectionViewLayout(std::shared_ptr<CollectionViewLayout> layout, bool animated = false);
    CollectionViewDataSource* dataSource = nullptr;   // the page; it owns the collection
    CollectionViewDelegate* delegate = nullptr;
    bool allowsSelection = true;
    bool exposesAllCells = true;

    // Cells and supplementary views by reuse identifier; an unregistered one stops the
    // program, as on the platform.
    void registerCell(const std::string& identifier, std::function<std::shared_ptr<CollectionViewCell>()> builder);
    template <class Cell>
    void registerCell(const std::string& identifier)
    {
        registerCell(identifier, [] { return std::make_shared<Cell>(); });
    }
    void registerSupplementaryView(const std::string& kind, const std::string& identifier,
                                   std::function<std::shared_ptr<CollectionReusableView>()> builder);
    std::shared_ptr<CollectionViewCell> dequeueReusableCell(const std::string& identifier, IndexPath indexPath);
    template <class Cell>
    std::shared_ptr<Cell> dequeueReusableCell(const std::string& identifier, IndexPath indexPath)
    {
        return std::dynamic_pointer_cast<Cell>(dequeueReusableCell(identifier, indexPath));
    }
    std::shared_ptr<CollectionReusableView> dequeueReusableSupplementaryView(const std::string& kind,
                                                                             const std::string& identifier,
                                                                             IndexPath indexPath);

    void reloadData();
    int numberOfSections();
    int numberOfItems(int section);
    bool isValid(IndexPath indexPath);

    // The layout's answers, prepared for the current data and size.
    std::optional<CollectionViewLayoutAttributes> layoutAttributesForItem(IndexPath indexPath);
    std::optional<CollectionViewLayoutAttributes> layoutAttributesForSupplementaryElement(const std::string& kind,
                                                                                          IndexPath indexPath);
    Rect visibleRect();
    std::vector<IndexPath> indexPathsForVisibleItems();
    // The item whose frame holds the point (in content coordinates); none between items.
    std::optional<IndexPath> indexPathForItem(Point point);
    CollectionViewCell* cellForItem(IndexPath indexPath);
    std::vector<CollectionViewCell*> visibleCells();
    std::optional<IndexPath> indexPathForCell(const View& viewInCell);
    // A supplementary view while it is in the visible rect.
    CollectionReusableView* supplementaryView(const std::string& kind, IndexPath indexPath);
    std::vector<CollectionReusableView*> visibleSupplementaryViews(const std::string& kind);

    // Vertical positions, as for a table; an item that does not exist is refused and logged.
    bool scrollToItem(IndexPath indexPath, ScrollPosition position, bool animated);
    // Puts the section's header at the top (under the top inset); false when it has none.
    bool scrollSectionHeaderToTop(int section, bool animated);

    std::set<IndexPath> indexPathsForSelectedItems() const { return selected; }
    void selectItem(IndexPath indexPath, bool animated);
    void deselectItem(IndexPath indexPath, bool animated);
    bool tapItem(IndexPath indexPath);

protected:
    void layoutSubviews() override;

private:
    friend class CollectionViewLayout;
    void layoutWasInvalidated();
    using SupplementaryKey = std::pair<std::string, IndexPath>;
    void ensureLoaded();
    void ensurePrepared();
    std::shared_ptr<CollectionViewCell> makeCell(IndexPath indexPath);

    std::shared_ptr<CollectionViewLayout> layout;
    ReuseQueue reuse;
    bool needsReload = true;
    bool cellsStale = false;
    bool layoutInvalid = true;
    Rect preparedBounds;
    std::vector<int> itemCounts;
    std::map<IndexPath, std::shared_ptr<CollectionViewCell>> hosted;
    std::map<SupplementaryKey, std::shared_ptr<CollectionReusableView>> hostedSupplementary;
    std::set<IndexPath> displayed;
    std::set<IndexPath> selected;
};

}
