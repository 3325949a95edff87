/*
 * Turns the data source's counts and the delegate's heights into y positions, and from these
 * decides which cells, headers and footers are child views and where they stand. Loading is lazy:
 * reloadData only raises flags, and ensureLoaded asks again when a count, a position or a layout
 * next needs the data. layoutSubviews then recycles, makes and places the views, and last tells
 * the delegate which rows came into view. Lookups that return a view run a pending layout first,
 * so they match the loaded data.
 */
#include "kit/TableView.hpp"

#include "kit/FatalStop.hpp"
#include "kit/ListLayout.hpp"
#include "kit/Log.hpp"
#include "kit/WeakRef.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <unordered_set>

namespace kit {
namespace {

// NaN also gives 0, as it compares false, so a height from the delegate can't make the running y
// go backwards.
double nonNegative(double value)
{
    return value > 0 ? value : 0;
}

// Edges that merely touch don't count, and neither does a zero height. Against a rect from 44 to
// 88, a row from 0 to 44 is outside and one from 44 to 88 is inside.
bool overlapsVertically(double top, double bottom, const Rect& rect)
{
    return bottom > top && top < rect.maxY() && bottom > rect.minY();
}

}

TableView::TableView(Rect frame, TableViewStyle style) : ScrollView(frame), tableStyle(style)
{
    setNeedsLayout();
}

void TableView::registerCell(const std::string& identifier, std::function<std::shared_ptr<TableViewCell>()> builder)
{
    reuse.registerBuilder(identifier, [builder = std::move(builder)]() -> std::shared_ptr<View> { return builder(); });
}

std::shared_ptr<TableViewCell> TableView::dequeueReusableCell(const std::string& identifier, IndexPath indexPath)
{
    auto [view, isOld] = reuse.dequeue(identifier);
    auto cell = std::dynamic_pointer_cast<TableViewCell>(view);
    if (!cell) fatalStop("TableView", "No table cell is registered for the identifier \"" + identifier + "\"");
    if (isOld) cell->prepareForReuse();
    // The handler is left empty at this point; makeCell hosts the cell again with the tap handler
    // once the data source has returned it.
    cell->host(identifier, indexPath, {});
    return cell;
}

// The selection goes at once, while the old sections and cells stay in place until the data is
// next needed.
void TableView::reloadData()
{
    needsReload = true;
    selectedRow.reset();
    setNeedsLayout();
}

void TableView::ensureLoaded()
{
    if (!needsReload) return;
    // Cleared before the data source and delegate are called: if one of them asks the table for a
    // count meanwhile, it gets the previous sections instead of starting another load inside this
    // one.
    needsReload = false;
    // The hosted cells are keyed by index paths of the old data, so the next layout has to requeue
    // them all.
    cellsStale = true;
    setNeedsLayout();
    std::vector<Section> loaded;
    const int sectionCount = dataSource ? std::max(0, dataSource->numberOfSections(*this)) : 0;
    double y = 0;
    for (int section = 0; section < sectionCount; ++section) {
        Section made;
        auto headerTitle = dataSource->titleForHeaderInSection(*this, section);
        auto footerTitle = dataSource->titleForFooterInSection(*this, section);
        // The delegate's view wins; the title makes a view only when there is none.
        made.header = delegate ? delegate->viewForHeaderInSection(*this, section) : nullptr;
        if (!made.header && headerTitle) made.header = std::make_shared<TableViewHeaderFooterView>(*headerTitle, true);
        made.footer = delegate ? delegate->viewForFooterInSection(*this, section) : nullptr;
        if (!made.footer && footerTitle) made.footer = std::make_shared<TableViewHeaderFooterView>(*footerTitle, false);
        if (made.header) made.header->tag = section;

        auto given = delegate ? delegate->heightForHeaderInSection(*this, section) : std::nullopt;
        made.headerY = y;
        // A height from the delegate counts even without a header view and then leaves a gap.
        // Without one, a section with a header gets sectionHeaderHeight and a section with none
        // gets 0.
        made.headerHeight = nonNegative(given.value_or(made.header ? sectionHeaderHeight : 0));
        y += made.headerHeight;

        const int rows = std::max(0, dataSource->numberOfRowsInSection(*this, section));
        made.rowY.reserve(static_cast<std::size_t>(rows) + 1);
        for (int row = 0; row < rows; ++row) {
            made.rowY.push_back(y);
            auto height = delegate ? delegate->heightForRowAt(*this, IndexPath::forRow(row, section)) : std::nullopt;
            y += nonNegative(height.value_or(rowHeight));
        }
        // The closing entry gives the last row its height and the footer its start. Three rows of
        // 44 under a 28 high header at 0 give 28, 72, 116, 160. A section without rows still has
        // this one entry, which footerY() and rowsIn depend on.
        made.rowY.push_back(y);

        given = delegate ? delegate->heightForFooterInSection(*this, section) : std::nullopt;
        made.footerHeight = nonNegative(given.value_or(made.footer ? sectionFooterHeight : 0));
        y += made.footerHeight;
        loaded.push_back(std::move(made));
    }
    sections = std::move(loaded);
    contentSize = Size{bounds().size.width, y};
}

int TableView::numberOfSections()
{
    ensureLoaded();
    return static_cast<int>(sections.size());
}

int TableView::numberOfRows(int section)
{
    ensureLoaded();
    // Zero for an unknown section lets isValid refuse bad section numbers without a check of its
    // own.
    if (section < 0 || section >= static_cast<int>(sections.size())) return 0;
    return static_cast<int>(sections[static_cast<std::size_t>(section)].rowY.size()) - 1;
}

bool TableView::isValid(IndexPath indexPath)
{
    return indexPath.row >= 0 && indexPath.row < numberOfRows(indexPath.section);
}

Rect TableView::rectForRow(IndexPath indexPath)
{
    // isValid also loads pending data, so the indexing below works on current sections.
    if (!isValid(indexPath)) return {};
    const auto& rowY = sections[static_cast<std::size_t>(indexPath.section)].rowY;
    const auto row = static_cast<std::size_t>(indexPath.row);
    return Rect::make(0, rowY[row], bounds().size.width, rowY[row + 1] - rowY[row]);
}

Rect TableView::rectForHeader(int section)
{
    if (section < 0 || section >= numberOfSections()) return {};
    const auto& found = sections[static_cast<std::size_t>(section)];
    return Rect::make(0, found.headerY, bounds().size.width, found.headerHeight);
}

Rect TableView::rectForFooter(int section)
{
    if (section < 0 || section >= numberOfSections()) return {};
    const auto& found = sections[static_cast<std::size_t>(section)];
    return Rect::make(0, found.footerY(), bounds().size.width, found.footerHeight);
}

Rect TableView::shownHeaderRect(int section)
{
    Rect rect = rectForHeader(section);
    // With empty bounds the whole content counts as visible, so there is no top edge for a header
    // to stick to.
    if (tableStyle != TableViewStyle::plain || bounds().isEmpty()) return rect;
    // A plain table's header stays at the top while its section passes under it, until
    // the section's end pushes it up.
    const auto& found = sections[static_cast<std::size_t>(section)];
    // Take a section from 0 to 160 with a 28 high header. At offset 100 the header stands at 100;
    // at 150 it is held at 132, so its top is already out of sight; at -20 it rests at 0, its
    // natural place.
    const double sectionEnd = found.footerY() + found.footerHeight;
    rect.origin.y = std::max(found.headerY, std::min(contentOffset().y, sectionEnd - found.headerHeight));
    return rect;
}

Rect TableView::visibleRect()
{
    ensureLoaded();
    if (bounds().isEmpty()) return Rect::make(0, 0, bounds().size.width, contentSize.height);
    return bounds();
}

// Callers load the data first, as this reads the sections as they are. The result is in ascending
// order, which layoutSubviews needs for its single walk over the rows. Rows of zero height are
// left out. With starts 28, 72, 116 and end 160, a rect from 72 to 120 finds rows 1 and 2.
std::vector<IndexPath> TableView::rowsIn(Rect rect)
{
    std::vector<IndexPath> found;
    for (std::size_t section = 0; section < sections.size(); ++section) {
        const auto& rowY = sections[section].rowY;
        // The first row that ends below the rect's top, then on while rows start above its bottom.
        auto start = std::upper_bound(rowY.begin() + 1, rowY.end(), rect.minY());
        for (auto row = static_cast<std::size_t>(start - rowY.begin()) - 1; row + 1 < rowY.size(); ++row) {
            if (rowY[row] >= rect.maxY()) break;
            if (overlapsVertically(rowY[row], rowY[row + 1], rect)) {
                found.push_back(IndexPath::forRow(static_cast<int>(row), static_cast<int>(section)));
            }
        }
    }
    return found;
}

std::optional<IndexPath> TableView::indexPathForRow(Point point)
{
    ensureLoaded();
    // Only the height of the point matters, not its x. The thin strip could also catch a row that
    // starts just below the point, hence the check on minY.
    for (const auto& ip : rowsIn(Rect::make(point.x, point.y, 1, 0.0001))) {
        if (rectForRow(ip).minY() <= point.y) return ip;
    }
    return std::nullopt;
}

std::vector<IndexPath> TableView::indexPathsForVisibleRows()
{
    return rowsIn(visibleRect());
}

// The pending layout may call the data source and delegate. The pointer returned is not owned by
// the caller; the table can requeue the cell at a later layout.
TableViewCell* TableView::cellForRow(IndexPath indexPath)
{
    layoutIfNeeded();
    auto found = hosted.find(indexPath);
    return found == hosted.end() ? nullptr : found->second.get();
}

std::vector<TableViewCell*> TableView::visibleCells()
{
    std::vector<TableViewCell*> cells;
    for (const auto& indexPath : indexPathsForVisibleRows()) {
        if (auto* cell = cellForRow(indexPath)) cells.push_back(cell);
    }
    return cells;
}

std::optional<IndexPath> TableView::indexPathForCell(const View& viewInCell)
{
    layoutIfNeeded();
    return hostedIndexPath(*this, hosted, viewInCell);
}

View* TableView::headerView(int section)
{
    layoutIfNeeded();
    if (section < 0 || section >= numberOfSections()) return nullptr;
    const auto& header = sections[static_cast<std::size_t>(section)].header;
    // A header that the last layout left out has no superview here. When exposesAllCells is on,
    // headers out of sight are children too, so the visible rect is tested as well.
    if (!header || header->superview() != this) return nullptr;
    const Rect shown = shownHeaderRect(section);
    return overlapsVertically(shown.minY(), shown.maxY(), visibleRect()) ? header.get() : nullptr;
}

bool TableView::scrollToRow(IndexPath indexPath, ScrollPosition position, bool animated)
{
    if (!isValid(indexPath)) {
        Console::print(fmt::format("TableView: there is no row {} in section {} to scroll to", indexPath.row, indexPath.section));
        return false;
    }
    setContentOffset(offsetShowing(*this, rectForRow(indexPath), position), animated);
    return true;
}

void TableView::setSelectedAppearance(std::optional<IndexPath> indexPath, bool selected)
{
    if (!indexPath) return;
    // A row without a cell is skipped; layoutSubviews sets the look when it places one.
    if (auto found = hosted.find(*indexPath); found != hosted.end()) found->second->setSelected(selected);
}

// An empty path clears the selection, while a path to no row leaves it as it was. The delegate
// isn't told; tapRow does that.
void TableView::selectRow(std::optional<IndexPath> indexPath, bool animated, ScrollPosition position)
{
    if (indexPath && !isValid(*indexPath)) return;
    setSelectedAppearance(selectedRow, false);
    selectedRow = indexPath;
    setSelectedAppearance(selectedRow, true);
    if (indexPath && position != ScrollPosition::none) scrollToRow(*indexPath, position, animated);
}

void TableView::deselectRow(IndexPath indexPath, bool)
{
    if (selectedRow != indexPath) return;
    setSelectedAppearance(selectedRow, false);
    selectedRow.reset();
}

bool TableView::tapRow(IndexPath indexPath)
{
    if (!allowsSelection || !isValid(indexPath)) return false;
    // Holds the table while the delegate runs, since its handler may drop the last other
    // reference.
    auto keep = weak_from_this().lock();
    // Scrolling and laying out first gives the row a cell to mark even when only visible rows have
    // one.
    scrollToRow(indexPath, ScrollPosition::none, false);
    layoutIfNeeded();
    selectRow(indexPath, false, ScrollPosition::none);
    if (delegate) delegate->didSelectRowAt(*this, indexPath);
    return true;
}

void TableView::tapAccessoryButton(IndexPath indexPath)
{
    if (isValid(indexPath) && delegate) delegate->accessoryButtonTappedForRowWith(*this, indexPath);
}

std::shared_ptr<TableViewCell> TableView::makeCell(IndexPath indexPath)
{
    auto cell = dataSource->cellForRowAt(*this, indexPath);
    if (!cell) {
        fatalStop("TableView", fmt::format("The data source gave no cell for row {} in section {}", indexPath.row,
                                           indexPath.section));
    }
    // The table holds the cell and the cell holds this handler, so a strong reference would keep
    // both alive for good. Once the table is gone the handler returns false.
    cell->host(cell->reuseIdentifier(), indexPath, [weak = weakRef(this), indexPath] {
        auto self = weak.lock();
        return self && self->tapRow(indexPath);
    });
    return cell;
}

void TableView::layoutSubviews()
{
    ensureLoaded();
    contentSize.width = bounds().size.width;
    // Collects the views the table placed last time as well as those of this pass, so that
    // appendOwnSubviews can tell them from other subviews, even the ones being dropped now.
    std::unordered_set<const View*> managed;
    for (const auto& [indexPath, cell] : hosted) managed.insert(cell.get());
    for (const auto& section : oldSections) {
        if (section) managed.insert(section.get());
    }
    oldSections.clear();
    if (cellsStale) {
        cellsStale = false;
        for (auto& [indexPath, cell] : hosted) reuse.enqueue(cell->reuseIdentifier(), cell);
        hosted.clear();
        // Forgetting the announced rows makes the delegate hear of the visible ones again after a
        // reload.
        displayed.clear();
    }

    const Rect visible = visibleRect();
    const auto visibleRows = rowsIn(visible);
    std::vector<IndexPath> wanted = visibleRows;
    // One unit beyond the content at both ends, so that all rows with a height overlap it.
    if (exposesAllCells) wanted = rowsIn(Rect::make(0, -1, 1, contentSize.height + 2));
    std::set<IndexPath> wantedSet(wanted.begin(), wanted.end());
    // Done before makeCell runs, so that cells no longer wanted are in the queue when new rows ask
    // for one.
    putAsideUnwanted(hosted, wantedSet, reuse);
    // Cells the data source makes, section by section, in reading order.
    std::vector<std::shared_ptr<View>> order;
    std::size_t next = 0;
    for (std::size_t section = 0; section < sections.size(); ++section) {
        const int sectionIndex = static_cast<int>(section);
        auto& found = sections[section];
        if (found.header) {
            managed.insert(found.header.get());
            found.header->setFrame(shownHeaderRect(sectionIndex));
            const Rect shown = found.header->frame();
            if (exposesAllCells || overlapsVertically(shown.minY(), shown.maxY(), visible)) order.push_back(found.header);
        }
        for (; next < wanted.size() && wanted[next].section == sectionIndex; ++next) {
            const IndexPath indexPath = wanted[next];
            auto& cell = hosted[indexPath];
            // A row that kept its cell is not asked for again; only an empty slot goes to the data
            // source.
            if (!cell) cell = makeCell(indexPath);
            managed.insert(cell.get());
            cell->setFrame(rectForRow(indexPath));
            // Set on each pass, because a recycled cell may still carry the look of its former
            // row.
            cell->setSelected(selectedRow == indexPath);
            order.push_back(cell);
        }
        if (found.footer) {
            managed.insert(found.footer.get());
            found.footer->setFrame(rectForFooter(sectionIndex));
            if (exposesAllCells || overlapsVertically(found.footerY(), found.footerY() + found.footerHeight, visible)) {
                order.push_back(found.footer);
            }
        }
        // A reload replaces the sections before the next layout, which would otherwise not
        // recognise these views as the table's.
        oldSections.push_back(found.header);
        oldSections.push_back(found.footer);
    }
    appendOwnSubviews(*this, managed, order);
    replaceSubviews(std::move(order));

    // The delegate hears of each row coming into view once, in reading order, after the
    // table is in order again: its handler may scroll or reload.
    std::vector<std::pair<std::shared_ptr<TableViewCell>, IndexPath>> arriving;
    std::set<IndexPath> nowDisplayed;
    for (const auto& indexPath : visibleRows) {
        nowDisplayed.insert(indexPath);
        auto cell = hosted.find(indexPath);
        if (!displayed.count(indexPath) && cell != hosted.end()) arriving.emplace_back(cell->second, indexPath);
    }
    // Stored before the delegate is called, so a layout started by its handler doesn't announce
    // the same rows again. A row that leaves and comes back is announced anew. The shared pointers
    // in arriving keep the cells alive if a handler reloads.
    displayed = std::move(nowDisplayed);
    if (!delegate) return;
    for (auto& [cell, indexPath] : arriving) {
        delegate->willDisplay(*this, *cell, indexPath);
    }
}

}
