#include "kit/HttpHead.hpp"
#include "kit/RunLoop.hpp"
#include "support/GameTest.hpp"

#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <future>
#include <thread>

using testsupport::GameTest;

namespace {

// A server on this machine that the test starts itself; a handler can be held back
// until the test lets it answer.
class HttpHeadTest : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        server.Get("/", [this](const httplib::Request&, httplib::Response& response) {
            gate.wait_for(std::chrono::seconds(5));
            response.set_header("Date", "Wed, 21 Oct 2015 07:28:00 GMT");
            response.set_header("X-Other", "1");
        });
        server.Get("/moved", [](const httplib::Request&, httplib::Response& response) {
            response.set_redirect("http://127.0.0.1:1/elsewhere");
        });
        port = server.bind_to_any_port("127.0.0.1");
        ASSERT_GT(port, 0);
        serverThread = std::thread([this] { server.listen_after_bind(); });
        // stop() only stops a server that has begun listening.
        while (!server.is_running()) std::this_thread::yield();
    }
    void TearDown() override
    {
        open();
        kit::HttpHead::waitForRequests();
        server.stop();
        serverThread.join();
        GameTest::TearDown();
    }
    void open()
    {
        if (!opened) released.set_value();
        opened = true;
    }
    std::string address(const std::string& path = "/") const { return "http://127.0.0.1:" + std::to_string(port) + path; }
    // Sends and waits for the answer to reach the run loop, then lets the loop deliver it.
    std::vector<kit::HttpHeadResult> sendAndDeliver(const std::string& to, double timeout = 5.0)
    {
        std::vector<kit::HttpHeadResult> results;
        kit::HttpHead::send(to, [&](const kit::HttpHeadResult& result) { results.push_back(result); }, timeout);
        EXPECT_TRUE(results.empty());
        kit::HttpHead::waitForRequests();
        kit::RunLoop::main().runPending();
        return results;
    }

    httplib::Server server;
    std::thread serverThread;
    int port = 0;
    std::promise<void> released;
    std::shared_future<void> gate = released.get_future().share();
    bool opened = false;
};

int refusedPort()
{
    // Bound and closed again, so nothing listens there.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);
    return ntohs(address.sin_port);
}

}

TEST_F(HttpHeadTest, answerArrivesOnTheRunLoopWithTheDateHeader)
{
    std::vector<kit::HttpHeadResult> results;
    kit::HttpHead::send(address(), [&](const kit::HttpHeadResult& result) { results.push_back(result); });

    // The server is still holding its answer: send() came back and nothing was delivered.
    kit::RunLoop::main().runPending();
    EXPECT_TRUE(results.empty());
    EXPECT_EQ(kit::HttpHead::requestsInFlight(), 1u);

    open();
    kit::HttpHead::waitForRequests();
    EXPECT_TRUE(results.empty());          // posted, but only the run loop delivers it
    kit::RunLoop::main().runPending();
    ASSERT_EQ(results.size(), 1u);
    ASSERT_TRUE(results[0].response);
    EXPECT_FALSE(results[0].error);
    EXPECT_EQ(results[0].response->statusCode, 200);
    EXPECT_EQ(results[0].response->header("date"), "Wed, 21 Oct 2015 07:28:00 GMT");
    EXPECT_EQ(results[0].response->header("DATE"), "Wed, 21 Oct 2015 07:28:00 GMT");
    EXPECT_FALSE(results[0].response->header("Location"));
}

TEST_F(HttpHeadTest, redirectIsReportedNotFollowed)
{
    const auto results = sendAndDeliver(address("/moved"));
    ASSERT_EQ(results.size(), 1u);
    ASSERT_TRUE(results[0].response);
    EXPECT_EQ(results[0].response->statusCode, 302);
    EXPECT_EQ(results[0].response->header("location"), "http://127.0.0.1:1/elsewhere");
}

TEST_F(HttpHeadTest, refusedConnectionAndTimeOutGiveErrors)
{
    auto results = sendAndDeliver("http://127.0.0.1:" + std::to_string(refusedPort()) + "/");
    ASSERT_EQ(results.size(), 1u);
    EXPECT_FALSE(results[0].response);
    EXPECT_TRUE(results[0].error);

    // The server holds its answer past the request's time-out.
    results = sendAndDeliver(address(), 0.3);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_FALSE(results[0].response);
    ASSERT_TRUE(results[0].error);
    EXPECT_NE(results[0].error->find("imed out"), std::string::npos) << *results[0].error;
}

TEST_F(HttpHeadTest, onlySecureOrLocalAddressesAreAsked)
{
    for (const std::string to : {"http://example.com/", "ftp://127.0.0.1/", "file:///etc/passwd", "not an address"}) {
        SCOPED_TRACE(to);
        const auto results = sendAndDeliver(to);
        ASSERT_EQ(results.size(), 1u);
        EXPECT_FALSE(results[0].response);
        EXPECT_TRUE(results[0].error);
    }
}

TEST_F(HttpHeadTest, resetDropsAnswersNotYetDelivered)
{
    open();
    int calls = 0;
    kit::HttpHead::send(address(), [&](const kit::HttpHeadResult&) { ++calls; });
    kit::HttpHead::reset();
    kit::RunLoop::main().runPending();
    EXPECT_EQ(calls, 0);
}

TEST_F(HttpHeadTest, stopEndsAWaitingRequestAtOnceWithAnError)
{
    std::vector<kit::HttpHeadResult> results;
    kit::HttpHead::send(address(), [&](const kit::HttpHeadResult& result) { results.push_back(result); });
    // The server holds its answer for five seconds; the stop must not wait for it.
    while (!server.is_running()) std::this_thread::yield();
    const auto started = std::chrono::steady_clock::now();
    kit::HttpHead::stopRequests();
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(2));
    EXPECT_EQ(kit::HttpHead::requestsInFlight(), 0u);
    kit::RunLoop::main().runPending();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_FALSE(results[0].response);
    EXPECT_TRUE(results[0].error);
}
