/*
 * Holds a set of registered names and answers every lookup from it, applying the same name check
 * when adding and when asking.
 */
#include "kit/Resources.hpp"

#include "kit/Reset.hpp"

namespace kit {

Resources& Resources::shared()
{
    static Resources* instance = [] {
        auto* made = new Resources;
        // The instance is never deleted, so the pointer held by the hook stays valid.
        ResetHooks::add("kit.Resources", [made] { made->reset(); });
        return made;
    }();
    return *instance;
}

bool Resources::isAcceptableName(const std::string& name)
{
    return !name.empty() && name.find('/') == std::string::npos && name.find('\\') == std::string::npos &&
           name.find("..") == std::string::npos && name.find('\0') == std::string::npos;
}

bool Resources::add(const std::string& name)
{
    if (!isAcceptableName(name)) return false;
    names.insert(name);
    return true;
}

bool Resources::contains(const std::string& name) const
{
    return isAcceptableName(name) && names.count(name) > 0;
}

std::optional<std::string> Resources::imageNamed(const std::string& name) const
{
    if (contains(name)) return name;
    // With only "cat.jpg" registered, "cat" gives "cat.jpg"; an exact match wins.
    if (contains(name + ".jpg")) return name + ".jpg";
    return std::nullopt;
}

}
