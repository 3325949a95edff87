/*
 * Two tabs are put together here and handed to the shared application. launchStarterApp does its
 * registrations first, then sets the delegate and passes makeStarterRootPage as a function, so the
 * launch decides when the pages are built. Pages fill their views in viewDidLoad and reach one
 * another through the navigation controllers that makeStarterRootPage wraps around them. Results
 * of taps are spoken through announce instead of being written on the page.
 */
#include "app/StarterApp.hpp"

#include "kit/Accessibility.hpp"
#include "kit/AlertController.hpp"
#include "kit/Animation.hpp"
#include "kit/Button.hpp"
#include "kit/Label.hpp"
#include "kit/NavigationController.hpp"
#include "kit/RunLoop.hpp"
#include "kit/Slider.hpp"
#include "kit/Switch.hpp"
#include "kit/TabBarController.hpp"
#include "kit/TextField.hpp"
#include "kit/Storyboards.hpp"
#include "kit/WeakRef.hpp"
#include "quests/JournalViewController.hpp"
#include "state/StateClasses.hpp"

#include <algorithm>

namespace tarnix {
namespace {

void announce(const std::string& text)
{
    kit::Accessibility::post(kit::AccessibilityNotification::announcement, text);
}

class NextPage final : public kit::ViewController {
public:
    void viewDidLoad() override
    {
        setTitle("The next page");
        view().addNew<kit::Label>("One page further along. Type b to go back.");
    }
};

class PanelPage final : public kit::ViewController {
public:
    void viewDidLoad() override
    {
        auto* heading = view().addNew<kit::Label>("A panel");
        heading->setAccessibilityTraits(kit::AccessibilityTraits::header);
        view().addNew<kit::Label>("This panel covers the page until you close it.");
        auto* close = view().addNew<kit::Button>("Close");
        // The announcement goes to dismiss as its callback instead of being posted beside the
        // call, which ties the words to the dismissal.
        close->onTap = [this] { dismiss(true, [] { announce("Panel closed."); }); };
    }
};

class WelcomePage final : public kit::ViewController {
public:
    WelcomePage() { setTitle("Vandry Quest"); }

    void viewDidLoad() override
    {
        auto* welcome = view().addNew<kit::Label>(
            "Welcome to Vandry Quest. The road ahead is still being built; these pages let you try the screen.");
        welcome->numberOfLines = 0;
        auto* next = view().addNew<kit::Button>("Open the next page");
        // The page is made at the tap, so a second visit starts with a new one. The navigation
        // controller is also looked up then, which requires this page to sit inside one.
        next->onTap = [this] { navigationController()->pushViewController(std::make_shared<NextPage>(), true); };
        auto* alert = view().addNew<kit::Button>("Show an alert");
        alert->onTap = [this] { showQuestion(); };
        auto* panel = view().addNew<kit::Button>("Open a panel");
        panel->onTap = [this] { present(std::make_shared<PanelPage>(), true); };
        auto* journal = view().addNew<kit::Button>("Player Journal");
        journal->onTap = [this] {
            navigationController()->pushViewController(kit::Storyboard("More").instantiate("JournalViewController"), true);
        };
    }

private:
    void showQuestion()
    {
        auto question = std::make_shared<kit::AlertController>("A question", "Shall we go on?");
        question->addAction({"Go on", kit::AlertActionStyle::defaultStyle, [] { announce("On we go."); }});
        question->addAction({"Stay", kit::AlertActionStyle::cancel, [] { announce("We stay a while."); }});
        present(question, true);
    }
};

class OptionsPage final : public kit::ViewController {
public:
    OptionsPage() { setTitle("Options"); }

    void viewDidLoad() override
    {
        auto* name = view().addNew<kit::TextField>();
        name->placeholder = "Name";
        auto* greeting = view().addNew<kit::Label>("Hello, traveller.");
        // The closure holds plain pointers to two views of this page and keeps neither alive.
        // Typing "Mira" gives "Hello, Mira.", and emptying the field brings back the opening
        // greeting instead of "Hello, .".
        name->onEditingChanged = [name, greeting] {
            greeting->setText(name->text().empty() ? "Hello, traveller." : "Hello, " + name->text() + ".");
        };
        auto* sound = view().addNew<kit::Switch>();
        sound->setAccessibilityLabel("Sound");
        sound->setOn(true);
        auto* volume = view().addNew<kit::Slider>();
        volume->setAccessibilityLabel("Volume");
        volume->setValue(0.5);
        auto* timer = view().addNew<kit::Button>("Ring a bell in 3 seconds");
        timer->onTap = [] { kit::dispatchMainAfter(3, [] { announce("The bell rings."); }); };
    }

    // The badge says there is something new here until the player has looked.
    void viewDidAppear(bool) override { navigationController()->tabBarItem().setBadgeValue(std::nullopt); }
};

}

bool StarterAppDelegate::didFinishLaunching(kit::Application&, const std::vector<std::string>& arguments)
{
    // The flag may stand anywhere among the arguments but must match exactly, capitals included.
    // Without it the animation setting is left untouched.
    if (std::find(arguments.begin(), arguments.end(), "--DisableAnimations") != arguments.end()) {
        kit::setAnimationsEnabled(false);
    }
    return true;
}

std::shared_ptr<kit::ViewController> makeStarterRootPage()
{
    auto tabs = std::make_shared<kit::TabBarController>();
    // The controller is kept in a variable because the badge belongs to its tab item, not to the
    // page inside. OptionsPage clears the same badge through navigationController() when it
    // appears.
    auto options = std::make_shared<kit::NavigationController>(std::make_shared<OptionsPage>());
    options->tabBarItem().setBadgeValue("1");
    tabs->setViewControllers({std::make_shared<kit::NavigationController>(std::make_shared<WelcomePage>()), options});
    return tabs;
}

void launchStarterApp(std::vector<std::string> arguments)
{
    // These three calls come before launch, so that a page built during the launch already finds
    // the classes, the player and the quest pages in place.
    registerStateClasses();
    installSharedPlayer();
    registerQuestPages(kit::Storyboards::shared());
    auto& application = kit::Application::shared();
    application.setDelegate(std::make_shared<StarterAppDelegate>());
    application.launch(std::move(arguments), makeStarterRootPage);
}

}
