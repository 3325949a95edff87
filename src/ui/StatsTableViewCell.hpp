#pragma once
#include "kit/TableViewCell.hpp"

namespace kit { class ProgressView; }

namespace tarnix {

class CustomImageView;
class CustomLabel;

// A row showing one stat: its name, its bar and its picture.
class StatsTableViewCell : public kit::TableViewCell {
public:
    using kit::TableViewCell::TableViewCell;

    // Outlets: owned by the cell's view tree.
    CustomLabel* statNameLabel = nullptr;
    kit::ProgressView* statProgressView = nullptr;
    CustomImageView* statImage = nullptr;
};

}
