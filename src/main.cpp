// Vandry Quest: a role-playing game to be played by ear or by sight, in a terminal.
#include "app/AppDelegate.hpp"
#include "app/KitSettings.hpp"
#include "state/PersistenceController.hpp"
#include "core/DeveloperAccess.hpp"
#include "kit/Analytics.hpp"
#include "kit/Application.hpp"
#include "kit/Audio.hpp"
#include "kit/DataDirectory.hpp"
#include "kit/FatalStop.hpp"
#include "kit/GameNetwork.hpp"
#include "kit/HttpHead.hpp"
#include "kit/Log.hpp"
#include "kit/RunLoop.hpp"
#include "kit/UserDefaults.hpp"
#include "kit/term/FrontEnd.hpp"
#include "kit/term/LogFile.hpp"
#include "kit/term/Terminal.hpp"
#include "kit/term/TextSanitizer.hpp"

#include <link.h>
#include <malloc.h>
#include <sqlite3.h>
#include <sys/mman.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

namespace {

void printHelp()
{
    std::cout << "Usage: vandry-quest [options]\n"
                 "  --help                 show this help and quit\n"
                 "  --version              show the version and quit\n"
                 "  --virtual-time         let waits pass at once instead of in real time\n"
                 "  --log-stderr           write log lines to standard error, not the log file\n"
                 "  --disable-animations   finish every animation at once\n"
                 "                         (also --DisableAnimations)\n"
                 "  --open ADDRESS         open the game with a link, as the system would\n"
                 "  --echo                 print each command as \"> command\" before its answer\n";
    if (tarnix::isDebugBuild()) std::cout << "  --developer-menu       show the developer menu's button on the action page\n";
    std::cout << "Saved games, settings and the log file vandry-quest.log are kept in\n"
                 "$XDG_DATA_HOME/vandry-quest, else ~/.local/share/vandry-quest.\n"
                 "Environment:\n"
                 "  TARNIX_DATA_DIR        the folder for saved games, settings and the log\n"
                 "  TARNIX_SEED            a number that makes the random draws the same each run\n"
                 "  TARNIX_VIRTUAL_START   where --virtual-time starts, in seconds since 1970\n"
                 "  TARNIX_NETWORK_FILE    the game network's file (game-network.sqlite in the\n"
                 "                         data folder): players who set it to one file they can\n"
                 "                         all write share the game network on this computer\n"
                 "  TARNIX_NETWORK_URL     a PostgreSQL server's address, to play with others on\n"
                 "                         other computers in place of that file\n"
                 "  TARNIX_CLOCK_SERVER    the web server asked for the date at start\n"
                 "                         (https://www.cloudflare.com/), or none\n"
                 "  TARNIX_AUDIO_FILE      write the game's sound to this WAV file, on the game's\n"
                 "                         own clock, instead of playing it\n"
                 "  NO_COLOR               plain text, without colour or bold\n"
                 "In the game, type h for the commands.\n";
}

// One sentence for a player whose data folder cannot be used: which folder, and what to set.
std::string dataDirectoryProblemText(const kit::DataDirectoryCheck& check)
{
    const std::string folder = kit::term::sanitizedText(check.path.string());
    switch (check.problem) {
    case kit::DataDirectoryProblem::none:
        break;
    case kit::DataDirectoryProblem::noHome:
        return "There is no home folder to keep saved games in, as HOME is not set; set TARNIX_DATA_DIR to a folder for them.";
    case kit::DataDirectoryProblem::notAFolder:
        return "Saved games cannot be kept in " + folder + ", as a file has that name; set TARNIX_DATA_DIR to another folder.";
    case kit::DataDirectoryProblem::cannotMake:
        return "The folder " + folder + " for saved games cannot be made; set TARNIX_DATA_DIR to a folder you can write to.";
    case kit::DataDirectoryProblem::notWritable:
        return "The folder " + folder + " for saved games cannot be written to; set TARNIX_DATA_DIR to a folder you can write to.";
    case kit::DataDirectoryProblem::inUse:
        return "The saved games in " + folder + " are open in another game; quit that game first, or set TARNIX_DATA_DIR to another folder.";
    }
    return {};
}

// Where virtual time starts, when TARNIX_VIRTUAL_START gives whole seconds since 1970: a
// scripted session then hears the same day, hour and events whenever it runs.
std::optional<double> virtualStart()
{
    const char* text = std::getenv("TARNIX_VIRTUAL_START");
    if (!text || !*text) return std::nullopt;
    char* end = nullptr;
    const long long seconds = std::strtoll(text, &end, 10);
    if (*end != '\0' || seconds < 0) return std::nullopt;
    return static_cast<double>(seconds);
}

// The bounds of the code a start runs, which a player's build places together ahead of the
// rest (cmake/start-code.ld); absent in the other builds.
extern "C" [[gnu::weak, gnu::visibility("hidden")]] const char vqStartCodeBegin[];
extern "C" [[gnu::weak, gnu::visibility("hidden")]] const char vqStartCodeEnd[];

void mapAtOnce(std::uintptr_t start, std::uintptr_t end)
{
    start &= ~std::uintptr_t{4095};
    madvise(reinterpret_cast<void*>(start), end - start, MADV_POPULATE_READ);
}

// The code a start runs mapped in one call: each fault on code maps only a few pages, at many
// times the cost per page. Where that code is not placed together, all of the game's code.
int mapCodeAtOnce(dl_phdr_info* info, std::size_t, void*)
{
    if (vqStartCodeBegin && vqStartCodeEnd) {
        mapAtOnce(reinterpret_cast<std::uintptr_t>(vqStartCodeBegin), reinterpret_cast<std::uintptr_t>(vqStartCodeEnd));
        return 1;
    }
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const auto& header = info->dlpi_phdr[i];
        if (header.p_type != PT_LOAD || !(header.p_flags & PF_X)) continue;
        mapAtOnce(info->dlpi_addr + header.p_vaddr, info->dlpi_addr + header.p_vaddr + header.p_memsz);
    }
    return 1;    // the first object is the game itself
}

// Runs before any constructor.
void prepareStart(int, char**, char**)
{
    dl_iterate_phdr(mapCodeAtOnce, nullptr);
}
[[gnu::section(".preinit_array"), gnu::used]] void (*const atStart)(int, char**, char**) = &prepareStart;

// SQLite's own call, which mapIndexAtOnce wraps.
using MapCall = void* (*)(void*, std::size_t, int, int, int, off_t);
MapCall sqliteMap = nullptr;

// A store's log index (its -shm file) is mapped 32 KB at a time and each of its pages is
// then written at once: the whole block comes mapped, in place of a fault for each page.
void* mapIndexAtOnce(void* address, std::size_t size, int protection, int flags, int file, off_t offset)
{
    void* mapped = sqliteMap(address, size, protection, flags, file, offset);
    if (mapped != MAP_FAILED && (flags & MAP_SHARED) && (protection & PROT_WRITE))
        madvise(mapped, size, MADV_POPULATE_WRITE);
    return mapped;
}

// Each page touched for the first time costs the start a fault: touch none that go unused.
void touchFewerPages()
{
    // SQLite would give each store a block for 20 cached pages and touch it whole at once;
    // instead it takes each page as it needs one. Set before SQLite starts, or it is ignored.
    sqlite3_config(SQLITE_CONFIG_PAGECACHE, nullptr, 0, 0);
    // Nor does it count its memory, which would take a lock for each block it allocates.
    sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
    if (auto* files = sqlite3_vfs_find(nullptr); files && files->iVersion >= 3) {
        sqliteMap = reinterpret_cast<MapCall>(files->xGetSystemCall(files, "mmap"));
        if (sqliteMap) files->xSetSystemCall(files, "mmap", reinterpret_cast<sqlite3_syscall_ptr>(&mapIndexAtOnce));
    }
    // Large buffers (a late game's save is read and written whole) come from the heap and are
    // kept there when freed: each one mapped afresh and given back would fault again, page by
    // page, the next time.
    mallopt(M_MMAP_THRESHOLD, 4 << 20);
    mallopt(M_TRIM_THRESHOLD, 8 << 20);
}

// The status of a program that cannot go on for a reason outside it, as a fatal stop has.
constexpr int cannotGoOnStatus = 70;

}

int main(int argc, char** argv)
{
    touchFewerPages();
    // The C library sends a terminal each line as it ends; the front end ends each answer
    // with a flush, so the answer goes out whole, in one write, as soon as it is made.
    // The buffer is given, since the C library sizes one of its own to the terminal's block (1 KB).
    static char answerBuffer[std::size_t{1} << 16];
    if (isatty(STDOUT_FILENO) == 1) std::setvbuf(stdout, answerBuffer, _IOFBF, sizeof answerBuffer);
    // A file-size limit must end in the full-disk path (an alert, a retry), not kill the game.
    std::signal(SIGXFSZ, SIG_IGN);
    std::vector<std::string> arguments;
    bool virtualTime = false;
    bool logToStandardError = false;
    bool echo = false;
    std::vector<std::string> links;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            printHelp();
            return 0;
        }
        if (arg == "--version") {
            std::cout << "Vandry Quest " << VQ_VERSION << "\n";
            return 0;
        }
        if (arg == "--virtual-time") {
            virtualTime = true;
        } else if (arg == "--echo") {
            echo = true;
        } else if (arg == "--log-stderr") {
            logToStandardError = true;
        } else if (arg == "--open") {
            if (i + 1 == argc) {
                std::cerr << "Say which address to open, for example --open vandryquest://home.\n";
                return 2;
            }
            links.push_back(argv[++i]);
            continue;
        } else if (arg == "--disable-animations" || arg == tarnix::AppDelegate::disableAnimationsArgument) {
            // The game itself knows the option by its older spelling.
            arguments.emplace_back(tarnix::AppDelegate::disableAnimationsArgument);
            continue;
        } else if (!(arg == tarnix::developerMenuArgument && tarnix::isDebugBuild())) {
            std::cerr << "Unknown option " << kit::term::sanitizedText(arg) << ". Type vandry-quest --help for the options.\n";
            return 2;
        }
        arguments.push_back(arg);
    }

    tarnix::configureKitFromEnvironment();
    auto folder = kit::checkDataDirectory();
    // One game at a time in a folder: two would each save over the other's game.
    if (folder.problem == kit::DataDirectoryProblem::none && kit::claimDataDirectory() == kit::DataDirectoryProblem::inUse) {
        folder.problem = kit::DataDirectoryProblem::inUse;
        folder.detail = "Another program holds " + folder.path.string() + ".";
    }
    if (folder.problem != kit::DataDirectoryProblem::none) {
        // No log file can be opened there, so the system's words reach only a log asked for on the error stream.
        if (logToStandardError) kit::Console::print(folder.detail);
        for (const auto& line : kit::term::Terminal::wrapped(dataDirectoryProblemText(folder))) std::cerr << line << "\n";
        return cannotGoOnStatus;
    }
    if (!logToStandardError && !kit::term::LogFile::sendConsoleTo(kit::dataDirectory() / "vandry-quest.log")) {
        std::cerr << "The log file cannot be opened; log lines go to standard error.\n";
    }
    if (virtualTime) {
        const auto now = std::chrono::system_clock::now().time_since_epoch();
        kit::RunLoop::main().useManualClock(virtualStart().value_or(
            static_cast<double>(std::chrono::duration_cast<std::chrono::seconds>(now).count())));
    }

    // Sound goes to a file when asked, in step with the game's clock; otherwise to the sound
    // server, which plays in real time, so not on virtual time, whose waits pass at once.
    if (const char* soundFile = std::getenv("TARNIX_AUDIO_FILE"); soundFile && *soundFile) {
        kit::Audio::renderToFile(soundFile);
    } else if (!virtualTime) {
        kit::Audio::playThroughSoundServer();
    }

    kit::term::FrontEnd::Options options;
    options.colour = kit::term::Terminal::standardOutputSupportsColour();
    options.welcome = "Vandry Quest. Type h for the commands.";
    options.echo = echo;
    // The bell rings on a terminal; a transcript written to a pipe stays plain text.
    options.bell = isatty(STDOUT_FILENO) == 1;
    kit::term::FrontEnd frontEnd(std::cin, std::cout, options);
    kit::setFatalStopPresenter([&frontEnd](const std::string& name, const std::string& reason) {
        frontEnd.presentFatalStop(name, reason);
    });

    // Quitting saves as going to the background does.
    frontEnd.setQuitHandler([] { kit::Application::shared().enterBackground(); });
    frontEnd.setSavesOnQuit([] { return !tarnix::PersistenceController::shared().isPlayingWithoutSaving(); });
    // Work that can wait (a new profile's files, the analytics' lines, the game network's
    // thread) waits from the launch on, until the front end has the first screen out.
    kit::RunLoop::main().holdLowPriorityWork(true);
    tarnix::launchGame(arguments);
    for (const auto& link : links) kit::Application::shared().openURL(link);
    frontEnd.start();
    if (virtualTime) {
        frontEnd.run();
    } else {
        frontEnd.runOnTerminal(STDIN_FILENO);
    }
    kit::setFatalStopPresenter(nullptr);
    // The analytics' lines of the last answer (the quit's) wait for no next turn.
    kit::Analytics::writeWaitingEvents();
    // A request still waiting for its server is stopped, not waited for, and before the web
    // library's own clean-up runs at exit.
    kit::HttpHead::stopRequests();
    // The sound stops with the game, and a sound file gets its end.
    kit::Audio::closeOutput();
    // The game network writes the reports it still holds, waiting a moment at most for a
    // server that stopped answering.
    kit::GameNetwork::resetShared();
    // Closed, the settings file takes in its journal, so that no journal files stay behind.
    kit::UserDefaults::standard().close();
    return 0;
}
