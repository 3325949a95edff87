/*
 * Shows a data source's items as cells placed by a layout object, hosting views for what the
 * window needs and reusing those that leave it. Changes merely set flags: needsReload leads to new
 * counts in ensureLoaded, layoutInvalid to a new prepare() in ensurePrepared, and cellsStale to
 * fresh cells in layoutSubviews. Queries run the pending steps first, in that order, so answers
 * match the latest data. layoutSubviews then compares the layout's wanted attributes with the
 * hosted views, queues the surplus, makes what is lacking, and tells the delegate which cells came
 * into view.
 */
#include "kit/CollectionView.hpp"

#include "kit/CollectionViewFlowLayout.hpp"
#include "kit/FatalStop.hpp"
#include "kit/ListLayout.hpp"
#include "kit/Log.hpp"
#include "kit/WeakRef.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <unordered_set>

namespace kit {
namespace {

// Cells and supplementary views share one reuse pool, so the kind goes into the queue's name. Kind
// "header" with identifier "title" gives "header", a line break, "title", apart from a cell
// registered as "title".
std::string supplementaryQueue(const std::string& kind, const std::string& identifier)
{
    return kind + "\n" + identifier;
}

// Reading order: section by section, its header before its items.
bool readsBefore(const CollectionViewLayoutAttributes& a, const CollectionViewLayoutAttributes& b)
{
    if (a.indexPath.section != b.indexPath.section) return a.indexPath.section < b.indexPath.section;
    // When just one of the two is a cell, the other goes first, so a supplementary view of any
    // kind precedes its section's items, wherever its frame lies.
    if (a.isCell() != b.isCell()) return !a.isCell();
    if (a.representedElementKind != b.representedElementKind) return a.representedElementKind < b.representedElementKind;
    return a.indexPath.item() < b.indexPath.item();
}

}

CollectionView::CollectionView(Rect frame, std::shared_ptr<CollectionViewLayout> layout) : ScrollView(frame)
{
    setCollectionViewLayout(std::move(layout));
    setNeedsLayout();
}

CollectionView::~CollectionView()
{
    // The layout is shared and may outlive this view, so its back pointer must not be left
    // dangling. If another collection view has taken the layout since, the pointer is that view's
    // and stays.
    if (layout && layout->owner == this) layout->owner = nullptr;
}

// A null layout becomes a flow layout, so the other methods can use layout without a check. The
// unnamed flag is ignored: the new layout takes effect at the next pass, and hosted cells, counts
// and selection are kept.
void CollectionView::setCollectionViewLayout(std::shared_ptr<CollectionViewLayout> newLayout, bool)
{
    if (!newLayout) newLayout = std::make_shared<CollectionViewFlowLayout>();
    if (layout && layout->owner == this) layout->owner = nullptr;
    layout = std::move(newLayout);
    layout->owner = this;
    layoutWasInvalidated();
}

// Marks the work without doing it, so several invalidations before the next query or layout pass
// cost one prepare(). The item counts are not read again.
void CollectionView::layoutWasInvalidated()
{
    layoutInvalid = true;
    setNeedsLayout();
}

void CollectionView::registerCell(const std::string& identifier, std::function<std::shared_ptr<CollectionViewCell>()> builder)
{
    // The pool holds builders of plain views, so the cell type is lost here and recovered by the
    // cast in dequeueReusableCell.
    reuse.registerBuilder(identifier, [builder = std::move(builder)]() -> std::shared_ptr<View> { return builder(); });
}

void CollectionView::registerSupplementaryView(const std::string& kind, const std::string& identifier,
                                               std::function<std::shared_ptr<CollectionReusableView>()> builder)
{
    reuse.registerBuilder(supplementaryQueue(kind, identifier),
                          [builder = std::move(builder)]() -> std::shared_ptr<View> { return builder(); });
}

std::shared_ptr<CollectionViewCell> CollectionView::dequeueReusableCell(const std::string& identifier, IndexPath indexPath)
{
    auto [view, isOld] = reuse.dequeue(identifier);
    auto cell = std::dynamic_pointer_cast<CollectionViewCell>(view);
    // The cast fails both when the pool gave no view and when the view is not a cell.
    if (!cell) fatalStop("CollectionView", "No collection cell is registered for the identifier \"" + identifier + "\"");
    // A newly built cell has nothing to clear, so just one that comes from the queue is reset.
    if (isOld) cell->prepareForReuse();
    // The cell knows its identifier and path while the data source is still filling it in. The tap
    // callback is left empty until makeCell hosts the cell again.
    cell->host(identifier, indexPath, {});
    return cell;
}

std::shared_ptr<CollectionReusableView> CollectionView::dequeueReusableSupplementaryView(const std::string& kind,
                                                                                         const std::string& identifier,
                                                                                         IndexPath)
{
    const auto queue = supplementaryQueue(kind, identifier);
    auto [view, isOld] = reuse.dequeue(queue);
    auto made = std::dynamic_pointer_cast<CollectionReusableView>(view);
    if (!made) fatalStop("CollectionView", "No " + kind + " view is registered for the identifier \"" + identifier + "\"");
    if (isOld) made->prepareForReuse();
    // The joined queue name is stored, not the bare identifier, because layoutSubviews hands views
    // back under their reuse identifier and they must land in the queue this method reads.
    made->reuseId = queue;
    return made;
}

void CollectionView::reloadData()
{
    needsReload = true;
    setNeedsLayout();
}

void CollectionView::ensureLoaded()
{
    if (!needsReload) return;
    // Cleared before the data source is called, so a data source that asks for numberOfItems while
    // answering does not start the load again; it sees the former counts until the new ones are
    // moved in.
    needsReload = false;
    cellsStale = true;
    layoutInvalid = true;
    setNeedsLayout();
    std::vector<int> counts;
    // Without a data source there are no sections, and negative counts are taken as 0.
    const int sections = dataSource ? std::max(0, dataSource->numberOfSections(*this)) : 0;
    for (int section = 0; section < sections; ++section) {
        counts.push_back(std::max(0, dataSource->numberOfItemsInSection(*this, section)));
    }
    itemCounts = std::move(counts);
    // After a reload the same path may mean another item, so the selection is not carried over.
    selected.clear();
}

void CollectionView::ensurePrepared()
{
    ensureLoaded();
    // The layout is asked about a change of bounds just when no prepare is due anyway. If it
    // declines, the bounds are still recorded below, so the same change is not put to it twice.
    if (!layoutInvalid && bounds() != preparedBounds && layout->shouldInvalidateLayoutForBoundsChange(bounds())) {
        layoutInvalid = true;
    }
    preparedBounds = bounds();
    if (!layoutInvalid) return;
    // Cleared before prepare(), so that a layout which queries this view while preparing does not
    // start a second prepare inside the first.
    layoutInvalid = false;
    layout->prepare();
    contentSize = layout->collectionViewContentSize();
}

int CollectionView::numberOfSections()
{
    ensureLoaded();
    return static_cast<int>(itemCounts.size());
}

int CollectionView::numberOfItems(int section)
{
    ensureLoaded();
    // An unknown section counts as empty, which makes isValid refuse any path in it.
    if (section < 0 || section >= static_cast<int>(itemCounts.size())) return 0;
    return itemCounts[static_cast<std::size_t>(section)];
}

bool CollectionView::isValid(IndexPath indexPath)
{
    return indexPath.item() >= 0 && indexPath.item() < numberOfItems(indexPath.section);
}

std::optional<CollectionViewLayoutAttributes> CollectionView::layoutAttributesForItem(IndexPath indexPath)
{
    ensurePrepared();
    if (!isValid(indexPath)) return std::nullopt;
    return layout->layoutAttributesForItem(indexPath);
}

std::optional<CollectionViewLayoutAttributes> CollectionView::layoutAttributesForSupplementaryElement(
    const std::string& kind, IndexPath indexPath)
{
    ensurePrepared();
    return layout->layoutAttributesForSupplementaryView(kind, indexPath);
}

Rect CollectionView::visibleRect()
{
    ensurePrepared();
    return bounds();
}

std::vector<IndexPath> CollectionView::indexPathsForVisibleItems()
{
    std::vector<IndexPath> found;
    const Rect visible = visibleRect();
    if (visible.isEmpty()) {
        // Never given a size: everything shows.
        for (int section = 0; section < numberOfSections(); ++section) {
            for (int item = 0; item < numberOfItems(section); ++item) found.push_back(IndexPath::forItem(item, section));
        }
        return found;
    }
    // The layout may also return supplementary views, or paths beyond the current counts; both are
    // dropped, and the rest is put in path order.
    for (const auto& attributes : layout->layoutAttributesForElements(visible)) {
        if (attributes.isCell() && isValid(attributes.indexPath)) found.push_back(attributes.indexPath);
    }
    std::sort(found.begin(), found.end());
    return found;
}

std::optional<IndexPath> CollectionView::indexPathForItem(Point point)
{
    ensurePrepared();
    // A tiny rectangle stands in for the point, and the frame is then tested exactly. For x =
    // 9.99995 the rectangle reaches 10.00005 and touches a frame starting at 10, which does not
    // contain the point.
    for (const auto& attributes : layout->layoutAttributesForElements(Rect::make(point.x, point.y, 0.0001, 0.0001))) {
        if (attributes.isCell() && attributes.frame.contains(point) && isValid(attributes.indexPath)) {
            return attributes.indexPath;
        }
    }
    return std::nullopt;
}

// Pending layout runs first, so the answer reflects a reload or scroll just made. An item without
// a hosted cell gives null; no cell is made for it here.
CollectionViewCell* CollectionView::cellForItem(IndexPath indexPath)
{
    layoutIfNeeded();
    auto found = hosted.find(indexPath);
    return found == hosted.end() ? nullptr : found->second.get();
}

std::vector<CollectionViewCell*> CollectionView::visibleCells()
{
    std::vector<CollectionViewCell*> cells;
    // Goes by the visible items and not by hosted, which also holds cells outside the window when
    // exposesAllCells is set.
    for (const auto& indexPath : indexPathsForVisibleItems()) {
        if (auto* cell = cellForItem(indexPath)) cells.push_back(cell);
    }
    return cells;
}

std::optional<IndexPath> CollectionView::indexPathForCell(const View& viewInCell)
{
    layoutIfNeeded();
    return hostedIndexPath(*this, hosted, viewInCell);
}

CollectionReusableView* CollectionView::supplementaryView(const std::string& kind, IndexPath indexPath)
{
    layoutIfNeeded();
    auto found = hostedSupplementary.find({kind, indexPath});
    if (found == hostedSupplementary.end()) return nullptr;
    const Rect visible = visibleRect();
    // A hosted view can lie outside the window, so its frame is checked too. With empty bounds,
    // any hosted view counts as visible.
    return visible.isEmpty() || found->second->frame().intersects(visible) ? found->second.get() : nullptr;
}

std::vector<CollectionReusableView*> CollectionView::visibleSupplementaryViews(const std::string& kind)
{
    layoutIfNeeded();
    std::vector<CollectionReusableView*> views;
    for (const auto& [key, view] : hostedSupplementary) {
        if (key.first == kind && supplementaryView(kind, key.second)) views.push_back(view.get());
    }
    return views;
}

bool CollectionView::scrollToItem(IndexPath indexPath, ScrollPosition position, bool animated)
{
    auto attributes = layoutAttributesForItem(indexPath);
    if (!attributes) {
        Console::print(fmt::format("CollectionView: there is no item {} in section {} to scroll to", indexPath.item(),
                                   indexPath.section));
        return false;
    }
    setContentOffset(offsetShowing(*this, attributes->frame, position), animated);
    return true;
}

bool CollectionView::scrollSectionHeaderToTop(int section, bool animated)
{
    auto header = layoutAttributesForSupplementaryElement(elementKindSectionHeader, IndexPath::forItem(0, section));
    if (!header) return false;
    // The inset is subtracted so that the header comes to rest below it: a header at y = 300 with
    // a top inset of 20 gives an offset of 280.
    setContentOffset(Point{0, header->frame.minY() - contentInset.top}, animated);
    return true;
}

void CollectionView::selectItem(IndexPath indexPath, bool)
{
    if (!isValid(indexPath)) return;
    // Replaces the whole set, so at most one item is selected. Cells not hosted now get their
    // state when layoutSubviews hosts them. The delegate is not told here; tapItem does that.
    selected = {indexPath};
    for (auto& [at, cell] : hosted) cell->setSelected(selected.count(at) > 0);
}

void CollectionView::deselectItem(IndexPath indexPath, bool)
{
    selected.erase(indexPath);
    if (auto found = hosted.find(indexPath); found != hosted.end()) found->second->setSelected(false);
}

bool CollectionView::tapItem(IndexPath indexPath)
{
    if (!allowsSelection || !userInteractionEnabled || !isValid(indexPath)) return false;
    // The delegate's handler may release the last outside owner of this view, so a reference is
    // held until the method returns.
    auto keep = weak_from_this().lock();
    selectItem(indexPath, false);
    if (delegate) delegate->didSelectItemAt(*this, indexPath);
    return true;
}

std::shared_ptr<CollectionViewCell> CollectionView::makeCell(IndexPath indexPath)
{
    auto cell = dataSource->cellForItemAt(*this, indexPath);
    if (!cell) {
        fatalStop("CollectionView", fmt::format("The data source gave no cell for item {} in section {}", indexPath.item(),
                                                indexPath.section));
    }
    // Hosts the cell again, now with its tap action. The weak reference keeps the cell from owning
    // the view that owns it, and a tap after the view is gone returns false.
    cell->host(cell->reuseIdentifier(), indexPath, [weak = weakRef(this), indexPath] {
        auto self = weak.lock();
        return self && self->tapItem(indexPath);
    });
    return cell;
}

void CollectionView::layoutSubviews()
{
    ensurePrepared();
    std::unordered_set<const View*> managed;
    managed.reserve(2 * (hosted.size() + hostedSupplementary.size()));
    // Collected before any view is queued, so that views put aside in this pass are still known as
    // the collection's and not taken for subviews the page added itself.
    for (const auto& [indexPath, cell] : hosted) managed.insert(cell.get());
    for (const auto& [key, view] : hostedSupplementary) managed.insert(view.get());
    // After a reload all hosted views go back to the pool first, so the data source is asked for
    // each wanted cell anew and can be given the same views. Clearing displayed makes willDisplay
    // run again for the visible items.
    if (cellsStale) {
        cellsStale = false;
        for (auto& [indexPath, cell] : hosted) reuse.enqueue(cell->reuseIdentifier(), cell);
        for (auto& [key, view] : hostedSupplementary) reuse.enqueue(view->reuseIdentifier(), view);
        hosted.clear();
        hostedSupplementary.clear();
        displayed.clear();
    }

    const Rect visible = bounds();
    std::vector<CollectionViewLayoutAttributes> wanted;
    // Here everything is wanted, visible or not. The loops already give reading order, so no sort
    // is needed, and section headers are the one supplementary kind asked for.
    if (exposesAllCells || visible.isEmpty()) {
        for (int section = 0; section < numberOfSections(); ++section) {
            if (auto header = layout->layoutAttributesForSupplementaryView(elementKindSectionHeader, IndexPath::forItem(0, section))) {
                wanted.push_back(*header);
            }
            for (int item = 0; item < numberOfItems(section); ++item) {
                if (auto attributes = layout->layoutAttributesForItem(IndexPath::forItem(item, section))) wanted.push_back(*attributes);
            }
        }
    } else {
        wanted = layout->layoutAttributesForElements(visible);
        std::sort(wanted.begin(), wanted.end(), readsBefore);
    }

    std::vector<IndexPath> wantedCells;
    wantedCells.reserve(wanted.size());
    std::set<SupplementaryKey> wantedSupplementary;
    for (const auto& attributes : wanted) {
        if (attributes.isCell()) {
            wantedCells.push_back(attributes.indexPath);
        } else {
            wantedSupplementary.insert({attributes.representedElementKind, attributes.indexPath});
        }
    }
    std::sort(wantedCells.begin(), wantedCells.end());
    // Unwanted views are put aside before new ones are made, so a cell that scrolled off can serve
    // an item scrolling on in the same pass.
    putAsideUnwanted(hosted, wantedCells, reuse);
    putAsideUnwanted(hostedSupplementary, wantedSupplementary, reuse);

    std::vector<std::shared_ptr<View>> order;
    for (const auto& attributes : wanted) {
        std::shared_ptr<View> view;
        if (attributes.isCell()) {
            // Checked before the lookup below, which would otherwise leave an empty entry in
            // hosted for a path the data does not have.
            if (!isValid(attributes.indexPath)) continue;
            auto& cell = hosted[attributes.indexPath];
            // A cell still hosted is kept as it is; the data source is asked just for paths that
            // have none.
            if (!cell) cell = makeCell(attributes.indexPath);
            cell->setSelected(selected.count(attributes.indexPath) > 0);
            view = cell;
        } else {
            auto& supplementary = hostedSupplementary[{attributes.representedElementKind, attributes.indexPath}];
            if (!supplementary && dataSource) {
                supplementary = dataSource->viewForSupplementaryElementOfKind(*this, attributes.representedElementKind,
                                                                             attributes.indexPath);
            }
            if (!supplementary) {
                // The lookup above inserted an empty entry. It must go, because other methods use
                // the hosted views without a null check.
                hostedSupplementary.erase({attributes.representedElementKind, attributes.indexPath});
                continue;
            }
            view = supplementary;
        }
        // Set for kept views as well, since a new layout may have moved them.
        view->setFrame(attributes.frame);
        managed.insert(view.get());
        order.push_back(std::move(view));
    }
    appendOwnSubviews(*this, managed, order);
    replaceSubviews(std::move(order));

    // With only the window's cells laid out, they are the visible items, in order.
    std::vector<IndexPath> visibleItems;
    if (exposesAllCells || visible.isEmpty()) {
        // Cells outside the window may be hosted in this case, so the visible ones are worked out
        // from the layout.
        visibleItems = indexPathsForVisibleItems();
    } else {
        for (const auto& indexPath : wantedCells) {
            if (isValid(indexPath)) visibleItems.push_back(indexPath);
        }
    }
    // Holds the cells by shared pointer, so they outlive a handler that causes hosted to be
    // emptied.
    std::vector<std::pair<std::shared_ptr<CollectionViewCell>, IndexPath>> arriving;
    std::set<IndexPath> nowDisplayed;
    for (const auto& indexPath : visibleItems) {
        nowDisplayed.insert(indexPath);
        auto cell = hosted.find(indexPath);
        // With items 0 to 4 displayed before and 2 to 6 now, just 5 and 6 are announced.
        if (!displayed.count(indexPath) && cell != hosted.end()) arriving.emplace_back(cell->second, indexPath);
    }
    // Updated before the delegate is called, and without a delegate too, so one set later does not
    // hear of cells already showing.
    displayed = std::move(nowDisplayed);
    if (!delegate) return;
    for (auto& [cell, indexPath] : arriving) delegate->willDisplay(*this, *cell, indexPath);
}

}
