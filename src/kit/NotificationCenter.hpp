#pragma once
// Posts named notifications to observers, in registration order, on the calling thread.
#include <cstdint>
#include <functional>
#include <string>

namespace kit {

class NotificationCenter {
public:
    using Token = std::uint64_t;
    static NotificationCenter& defaultCenter();

    Token addObserver(const std::string& name, std::function<void()> block);
    void removeObserver(Token token);
    void post(const std::string& name);
    std::size_t observerCount(const std::string& name) const;
    void reset();
};

}
