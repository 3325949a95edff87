#pragma once
// The player's own pages as a player meets them: pushed on a stack over a page standing for
// the one that opened them, read and tapped through the screen driver on the manual clock.
#include "items/SpecialItem.hpp"
#include "items/PlayerInventory.hpp"
#include "kit/Audio.hpp"
#include "kit/NavigationController.hpp"
#include "kit/Storyboards.hpp"
#include "state/StateFixture.hpp"
#include "state/pages/StatePages.hpp"
#include "support/ScreenDriver.hpp"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tarnix {

class PlayerPagesFixture : public StateFixture {
protected:
    void SetUp() override
    {
        StateFixture::SetUp();
        kit::Audio::setResourceExists([](const std::string&) { return true; });
        registerStatePages(kit::Storyboards::shared());
        stack = std::make_shared<kit::NavigationController>(std::make_shared<kit::ViewController>());
        stack->viewControllers().front()->setTitle("Opener");
        screen = std::make_unique<kit::testing::ScreenDriver>(stack);
    }
    void TearDown() override
    {
        screen.reset();
        stack.reset();
        StateFixture::TearDown();
    }

    template <class Page>
    std::shared_ptr<Page> open()
    {
        auto page = kit::Storyboard(Page::storyboardName).template instantiate<Page>(Page::storyboardIdentifier);
        stack->pushViewController(page, true);
        screen->runPending();
        return page;
    }

    kit::ViewController* top() const { return stack->topViewController(); }

    // The first element whose spoken label starts with the text.
    bool tapStarting(const std::string& start)
    {
        for (const auto& line : screen->screen()) {
            if (line.rfind(start, 0) != 0) continue;
            // The line is the label, then any value and traits, each after ", ".
            for (auto end = line.size(); end != std::string::npos && end >= start.size();
                 end = end == 0 ? std::string::npos : line.rfind(", ", end - 1)) {
                const auto label = line.substr(0, end);
                if (screen->has(label)) return screen->tap(label);
            }
        }
        ADD_FAILURE() << "Nothing starting with " << start << " on\n" << ::testing::PrintToString(screen->screen());
        return false;
    }

    // What the Spirit Guide says now; none when its panel is not up.
    std::optional<std::string> guideSays() const
    {
        constexpr std::string_view lead = "Spirit Guide appears saying: ";
        for (const auto& line : screen->screen()) {
            const auto at = line.find(lead);
            if (at != std::string::npos) return line.substr(at + lead.size());
        }
        return std::nullopt;
    }

    void closeGuide()
    {
        ASSERT_TRUE(screen->tap("Close Spirit Guide"));
        screen->advance(1);
    }

    static void give(SpecialItemType type, std::int64_t count)
    {
        inventory().addItem(std::make_shared<SpecialItem>(type, count), count);
    }
    static std::int64_t owned(const char* itemId)
    {
        auto entry = Player::shared().inventory->firstOwnedItem(itemId);
        return entry ? entry->count() : 0;
    }

    std::shared_ptr<kit::NavigationController> stack;
    std::unique_ptr<kit::testing::ScreenDriver> screen;
};

}
