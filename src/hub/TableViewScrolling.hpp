#pragma once
#include "kit/IndexPath.hpp"
#include "kit/TableView.hpp"

namespace tarnix {

// Scrolls the table to the row only when the row exists; otherwise prints the game's
// error line and leaves the table where it is.
void scrollToRowSafely(kit::TableView& table, kit::IndexPath indexPath, kit::ScrollPosition position, bool animated);

}
