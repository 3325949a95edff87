#pragma once
// An item of a collection view, and the reusable view a collection shows for a section's
// header. Cells speak for their content as ListCell says; a header view is a plain
// container, read element by element (its buttons, its title).
#include "kit/ListCell.hpp"

namespace kit {

class CollectionViewCell : public ListCell {
public:
    using ListCell::ListCell;
};

class CollectionReusableView : public View {
public:
    using View::View;
    const std::string& reuseIdentifier() const { return reuseId; }
    virtual void prepareForReuse() {}

private:
    friend class CollectionView;
    std::string reuseId;
};

}
