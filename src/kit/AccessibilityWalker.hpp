#pragma once
// Reads a screen as a screen reader does, for the terminal front end and the tests.
//
// When an accessibility-modal view is shown, only the topmost one (the last drawn) is
// read. Otherwise the whole tree is. Inside a view, its explicit element order is
// followed, else its subview order. Hidden views, views with alpha 0 and views whose
// elements are hidden are skipped with everything in them; an element's own subviews
// are not read, since it speaks for them. Views waiting for a layout are laid out as they
// are read, so a list shows the cells of its data source's latest answers.
#include "kit/View.hpp"

#include <vector>

namespace kit {

// The elements in reading order.
std::vector<View*> accessibleElements(View& root);
// The same, for a scope already found by accessibilityScope, which walks the whole tree.
std::vector<View*> accessibleElementsOfScope(View& scope);

// The elements inside a view, itself left out even when it is an element: what a cell
// that speaks for its content joins into its label.
std::vector<View*> accessibleElementsInside(View& container);

// The view the reading starts from: the topmost shown modal view, else the root itself.
View& accessibilityScope(View& root);

// Whether a view can be seen: it and every view above it are shown and not transparent.
bool isShownOnScreen(const View& view);

// Whether a player's touch reaches the view: shown, in the reading scope of its window,
// and every view from it up takes touches.
bool isReachable(const View& view);

}
