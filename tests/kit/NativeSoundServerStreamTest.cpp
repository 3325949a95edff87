/*
 * The sound client is tested here against two kinds of server. FakeServer plays a script on its
 * own thread at the far end of a socket pair, which gives exact control over replies, requests for
 * samples and failures. RealSoundServerTest starts a PulseAudio server in a private folder and
 * records what it plays. In both, the client opens with a few commands, then writes samples as the
 * server asks for them. What a script gathers may be read by the test only after finish() has
 * joined the thread.
 */
#include "kit/NativeSoundServerStream.hpp"

#include "kit/SoundServerStream.hpp"
#include "kit/SoundServerTagReader.hpp"
#include "kit/SoundServerTagWriter.hpp"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>
#include <vector>

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;
using namespace std::chrono_literals;

namespace {

constexpr std::uint32_t replyCommand = 2;
constexpr std::uint32_t errorCommand = 0;
constexpr std::uint32_t requestCommand = 61;
constexpr std::uint32_t killedCommand = 64;
// Differs from 0xFFFFFFFF, the channel that marks a packet as a command. A script also uses the
// number one higher to stand for a stream that is not the game's.
constexpr std::uint32_t streamChannel = 7;

// The server's part played from a script, on the far end of a socket pair, on its own thread.
class FakeServer {
public:
    explicit FakeServer(std::function<void(FakeServer&)> script)
    {
        int ends[2];
        EXPECT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends), 0);
        game = ends[0];
        server = ends[1];
        const timeval patience{10, 0};      // a script waiting for the game never hangs the test
        ::setsockopt(server, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
        // The thread works on this object's members, so the object can be neither copied nor
        // moved. The hang-up after the script lets a game that still waits see the end of the
        // connection.
        thread = std::thread([this, script = std::move(script)] {
            script(*this);
            hangUp();
        });
    }
    // Destroying a thread that has not been joined would end the program. A stream declared after
    // the server is destroyed before it, so a script that reads until the game hangs up can return
    // before this join.
    ~FakeServer() { finish(); }
    FakeServer(const FakeServer&) = delete;
    FakeServer& operator=(const FakeServer&) = delete;

    // Waits for the script to end.
    void finish()
    {
        // A thread can be joined once; the check lets a test call finish() and the destructor call
        // it again.
        if (thread.joinable()) thread.join();
    }

    // The game's end, once.
    kit::SoundServerConnection connection() { return kit::SoundServerConnection(std::exchange(game, -1)); }

    // The next command the game sent, keeping the samples sent before it.
    struct Command {
        std::uint32_t number = 0;
        std::uint32_t tag = 0;
        Bytes payload;
    };
    // Sample packets on the way are stored by readPacket and skipped here. None means that the
    // game hung up or sent nothing for 10 seconds.
    std::optional<Command> readCommand()
    {
        for (;;) {
            auto command = readPacket();
            if (!command || command->number != samplesOnly) return command;
        }
    }
    // Reads samples until `bytes` have come; false when the game hangs up first.
    bool readSamples(std::size_t bytes)
    {
        // Counts all samples since the start, not those of this call. To wait for a second 1,440
        // bytes a script therefore asks for 2,880.
        while (samples.size() < bytes)
            if (!readPacket()) return false;
        return true;
    }
    void send(const kit::SoundServerTagWriter& message) { sendRaw(framed(message.bytes())); }
    void sendRaw(const Bytes& bytes)
    {
        // The game may already have hung up, which some scripts expect, so a failed send is
        // ignored. MSG_NOSIGNAL keeps it from killing the test with SIGPIPE.
        if (::send(server, bytes.data(), bytes.size(), MSG_NOSIGNAL) < 0) {}
    }
    // Answers the game's first two commands (its authentication, its name) as a server does.
    bool greet()
    {
        // The game waits for one answer before it goes on, so commands are read and answered in
        // turn. Each reply carries the tag of the command it answers.
        auto auth = readCommand();
        if (!auth || auth->number != 8) return false;
        send(kit::SoundServerTagWriter(replyCommand, auth->tag).u32(35));
        auto name = readCommand();
        if (!name || name->number != 9) return false;
        send(kit::SoundServerTagWriter(replyCommand, name->tag).u32(0));
        return true;
    }
    // Answers the game's three opening commands as a server does, asking for `firstRequest` bytes.
    bool openStream(std::uint32_t firstRequest)
    {
        if (!greet()) return false;
        auto create = readCommand();
        if (!create || create->number != 3) return false;
        // The channel comes first and the opening request last. With a request of 0 the game may
        // not write until a later request comes.
        send(kit::SoundServerTagWriter(replyCommand, create->tag).u32(streamChannel).u32(12).u32(firstRequest));
        return true;
    }
    void hangUp()
    {
        // The script may hang up early and the thread does so again at its end. Setting -1 keeps
        // the second call from closing a descriptor number that has since been given to something
        // else.
        if (server >= 0) ::close(server);
        server = -1;
    }

    Bytes samples;                          // what the game played
    std::vector<std::size_t> sampleWrites;  // the size of each packet of them

    static Bytes framed(const Bytes& payload, std::uint32_t channel = 0xFFFFFFFF)
    {
        // The header is 20 bytes: the payload's length, the channel, and twelve zeros. A payload
        // of one byte thus makes 21 bytes that begin 0, 0, 0, 1.
        Bytes bytes(20, 0);
        put(bytes.data(), static_cast<std::uint32_t>(payload.size()));
        put(bytes.data() + 4, channel);
        bytes.insert(bytes.end(), payload.begin(), payload.end());
        return bytes;
    }

private:
    // A mark in Command::number for packets of samples. It is made up on this side and never read
    // from a command.
    static constexpr std::uint32_t samplesOnly = 0xFFFFFFFF;

    std::optional<Command> readPacket()
    {
        std::uint8_t descriptor[20];
        if (!readAll(descriptor, sizeof descriptor)) return std::nullopt;
        const auto length = number(descriptor);
        Command command;
        command.payload.resize(length);
        if (!readAll(command.payload.data(), length)) return std::nullopt;
        // The channel alone tells samples from commands. Samples go to the two members, and the
        // caller gets just the mark.
        if (number(descriptor + 4) != 0xFFFFFFFF) {
            samples.insert(samples.end(), command.payload.begin(), command.payload.end());
            sampleWrites.push_back(length);
            command.number = samplesOnly;
            return command;
        }
        kit::SoundServerTagReader values(command.payload);
        // The number and tag are read from a payload that stays whole, so a script that reads the
        // payload again must first step over these two values.
        command.number = values.u32();
        command.tag = values.u32();
        return command;
    }
    bool readAll(std::uint8_t* into, std::size_t length)
    {
        while (length > 0) {
            // A stream socket may hand over less than was asked for, hence the loop. 0 is a
            // hang-up and a negative value an error or the 10 second limit; both end the reading.
            const auto got = ::recv(server, into, length, 0);
            if (got <= 0) return false;
            into += got;
            length -= static_cast<std::size_t>(got);
        }
        return true;
    }
    static std::uint32_t number(const std::uint8_t* at)
    {
        return std::uint32_t{at[0]} << 24 | std::uint32_t{at[1]} << 16 | std::uint32_t{at[2]} << 8 | at[3];
    }
    static void put(std::uint8_t* at, std::uint32_t value)
    {
        // Highest byte first, with shifts of 24, 16, 8 and 0: 960 becomes 0, 0, 3, 192. number()
        // reads the same order back.
        for (int i = 0; i < 4; ++i) at[i] = static_cast<std::uint8_t>(value >> (24 - 8 * i));
    }

    int game = -1;                          // given to the connection, which closes it
    int server = -1;
    std::thread thread;
};

std::unique_ptr<kit::NativeSoundServerStream> openOnFake(FakeServer& server, std::string& failure)
{
    // The short wait of 200 ms keeps the case of a server that never answers from slowing the
    // tests.
    return kit::NativeSoundServerStream::openOn(server.connection(), failure, 200ms);
}

// A 5 ms block of the mixing thread's.
const std::vector<float> mixedBlock(240, 0.25f);

}

TEST(NativeSoundServerStreamTest, findsTheServersSocketOnlyWhereAnAddressNamesALocalOne)
{
    // An empty address falls back to the runtime folder, if that is an absolute path. Otherwise a
    // single absolute path is taken, with or without "unix:". Network addresses, lists and
    // addresses with a prefix in braces give none.
    const struct {
        std::string server;
        const char* runtimeFolder;
        std::optional<std::string> expected;
    } cases[] = {
        {"", "/run/user/1000", "/run/user/1000/pulse/native"},
        {"", nullptr, std::nullopt},
        {"", "relative", std::nullopt},
        {"unix:/tmp/sound/native", "/run/user/1000", "/tmp/sound/native"},
        {"/tmp/sound/native", nullptr, "/tmp/sound/native"},
        {"tcp:localhost:4713", "/run/user/1000", std::nullopt},
        {"localhost", "/run/user/1000", std::nullopt},
        {"unix:/a/native unix:/b/native", "/run/user/1000", std::nullopt},
        {"{0123abcd}unix:/a/native", "/run/user/1000", std::nullopt},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.server);
        EXPECT_EQ(kit::NativeSoundServerStream::socketPath(each.server, each.runtimeFolder), each.expected);
    }
}

TEST(NativeSoundServerStreamTest, writesJustWhatTheServerAsksForAndWaitsForMore)
{
    // 960 bytes, so the block and a half asked for below is 1,440.
    constexpr std::uint32_t blockBytes = 240 * sizeof(float);
    FakeServer server([](FakeServer& s) {
        // A block and a half at first, then, once they have come, as much again; a request
        // for another stream and news of the start change nothing.
        if (!s.openStream(blockBytes * 3 / 2) || !s.readSamples(blockBytes * 3 / 2)) return;
        // Were this counted for the game's stream, the rest would go out without waiting and the
        // second block would not be split.
        s.send(kit::SoundServerTagWriter(requestCommand, 0xFFFFFFFF).u32(streamChannel + 1).u32(100000));
        s.send(kit::SoundServerTagWriter(86, 0xFFFFFFFF).u32(streamChannel));
        s.send(kit::SoundServerTagWriter(requestCommand, 0xFFFFFFFF).u32(streamChannel).u32(blockBytes * 3 / 2));
        s.readSamples(blockBytes * 3);
    });
    std::string failure;
    auto stream = openOnFake(server, failure);
    ASSERT_TRUE(stream) << failure;
    // The first 1,440 bytes allow one whole block of 960 and 480 of the second. The next request
    // covers the other 480 and the third block, which makes four packets.
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(stream->write(mixedBlock.data(), mixedBlock.size()));
    server.finish();
    // The second block waits halfway for the second request.
    EXPECT_EQ(server.sampleWrites, (std::vector<std::size_t>{blockBytes, blockBytes / 2, blockBytes / 2, blockBytes}));
    ASSERT_EQ(server.samples.size(), blockBytes * 3);
    float first = 0;
    // Copied, because a byte buffer may not be read through a float pointer. The samples travel in
    // the machine's own float format.
    std::memcpy(&first, server.samples.data(), sizeof first);
    EXPECT_EQ(first, 0.25f);
}

TEST(NativeSoundServerStreamTest, aServerThatRefusesOrSpeaksNonsenseFailsTheOpeningWithItsReason)
{
    const struct {
        const char* name;
        std::function<void(FakeServer&)> script;
        const char* reason;
    } cases[] = {
        {"refused", [](FakeServer& s) {
             // An error command carries a code, and the expected reason puts it into words: 1 is
             // access denied here, 5 further down is no such device.
             if (auto auth = s.readCommand()) s.send(kit::SoundServerTagWriter(errorCommand, auth->tag).u32(1));
         }, "the sound server refused the game (access denied)"},
        {"an answer of another protocol", [](FakeServer& s) {
             // The text is 16 bytes and the four zeros fill it up to one 20-byte header. Its first
             // four letters, read as a length, are 0x48545450, or 1213486160.
             if (s.readCommand()) s.sendRaw({'H', 'T', 'T', 'P', '/', '1', '.', '0', ' ', '4', '0', '0', '\r', '\n',
                                             '\r', '\n', 0, 0, 0, 0});
         }, "the sound server sent a packet of 1213486160 bytes"},
        {"a text where the version belongs", [](FakeServer& s) {
             if (auto auth = s.readCommand()) s.send(kit::SoundServerTagWriter(replyCommand, auth->tag).string("35"));
         }, "the sound server's answer made no sense"},
        {"too old", [](FakeServer& s) {
             if (auto auth = s.readCommand()) s.send(kit::SoundServerTagWriter(replyCommand, auth->tag).u32(13));
         }, "the sound server speaks too old a protocol (13)"},
        {"hangs up", [](FakeServer& s) { s.readCommand(); }, "the sound server closed the connection"},
        {"never answers", [](FakeServer& s) {
             // Swallows what comes until the game gives up. A script that simply returned would
             // hang up and so test the case above instead.
             while (s.readCommand()) {}
         }, "the sound server did not answer"},
        {"no stream", [](FakeServer& s) {
             if (!s.greet()) return;
             if (auto create = s.readCommand()) s.send(kit::SoundServerTagWriter(errorCommand, create->tag).u32(5));
         }, "the sound server refused the game (no such device)"},
        {"a stream answer cut short", [](FakeServer& s) {
             if (!s.greet()) return;
             // Only the channel is sent, where openStream sends three values.
             if (auto create = s.readCommand()) s.send(kit::SoundServerTagWriter(replyCommand, create->tag).u32(7));
         }, "the sound server's answer made no sense"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        FakeServer server(each.script);
        std::string failure;
        EXPECT_FALSE(openOnFake(server, failure));
        EXPECT_EQ(failure, each.reason);
    }
}

// Each failure comes after a good opening, so it must surface through write() and error() and not
// through the opening.
TEST(NativeSoundServerStreamTest, aServerThatFailsMidStreamStopsTheWritesWithItsReason)
{
    const struct {
        const char* name;
        std::function<void(FakeServer&)> then;
        const char* reason;
    } cases[] = {
        {"hangs up", [](FakeServer& s) { s.hangUp(); }, "the sound server closed the connection"},
        {"ends the stream", [](FakeServer& s) {
             s.send(kit::SoundServerTagWriter(killedCommand, 0xFFFFFFFF).u32(streamChannel));
         }, "the sound server ended the game's stream"},
        {"a request with no size", [](FakeServer& s) {
             s.send(kit::SoundServerTagWriter(requestCommand, 0xFFFFFFFF).u32(streamChannel));
         }, "the sound server sent a request that made no sense"},
        {"bytes of nothing", [](FakeServer& s) { s.sendRaw(Bytes(64, 0xFF)); },
         "the sound server sent a packet of 4294967295 bytes"},
        {"a packet that is not a command", [](FakeServer& s) { s.sendRaw(FakeServer::framed({'x'})); },
         "the sound server sent a command that made no sense"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        // The case is captured by reference, which holds because the server is joined before the
        // loop moves on.
        FakeServer server([&each](FakeServer& s) {
            // Nothing is asked for at the opening, so the first write has to wait and meets the
            // failure while it does.
            if (!s.openStream(0)) return;
            each.then(s);
            // Keeps the connection open, so that the game reports the failure under test and not a
            // closed connection. After hangUp() it returns at once.
            s.readSamples(1);                   // until the game hangs up
        });
        std::string failure;
        auto stream = openOnFake(server, failure);
        ASSERT_TRUE(stream) << failure;
        EXPECT_FALSE(stream->write(mixedBlock.data(), mixedBlock.size()));
        EXPECT_EQ(stream->error(), each.reason);
        // A failed stream stays failed: later writes are refused too.
        EXPECT_FALSE(stream->write(mixedBlock.data(), mixedBlock.size()));
        // Closes the game's end, which releases the script's readSamples(1) before the server's
        // destructor joins the thread.
        stream.reset();
    }
}

TEST(NativeSoundServerStreamTest, theLatencyIsTheSinksDelayAndWhatIsQueued)
{
    // Written on the server's thread, so it is read only after finish().
    std::uint32_t askedFor = 0;
    FakeServer server([&askedFor](FakeServer& s) {
        if (!s.openStream(0)) return;
        auto asked = s.readCommand();
        if (!asked || asked->number != 14) return;
        kit::SoundServerTagReader values(asked->payload);
        // Steps over the command's number and tag to reach the channel.
        values.u32();
        values.u32();
        askedFor = values.u32();
        // 10 ms in the sink and 25 ms queued (4,800 bytes), with a request on the way.
        s.send(kit::SoundServerTagWriter(requestCommand, 0xFFFFFFFF).u32(streamChannel).u32(960));
        // The writer makes the start of the reply, and the values after it are appended already
        // encoded.
        auto answer = kit::SoundServerTagWriter(replyCommand, asked->tag).bytes();
        const Bytes times{'U', 0, 0, 0, 0, 0, 0, 0x27, 0x10, 'U', 0, 0, 0, 0, 0, 0, 0, 0, '1',
                    'T', 0, 0, 0, 1, 0, 0, 0, 0, 'T', 0, 0, 0, 1, 0, 0, 0, 0,
                    'r', 0, 0, 0, 0, 0, 0, 0x25, 0x80, 'r', 0, 0, 0, 0, 0, 0, 0x12, 0xC0};
        answer.insert(answer.end(), times.begin(), times.end());
        s.sendRaw(FakeServer::framed(answer));
        s.readSamples(960);
    });
    std::string failure;
    auto stream = openOnFake(server, failure);
    ASSERT_TRUE(stream) << failure;
    // 4,800 bytes at 48,000 floats a second, 192,000 bytes, last 0.025 seconds; with the sink's
    // 0.010 that makes 0.035.
    EXPECT_NEAR(stream->latencySeconds(), 0.035, 1e-9);
    // The request that came with the answer is kept: this write does not wait.
    EXPECT_TRUE(stream->write(mixedBlock.data(), mixedBlock.size()));
    server.finish();
    // The game must ask about the channel it was given at the opening.
    EXPECT_EQ(askedFor, streamChannel);
}

namespace {

// A PulseAudio server of the test's own, in a private folder: its socket there, and a null
// sink whose monitor a recorder can listen to. Skipped where the server is not installed.
class RealSoundServerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!fs::exists(serverProgram)) GTEST_SKIP() << serverProgram << " is not installed";
        char pattern[] = "/tmp/vq-sound-XXXXXX";     // short: a socket's path has room for 107 bytes
        // mkdtemp writes the folder's name over the X's, so the pattern must be a writable array
        // and not a literal.
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        folder = pattern;
        fs::create_directories(folder / "home");
        fs::create_directories(folder / "runtime");
        fs::permissions(folder / "runtime", fs::perms::owner_all);
        socketPath = (folder / "native").string();
        // With -n the server loads no start-up script, just the two modules named here. It stays
        // in the foreground so that the spawned process is the one to watch and stop, and it does
        // not quit for want of clients.
        server = spawn({serverProgram, "-n", "--daemonize=no", "--exit-idle-time=-1", "--log-target=stderr",
                        "-L", "module-native-protocol-unix socket=" + socketPath,
                        "-L", "module-null-sink sink_name=game rate=48000"},
                       "/dev/null", folder / "server.log");
        ASSERT_GT(server, 0);
        // It takes a moment to start: until then its socket is missing or refuses.
        const auto deadline = std::chrono::steady_clock::now() + 20s;
        std::string failure;
        // A connection that succeeds is the sign that the server is ready; it is dropped at once.
        while (!kit::SoundServerConnection::connect(socketPath, failure)) {
            // waitpid gives 0 while the child still runs, so a server that fails to start is
            // reported right away and not after 20 seconds.
            ASSERT_EQ(::waitpid(server, nullptr, WNOHANG), 0) << "the server ended: see " << folder / "server.log";
            ASSERT_LT(std::chrono::steady_clock::now(), deadline) << failure;
            std::this_thread::sleep_for(10ms);
        }
    }
    void TearDown() override
    {
        // This also runs when SetUp skipped or failed halfway. Processes never started are still
        // -1 and the folder may be empty, so each step copes with that.
        stop(recorder);
        stop(server);
        if (!folder.empty()) fs::remove_all(folder);
    }

    std::unique_ptr<kit::NativeSoundServerStream> openStream()
    {
        std::string failure;
        auto stream = kit::NativeSoundServerStream::open("unix:" + socketPath, failure);
        EXPECT_TRUE(stream) << failure;
        return stream;
    }
    // Records the null sink's monitor as the game's samples, once the recording has begun.
    void startRecording()
    {
        const auto deadline = std::chrono::steady_clock::now() + 20s;
        // Raw mono floats at the game's own rate, so the recorded bytes can be copied into floats
        // with no header to skip.
        recorder = spawn({recorderProgram, "--server=unix:" + socketPath, "--device=game.monitor", "--raw",
                          "--format=float32le", "--rate=48000", "--channels=1", "--latency-msec=10"},
                         folder / "recorded", folder / "recorder.log");
        ASSERT_GT(recorder, 0);
        // The spawn itself creates the file, so its presence proves little; the first bytes in it
        // show that sound is being recorded. Existence is checked first because file_size throws
        // for a missing file.
        while (!fs::exists(folder / "recorded") || fs::file_size(folder / "recorded") == 0) {
            ASSERT_EQ(::waitpid(recorder, nullptr, WNOHANG), 0) << "the recorder ended: see " << folder / "recorder.log";
            ASSERT_LT(std::chrono::steady_clock::now(), deadline);
            std::this_thread::sleep_for(10ms);
        }
    }
    std::vector<float> stopRecording()
    {
        // Waits for the recorder to end, so the file no longer grows while it is read.
        stop(recorder);
        std::ifstream file(folder / "recorded", std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        // The division drops a sample cut short at the end: 10 bytes give two floats.
        std::vector<float> samples(bytes.size() / sizeof(float));
        std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(float));
        return samples;
    }
    // SIGKILL leaves the server no chance to take leave of its clients. The call returns once the
    // process is gone, and TearDown then finds nothing to stop.
    void killServer() { stop(server, SIGKILL); }

    std::string socketPath;

private:
    // Gives the child's process id, or -1 on failure. The program must be named by its full path,
    // since posix_spawn does not search PATH.
    pid_t spawn(const std::vector<std::string>& arguments, const fs::path& output, const fs::path& errors)
    {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        // Only the private folders: nothing of this session's own sound server.
        std::vector<std::string> environment{"PATH=/usr/bin:/bin", "HOME=" + (folder / "home").string(),
                                             "XDG_RUNTIME_DIR=" + (folder / "runtime").string()};
        std::vector<char*> argv;
        // The arrays borrow their characters from strings that outlive the call. The cast only
        // satisfies posix_spawn's signature, which does not write to them.
        for (const auto& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
        // Both arrays must end with a null pointer, as that is how their length is found.
        argv.push_back(nullptr);
        std::vector<char*> envp;
        for (auto& entry : environment) envp.push_back(entry.data());
        envp.push_back(nullptr);
        pid_t child = -1;
        if (posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) child = -1;
        posix_spawn_file_actions_destroy(&actions);
        return child;
    }
    static void stop(pid_t& child, int signal = SIGTERM)
    {
        // To kill(), -1 means every process it may signal, so a child that was never started must
        // not get that far. Resetting the id below makes a second stop harmless.
        if (child <= 0) return;
        ::kill(child, signal);
        ::waitpid(child, nullptr, 0);
        child = -1;
    }

    static constexpr const char* serverProgram = "/usr/bin/pulseaudio";
    static constexpr const char* recorderProgram = "/usr/bin/parec";
    fs::path folder;
    pid_t server = -1;
    pid_t recorder = -1;
};

// Writes `seconds` of a 440 Hz tone at half of full scale (or of silence), a block at a time
// as the mixing thread does; false when a write fails.
bool playTone(kit::AudioStream& stream, double seconds, float amplitude)
{
    std::vector<float> samples(240);
    // Kept between calls and counted through silence as well, so the wave runs on from one call to
    // the next without a jump.
    static std::size_t frame = 0;
    // 200 blocks of 240 samples make a second at 48,000: 0.1 seconds is 20 blocks.
    for (int blocks = static_cast<int>(seconds * 200); blocks > 0; --blocks) {
        for (auto& sample : samples)
            sample = amplitude * static_cast<float>(std::sin(2 * M_PI * 440 * static_cast<double>(frame++) / 48000));
        if (!stream.write(samples.data(), samples.size())) return false;
    }
    return true;
}

}

TEST_F(RealSoundServerTest, theServerPlaysTheGamesSoundAndSaysHowLateItIs)
{
    // Recording first: the idle null sink would otherwise take its time to start the stream.
    startRecording();
    auto stream = openStream();
    ASSERT_TRUE(stream);
    // Silence first, so the stream is already running when the tone begins.
    ASSERT_TRUE(playTone(*stream, 0.1, 0));
    ASSERT_TRUE(playTone(*stream, 0.4, 0.5f));
    // The queue of 15 ms and the sink's own delay; well under a tenth of a second.
    const double latency = stream->latencySeconds();
    EXPECT_GT(latency, 0.001);
    EXPECT_LT(latency, 0.1);
    // Pushes the end of the tone through the queue and the sink before the recording stops; 0.2
    // seconds is twice the latency allowed above.
    ASSERT_TRUE(playTone(*stream, 0.2, 0));
    const auto recorded = stopRecording();
    float loudest = 0;
    std::size_t loud = 0;
    for (const float sample : recorded) {
        loudest = std::max(loudest, std::abs(sample));
        // 0.25 is half of the tone's peak of 0.5.
        if (std::abs(sample) > 0.25f) ++loud;
    }
    EXPECT_NEAR(loudest, 0.5f, 0.05f);
    // A sine is above half its peak two thirds of the time: most of the 0.4 s came through.
    EXPECT_GT(loud, 48000 * 0.4 * 2 / 3 * 0.8);
    // 0.4 seconds are 19,200 samples, two thirds of which are 12,800. A fifth either way allows
    // 10,240 to 15,360.
    EXPECT_LT(loud, 48000 * 0.4 * 2 / 3 * 1.2);
}

TEST_F(RealSoundServerTest, aServerThatEndsMidStreamStopsTheWritesCleanly)
{
    auto stream = openStream();
    ASSERT_TRUE(stream);
    ASSERT_TRUE(playTone(*stream, 0.01, 0.5f));
    killServer();
    // Up to 200 blocks are offered, and it is enough that one of them fails. A write that waited
    // forever for the dead server would hang here.
    EXPECT_FALSE(playTone(*stream, 1, 0.5f));
    EXPECT_FALSE(stream->error().empty());
    // A failed stream reports no delay, so a caller gets a plain number and needs no check of its
    // own.
    EXPECT_EQ(stream->latencySeconds(), 0);
}

TEST_F(RealSoundServerTest, theGameUsesItsOwnClientWhereTheServerAnswers)
{
    std::string failure;
    // Goes through the general opening function, which returns an interface; the cast below shows
    // which client is behind it.
    auto stream = kit::openSoundServerStream("unix:" + socketPath, failure);
    ASSERT_TRUE(stream) << failure;
    // Not the client library, which would cost the game its 3.7 MB.
    EXPECT_NE(dynamic_cast<kit::NativeSoundServerStream*>(stream.get()), nullptr);
}
