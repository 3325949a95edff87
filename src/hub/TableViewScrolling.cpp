/*
 * Checks an index path against the table's present rows before scrolling, for callers whose path
 * may be out of date.
 */
#include "hub/TableViewScrolling.hpp"

#include "kit/Log.hpp"

namespace tarnix {

void scrollToRowSafely(kit::TableView& table, kit::IndexPath indexPath, kit::ScrollPosition position, bool animated)
{
    if (!table.isValid(indexPath)) {
        kit::Console::print("KJD Error 18 - IndexPath to scroll to does not exist");
        return;
    }
    table.scrollToRow(indexPath, position, animated);
}

}
