#pragma once
// A vertical list of rows in sections, each section with an optional header and footer.
// The page is its data source (counts, cells, titles) and its delegate (heights, headers
// of its own, will display, selection, accessory button); the table asks them when it
// first lays out and again after reloadData, and asks for cells through the reuse queue.
//
// Layout is a plain vertical stack: per section its header, its rows, its footer, at the
// heights the delegate gives (else rowHeight, and the section heights for sections with a
// title or a view). The content offset is the top of the visible rect, the table's
// bounds. In the plain style a section's header stays at the top of the visible rect
// while its rows pass under it, as on the platform.
//
// Cells are child views, in reading order with their headers and footers. By default
// every row is a child (exposesAllCells): a screen reader meets every row, as on the
// platform, where swiping past the last visible row scrolls the table; activating a row
// scrolls it into view before selecting it. A table may set exposesAllCells to false to
// show only the rows in its visible rect. Either way "visible" (visible rows, header
// views, will display) means inside the visible rect. A table never given a size shows
// all its content.
#include "kit/IndexPath.hpp"
#include "kit/ReuseQueue.hpp"
#include "kit/ScrollView.hpp"
#include "kit/TableViewCell.hpp"

#include <map>
#include <optional>
#include <set>

namespace kit {

class TableView;

class TableViewDataSource {
public:
    virtual ~TableViewDataSource() = default;
    virtual int numberOfSections(TableView&) { return 1; }
    virtual int numberOfRowsInSection(TableView& table, int section) = 0;
    virtual std::shared_ptr<TableViewCell> cellForRowAt(TableView& table, IndexPath indexPath) = 0;
    virtual std::optional<std::string> titleForHeaderInSection(TableView&, int) { return std::nullopt; }
    virtual std::optional<std::string> titleForFooterInSection(TableView&, int) { return std::nullopt; }
};

class TableViewDelegate {
public:
    virtual ~TableViewDelegate() = default;
    virtual std::optional<double> heightForRowAt(TableView&, IndexPath) { return std::nullopt; }
    virtual std::optional<double> heightForHeaderInSection(TableView&, int) { return std::nullopt; }
    virtual std::optional<double> heightForFooterInSection(TableView&, int) { return std::nullopt; }
    // A header or footer of the page's own, in place of the title's.
    virtual std::shared_ptr<View> viewForHeaderInSection(TableView&, int) { return nullptr; }
    virtual std::shared_ptr<View> viewForFooterInSection(TableView&, int) { return nullptr; }
    // A row is about to come into the visible rect.
    virtual void willDisplay(TableView&, TableViewCell&, IndexPath) {}
    // The player selected a row.
    virtual void didSelectRowAt(TableView&, IndexPath) {}
    virtual void accessoryButtonTappedForRowWith(TableView&, IndexPath) {}
};

enum class TableViewStyle { plain, grouped, insetGrouped };
enum class ScrollPosition { none, top, middle, bottom };

class TableView : public ScrollView {
public:
    explicit TableView(Rect frame = {}, TableViewStyle style = TableViewStyle::plain);

    TableViewStyle style() const { return tableStyle; }
    TableViewDataSource* dataSource = nullptr;   // the page; it owns the table
    TableViewDelegate* delegate = nullptr;
    double rowHeight = 44;
    double sectionHeaderHeight = 28;
    double sectionFooterHeight = 28;
    bool allowsSelection = true;
    bool exposesAllCells = true;

    // Cells by reuse identifier. Dequeuing an identifier nobody registered is a fault in
    // the program: it stops, as the platform does.
    void registerCell(const std::string& identifier, std::function<std::shared_ptr<TableViewCell>()> builder);
    template <class Cell>
    void registerCell(const std::string& identifier)
    {
        registerCell(identifier, [] { return std::make_shared<Cell>(); });
    }
    std::shared_ptr<TableViewCell> dequeueReusableCell(const std::string& identifier, IndexPath indexPath);
    template <class Cell>
    std::shared_ptr<Cell> dequeueReusableCell(const std::string& identifier, IndexPath indexPath)
    {
        return std::dynamic_pointer_cast<Cell>(dequeueReusableCell(identifier, indexPath));
    }

    // Asks the data source again, now for the counts and at the next layout for the cells.
    void reloadData();
    int numberOfSections();
    int numberOfRows(int section);
    bool isValid(IndexPath indexPath);

    // Geometry in content coordinates (the coordinates of the bounds).
    Rect rectForRow(IndexPath indexPath);
    Rect rectForHeader(int section);
    Rect rectForFooter(int section);
    std::optional<IndexPath> indexPathForRow(Point point);
    Rect visibleRect();
    std::vector<IndexPath> indexPathsForVisibleRows();

    // The cell shown for a row; none when the table does not show it.
    TableViewCell* cellForRow(IndexPath indexPath);
    std::vector<TableViewCell*> visibleCells();
    // The row of the cell that holds this view; none for a view in no cell of this table.
    std::optional<IndexPath> indexPathForCell(const View& viewInCell);
    // The header of a section while it is in the visible rect.
    View* headerView(int section);

    // Scrolls so the row stands at the position (none: the least scroll that shows it),
    // kept inside the content. A row that does not exist is refused and logged.
    bool scrollToRow(IndexPath indexPath, ScrollPosition position, bool animated);

    std::optional<IndexPath> indexPathForSelectedRow() const { return selectedRow; }
    void selectRow(std::optional<IndexPath> indexPath, bool animated, ScrollPosition position);
    void deselectRow(IndexPath indexPath, bool animated);
    // What a player's touch on a row does: shown, selected, and the delegate told.
    bool tapRow(IndexPath indexPath);
    void tapAccessoryButton(IndexPath indexPath);

protected:
    void layoutSubviews() override;

private:
    struct Section {
        double headerY = 0, headerHeight = 0;
        std::vector<double> rowY;          // one more than the rows: where each row starts, then the end
        double footerHeight = 0;
        std::shared_ptr<View> header;      // made at each reload
        std::shared_ptr<View> footer;
        double footerY() const { return rowY.back(); }
    };

    void ensureLoaded();
    Rect shownHeaderRect(int section);
    std::vector<IndexPath> rowsIn(Rect rect);
    std::shared_ptr<TableViewCell> makeCell(IndexPath indexPath);
    void setSelectedAppearance(std::optional<IndexPath> indexPath, bool selected);

    TableViewStyle tableStyle;
    ReuseQueue reuse;
    bool needsReload = true;
    bool cellsStale = false;               // the hosted cells belong to the data before a reload
    std::vector<Section> sections;
    std::vector<std::shared_ptr<View>> oldSections;   // headers and footers of the last layout
    std::map<IndexPath, std::shared_ptr<TableViewCell>> hosted;
    std::set<IndexPath> displayed;         // rows the delegate was told will display
    std::optional<IndexPath> selectedRow;
};

}
