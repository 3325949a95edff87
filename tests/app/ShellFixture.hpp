#pragma once
// The game started as a player starts it, on the manual clock, with the start's services
// other than the play-time count replaced by recorders that write their names in one journal.
#include "core/ActKeys.hpp"
#include "app/AppDelegate.hpp"
#include "hub/CustomTabBarViewController.hpp"
#include "hub/pages/ActionsViewController.hpp"
#include "kit/Application.hpp"
#include "kit/NavigationController.hpp"
#include "kit/NotificationCenter.hpp"
#include "kit/UserDefaults.hpp"
#include "kit/Window.hpp"
#include "online/AppInfo.hpp"
#include "quests/PlayerJournal.hpp"
#include "state/Player.hpp"
#include "support/GameTest.hpp"

#include <memory>
#include <string>
#include <vector>

namespace shelltest {

class ShellTest : public testsupport::GameTest {
protected:
    tarnix::StartServices recordingServices()
    {
        auto services = tarnix::StartServices::standard();
        const auto record = [this](const char* name) { return [this, name] { journal.push_back(name); }; };
        services.migrateEnemyStats = record("migrateEnemyStats");
        services.installGameNetworkSignIn = record("installGameNetworkSignIn");
        services.configureAnalytics = record("configureAnalytics");
        services.fetchTrustedTime = record("fetchTrustedTime");
        services.savePlayer = record("savePlayer");
        services.saveContext = record("saveContext");
        return services;
    }

    // A returning player's game, who has read the welcome and this version's notes already,
    // unless hasReadWelcome is cleared first: those messages cover the action page.
    void launch(std::vector<std::string> arguments = {"vandry-quest"})
    {
        if (hasReadWelcome) {
            auto& defaults = kit::UserDefaults::standard();
            defaults.setBool(true, tarnix::ActionsViewController::playerReadVazuzaravIntroKey);
            defaults.setBool(true, tarnix::appVersionString() + "NotesSeenKey");
        }
        tarnix::launchGame(std::move(arguments), recordingServices());
        for (const char* name : {tarnix::dismissPvPGameViewControllerKey, tarnix::resetMostRecentlyAnnouncedTaskNotification}) {
            kit::NotificationCenter::defaultCenter().addObserver(name, [this, name] { journal.push_back(name); });
        }
    }

    std::vector<std::string> take()
    {
        auto taken = std::move(journal);
        journal.clear();
        return taken;
    }

    kit::Application& application() { return kit::Application::shared(); }
    tarnix::AppDelegate& delegate() { return *dynamic_cast<tarnix::AppDelegate*>(application().delegate()); }
    tarnix::CustomTabBarViewController& tabs()
    {
        return *dynamic_cast<tarnix::CustomTabBarViewController*>(application().keyWindow()->rootViewController());
    }
    kit::NavigationController& stack(int index)
    {
        return *dynamic_cast<kit::NavigationController*>(tabs().viewControllers().at(static_cast<std::size_t>(index)).get());
    }

    static double secondsPlayed() { return tarnix::Player::shared().journal->secondsPlaying; }

    std::vector<std::string> journal;
    bool hasReadWelcome = true;
};

}
