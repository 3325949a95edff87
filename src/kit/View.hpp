#pragma once
// A rectangle on screen that holds other views: the base of every control and page.
// A view owns its subviews; everybody else holds raw pointers (outlets), valid while the
// view lives, or a weak_ptr. Geometry and looks are values only: nothing is drawn, and
// what a player meets is the accessibility of the views, read by the element walker.
#include "kit/Color.hpp"
#include "kit/Geometry.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kit {

class LongPressGestureRecognizer;
class Window;

enum class AccessibilityTraits : std::uint32_t {
    none = 0,
    button = 1u << 0,
    header = 1u << 1,
    selected = 1u << 2,
    notEnabled = 1u << 3,
    adjustable = 1u << 4,
    image = 1u << 5,
    staticText = 1u << 6,
    link = 1u << 7,
    textEntry = 1u << 8,       // a field the player types into
};

constexpr AccessibilityTraits operator|(AccessibilityTraits a, AccessibilityTraits b)
{
    return static_cast<AccessibilityTraits>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}
constexpr AccessibilityTraits operator&(AccessibilityTraits a, AccessibilityTraits b)
{
    return static_cast<AccessibilityTraits>(static_cast<std::uint32_t>(a) & static_cast<std::uint32_t>(b));
}
constexpr AccessibilityTraits operator~(AccessibilityTraits a)
{
    return static_cast<AccessibilityTraits>(~static_cast<std::uint32_t>(a));
}
constexpr bool hasTrait(AccessibilityTraits set, AccessibilityTraits trait)
{
    return (set & trait) == trait && trait != AccessibilityTraits::none;
}

// An extra action a screen reader offers on an element; the handler says whether it acted.
struct AccessibilityCustomAction {
    std::string name;
    std::function<bool()> handler;
};

// How an image or content fits the view's bounds, in the platform's order.
enum class ContentMode {
    scaleToFill, scaleAspectFit, scaleAspectFill, redraw, center, top, bottom, left, right,
    topLeft, topRight, bottomLeft, bottomRight,
};

// A finger on a view: put down and held, lifted, or taken away by the system.
enum class GestureState { began, ended, cancelled };

// The drawing layer's values, kept so pages can set them; nothing is drawn.
struct Layer {
    double cornerRadius = 0;
    double borderWidth = 0;
    Color borderColor = Color::black();
    Color shadowColor = Color::black();
    double shadowOpacity = 0;
    Size shadowOffset{0, -3};
    double shadowRadius = 3;
    bool masksToBounds = false;
    void removeAllAnimations() {}   // animations complete at once here, so there is none to remove
};

class View : public std::enable_shared_from_this<View> {
public:
    View();
    explicit View(Rect frame);
    virtual ~View();
    View(const View&) = delete;
    View& operator=(const View&) = delete;

    // The tree. Adding a view that has a superview moves it.
    View* addSubview(std::shared_ptr<View> view);
    View* insertSubview(std::shared_ptr<View> view, std::size_t index);
    template <class T, class... Args>
    T* addNew(Args&&... args)
    {
        auto made = std::make_shared<T>(std::forward<Args>(args)...);
        T* raw = made.get();
        addSubview(std::move(made));
        return raw;
    }
    void removeFromSuperview();
    void bringSubviewToFront(View* view);
    void sendSubviewToBack(View* view);
    View* superview() const { return parent; }
    const std::vector<std::shared_ptr<View>>& subviews() const { return children; }
    // This view or its first descendant, depth-first, with the tag.
    View* viewWithTag(std::int64_t tag);
    // This view or a descendant with the identifier.
    View* viewWithIdentifier(const std::string& identifier);
    bool isDescendant(const View& ancestor) const;     // a view is a descendant of itself
    Window* window() const;

    // Geometry as values. A change of size (or of the bounds' origin, which is how a
    // scroll view scrolls) asks for a layout pass.
    Rect frame() const { return frameRect; }
    void setFrame(Rect frame);
    Rect bounds() const { return Rect{boundsOrigin, frameRect.size}; }
    void setBounds(Rect bounds);                        // keeps the centre
    Point center() const { return frameRect.center(); }
    void setCenter(Point center);
    // A point in this view's bounds given in the bounds of another view of the same tree;
    // with no view, in the coordinates of the top of the tree.
    Point convert(Point point, const View* to) const;

    // Layout happens when it is next needed (the screen is read, or a list is asked about
    // its cells), as the platform's layout pass does once a turn.
    void setNeedsLayout() { layoutPending = true; }
    bool needsLayout() const { return layoutPending; }
    // Runs layoutSubviews when a layout is pending; a layout asked for while it runs runs
    // right after it, a few times at most.
    void layoutIfNeeded();

    std::int64_t tag = 0;
    std::string accessibilityIdentifier;
    bool hidden = false;
    double alpha = 1;
    std::optional<Color> backgroundColor;
    std::optional<Color> tintColor;
    ContentMode contentMode = ContentMode::scaleToFill;
    bool userInteractionEnabled = true;
    bool exclusiveTouch = false;
    bool clipsToBounds = false;
    double transformScaleX = 1;                         // -1 mirrors the view
    Layer layer;

    // Gesture recognisers the pages attach. onLongPress hears the finger at once, with no
    // minimum duration; a LongPressGestureRecognizer waits for its minimum on the clock.
    std::function<void()> onTapGesture;
    std::function<void(GestureState)> onLongPress;
    void addGestureRecognizer(std::shared_ptr<LongPressGestureRecognizer> recognizer);
    void removeGestureRecognizer(const LongPressGestureRecognizer* recognizer);
    const std::vector<std::shared_ptr<LongPressGestureRecognizer>>& gestureRecognizers() const { return recognizers; }

    // Accessibility. Controls give defaults (a button's title, a label's text); a value set
    // here wins over the default.
    bool isAccessibilityElement() const;
    void setIsAccessibilityElement(bool value) { elementFlag = value; }
    std::string accessibilityLabel() const;
    virtual void setAccessibilityLabel(std::optional<std::string> label) { labelText = std::move(label); }
    std::string accessibilityValue() const;
    void setAccessibilityValue(std::optional<std::string> value) { valueText = std::move(value); }
    std::string accessibilityHint() const { return hintText.value_or(""); }
    void setAccessibilityHint(std::optional<std::string> hint) { hintText = std::move(hint); }
    // The set or default traits, plus the state traits of a control (not enabled, selected).
    AccessibilityTraits accessibilityTraits() const;
    void setAccessibilityTraits(AccessibilityTraits traits) { traitsValue = traits; }
    // An explicit reading order of elements or containers; the views that have gone are
    // left out. Absent means subview order.
    std::optional<std::vector<View*>> accessibilityElements() const;
    void setAccessibilityElements(std::optional<std::vector<View*>> elements);

    bool accessibilityElementsHidden = false;          // hides this view and everything in it
    bool accessibilityViewIsModal = false;             // while shown, a screen reader reads only it
    bool shouldGroupAccessibilityChildren = false;
    std::vector<AccessibilityCustomAction> accessibilityCustomActions;

    // What a screen reader's double tap does; false when the view does nothing.
    virtual bool accessibilityActivate();
    // A screen reader's way out of a panel or pop-up, as its close button does; false when
    // the view has none, and the one around it is asked.
    std::function<void()> onAccessibilityEscape;
    bool accessibilityPerformEscape();
    virtual void accessibilityIncrement() {}
    virtual void accessibilityDecrement() {}
    // A finger on the middle of the view: held (began), lifted (ended) or cancelled. The
    // long-press recognisers of the nearest view, from this one up, that has any follow it.
    virtual void longPress(GestureState state);
    // How long a finger must stay for every recogniser that would follow it to begin (0
    // when none would), or for holdDuration when that is longer: what a front end's "long
    // press" waits between down and up.
    double longPressMinimumDuration() const;
    // How long holding this view takes to do its work (a tile mined while held), so that a
    // front end that holds for the player holds long enough; 0 when holding has no length.
    double holdDuration = 0;

protected:
    virtual void layoutSubviews() {}
    // Sends the finger to the recognisers; true when one of them had recognised the hold,
    // so that the touch is theirs and not a tap.
    bool sendTouchToRecognizers(GestureState state);
    // Replaces the subviews with these, in this order (views elsewhere move here), in one
    // step: lists that show thousands of cells rebuild their order on every scroll.
    void replaceSubviews(std::vector<std::shared_ptr<View>> views);

    virtual bool defaultIsAccessibilityElement() const { return false; }
    virtual std::string defaultAccessibilityLabel() const { return {}; }
    virtual std::string defaultAccessibilityValue() const { return {}; }
    virtual AccessibilityTraits defaultAccessibilityTraits() const { return AccessibilityTraits::none; }
    virtual AccessibilityTraits stateAccessibilityTraits() const { return AccessibilityTraits::none; }

private:
    bool runAccessibilityAction(const std::function<void()>& action);
    View* parent = nullptr;
    std::vector<std::shared_ptr<View>> children;
    Rect frameRect;
    Point boundsOrigin;
    std::optional<bool> elementFlag;
    std::optional<std::string> labelText;
    std::optional<std::string> valueText;
    std::optional<std::string> hintText;
    std::optional<AccessibilityTraits> traitsValue;
    std::optional<std::vector<std::weak_ptr<View>>> explicitElements;
    std::vector<std::shared_ptr<LongPressGestureRecognizer>> recognizers;
    bool layoutPending = false;
    bool inLayout = false;
};

}
