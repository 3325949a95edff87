// The trusted clock's request must never hold up quitting: a server that takes the
// connection and never answers would otherwise keep `q` waiting for the request's time-out.
#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// Listens on this machine and never accepts: the kernel completes the connection, and the
// request then waits for an answer that never comes.
class SilentServer {
public:
    SilentServer()
    {
        fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(fd, 8);
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
        port = ntohs(address.sin_port);
    }
    ~SilentServer() { ::close(fd); }
    SilentServer(const SilentServer&) = delete;
    SilentServer& operator=(const SilentServer&) = delete;

    int fd = -1;
    int port = 0;
};

class QuitWhileAskingTest : public testing::Test {
protected:
    void SetUp() override
    {
        static std::atomic<int> counter{0};
        folder = std::filesystem::temp_directory_path() /
                 ("vq-quit-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    // Runs the game on real time with `q` as its only input; returns the seconds it took.
    double secondsToQuit(const std::string& clockServer)
    {
        std::ofstream(folder / "input.txt") << "q\n";
        const std::string command = "env TARNIX_DATA_DIR='" + (folder / "data").string() + "' TARNIX_CLOCK_SERVER='" +
                                    clockServer + "' '" VQ_BINARY "' < '" + (folder / "input.txt").string() +
                                    "' > /dev/null 2>&1";
        const auto started = std::chrono::steady_clock::now();
        const int status = std::system(command.c_str());
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - started;
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        return took.count();
    }

    std::filesystem::path folder;
};

}

TEST_F(QuitWhileAskingTest, quitDoesNotWaitForASilentClockServer)
{
    // The same start without any request, for how long this build takes to start and quit.
    const double withoutRequest = secondsToQuit("none");
    SilentServer server;
    // The request's time-out is five seconds; a quit that waited for it would take that much longer.
    EXPECT_LT(secondsToQuit("http://127.0.0.1:" + std::to_string(server.port) + "/"), withoutRequest + 2.5);
}
