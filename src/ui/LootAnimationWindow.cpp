#include "ui/LootAnimationWindow.hpp"

#include "kit/Application.hpp"
#include "kit/Log.hpp"
#include "kit/RunLoop.hpp"
#include "kit/ViewController.hpp"
#include "kit/Window.hpp"
#include "ui/ItemAnimationView.hpp"

#include <utility>

namespace tarnix {
namespace {

// Shows the fly-in as its only view and starts it once it is on screen.
class LootHostingController final : public kit::ViewController {
public:
    explicit LootHostingController(std::shared_ptr<ItemAnimationView> loot) : loot(std::move(loot)) {}
    void loadView() override
    {
        loot->backgroundColor = kit::Color::clear();
        setView(loot);
    }
    void viewDidAppear(bool /*animated*/) override { loot->onAppear(); }

private:
    std::shared_ptr<ItemAnimationView> loot;
};

}

void LootAnimationWindow::showLoot(const std::vector<std::shared_ptr<Item>>& items, std::function<void()> onComplete,
                                   kit::Point start, kit::Point end)
{
    auto& application = kit::Application::shared();
    // The key window stands for the application's one window scene.
    if (!application.keyWindow()) {
        kit::Console::print("No window scene found!");
        return;
    }
    auto made = std::make_shared<kit::Window>(kit::mainScreenBounds());
    made->backgroundColor = kit::Color::clear();
    made->windowLevel = kit::Window::levelStatusBar + 1;

    // Each completion takes down the window it made, even when a later fly-in has
    // replaced it in `window` meanwhile.
    std::weak_ptr<LootAnimationWindow> weakSelf = weak_from_this();
    std::weak_ptr<kit::Window> weakWindow = made;
    auto loot = std::make_shared<ItemAnimationView>(items, start, end, [onComplete = std::move(onComplete), weakSelf, weakWindow] {
        if (onComplete) onComplete();
        kit::dispatchMainAsync([weakSelf, weakWindow] {
            auto shown = weakWindow.lock();
            if (!shown) return;
            shown->hidden = true;
            kit::Application::shared().removeWindow(shown.get());
            auto self = weakSelf.lock();
            if (self && self->window == shown) self->window.reset();
        });
    });
    made->setRootViewController(std::make_shared<LootHostingController>(std::move(loot)));
    application.addWindow(made);
    window = std::move(made);
    window->makeVisible();
}

}
