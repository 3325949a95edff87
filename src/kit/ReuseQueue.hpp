#pragma once
// The cells a table or collection view can make, by reuse identifier, and those it has put
// aside to hand out again, so that scrolling a long list makes no new views.
#include "kit/View.hpp"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace kit {

class ReuseQueue {
public:
    using Builder = std::function<std::shared_ptr<View>()>;

    void registerBuilder(const std::string& identifier, Builder builder);
    bool isRegistered(const std::string& identifier) const { return builders.count(identifier) > 0; }
    // A view put aside under the identifier, else a new one; null for an unknown identifier.
    // The second value says whether the view is an old one.
    std::pair<std::shared_ptr<View>, bool> dequeue(const std::string& identifier);
    // Puts a view aside; the list takes it out of its subviews in the same layout.
    void enqueue(const std::string& identifier, std::shared_ptr<View> view);

private:
    std::map<std::string, Builder> builders;
    std::map<std::string, std::vector<std::shared_ptr<View>>> waiting;
};

}
