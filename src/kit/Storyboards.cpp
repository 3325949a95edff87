/*
 * Keeps one table of page factories for the whole program, keyed by storyboard and identifier
 * together. Instantiating looks up the factory, runs it and marks the new page with its
 * identifier; a failure on the way ends in a fatal stop.
 */
#include "kit/Storyboards.hpp"

#include "kit/FatalStop.hpp"
#include "kit/Reset.hpp"

namespace kit {

Storyboards& Storyboards::shared()
{
    // Made at first use and never deleted, so references to it stay valid. The reset hook empties
    // this same object.
    static Storyboards* instance = [] {
        auto* made = new Storyboards;
        ResetHooks::add("kit.Storyboards", [made] { made->reset(); });
        return made;
    }();
    return *instance;
}

void Storyboards::registerScene(const std::string& storyboard, const std::string& identifier, Factory factory)
{
    scenes[{storyboard, identifier}] = std::move(factory);
}

bool Storyboards::contains(const std::string& storyboard, const std::string& identifier) const
{
    return scenes.count({storyboard, identifier}) > 0;
}

std::shared_ptr<ViewController> Storyboards::instantiate(const std::string& storyboard, const std::string& identifier) const
{
    auto found = scenes.find({storyboard, identifier});
    // A scene registered with an empty factory stops here too, as calling an empty std::function
    // would throw.
    if (found == scenes.end() || !found->second) {
        fatalStop("Storyboard", "No scene \"" + identifier + "\" in storyboard \"" + storyboard + "\"");
    }
    auto page = found->second();
    if (!page) fatalStop("Storyboard", "The scene \"" + identifier + "\" in storyboard \"" + storyboard + "\" made no page");
    page->storyboardIdentifier = identifier;
    return page;
}

void Storyboards::stopForWrongClass(const std::string& storyboard, const std::string& identifier)
{
    fatalStop("Storyboard", "The scene \"" + identifier + "\" in storyboard \"" + storyboard +
                                "\" is not of the class the caller expects");
}

}
