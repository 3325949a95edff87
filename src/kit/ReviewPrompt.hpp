#pragma once
// The store's review prompt. There is no store here: a request is counted and shown to
// the player as a line of text.
#include <functional>

namespace kit {

// Main thread only.
class ReviewPrompt {
public:
    static void requestReview();
    static int requestCount();
    static void setListener(std::function<void()> listener);
    static void reset();
};

}
