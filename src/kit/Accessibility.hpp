#pragma once
// What a screen reader is told beyond what it reads itself: announcements, and that the
// screen or its layout changed, with the element to move the focus to. Every post is
// kept (tests read them) and handed to the listener (the terminal front end speaks it).
#include "kit/View.hpp"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kit {

enum class AccessibilityNotification { announcement, screenChanged, layoutChanged };

struct AccessibilityPost {
    AccessibilityNotification kind = AccessibilityNotification::announcement;
    std::string text;                   // the announcement
    std::string cue;                    // for the moment a timing window opens: the word said first
    std::weak_ptr<View> element;        // the element to focus; may have gone since
    double time = 0;                    // the run loop's clock when posted
};

class Accessibility {
public:
    static bool isVoiceOverRunning();
    static void setVoiceOverRunning(bool running);

    // An announcement speaks the text. A screen or layout change with an element moves the
    // focus to it; with a text it speaks the text.
    static void post(AccessibilityNotification kind, const std::string& text);
    static void post(AccessibilityNotification kind, View* element);
    // An announcement of a moment to act on (a timing window opens): the screen reader
    // says the short word at once, ahead of anything it has queued, and the text in full
    // where there is time for it.
    static void postCue(const std::string& word, const std::string& text);

    // The element the screen reader is on, when it is still on screen.
    static View* focusedElement();
    static void setFocusedElement(View* element);

    static const std::vector<AccessibilityPost>& posts();
    static void setListener(std::function<void(const AccessibilityPost&)> listener);
    static void reset();
};

// How a screen reader speaks one element: label, value, trait words (button, heading,
// dimmed, selected, adjustable, image, text field) and hint, joined by ", "; the object
// replacement character of images in rich text is dropped.
std::string accessibilityDescription(const View& element);
// A text as a screen reader speaks it: images in rich text dropped, runs of spaces made
// one, no spaces at either end.
std::string spokenText(std::string text);

}
