#include "kit/term/FrontEnd.hpp"

#include "kit/AccessibilityWalker.hpp"
#include "kit/AlertController.hpp"
#include "kit/Application.hpp"
#include "kit/NavigationController.hpp"
#include "kit/RunLoop.hpp"
#include "kit/ShareSheet.hpp"
#include "kit/TabBarController.hpp"
#include "kit/TextField.hpp"
#include "kit/UrlOpener.hpp"
#include "kit/Window.hpp"
#include "kit/term/CommandParser.hpp"
#include "kit/term/TextSanitizer.hpp"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <csignal>
#include <istream>
#include <iterator>
#include <ostream>
#include <poll.h>
#include <unistd.h>

namespace kit::term {
namespace {

// Set by SIGINT, SIGTERM and SIGHUP so that the loop can save and quit rather than die.
volatile std::sig_atomic_t interrupted = 0;

void noteInterrupt(int)
{
    interrupted = 1;
}

constexpr int caughtSignals[] = {SIGINT, SIGTERM, SIGHUP};

// Catches the interrupts while it lives and puts back what was there before.
class InterruptCatcher {
public:
    InterruptCatcher()
    {
        interrupted = 0;
        struct sigaction action {};
        action.sa_handler = noteInterrupt;
        sigemptyset(&action.sa_mask);
        action.sa_flags = 0;     // no restart: poll() returns so that the loop sees the flag
        for (std::size_t index = 0; index < std::size(caughtSignals); ++index) {
            sigaction(caughtSignals[index], &action, &previous[index]);
        }
    }
    ~InterruptCatcher()
    {
        for (std::size_t index = 0; index < std::size(caughtSignals); ++index) {
            sigaction(caughtSignals[index], &previous[index], nullptr);
        }
    }
    InterruptCatcher(const InterruptCatcher&) = delete;
    InterruptCatcher& operator=(const InterruptCatcher&) = delete;

private:
    struct sigaction previous[std::size(caughtSignals)] {};
};

Window* keyWindow()
{
    return Application::shared().keyWindow();
}

TabBarController* findTabs(ViewController* page)
{
    if (!page) return nullptr;
    if (auto* tabs = dynamic_cast<TabBarController*>(page)) return tabs;
    if (auto* navigation = dynamic_cast<NavigationController*>(page)) return findTabs(navigation->topViewController());
    return nullptr;
}

std::string itemName(int number)
{
    return "Item " + std::to_string(number);
}

const char* const helpLines[] = {
    "Commands:",
    "A number, such as 3, uses item 3: presses a button, flips a switch, picks a row, or asks for the text of a text field.",
    "3 followed by text, or s 3 followed by text, types the text into text field 3.",
    "l 3 long-presses item 3.",
    "hold 3 2 holds item 3 down for 2 seconds.",
    "+ 3 turns item 3 up and - 3 turns it down: a slider, stepper, picker or row of segments.",
    "b goes back.",
    "t 2 picks tab 2.",
    "w 5 waits 5 seconds.",
    "r reads the whole screen again.",
    "n repeats the recent announcements.",
    "bg sends the game to the background and fg brings it back.",
    "h lists these commands.",
    "q saves and quits.",
};

}

FrontEnd::FrontEnd(std::istream& input, std::ostream& output, Options options)
    : input(input), output(output), options(std::move(options)), renderer(this->options.colour)
{
    // The front end is the screen reader, so pages that speak only to one do speak.
    Accessibility::setVoiceOverRunning(true);
    Accessibility::setListener([this](const AccessibilityPost& post) { pendingPosts.push_back(post); });
    // Nothing leaves the machine: the player hears what would be shared or opened. Hearing
    // the text is the terminal's way of sharing it, so the sheet finishes as shared.
    ShareSheet::shared().setListener([this](const ShareItems& items) {
        tell(ShareSheet::describe(items));
        RunLoop::main().async([] { ShareSheet::shared().finish(true); });
    });
    UrlOpener::setListener([this](const std::string& address) { tell("Link: " + address); });
}

FrontEnd::~FrontEnd()
{
    Accessibility::setListener(nullptr);
    ShareSheet::shared().setListener(nullptr);
    UrlOpener::setListener(nullptr);
}

void FrontEnd::tell(const std::string& text)
{
    AccessibilityPost post;
    post.text = text;
    pendingPosts.push_back(std::move(post));
}

void FrontEnd::start()
{
    if (!options.welcome.empty()) say(options.welcome);
    RunLoop::main().runPending();
    report(Report::everything);
}

bool FrontEnd::handleLine(std::string_view line)
{
    if (quitted) return false;
    linesSaid = 0;
    if (auto field = awaitingText.lock()) {
        // The line answers the question "type the text", whatever it looks like.
        awaitingText.reset();
        std::string text(line);
        if (!text.empty() && text.back() == '\r') text.pop_back();
        field->type(sanitizedText(text));
        RunLoop::main().runPending();
        report(Report::changes);
        return true;
    }
    awaitingText.reset();
    const Command command = parseCommand(line);
    execute(command);
    if (quitted) return false;
    switch (command.kind) {
    case CommandKind::activate:
    case CommandKind::typeText:
    case CommandKind::longPress:
    case CommandKind::hold:
    case CommandKind::back:
    case CommandKind::tab:
    case CommandKind::increment:
    case CommandKind::decrement:
    case CommandKind::wait:
    case CommandKind::foreground: {
        const bool answered = linesSaid > 0;
        RunLoop::main().runPending();
        report(Report::changes);
        if (!answered && linesSaid == 0) say("Nothing changed.");
        break;
    }
    default:
        RunLoop::main().runPending();
        report(Report::quiet);
        break;
    }
    output.flush();
    return true;
}

void FrontEnd::execute(const Command& command)
{
    switch (command.kind) {
    case CommandKind::none:
        break;
    case CommandKind::invalid:
        say(command.problem);
        break;
    case CommandKind::activate:
        if (auto* view = usableItem(command.item)) activate(command.item, *view);
        break;
    case CommandKind::typeText:
        if (auto* view = usableItem(command.item)) typeInto(command.item, *view, command.text);
        break;
    case CommandKind::longPress:
        if (auto* view = usableItem(command.item)) pressAndHold(*view, longPressSeconds);
        break;
    case CommandKind::hold:
        if (auto* view = usableItem(command.item)) pressAndHold(*view, command.seconds);
        break;
    case CommandKind::increment:
    case CommandKind::decrement:
        if (auto* view = usableItem(command.item)) adjust(command.item, *view, command.kind == CommandKind::increment);
        break;
    case CommandKind::back:
        goBack();
        break;
    case CommandKind::tab:
        pickTab(command.item);
        break;
    case CommandKind::wait:
        RunLoop::main().advance(command.seconds);
        break;
    case CommandKind::readAgain:
        report(Report::everything);
        break;
    case CommandKind::history:
        showHistory();
        break;
    case CommandKind::help:
        showHelp();
        break;
    case CommandKind::quit:
        quit();
        break;
    case CommandKind::background:
        if (Application::shared().state() == ApplicationState::background) {
            say("The game is already in the background. Type fg to bring it back.");
        } else {
            Application::shared().enterBackground();
            say("The game is in the background. Type fg to bring it back.");
        }
        break;
    case CommandKind::foreground:
        if (Application::shared().state() == ApplicationState::active) {
            say("The game is already in front.");
        } else {
            Application::shared().becomeActive();
            say("The game is back in front.");
        }
        break;
    }
}

// The element the player heard under this number, when a touch can still reach it.
View* FrontEnd::usableItem(int number)
{
    const auto count = heard.items.size();
    if (number < 1 || static_cast<std::size_t>(number) > count) {
        say("There is no item " + std::to_string(number) + "; this screen has " + std::to_string(count) +
            (count == 1 ? " item" : " items") + ". Type r to hear them.");
        return nullptr;
    }
    auto view = heard.items[static_cast<std::size_t>(number) - 1].view.lock();
    if (!view || !view->window()) {
        say(itemName(number) + " is no longer on the screen. Type r to hear the screen again.");
        return nullptr;
    }
    if (!isReachable(*view)) {
        say(itemName(number) + " cannot be used now.");
        return nullptr;
    }
    Accessibility::setFocusedElement(view.get());
    return view.get();
}

void FrontEnd::activate(int number, View& view)
{
    if (dynamic_cast<TextField*>(&view)) {
        typeInto(number, view, std::nullopt);
        return;
    }
    if (view.accessibilityActivate()) return;
    if (hasTrait(view.accessibilityTraits(), AccessibilityTraits::notEnabled)) {
        say(itemName(number) + " is dimmed and cannot be used now.");
    } else {
        say(itemName(number) + " does nothing when used.");
    }
}

void FrontEnd::typeInto(int number, View& view, const std::optional<std::string>& text)
{
    auto* field = dynamic_cast<TextField*>(&view);
    if (!field) {
        say(itemName(number) + " is not a text field.");
        return;
    }
    if (!field->enabled) {
        say(itemName(number) + " is dimmed and cannot be used now.");
        return;
    }
    if (!text) {
        awaitingText = std::static_pointer_cast<TextField>(field->shared_from_this());
        const auto label = sanitizedText(field->accessibilityLabel());
        say("Type the text for " + (label.empty() ? itemName(number) : label) + ", then press Enter.");
        return;
    }
    field->type(sanitizedText(*text));
}

void FrontEnd::pressAndHold(View& view, double seconds)
{
    // The finger is lifted even when the element went away while it was held.
    auto keep = view.shared_from_this();
    view.longPress(GestureState::began);
    RunLoop::main().advance(seconds);
    keep->longPress(GestureState::ended);
}

void FrontEnd::adjust(int number, View& view, bool up)
{
    if (!hasTrait(view.accessibilityTraits(), AccessibilityTraits::adjustable)) {
        say(itemName(number) + " cannot be turned up or down.");
        return;
    }
    if (up) {
        view.accessibilityIncrement();
    } else {
        view.accessibilityDecrement();
    }
}

void FrontEnd::goBack()
{
    Window* window = keyWindow();
    if (!window) return;
    for (View* element : accessibleElements(*window)) {
        auto* bar = dynamic_cast<NavigationBar*>(element->superview());
        if (bar && element == &bar->backButton() && isReachable(*element)) {
            element->accessibilityActivate();
            return;
        }
    }
    // An alert is left the way a screen reader's escape leaves it: by its cancel action.
    if (heard.kind == ScreenKind::alert) {
        if (auto* alert = dynamic_cast<AlertController*>(window->topPresentedViewController())) {
            const auto& actions = alert->actions();
            for (std::size_t index = 0; index < actions.size(); ++index) {
                if (actions[index].style == AlertActionStyle::cancel && actions[index].enabled) {
                    alert->chooseAction(index);
                    return;
                }
            }
        }
    }
    say("There is no way back from here.");
}

void FrontEnd::pickTab(int number)
{
    Window* window = keyWindow();
    auto* tabs = window ? findTabs(window->rootViewController()) : nullptr;
    if (!tabs || tabs->viewControllers().empty()) {
        say("There are no tabs here.");
        return;
    }
    const auto buttons = tabs->tabBar().buttons();
    if (static_cast<std::size_t>(number) > buttons.size()) {
        say("There is no tab " + std::to_string(number) + "; there are " + std::to_string(buttons.size()) + " tabs.");
        return;
    }
    Button* button = buttons[static_cast<std::size_t>(number) - 1];
    if (!isReachable(*button) || !button->accessibilityActivate()) say("The tabs cannot be used now.");
}

void FrontEnd::showHistory()
{
    if (history.empty()) {
        say("No announcements yet.");
        return;
    }
    const auto shown = std::min(history.size(), historyShown);
    for (auto at = history.end() - static_cast<std::ptrdiff_t>(shown); at != history.end(); ++at) {
        say(renderer.announcementLine(*at));
    }
}

void FrontEnd::showHelp()
{
    for (const char* line : helpLines) say(line);
}

void FrontEnd::report(Report mode)
{
    std::vector<std::string> lines;
    std::shared_ptr<View> focus;
    auto posts = std::move(pendingPosts);
    pendingPosts.clear();
    for (const auto& post : posts) {
        if (!post.text.empty()) {
            auto line = renderer.announcementLine(post.text);
            if (line.empty()) continue;
            lines.push_back(std::move(line));
            history.push_back(post.text);
            if (history.size() > historySize) history.pop_front();
        }
        if (post.kind != AccessibilityNotification::announcement) {
            if (auto element = post.element.lock()) focus = element;
        }
    }

    Screen now = ScreenReader::read(keyWindow());
    std::vector<std::string> screenLines;
    if (mode == Report::everything) {
        screenLines = renderer.readAll(now);
    } else if (mode == Report::changes || !now.isSameScreen(heard)) {
        screenLines = renderer.readChanges(heard, now, focus.get());
    } else if (const int index = now.indexOf(focus.get()); index >= 0) {
        // A quiet turn keeps other changes for the next command, but a focus move is spoken.
        screenLines.push_back("Focus: " + renderer.itemLine(now, static_cast<std::size_t>(index)));
    }
    if (mode != Report::quiet || !now.isSameScreen(heard)) heard = std::move(now);
    lines.insert(lines.end(), screenLines.begin(), screenLines.end());
    sayLines(lines);
}

void FrontEnd::runDueWork()
{
    if (quitted) return;
    if (RunLoop::main().runPending() > 0 || !pendingPosts.empty()) {
        report(Report::quiet);
        output.flush();
    }
}

void FrontEnd::run()
{
    std::string line;
    while (!quitted && std::getline(input, line)) handleLine(line);
    if (!quitted) quit();
}

void FrontEnd::runOnTerminal(int fd)
{
    const InterruptCatcher catcher;
    std::string buffer;
    bool ended = false;
    while (!quitted && !ended && !interrupted) {
        // Work posted from other threads does not wake poll(), so look at least four times a second.
        const double due = RunLoop::main().secondsUntilNextDue();
        const int timeout = due < 0 ? 250 : static_cast<int>(std::clamp(std::ceil(due * 1000), 0.0, 250.0));
        pollfd watched{fd, POLLIN, 0};
        const int ready = poll(&watched, 1, timeout);
        if (ready < 0 && errno != EINTR) break;
        if (ready > 0) {
            char chunk[4096];
            const ssize_t count = read(fd, chunk, sizeof chunk);
            if (count < 0 && errno != EINTR && errno != EAGAIN) break;
            if (count == 0) ended = true;
            if (count > 0) buffer.append(chunk, static_cast<std::size_t>(count));
            for (auto end = buffer.find('\n'); end != std::string::npos && !quitted; end = buffer.find('\n')) {
                const std::string line = buffer.substr(0, end);
                buffer.erase(0, end + 1);
                handleLine(line);
            }
            // The last line of a script may have no line end.
            if (ended && !buffer.empty() && !quitted) handleLine(buffer);
        }
        runDueWork();
    }
    if (!quitted) quit();
}

void FrontEnd::quit()
{
    if (quitted) return;
    quitted = true;
    if (quitHandler) quitHandler();
    Application::shared().terminate();
    say("Goodbye.");
    output.flush();
}

void FrontEnd::presentFatalStop(const std::string& name, const std::string& reason)
{
    say(sanitizedText("The game has to stop. " + name + ": " + reason));
    output.flush();
}

void FrontEnd::say(std::string_view line)
{
    output << line << '\n';
    ++linesSaid;
}

void FrontEnd::sayLines(const std::vector<std::string>& lines)
{
    for (const auto& line : lines) say(line);
}

}
