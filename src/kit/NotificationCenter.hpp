#pragma once
// Posts named notifications to observers, in registration order, on the calling thread.
// An observer removed during a post is not called afterwards; one added during a post
// is called from the next post on.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace kit {

class NotificationCenter {
public:
    using Token = std::uint64_t;      // never 0, so 0 can stand for "no observer"
    static NotificationCenter& defaultCenter();
    NotificationCenter();
    ~NotificationCenter();

    Token addObserver(const std::string& name, std::function<void()> block);
    void removeObserver(Token token);   // unknown tokens are ignored
    void post(const std::string& name);
    std::size_t observerCount(const std::string& name) const;
    void reset();                       // drops every observer

    struct State;
private:
    std::unique_ptr<State> state;
};

}
