#pragma once
// The manifest of named resources (images, sounds) that ship with the game. The game
// registers every name at start-up; asking whether a resource exists never touches the
// file system, so a name can never reach outside the game's own resources.
#include <optional>
#include <set>
#include <string>

namespace kit {

class Resources {
public:
    static Resources& shared();

    // Refuses (false) an empty name, or one with '/', '\\' or "..": names are names, not paths.
    bool add(const std::string& name);
    bool contains(const std::string& name) const;
    // The name under which an image is found: the name itself, else the name with ".jpg";
    // absent when neither is registered.
    std::optional<std::string> imageNamed(const std::string& name) const;
    std::size_t count() const { return names.size(); }
    void reset() { names.clear(); }

    static bool isAcceptableName(const std::string& name);

private:
    std::set<std::string> names;
};

}
