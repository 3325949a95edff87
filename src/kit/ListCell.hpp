#pragma once
// What table and collection view cells share: a content view the page fills, the reuse
// identifier it was made for, the selected state, and outlets by name for cells that a
// builder lays out without a class of their own.
//
// A screen reader meets a cell as one element that speaks the labels and values inside it,
// joined by ", ", and selects its row when activated. A cell holding something the player
// operates (a button, switch, slider or text field) is read element by element instead,
// so every control in it can be reached. A cell with nothing to say is not an element.
#include "kit/IndexPath.hpp"
#include "kit/View.hpp"

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace kit {

class ListCell : public View {
public:
    ListCell();

    View& contentView() const { return *content; }
    const std::string& reuseIdentifier() const { return reuseId; }
    // Where the cell shows now; meaningful while its list shows it.
    IndexPath indexPath() const { return place; }

    bool isSelected() const { return selectedFlag; }
    void setSelected(bool selected, bool animated = false);

    // Called before the cell is handed out again for another row.
    virtual void prepareForReuse() {}

    // Outlets by name, held weakly: the views belong to the cell's tree.
    void setOutlet(const std::string& name, View* view);
    View* outlet(const std::string& name) const;
    template <class T>
    T* outlet(const std::string& name) const
    {
        return dynamic_cast<T*>(outlet(name));
    }

    bool accessibilityActivate() override;

protected:
    bool defaultIsAccessibilityElement() const override;
    std::string defaultAccessibilityLabel() const override;
    AccessibilityTraits stateAccessibilityTraits() const override;

private:
    friend class TableView;
    friend class CollectionView;
    // Set by the list that shows the cell.
    void host(std::string identifier, IndexPath path, std::function<bool()> select);

    View* content = nullptr;
    std::string reuseId;
    IndexPath place;
    std::function<bool()> selectFromPlayer;
    bool selectedFlag = false;
    std::map<std::string, std::weak_ptr<View>> outlets;
};

}
