#include "kit/term/FrontEnd.hpp"

#include "kit/AccessibilityWalker.hpp"
#include "kit/AlertController.hpp"
#include "kit/Control.hpp"
#include "kit/Application.hpp"
#include "kit/GameNetwork.hpp"
#include "kit/Audio.hpp"
#include "kit/Haptics.hpp"
#include "kit/MailComposer.hpp"
#include "kit/NavigationController.hpp"
#include "kit/ReviewPrompt.hpp"
#include "kit/RunLoop.hpp"
#include "kit/ShareSheet.hpp"
#include "kit/TabBarController.hpp"
#include "kit/TextField.hpp"
#include "kit/UrlOpener.hpp"
#include "kit/UserNotificationCenter.hpp"
#include "kit/Window.hpp"
#include "kit/term/CommandParser.hpp"
#include "kit/term/InputLines.hpp"
#include "kit/term/ScreenDiff.hpp"
#include "kit/term/ServiceLines.hpp"
#include "kit/term/Terminal.hpp"
#include "kit/term/TextSanitizer.hpp"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <csignal>
#include <istream>
#include <iterator>
#include <limits>
#include <ostream>
#include <poll.h>
#include <unistd.h>
#include <vector>

namespace kit::term {
namespace {

// Set by SIGINT, SIGTERM and SIGHUP so that the loop can save and quit rather than die.
volatile std::sig_atomic_t interrupted = 0;

void noteInterrupt(int)
{
    interrupted = 1;
}

constexpr int caughtSignals[] = {SIGINT, SIGTERM, SIGHUP};

// A panel's close button reads "Close Spirit Guide"; a page shown over another is left by
// the first of these ways out.
constexpr std::string_view closeLabels[] = {"Close"};
constexpr std::string_view wayOutLabels[] = {"Return to ", "Close", "Leave ", "Done", "Back"};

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

// Whether holding a finger on the view reaches anything: a control, a long-press handler or
// the recognisers of the nearest view that has any.
bool feelsAFinger(const View& view)
{
    if (dynamic_cast<const Control*>(&view) || view.onLongPress) return true;
    for (const View* at = &view; at; at = at->superview()) {
        if (!at->gestureRecognizers().empty()) return true;
    }
    return false;
}

// How the front end names an item in its answers: "Item 4", "Item 4b".
std::string itemName(const Command& command)
{
    std::string name = "Item " + std::to_string(command.item);
    if (command.part > 0) name += static_cast<char>('a' + command.part - 1);
    return name;
}

const char* const helpLines[] = {
    "Commands:",
    "A number uses that item: 3 presses a button, flips a switch, picks a row, or asks for the text of a text field.",
    "In a row read with lettered parts, 4a uses the first part and 4b the second.",
    "3 followed by text, or s 3 followed by text, types the text into text field 3.",
    "l 3 long-presses item 3 and holds it while the game needs (eating goes on until you are full); hold 3 2 holds it "
    "down for 2 seconds.",
    "+ 3 turns item 3 up and - 3 turns it down: a slider, stepper, picker or row of segments.",
    "b goes back. It closes a Spirit Guide or a pop-up as its close button does. On an alert, b chooses its Cancel, "
    "or its only button; on a share or mail panel, Cancel.",
    "t lists the tabs; t 2 picks tab 2.",
    "w 5 waits 5 seconds; w alone waits until the game says something, such as the word that says now is the time to act.",
    "r reads the whole screen again; r 3 reads all of item 3; n repeats the recent announcements.",
    "A long screen opens in parts: p reads the next part and p 2 reads part 2.",
    "bg sends the game to the background and fg brings it back.",
    "sounds on shows each sound and vibration as a line; sounds off stops that.",
    "h, ? or help lists these commands.",
    "q, quit or exit saves the game and quits; so does the end of the input.",
};

template <class T>
bool sameObject(const std::weak_ptr<T>& a, const std::weak_ptr<T>& b)
{
    return !a.owner_before(b) && !b.owner_before(a);
}

void append(std::vector<std::string>& lines, std::vector<std::string> more)
{
    lines.insert(lines.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
}

bool startsWith(const std::vector<std::string>& lines, const std::vector<std::string>& start)
{
    return !start.empty() && lines.size() >= start.size() && std::equal(start.begin(), start.end(), lines.begin());
}

bool holds(const std::vector<std::string>& lines, const std::vector<std::string>& part)
{
    return !part.empty() && std::search(lines.begin(), lines.end(), part.begin(), part.end()) != lines.end();
}

// A page's greeting by name: one short sentence that ends "page." ("Crafting page.").
bool isPageGreeting(std::string_view text)
{
    constexpr std::string_view ending = " page.";
    if (text.size() <= ending.size() || text.size() > 40) return false;
    if (text.substr(0, text.size() - 1).find_first_of(".!?") != std::string_view::npos) return false;
    return std::equal(ending.begin(), ending.end(), text.end() - static_cast<std::ptrdiff_t>(ending.size()),
                      [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
}

// Whether an item read among these lines says the text, alone or before its state words
// ("You won! Heading", "Gold: 3, heading").
bool readsAsItem(const Screen& screen, const std::string& text, const std::vector<std::string>& lines,
                 const Renderer& renderer)
{
    for (std::size_t index = 0; index < screen.items.size(); ++index) {
        const auto& item = screen.items[index];
        if (item.text != text) {
            if (!item.text.starts_with(text)) continue;
            const auto after = std::string_view(item.text).substr(text.size());
            if (!after.starts_with(", ") && !after.starts_with(' ')) continue;
        }
        if (holds(lines, renderer.itemLines(screen, index))) return true;
    }
    return false;
}

}

FrontEnd::FrontEnd(std::istream& input, std::ostream& output, Options options)
    : input(input), output(output), options(std::move(options)), renderer(this->options.colour)
{
    // The front end is the screen reader, so pages that speak only to one do speak.
    Accessibility::setVoiceOverRunning(true);
    Accessibility::setListener([this](const AccessibilityPost& post) { pendingPosts.push_back({post}); });
    listenToServices();
}

FrontEnd::~FrontEnd()
{
    Accessibility::setListener(nullptr);
    UserNotificationCenter::current().setDeliveryListener(nullptr);
    ShareSheet::shared().setListener(nullptr);
    MailComposer::shared().setListener(nullptr);
    UrlOpener::setListener(nullptr);
    ReviewPrompt::setListener(nullptr);
    Audio::setListener(nullptr);
    Haptics::setListener(nullptr);
    GameNetwork::setTurnBannerListener(nullptr);
}

void FrontEnd::listenToServices()
{
    UserNotificationCenter::current().setDeliveryListener(
        [this](const DeliveredNotification& notification) { tell(notificationLine(notification)); });
    ShareSheet::shared().setListener([this](const ShareItems& items) {
        tell(ShareSheet::describe(items));
        sheetReplaced = true;
    });
    MailComposer::shared().setListener([this](const MailMessage& message) {
        tell(mailLine(message));
        sheetReplaced = true;
    });
    UrlOpener::setListener([this](const std::string& address) { tell(addressLine(address)); });
    ReviewPrompt::setListener([this] { tell(reviewLine()); });
    Audio::setListener([this](const AudioEvent& event) {
        // That no sound can be heard is said whether sounds are shown or not.
        if (event.kind == AudioEvent::Kind::unavailable) {
            tell(event.name);
            return;
        }
        if (!soundsShown) return;
        if (auto line = soundLine(event)) tell(*line, false);
    });
    Haptics::setListener([this](const HapticEvent& event) {
        if (soundsShown) tell(hapticLine(event), false);
    });
    GameNetwork::setTurnBannerListener([this](const std::string& line) { tell(line); });
}

// A line printed with the announcements, in the order things happened.
void FrontEnd::tell(const std::string& line, bool remembered)
{
    AccessibilityPost post;
    post.text = line;
    pendingPosts.push_back({std::move(post), remembered});
}

void FrontEnd::start()
{
    if (!options.welcome.empty()) say(options.welcome);
    // Work that can wait (the game network's commit of the start's reports, with its syncs)
    // runs once the first screen is out.
    auto& loop = RunLoop::main();
    loop.holdLowPriorityWork(true);
    loop.runPending();
    if (loop.isManualClock()) settle();
    report(Report::opening);
    // On a pipe the output is buffered: the first screen goes out now, not with the next one.
    output.flush();
    loop.holdLowPriorityWork(false);
    runDueWork();
}

bool FrontEnd::handleLine(std::string_view line)
{
    if (quitted) return false;
    linesSaid = 0;
    if (options.echo) {
        output << "> " << sanitizedText(std::string(line)) << "\n";
    }
    if (auto field = awaitingText.lock()) {
        // The line answers the question "type the text", whatever it looks like.
        awaitingText.reset();
        std::string text(line);
        if (!text.empty() && text.back() == '\r') text.pop_back();
        field->type(sanitizedText(text));
        reportChanges(false, true);
        output.flush();
        return true;
    }
    awaitingText.reset();
    const Command command = parseCommand(line);
    // On the real clock the answer goes out before work that can wait (settings written in
    // one commit, the game network's reports), as it does at the start.
    auto& loop = RunLoop::main();
    const bool holds = !loop.isManualClock();
    if (holds) loop.holdLowPriorityWork(true);
    execute(command);
    if (quitted) {
        if (holds) loop.holdLowPriorityWork(false);
        return false;
    }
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
    case CommandKind::waitForNext:
    case CommandKind::foreground:
        // A wait is exact: the clock moved as far as the player asked, or to the moment
        // something was said.
        reportChanges(linesSaid > 0, command.kind != CommandKind::wait && command.kind != CommandKind::waitForNext);
        break;
    default:
        // A command that only reads (r, p, n, h) changed nothing: the screen is read again
        // only when work ran or something was posted meanwhile.
        if (RunLoop::main().runPending() > 0 || !pendingPosts.empty() || command.kind == CommandKind::background) {
            report(Report::quiet);
        }
        break;
    }
    output.flush();
    if (holds) {
        loop.holdLowPriorityWork(false);
        runDueWork();
    }
    // The question a failed save asked at quitting has been answered: quit now.
    if (quitWaitsForAnswer && !openAlert()) {
        quitWaitsForAnswer = false;
        quit();
    }
    return true;
}

// What a command brought: the posts, then the changes, or a line that there were none.
void FrontEnd::reportChanges(bool answered, bool settles)
{
    auto& loop = RunLoop::main();
    loop.runPending();
    const bool manual = loop.isManualClock();
    if (settles && manual) settle();
    settlingUntil = 0;
    nothingSaidYet = false;
    report(Report::changes);
    if (settles && !manual) {
        // Real time: the answer is said now, and what an animation the command started
        // changes is said when it ends (runDueWork). "Nothing changed" waits for that end.
        settlingUntil = loop.now() + settleSeconds;
        nothingSaidYet = !answered && linesSaid == 0;
        const double due = loop.secondsUntilNextDue();
        if (nothingSaidYet && due >= 0 && due <= settleSeconds) return;
        nothingSaidYet = false;
    }
    if (!answered && linesSaid == 0) say("Nothing changed.");
}

// Virtual time: lets work due within the settle interval run, such as the end of an
// animation, stopping at the last of it. A timer that keeps ticking is bounded by the interval.
void FrontEnd::settle()
{
    auto& loop = RunLoop::main();
    double left = settleSeconds;
    for (;;) {
        const double due = loop.secondsUntilNextDue();
        if (due < 0 || due > left) return;
        loop.advance(due);
        // Each step moves at least a microsecond, so that the loop ends.
        left -= std::max(due, 1e-6);
    }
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
        if (auto* view = usableItem(command, true)) activate(itemName(command), *view);
        break;
    case CommandKind::typeText:
        if (auto* view = usableItem(command)) typeInto(itemName(command), *view, command.text);
        break;
    case CommandKind::longPress:
        if (auto* view = usableItem(command)) pressAndHold(itemName(command), *view, std::nullopt);
        break;
    case CommandKind::hold:
        if (auto* view = usableItem(command)) pressAndHold(itemName(command), *view, command.seconds);
        break;
    case CommandKind::increment:
    case CommandKind::decrement:
        if (auto* view = usableItem(command)) adjust(itemName(command), *view, command.kind == CommandKind::increment);
        break;
    case CommandKind::back:
        goBack();
        break;
    case CommandKind::tab:
        pickTab(command.item);
        break;
    case CommandKind::tabs:
        showTabs();
        break;
    case CommandKind::wait:
        waited = true;
        wait(command.seconds);
        break;
    case CommandKind::waitForNext:
        waited = true;
        waitForNext();
        break;
    case CommandKind::readAgain:
        report(Report::everything);
        break;
    case CommandKind::readItem:
        readItem(command);
        break;
    case CommandKind::part:
        readPart(command.item);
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
    case CommandKind::sounds:
        soundsShown = command.on;
        say(command.on ? "Sounds on: each sound and vibration is shown as a line." : "Sounds off.");
        break;
    }
}

// The element the player heard under this number, when a touch can still reach it.
// The element the player heard under this number (or the row's part), when a touch can
// still reach it. Activating a row of parts that does nothing itself asks which part.
View* FrontEnd::usableItem(const Command& command, bool activating)
{
    const ScreenItem* item = heard.numbered(command.item);
    if (!item) {
        sayNoSuchItem(command.item);
        return nullptr;
    }
    std::shared_ptr<View> view;
    if (command.part > 0) {
        if (static_cast<std::size_t>(command.part) > item->parts.size()) {
            say(itemName(command) + " is not on this screen." +
                (item->parts.empty() ? " Item " + std::to_string(command.item) + " has no lettered parts." : ""));
            return nullptr;
        }
        view = item->parts[static_cast<std::size_t>(command.part) - 1].view.lock();
    } else if (item->target.expired() && !item->parts.empty()) {
        std::string choices;
        for (std::size_t part = 0; part < item->parts.size() && part < 26; ++part) {
            if (part > 0) choices += part + 1 == item->parts.size() ? " or " : ", ";
            choices += std::to_string(command.item) + static_cast<char>('a' + part) + " for " + item->parts[part].text;
        }
        say((activating ? "Type " : "Say which part: ") + choices + ".");
        return nullptr;
    } else {
        view = item->target.lock();
    }
    const bool onSheet = view && sheet && view->isDescendant(sheet->view());
    if (!view || (!view->window() && !onSheet)) {
        say(itemName(command) + " is no longer on the screen. Type r to hear the screen again.");
        return nullptr;
    }
    if (!isReachable(*view) && !onSheet) {
        say(itemName(command) + " cannot be used now.");
        return nullptr;
    }
    Accessibility::setFocusedElement(view.get());
    if (auto* memory = memoryOf(heard)) memory->focusOn(view, heard);
    return view.get();
}

const ScreenItem* FrontEnd::itemStartingWith(const Screen& screen, std::span<const std::string_view> starts, Dimmed dimmed)
{
    for (const auto& item : screen.items) {
        if (item.number <= 0 || item.target.expired() || (item.dimmed && dimmed == Dimmed::passedOver)) continue;
        for (const auto start : starts) {
            if (item.label.rfind(start, 0) == 0) return &item;
        }
    }
    return nullptr;
}

// What covers the page the player heard: "the Spirit Guide", "the alert".
std::string FrontEnd::coverName() const
{
    if (heard.kind == ScreenKind::alert) return "the alert";
    if (sheet && sheet->isOpen()) return sheet->kind() == SheetPanel::Kind::mail ? "the mail" : "the share panel";
    if (auto scope = heard.scope.lock(); scope && !scope->accessibilityLabel().empty()) {
        return "the " + sanitizedText(scope->accessibilityLabel());
    }
    if (const auto* close = itemStartingWith(heard, closeLabels, Dimmed::counted)) {
        // "Close consume Meat pop-up." names "the consume Meat pop-up".
        auto name = close->label.substr(std::string("Close").size());
        while (!name.empty() && (name.front() == ' ')) name.erase(0, 1);
        while (!name.empty() && (name.back() == '.' || name.back() == ' ')) name.pop_back();
        if (!name.empty()) return "the " + name;
    }
    return "this panel";
}

// What the player must do before the page beneath or the tabs can be used again, or
// nothing when nothing covers them.
std::string FrontEnd::howToClear() const
{
    if (heard.kind == ScreenKind::page) return {};
    const auto name = coverName();
    std::string choices;
    for (const auto& item : heard.items) {
        if (item.number > 0) choices += (choices.empty() ? "" : " or ") + std::to_string(item.number);
    }
    if (heard.kind == ScreenKind::alert) return "Answer the alert first: " + (choices.empty() ? "b" : choices) + ".";
    if (const auto* close = itemStartingWith(heard, closeLabels, Dimmed::counted))
        return "Close " + name + " first: " + std::to_string(close->number) + ".";
    auto scope = heard.scope.lock();
    for (auto at = scope; at; at = at->superview() ? at->superview()->shared_from_this() : nullptr) {
        if (at->onAccessibilityEscape) return "Close " + name + " first: b.";
    }
    return "Choose from " + name + " first: " + (choices.empty() ? "b" : choices) + ".";
}

void FrontEnd::sayNoSuchItem(int number)
{
    // A number of the page beneath a panel: say what covers it and how to clear it.
    if (const auto clear = howToClear(); !clear.empty()) {
        if (auto* beneath = memoryOfPage(heard.page); beneath && beneath->screen.numbered(number)) {
            say("Item " + std::to_string(number) + " is under " + coverName() + ". " + clear);
            return;
        }
    }
    const int count = heard.highestNumber();
    say("There is no item " + std::to_string(number) + "; the numbers here go up to " + std::to_string(count) +
        ". Type r to hear them.");
}

void FrontEnd::activate(const std::string& name, View& view)
{
    if (dynamic_cast<TextField*>(&view)) {
        typeInto(name, view, std::nullopt);
        return;
    }
    if (view.accessibilityActivate()) return;
    if (hasTrait(view.accessibilityTraits(), AccessibilityTraits::notEnabled)) {
        say(name + " is dimmed and cannot be used now.");
    } else {
        say(name + " does nothing when used.");
    }
}

void FrontEnd::typeInto(const std::string& name, View& view, const std::optional<std::string>& text)
{
    auto* field = dynamic_cast<TextField*>(&view);
    if (!field) {
        say(name + " is not a text field.");
        return;
    }
    if (!field->enabled) {
        say(name + " is dimmed and cannot be used now.");
        return;
    }
    if (!text) {
        awaitingText = std::static_pointer_cast<TextField>(field->shared_from_this());
        const auto label = sanitizedText(field->accessibilityLabel());
        say("Type the text for " + (label.empty() ? name : label) + ", then press Enter.");
        return;
    }
    field->type(sanitizedText(*text));
}

// Without a length, held for the element's long-press minimum, then on while the game
// needs it held (longestHold at most); with one, for that long.
void FrontEnd::pressAndHold(const std::string& name, View& view, std::optional<double> seconds)
{
    if (!feelsAFinger(view)) {
        say(name + " does nothing when held.");
        return;
    }
    // The finger is lifted even when the element went away while it was held.
    auto keep = view.shared_from_this();
    auto& loop = RunLoop::main();
    const double pressed = loop.now();
    const double held = seconds.value_or(view.longPressMinimumDuration());
    view.longPress(GestureState::began);
    loop.advance(held);
    if (!seconds) {
        // Held on while what the hold set going goes on (eating bite after bite), until the
        // game stops it: the work ends, the control goes or is dimmed, or another screen comes.
        const double end = loop.now() + longestHold;
        while (loop.now() < end && loop.hasTimerStartedSince(pressed) && isReachable(*keep) &&
               !hasTrait(keep->accessibilityTraits(), AccessibilityTraits::notEnabled)) {
            const double due = loop.secondsUntilNextDue();
            loop.advance(std::clamp(due < 0 ? 0.05 : due, 0.0, std::max(end - loop.now(), 0.0)));
        }
    }
    keep->longPress(GestureState::ended);
}

void FrontEnd::adjust(const std::string& name, View& view, bool up)
{
    if (!hasTrait(view.accessibilityTraits(), AccessibilityTraits::adjustable)) {
        say(name + " cannot be turned up or down.");
        return;
    }
    if (up) {
        view.accessibilityIncrement();
    } else {
        view.accessibilityDecrement();
    }
}

// On real time a wait lasts as long as asked, even when the run loop is woken on the way
// (a reply from another thread does that, also before the wait starts).
void FrontEnd::wait(double seconds)
{
    auto& loop = RunLoop::main();
    if (loop.isManualClock()) {
        loop.advance(seconds);
        return;
    }
    const double end = loop.now() + seconds;
    for (double left = seconds; left > 0; left = end - loop.now()) loop.advance(left);
}

// Until the game says something the player would hear: an announcement, another page or
// panel, a focus move, a control back in use. On the manual clock the clock stops at that
// moment; on the real clock the wait is bounded, since the player cannot type meanwhile.
void FrontEnd::waitForNext()
{
    auto& loop = RunLoop::main();
    const bool manual = loop.isManualClock();
    const double limit = manual ? longestVirtualWait : longestRealWait;
    const double end = loop.now() + limit;
    // The screen is read at most this often; announcements are looked for after every step.
    constexpr double lookEvery = 0.25;
    double nextLook = loop.now();
    for (;;) {
        if (!pendingPosts.empty()) return;
        if (loop.now() >= nextLook) {
            nextLook = loop.now() + lookEvery;
            const Screen now = readScreen();
            if (!now.isSameScreen(heard) || !controlsBackInUse(now).empty()) return;
        }
        const double left = end - loop.now();
        if (left <= 0) break;
        const double due = loop.secondsUntilNextDue();
        double step = due < 0 ? left : std::min(due, left);
        // Work from other threads and the screen's own changes are looked for as time goes.
        if (!manual) step = std::min(step, 0.05);
        if (manual && due < 0) step = std::min(step, nextLook - loop.now());
        loop.advance(std::max(step, 0.0));
    }
    const auto seconds = static_cast<long>(std::lround(limit));
    say(seconds >= 60 ? "Nothing happened in " + std::to_string(seconds / 60) + " minutes."
                      : "Nothing happened in " + std::to_string(seconds) + " seconds.");
}

// Controls heard dimmed that can be used again, by number: a swing back after its round.
std::vector<int> FrontEnd::controlsBackInUse(const Screen& now) const
{
    std::vector<int> back;
    if (!now.isSameScreen(heard)) return back;
    const ScreenDiff diff(heard, now);
    for (std::size_t index = 0; index < now.items.size(); ++index) {
        const auto& item = now.items[index];
        const int was = diff.earlier(index);
        if (was < 0 || item.number <= 0 || item.dimmed) continue;
        if (!heard.items[static_cast<std::size_t>(was)].dimmed) continue;
        if (std::find(readySaid.begin(), readySaid.end(), item.number) == readySaid.end()) back.push_back(item.number);
    }
    return back;
}

void FrontEnd::goBack()
{
    // A share sheet or mail is left by cancelling it.
    if (sheet && sheet->isOpen()) {
        sheet->cancel();
        return;
    }
    Window* window = keyWindow();
    if (!window) return;
    for (View* element : accessibleElements(*window)) {
        auto* bar = dynamic_cast<NavigationBar*>(element->superview());
        if (bar && element == &bar->backButton() && isReachable(*element)) {
            element->accessibilityActivate();
            return;
        }
    }
    // A panel or pop-up is left by a screen reader's escape, else by its close button.
    if (heard.kind == ScreenKind::panel) {
        for (auto at = heard.scope.lock(); at; at = at->superview() ? at->superview()->shared_from_this() : nullptr) {
            if (at->accessibilityPerformEscape()) return;
        }
        if (const auto* close = itemStartingWith(heard, closeLabels, Dimmed::counted)) {
            if (auto view = close->target.lock(); view && isReachable(*view) && view->accessibilityActivate()) return;
        }
        say("This panel has no way back; choose one of its items by its number.");
        return;
    }
    // An alert is left the way a screen reader's escape leaves it: by its cancel action, or
    // its only one.
    if (heard.kind == ScreenKind::alert) {
        if (auto* alert = dynamic_cast<AlertController*>(window->topPresentedViewController())) {
            if (const auto action = alert->escapeAction()) {
                alert->chooseAction(*action);
                return;
            }
            say("This alert has no Cancel; choose one of its buttons by its number.");
            return;
        }
    }
    // A page shown over another is left by its own way out, as a player leaving it would.
    const auto page = heard.page.lock();
    const auto* stack = page ? page->navigationController() : nullptr;
    const bool over = page && (page->presentingViewController() ||
                               (stack && !stack->viewControllers().empty() && stack->viewControllers().front() != page));
    if (heard.kind == ScreenKind::page && over) {
        if (const auto* leave = itemStartingWith(heard, wayOutLabels, Dimmed::passedOver)) {
            if (auto view = leave->target.lock(); view && isReachable(*view) && view->accessibilityActivate()) return;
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
    if (const auto clear = howToClear(); !clear.empty()) {
        say("The tabs are under " + coverName() + ". " + clear);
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

void FrontEnd::showTabs()
{
    Window* window = keyWindow();
    auto* tabs = window ? findTabs(window->rootViewController()) : nullptr;
    if (!tabs || tabs->viewControllers().empty()) {
        say("There are no tabs here.");
        return;
    }
    const Screen now = readScreen();
    if (const auto clear = howToClear(); !clear.empty()) {
        say("The tabs are under " + coverName() + ". " + clear);
        return;
    }
    if (now.tabs.empty()) {
        say("The tabs cannot be used now.");
        return;
    }
    sayLines(renderer.readTabs(now));
    tabsHeard = now.tabs;
    tabsSaid = true;
}

// A part of a long screen: the one asked for, or the one after the last heard.
void FrontEnd::readPart(int number)
{
    const auto parts = renderer.partsOf(heard);
    if (parts.empty()) {
        say("This screen is read whole; r reads it again.");
        return;
    }
    const auto wanted = number > 0 ? static_cast<std::size_t>(number) : nextPart;
    if (wanted > parts.size()) {
        say(number > 0 ? "There is no part " + std::to_string(number) + "; there are " + std::to_string(parts.size()) + "."
                       : "That was the last part; p 1 reads the first again.");
        return;
    }
    sayLines(renderer.readPart(heard, parts, wanted));
    nextPart = wanted + 1;
}

// An item in full, as the list it stands in may say only what is its own.
void FrontEnd::readItem(const Command& command)
{
    const int index = heard.indexOfNumber(command.item);
    if (index < 0) {
        sayNoSuchItem(command.item);
        return;
    }
    sayLines(renderer.itemLines(heard, static_cast<std::size_t>(index)));
}

void FrontEnd::showHistory()
{
    if (history.empty()) {
        say("No announcements yet.");
        return;
    }
    const auto shown = std::min(history.size(), historyShown);
    for (auto at = history.end() - static_cast<std::ptrdiff_t>(shown); at != history.end(); ++at) {
        sayLines(renderer.announcementLines(*at));
    }
}

void FrontEnd::showHelp()
{
    for (const char* line : helpLines) say(line);
}

void FrontEnd::report(Report mode)
{
    auto posts = std::move(pendingPosts);
    pendingPosts.clear();
    std::shared_ptr<View> focus;
    for (const auto& pending : posts) {
        if (pending.post.kind == AccessibilityNotification::announcement) continue;
        if (auto element = pending.post.element.lock()) focus = element;
    }

    Screen now = readScreen();
    const bool arrived = !now.isSameScreen(heard);
    // Real time: a page the command opened is read at once, from its top; the focus its
    // opening animation then puts on its first item says nothing new.
    if (settlingUntil > 0 && openedByCommand && !arrived && now.indexOfFocus(focus.get()) == 0) focus.reset();
    std::vector<std::string> screenLines;
    // How the screen opens, read once a report and only when needed: reading a page is most
    // of the cost of an answer.
    std::optional<std::vector<std::string>> opening;
    // A page heard before that reads just as it did opens as it did; its record gets the
    // opening back below, with this reading.
    PageHeard* openingFrom = memoryOf(now);
    if (openingFrom && openingFrom->opening && openingFrom->screen.readsTheSame(now)) {
        opening = std::move(openingFrom->opening);
        openingFrom->opening.reset();
    } else {
        openingFrom = nullptr;
    }
    const auto openingLines = [&]() -> const std::vector<std::string>& {
        if (!opening) opening = renderer.readOpening(now);
        return *opening;
    };
    // Whether these lines begin as the screen opens; an opening begins with the page's name.
    const auto startsAsOpening = [&](const std::vector<std::string>& lines) {
        const auto name = renderer.nameLines(now);
        if (!name.empty() && !startsWith(lines, name)) return false;
        return startsWith(lines, openingLines());
    };
    bool readWhole = false;
    if (mode == Report::everything || mode == Report::opening) {
        if (mode == Report::everything) {
            screenLines = renderer.readAll(now);
            if (!opening) opening = renderer.readOpening(now, screenLines);
        } else {
            screenLines = openingLines();
        }
        append(screenLines, renderer.readTabs(now));
        readWhole = true;
    } else if (mode == Report::changes || arrived) {
        if (auto* memory = arrived ? memoryOf(now) : nullptr) {
            // Back on a page heard before: its name and where the focus is are enough.
            int index = now.indexOfFocus(focus.get());
            if (index < 0) index = memory->focusIndexIn(now);
            screenLines = renderer.readReturn(memory->screen, now, index);
        } else {
            std::vector<std::string> readFromTop;
            screenLines = renderer.readChanges(heard, now, focus.get(), &readFromTop);
            if (!readFromTop.empty()) opening = std::move(readFromTop);
            readWhole = arrived || startsAsOpening(screenLines);
        }
        if (mode == Report::changes) append(screenLines, renderer.readTabChanges(tabsHeard, now));
        if (mode == Report::changes && settlingUntil == 0) openedByCommand = readWhole;
        // The first page with tabs says them once, also when a panel came first.
        if (readWhole && !tabsSaid) append(screenLines, renderer.readTabs(now));
    } else if (const int index = now.indexOfFocus(focus.get()); index >= 0) {
        // A quiet turn keeps other changes for the next command, but a focus move is spoken.
        screenLines = renderer.readFocus(now, static_cast<std::size_t>(index));
    }

    // A page's name said by the game is said once: the screen says it on arrival (also when
    // the game greets with another wording, "Crafting page." on the Craft page), and a page
    // no longer in front has nothing more to say.
    const auto nameLine = Renderer::nameLine(now);
    const bool named = !nameLine.empty() && startsWith(screenLines, renderer.nameLines(now));
    const auto otherNames = namesOfOtherPages(now);
    // The word of a moment to act comes first, at once, whatever else is to be said; the
    // first time, the game's own words for it follow, so that the word is understood.
    std::vector<std::string> lines;
    for (const auto& [post, remembered] : posts) {
        if (post.cue.empty()) continue;
        const auto text = sanitizedText(post.text);
        std::string line = sanitizedText(post.cue) + ".";
        if (std::find(cuesHeard.begin(), cuesHeard.end(), text) == cuesHeard.end()) {
            cuesHeard.push_back(text);
            if (!text.empty()) line += " " + text;
        }
        auto said = renderer.announcementLines(line);
        if (options.bell && !said.empty()) said.front().insert(0, "\a");
        append(lines, std::move(said));
        if (!text.empty()) history.push_back(text);
        if (history.size() > historySize) history.pop_front();
    }
    // A control back in use by itself while time passed (the swing, once its round is
    // over) is a moment to act too; one the player's command brought back is a change.
    if ((mode == Report::quiet || waited) && !arrived) {
        if (const auto back = controlsBackInUse(now); !back.empty()) {
            append(lines, renderer.announcementLines("Ready."));
            readySaid.insert(readySaid.end(), back.begin(), back.end());
        }
    }
    for (const auto& [post, remembered] : posts) {
        if (!post.cue.empty()) continue;
        const auto text = sanitizedText(post.text);
        if (text.empty()) continue;
        if (named && (text == nameLine || isPageGreeting(text))) continue;
        if (text != nameLine && std::find(otherNames.begin(), otherNames.end(), text) != otherNames.end()) continue;
        auto said = renderer.announcementLines(text);
        // A page that announces the text it also shows (a title that changes, a line read
        // with its state words after it) is heard once.
        if (holds(screenLines, said) || readsAsItem(now, text, screenLines, renderer)) continue;
        append(lines, std::move(said));
        if (remembered) history.push_back(text);
        if (history.size() > historySize) history.pop_front();
    }

    if (mode != Report::quiet || arrived) {
        if (readWhole && !now.tabs.empty()) tabsSaid = true;
        remember(now, focus, readWhole);
        if (!now.tabs.empty()) tabsHeard = now.tabs;
        keepNumbers(now);
        readySaid.clear();
        waited = false;
        if (arrived || readWhole) nextPart = 1 + (startsAsOpening(screenLines) ? 1 : 0);
        // A part the focus brought (a section chosen from a strip of them): p goes on after it.
        if (const int index = now.indexOfFocus(focus.get()); index >= 0 && now.items[static_cast<std::size_t>(index)].heading) {
            if (const auto number = Renderer::partBeginningAt(renderer.partsOf(now), static_cast<std::size_t>(index))) {
                nextPart = number + 1;
            }
        }
        // The page's record now holds this reading: its opening goes with it, if it was read.
        if (auto* memory = memoryOf(now)) memory->opening = std::move(opening);
        heard = std::move(now);
    } else if (openingFrom) {
        openingFrom->opening = std::move(opening);
    }
    append(lines, std::move(screenLines));
    sayLines(lines);
}

// What the player heard of the page on this screen, when they heard it before.
FrontEnd::PageHeard* FrontEnd::memoryOf(const Screen& screen)
{
    if (screen.kind != ScreenKind::page) return nullptr;
    return memoryOfPage(screen.page);
}

FrontEnd::PageHeard* FrontEnd::memoryOfPage(const std::weak_ptr<ViewController>& page)
{
    if (page.expired()) return nullptr;
    for (auto& memory : pagesHeard) {
        if (sameObject(memory.page, page)) return &memory;
    }
    return nullptr;
}

// A page numbers as it did while it lives. A panel or alert over it keeps its numbers as
// long as it is up; a panel's numbers come after those of the page beneath, so that a
// guide that comes up between two commands never takes a number the player meant for the
// page. An alert numbers its few buttons from 1.
Numbering FrontEnd::numberingFor(const Screen& now)
{
    if (auto* memory = memoryOf(now)) return memory->numbers;
    if (now.kind == ScreenKind::page) return Numbering();
    if (sameObject(overlayScope, now.scope)) return overlayNumbers;
    auto* beneath = now.kind == ScreenKind::panel ? memoryOfPage(now.page) : nullptr;
    return Numbering(beneath ? beneath->numbers.next() : 1);
}

void FrontEnd::numberItems(Screen& now)
{
    const Screen unheard;
    const Screen* before = &unheard;
    auto* memory = memoryOf(now);
    if (now.isSameScreen(heard)) {
        before = &heard;
    } else if (memory) {
        before = &memory->screen;
    }
    // A page heard before numbers as its record says, used where it is rather than copied.
    if (memory) {
        memory->numbers.number(*before, now);
    } else {
        numberingFor(now).number(*before, now);
    }
}

void FrontEnd::keepNumbers(const Screen& heardNow)
{
    if (heardNow.kind == ScreenKind::page) {
        if (auto* memory = memoryOf(heardNow)) memory->numbers.keep(heardNow);
        return;
    }
    overlayNumbers = numberingFor(heardNow);
    overlayNumbers.keep(heardNow);
    overlayScope = heardNow.scope;
}

void FrontEnd::remember(const Screen& screen, const std::shared_ptr<View>& focus, bool readWhole)
{
    if (screen.kind != ScreenKind::page || screen.page.expired()) return;
    std::erase_if(pagesHeard, [](const PageHeard& memory) { return memory.page.expired(); });
    auto* memory = memoryOf(screen);
    if (!memory) {
        // Only a page read from its top counts as heard.
        if (!readWhole) return;
        memory = &pagesHeard.emplace_back();
        memory->page = screen.page;
    }
    memory->screen = screen;
    if (focus) memory->focusOn(focus, screen);
}

void FrontEnd::PageHeard::focusOn(const std::shared_ptr<View>& view, const Screen& screen)
{
    focus = view;
    focusIndex = screen.indexOfFocus(view.get());
    focusText = focusIndex >= 0 ? Renderer::itemText(screen, static_cast<std::size_t>(focusIndex)) : std::string();
}

int FrontEnd::PageHeard::focusIndexIn(const Screen& screen) const
{
    if (screen.items.empty()) return -1;
    const int found = screen.indexOfFocus(focus.lock().get());
    if (found >= 0 && Renderer::itemText(screen, static_cast<std::size_t>(found)) == focusText) return found;
    if (focusIndex >= 0 && static_cast<std::size_t>(focusIndex) < screen.items.size()) return focusIndex;
    return std::max(found, 0);
}

// The names of the pages the window holds besides the one on this screen, as said on arrival.
std::vector<std::string> FrontEnd::namesOfOtherPages(const Screen& screen) const
{
    std::vector<std::string> names;
    Window* window = keyWindow();
    if (!window) return names;
    const auto current = screen.page.lock();
    for (ViewController* page : ScreenReader::allPages(*window)) {
        if (page == current.get()) continue;
        Screen named;
        named.name = ScreenReader::pageName(*page);
        if (auto line = Renderer::nameLine(named); !line.empty()) names.push_back(std::move(line));
    }
    return names;
}

// The open share sheet or mail composer as a panel, else the key window.
Screen FrontEnd::readScreen()
{
    if (sheet && (!sheet->isOpen() || sheetReplaced)) sheet.reset();
    sheetReplaced = false;
    if (!sheet) sheet = SheetPanel::forOpenSheet([this](const std::string& line) { tell(line); });
    Screen screen = sheet ? ScreenReader::readPanel(sheet->view()) : ScreenReader::read(keyWindow());
    numberItems(screen);
    return screen;
}

void FrontEnd::runDueWork()
{
    if (quitted) return;
    auto& loop = RunLoop::main();
    const bool ran = loop.runPending() > 0;
    if (settlingUntil > 0) {
        // Just after a command: its animations end now and are heard as its changes.
        linesSaid = 0;
        if (ran || !pendingPosts.empty()) report(Report::changes);
        nothingSaidYet = nothingSaidYet && linesSaid == 0;
        if (loop.now() >= settlingUntil) {
            if (nothingSaidYet) say("Nothing changed.");
            settlingUntil = 0;
            nothingSaidYet = false;
        }
        output.flush();
        return;
    }
    if (ran || !pendingPosts.empty()) {
        report(Report::quiet);
        output.flush();
    }
}

void FrontEnd::run()
{
    // Room for the longest line a player may type: one longer fills it and is refused.
    std::vector<char> line(InputLines::maximumBytes + 1);
    while (!quitted) {
        input.getline(line.data(), static_cast<std::streamsize>(line.size()));
        if (input.bad()) break;
        if (input.fail() && !input.eof()) {
            input.clear();
            input.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
            refuseLongLine();
            continue;
        }
        if (input.fail()) break;
        // The count includes the line end, unless the input ended first.
        const auto length = static_cast<std::size_t>(input.gcount()) - (input.eof() ? 0 : 1);
        handleLine(std::string_view(line.data(), length));
        if (input.eof()) break;
    }
    if (!quitted) quit(true);
}

void FrontEnd::runOnTerminal(int fd)
{
    const InterruptCatcher catcher;
    InputLines lines;
    bool ended = false;
    while (!quitted && !ended && !interrupted) {
        // Work posted from other threads does not wake poll(), so look at least four times a second.
        auto& loop = RunLoop::main();
        double due = loop.secondsUntilNextDue();
        // The end of a command's settle interval is a moment to look too.
        if (settlingUntil > 0) due = std::max(0.0, due < 0 ? settlingUntil - loop.now() : std::min(due, settlingUntil - loop.now()));
        const int timeout = due < 0 ? 250 : static_cast<int>(std::clamp(std::ceil(due * 1000), 0.0, 250.0));
        pollfd watched{fd, POLLIN, 0};
        const int ready = poll(&watched, 1, timeout);
        if (ready < 0 && errno != EINTR) break;
        if (ready > 0) {
            char chunk[4096];
            const ssize_t count = read(fd, chunk, sizeof chunk);
            if (count < 0 && errno != EINTR && errno != EAGAIN) break;
            if (count == 0) ended = true;
            if (count > 0) lines.append(std::string_view(chunk, static_cast<std::size_t>(count)));
            for (auto line = lines.next(); line && !quitted; line = lines.next()) {
                if (line->tooLong) {
                    refuseLongLine();
                } else {
                    handleLine(line->text);
                }
            }
            // The last line of a script may have no line end.
            if (ended && !quitted) {
                if (auto last = lines.finish()) handleLine(last->text);
            }
        }
        runDueWork();
    }
    // The terminal echoed ^C where the cursor was; the goodbye starts its own line.
    if (interrupted && isatty(fd) == 1) output << '\n';
    if (!quitted) quit(ended || interrupted);
}

AlertController* FrontEnd::openAlert()
{
    Window* window = keyWindow();
    return window ? dynamic_cast<AlertController*>(window->topPresentedViewController()) : nullptr;
}

void FrontEnd::quit(bool noMoreInput)
{
    if (quitted) return;
    quitted = true;
    // While waiting, the open alert is saving's own question.
    const auto* before = quitWaitsForAnswer ? nullptr : openAlert();
    if (quitHandler) quitHandler();
    RunLoop::main().runPending();
    // Saving put up a question (a full disk: try again?): the player answers before the
    // game ends. With no input left, the alert's own way out decides.
    if (auto* asked = openAlert(); asked && asked != before) {
        if (!noMoreInput) {
            quitted = false;
            quitWaitsForAnswer = true;
            report(Report::changes);
            output.flush();
            return;
        }
        if (auto way = asked->escapeAction()) asked->chooseAction(*way);
        RunLoop::main().runPending();
    }
    Application::shared().terminate();
    if (!quitHandler) {
        say("Goodbye.");
    } else {
        say(!savesOnQuit || savesOnQuit() ? "Game saved. Goodbye." : "Nothing was saved. Goodbye.");
    }
    output.flush();
}

void FrontEnd::presentFatalStop(const std::string& name, const std::string& reason)
{
    // The game puts its alert up just before it stops; its title holds the error code.
    Window* window = keyWindow();
    if (auto* alert = window ? dynamic_cast<AlertController*>(window->topPresentedViewController()) : nullptr) {
        const auto title = sanitizedText(alert->title().value_or(""));
        const auto message = sanitizedText(alert->message().value_or(""));
        if (!title.empty()) say("Alert: " + title);
        if (!message.empty()) say(title.empty() ? "Alert: " + message : message);
    }
    say(sanitizedText("The game has to stop. " + name + ": " + reason));
    output.flush();
}

void FrontEnd::refuseLongLine()
{
    // The line answered nothing, a question for a field's text included.
    awaitingText.reset();
    say("That line was not read: it is longer than the " + std::to_string(InputLines::maximumBytes / 1024) +
        " KB a line may hold.");
    output.flush();
}

void FrontEnd::say(std::string_view line)
{
    sayLines(Terminal::wrapped(line));
}

void FrontEnd::sayLines(const std::vector<std::string>& lines)
{
    for (const auto& line : lines) output << line << '\n';
    linesSaid += lines.size();
}

}
