#pragma once
// The terminal front end: the player's whole experience of the game, by ear or by sight.
// It reads the screen as a screen reader would, prints announcements as they are posted,
// and turns typed commands into taps, long presses, typing and adjustments. After each
// command it prints the new announcements, then the new screen from its top when another
// page or panel came up, else only what changed, so that no old text is heard again.
//
// On the manual clock (virtual time) waits pass at once and other commands run only what
// is due now; on the system clock timers run in real time between inputs.
#include "kit/Accessibility.hpp"
#include "kit/term/Renderer.hpp"
#include "kit/term/ScreenReader.hpp"

#include <deque>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kit {
class TextField;
}

namespace kit::term {

struct Command;

class FrontEnd {
public:
    struct Options {
        bool colour = false;
        std::string welcome;        // the first line, before the first screen
    };

    FrontEnd(std::istream& input, std::ostream& output, Options options);
    ~FrontEnd();
    FrontEnd(const FrontEnd&) = delete;
    FrontEnd& operator=(const FrontEnd&) = delete;

    // What the game does when the player quits, before the application terminates: save.
    void setQuitHandler(std::function<void()> handler) { quitHandler = std::move(handler); }

    // Prints the welcome, whatever was announced so far and the first screen.
    void start();
    // Carries out one typed line and prints what it brought; false once the player quit.
    bool handleLine(std::string_view line);
    // Runs the work that is due now and prints its announcements, a new page or panel, and
    // focus moves; other changes wait for the player's next command.
    void runDueWork();
    // Reads the input stream to its end, then quits as q does.
    void run();
    // Real time on a file descriptor (a terminal or a pipe): waits for input with poll()
    // while running timers as they fall due; quits at the end of input or on an interrupt.
    void runOnTerminal(int fd);
    // Saves through the quit handler, terminates the application and says goodbye.
    void quit();
    bool hasQuit() const { return quitted; }

    // Shows why the game has to stop, before it exits.
    void presentFatalStop(const std::string& name, const std::string& reason);

    static constexpr std::size_t historySize = 20;      // announcements kept for n
    static constexpr std::size_t historyShown = 10;
    static constexpr double longPressSeconds = 1.0;     // long enough for any long-press recogniser

private:
    enum class Report { changes, quiet, everything };
    void report(Report mode);
    void execute(const Command& command);
    View* usableItem(int number);
    void activate(int number, View& view);
    void typeInto(int number, View& view, const std::optional<std::string>& text);
    void pressAndHold(View& view, double seconds);
    void adjust(int number, View& view, bool up);
    void goBack();
    void pickTab(int number);
    void showHistory();
    void showHelp();
    void say(std::string_view line);
    // Read with the announcements after the next command.
    void tell(const std::string& text);
    void sayLines(const std::vector<std::string>& lines);

    std::istream& input;
    std::ostream& output;
    Options options;
    Renderer renderer;
    Screen heard;                                       // what the player last heard of the screen
    std::vector<AccessibilityPost> pendingPosts;
    std::deque<std::string> history;
    std::weak_ptr<TextField> awaitingText;              // the field the next line is typed into
    std::function<void()> quitHandler;
    bool quitted = false;
    std::size_t linesSaid = 0;
};

}
