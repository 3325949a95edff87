#pragma once
// Storyboards as code: each page registers a factory under (storyboard, identifier), and
// instantiating makes a new page each time. Asking for a scene that is not registered,
// or for one of another class than expected, is a programming error: the game stops with
// a clear message rather than show a wrong page.
#include "kit/ViewController.hpp"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>

namespace kit {

class Storyboards {
public:
    using Factory = std::function<std::shared_ptr<ViewController>()>;

    static Storyboards& shared();

    // Registering a scene again replaces its factory.
    void registerScene(const std::string& storyboard, const std::string& identifier, Factory factory);
    bool contains(const std::string& storyboard, const std::string& identifier) const;

    std::shared_ptr<ViewController> instantiate(const std::string& storyboard, const std::string& identifier) const;
    template <class T>
    std::shared_ptr<T> instantiate(const std::string& storyboard, const std::string& identifier) const
    {
        auto page = instantiate(storyboard, identifier);
        auto typed = std::dynamic_pointer_cast<T>(page);
        if (!typed) stopForWrongClass(storyboard, identifier);
        return typed;
    }

    void reset() { scenes.clear(); }

private:
    [[noreturn]] static void stopForWrongClass(const std::string& storyboard, const std::string& identifier);
    std::map<std::pair<std::string, std::string>, Factory> scenes;
};

// One storyboard by name: `Storyboard("More").instantiate<StatsViewController>("StatsViewController")`.
class Storyboard {
public:
    explicit Storyboard(std::string name) : name(std::move(name)) {}
    std::shared_ptr<ViewController> instantiate(const std::string& identifier) const
    {
        return Storyboards::shared().instantiate(name, identifier);
    }
    template <class T>
    std::shared_ptr<T> instantiate(const std::string& identifier) const
    {
        return Storyboards::shared().instantiate<T>(name, identifier);
    }

private:
    std::string name;
};

}
