#pragma once
// The terminal front end: the player's whole experience of the game, by ear or by sight.
// It reads the screen as a screen reader would, prints announcements as they are posted,
// and turns typed commands into taps, long presses, typing and adjustments. After each
// command it prints the new announcements, then the new screen from its top when a page
// or panel not heard before came up, the page's name and what changed since it was last
// heard when the player comes back to a page, else only what changed, so that no old text
// is heard again. The tabs are one line, said on the first screen, on r and on t.
//
// On the manual clock (virtual time) a wait passes at once and exactly. After any other
// command the clock moves on through the work due within half a second (settleSeconds),
// so that an animation started by the command ends before the changes are read; the
// clock stops at the last such work, or does not move when there is none. On the system
// clock timers run in real time between inputs; a command is answered at once, and what
// its animations change in the next half second is said as their changes when they end.
//
// Beyond the screen, the player reads one line for each notification delivered, address
// opened and review asked for, and, after "sounds on", for each sound and haptic. An open
// share sheet or mail composer is read as a panel to answer by number.
#include "kit/Accessibility.hpp"
#include "kit/term/Numbering.hpp"
#include "kit/term/Renderer.hpp"
#include "kit/term/ScreenReader.hpp"
#include "kit/term/SheetPanel.hpp"

#include <deque>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kit {
class AlertController;
class TextField;
class ViewController;
}

namespace kit::term {

struct Command;

class FrontEnd {
public:
    struct Options {
        bool colour = false;
        std::string welcome;        // the first line, before the first screen
        bool echo = false;          // print each typed line as "> line", so a piped session reads as a transcript
        bool bell = false;          // ring the terminal's bell with the word of a moment to act
    };

    FrontEnd(std::istream& input, std::ostream& output, Options options);
    ~FrontEnd();
    FrontEnd(const FrontEnd&) = delete;
    FrontEnd& operator=(const FrontEnd&) = delete;

    // What the game does when the player quits, before the application terminates: save.
    // With a handler, the goodbye says that the game was saved.
    void setQuitHandler(std::function<void()> handler) { quitHandler = std::move(handler); }
    // Whether quitting kept the game; when it answers no, the farewell does not say it was saved.
    void setSavesOnQuit(std::function<bool()> saves) { savesOnQuit = std::move(saves); }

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
    // Saves through the quit handler, terminates the application and says goodbye. When
    // saving asks a question (a save that failed: try again?), quitting waits for the
    // player's answer, unless there is no more input to give one.
    void quit(bool noMoreInput = false);
    bool hasQuit() const { return quitted; }

    // Shows why the game has to stop, before it exits: the alert on top, which carries the
    // error the player can report, then the stop itself.
    void presentFatalStop(const std::string& name, const std::string& reason);

    static constexpr std::size_t historySize = 20;      // announcements kept for n
    static constexpr std::size_t historyShown = 10;
    static constexpr double settleSeconds = 0.5;        // longer than the game's animations
    static constexpr double longestRealWait = 10;       // w alone, on the real clock
    static constexpr double longestVirtualWait = 120;   // w alone, on the manual clock
    static constexpr double longestHold = 10;           // l N, held while the game needs

private:
    enum class Report { changes, quiet, opening, everything };
    AlertController* openAlert();
    struct Pending {
        AccessibilityPost post;
        bool remembered = true;                         // kept for n
    };
    // What the player heard of a page, to come back to it by name.
    struct PageHeard {
        std::weak_ptr<ViewController> page;
        Screen screen;                                  // as last heard
        std::weak_ptr<View> focus;                      // the item last used or focused there
        int focusIndex = -1;                            // where that item was read, and what it read,
        std::string focusText;                          // since a list may reuse its rows for others
        Numbering numbers;                              // what the page's numbers stand for
        std::optional<std::vector<std::string>> opening; // how `screen` opens, when that was read

        void focusOn(const std::shared_ptr<View>& view, const Screen& screen);
        // Where the focus is now: the same element when it still reads the same, else the
        // same place on the page; -1 when the page has no items.
        int focusIndexIn(const Screen& screen) const;
    };
    void report(Report mode);
    PageHeard* memoryOf(const Screen& screen);
    PageHeard* memoryOfPage(const std::weak_ptr<ViewController>& page);
    // Gives the items of a reading the numbers the player knows them by.
    void numberItems(Screen& now);
    Numbering numberingFor(const Screen& now);
    void keepNumbers(const Screen& heardNow);
    void remember(const Screen& screen, const std::shared_ptr<View>& focus, bool readWhole);
    std::vector<std::string> namesOfOtherPages(const Screen& screen) const;
    void reportChanges(bool answered, bool settles);
    void settle();
    Screen readScreen();
    void listenToServices();
    void tell(const std::string& line, bool remembered = true);
    void execute(const Command& command);
    View* usableItem(const Command& command, bool activating = false);
    void activate(const std::string& name, View& view);
    void typeInto(const std::string& name, View& view, const std::optional<std::string>& text);
    void pressAndHold(const std::string& name, View& view, std::optional<double> seconds);
    void adjust(const std::string& name, View& view, bool up);
    void wait(double seconds);
    void waitForNext();
    std::vector<int> controlsBackInUse(const Screen& now) const;
    void goBack();
    void pickTab(int number);
    void showTabs();
    void readItem(const Command& command);
    void readPart(int number);
    void sayNoSuchItem(int number);
    // Whether a dimmed item counts: a dimmed close button still names its panel, but a page
    // is not left by a way out that cannot be used.
    enum class Dimmed { counted, passedOver };
    // The first numbered item still on screen whose label starts with one of the texts: a
    // panel's close button ("Close Spirit Guide"), a page's way out ("Return to ...", "Done").
    static const ScreenItem* itemStartingWith(const Screen& screen, std::span<const std::string_view> starts, Dimmed dimmed);
    std::string coverName() const;
    std::string howToClear() const;
    void showHistory();
    void showHelp();
    // Tells the player that a line over the length a line may hold was not read.
    void refuseLongLine();
    // A line of the front end's own, broken into lines under 80 characters.
    void say(std::string_view line);
    // Lines already made to measure.
    void sayLines(const std::vector<std::string>& lines);

    std::istream& input;
    std::ostream& output;
    Options options;
    Renderer renderer;
    Screen heard;                                       // what the player last heard of the screen
    std::vector<PageHeard> pagesHeard;
    Numbering overlayNumbers;                           // the numbers of the panel or alert up now
    std::weak_ptr<View> overlayScope;                   // which one that is
    std::vector<ScreenTab> tabsHeard;                   // the tabs as last said
    bool tabsSaid = false;                              // the tab line was read once
    std::size_t nextPart = 1;                           // what p alone reads on a screen in parts
    std::vector<int> readySaid;                         // controls said to be back in use since last heard
    bool waited = false;                                // the command reported was a wait
    double settlingUntil = 0;                           // real time: a command's animations end before this
    bool nothingSaidYet = false;                        // and the command has brought nothing to say yet
    bool openedByCommand = false;                       // and it opened a page, read from its top
    std::vector<std::string> cuesHeard;                 // cues said in full once; after that their word alone
    std::vector<Pending> pendingPosts;
    std::unique_ptr<SheetPanel> sheet;                  // the share sheet or mail composer read as a panel
    bool sheetReplaced = false;                         // another sheet opened since the panel was made
    bool soundsShown = false;
    std::deque<std::string> history;
    std::weak_ptr<TextField> awaitingText;              // the field the next line is typed into
    std::function<void()> quitHandler;
    std::function<bool()> savesOnQuit;
    bool quitted = false;
    bool quitWaitsForAnswer = false;   // quitting waits for the answer to saving's question
    std::size_t linesSaid = 0;
};

}
