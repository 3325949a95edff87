#pragma once
// Drives pages in tests as a player with a screen reader would: it finds elements by
// what the screen reader says (their label) or by their identifier, taps them, holds
// them, types into fields, picks tabs, goes back, chooses alert actions, moves the
// manual clock, and reads back the screen, the announcements and the focus moves.
//
// Every action on an element that is not on the screen now, or that a touch cannot
// reach (hidden, disabled, behind a modal panel), fails the test and returns false.
#include "kit/Application.hpp"
#include "kit/ViewController.hpp"
#include "kit/Window.hpp"

#include <memory>
#include <string>
#include <vector>

namespace kit::testing {

class ScreenDriver {
public:
    // Shows the page as the root of a new key window, on the manual clock.
    explicit ScreenDriver(std::shared_ptr<ViewController> page);
    // Reads the key window of a launched application, on the manual clock.
    explicit ScreenDriver(Application& application);
    ~ScreenDriver();
    ScreenDriver(const ScreenDriver&) = delete;
    ScreenDriver& operator=(const ScreenDriver&) = delete;

    Window& window() const;
    // The page on top: the last presented, else the window's root.
    ViewController* topPage() const;

    // The element read now with this label, as spoken (icons in rich text left out); none
    // when there is no such element.
    View* element(const std::string& label) const;
    bool has(const std::string& label) const { return element(label) != nullptr; }
    // Any view in the window with this identifier, shown or not.
    View* view(const std::string& identifier) const;

    bool tap(const std::string& label);
    bool tapIdentifier(const std::string& identifier);
    // A finger put on the element and held; lifted from it (or from the held element when
    // it has gone from the screen meanwhile); or cancelled by the system. Long-press
    // recognisers wait on the manual clock, so advance() between them.
    bool beginLongPress(const std::string& label);
    bool endLongPress(const std::string& label);
    bool cancelLongPress(const std::string& label);
    // Held for the seconds on the manual clock, then lifted.
    bool longPress(const std::string& label, double seconds);
    // A screen reader's adjust gesture on an adjustable element: up for steps > 0, down
    // for steps < 0, one step at a time.
    bool adjust(const std::string& label, int steps);
    // Types into the field with this label (its placeholder unless it has a label).
    bool type(const std::string& label, const std::string& text);
    bool tapTab(int index);
    // Taps the back button of the stack on screen.
    bool goBack();
    bool chooseAlertAction(const std::string& title);

    void advance(double seconds);
    int runPending();
    std::size_t scheduledTimers() const;

    // What the screen reader reads now, one element a line.
    std::vector<std::string> screen() const;
    // The announcements and the focus moves (the focused element's line) since the driver
    // started, in order.
    std::vector<std::string> announcements() const;
    std::vector<std::string> focusMoves() const;

private:
    View* reachable(View* found, const std::string& what) const;
    View* reachableElement(const std::string& label) const;

    bool lift(const std::string& label, GestureState how);

    std::shared_ptr<Window> ownWindow;
    std::weak_ptr<View> held;
    std::size_t firstPost = 0;
};

}
