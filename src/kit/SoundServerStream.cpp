// The game speaks to the sound server itself first (NativeSoundServerStream). The server's
// simple client library is the fallback, for what only it reaches: a server on the network,
// one it starts on demand, an address in its own settings files. It is loaded with dlopen
// then, so that a computer without it still plays, silently. Its few calls and two
// structures are declared here; they are the library's stable interface (the header would
// bring its development package and the glib headers behind it).
#include "kit/SoundServerStream.hpp"

#include "kit/Audio.hpp"
#include "kit/LoadedLibrary.hpp"
#include "kit/NativeSoundServerStream.hpp"

#include <fmt/format.h>

#include <cstdint>
#include <mutex>

namespace kit {
namespace {

struct pa_simple;
struct SampleSpec {
    int format;                 // 5: 32-bit float, little-endian
    std::uint32_t rate;
    std::uint8_t channels;
};
struct BufferAttributes {
    std::uint32_t maxlength;
    std::uint32_t tlength;      // how much the server keeps queued: the latency
    std::uint32_t prebuf;
    std::uint32_t minreq;
    std::uint32_t fragsize;
};
constexpr int sampleFloat32LittleEndian = 5;
constexpr int streamPlayback = 1;
constexpr std::uint32_t serverDefault = 0xFFFFFFFFu;

struct Calls {
    pa_simple* (*newStream)(const char*, const char*, int, const char*, const char*, const SampleSpec*, const void*,
                            const BufferAttributes*, int*) = nullptr;
    int (*write)(pa_simple*, const void*, std::size_t, int*) = nullptr;
    std::uint64_t (*latency)(pa_simple*, int*) = nullptr;
    void (*free)(pa_simple*) = nullptr;
    const char* (*describe)(int) = nullptr;
};

// The library's calls, or null with the reason when it cannot be loaded.
const Calls* loadCalls(std::string& failure)
{
    static std::mutex mutex;
    static Calls calls;
    static bool loaded = false;
    std::lock_guard guard(mutex);
    if (loaded) return &calls;
    void* library = loadLibrary({"libpulse-simple.so.0"});
    if (!library) {
        failure = "the sound server's client library (libpulse-simple.so.0) is not installed";
        return nullptr;
    }
    // pa_strerror lives in the library's own dependency, which the handle also searches.
    if (!lookUp(library, "pa_simple_new", calls.newStream) || !lookUp(library, "pa_simple_write", calls.write) ||
        !lookUp(library, "pa_simple_get_latency", calls.latency) || !lookUp(library, "pa_simple_free", calls.free) ||
        !lookUp(library, "pa_strerror", calls.describe)) {
        failure = "the sound server's client library lacks a call the game needs";
        return nullptr;
    }
    loaded = true;
    return &calls;
}

class SoundServerStream final : public AudioStream {
public:
    SoundServerStream(const Calls& calls, pa_simple* stream) : calls(calls), stream(stream) {}
    ~SoundServerStream() override { calls.free(stream); }
    SoundServerStream(const SoundServerStream&) = delete;
    SoundServerStream& operator=(const SoundServerStream&) = delete;

    bool write(const float* samples, std::size_t frames) override
    {
        return calls.write(stream, samples, frames * sizeof(float), &lastError) == 0;
    }
    std::string error() const override { return calls.describe(lastError); }
    double latencySeconds() override
    {
        int error = 0;
        const auto microseconds = calls.latency(stream, &error);
        return error ? 0 : static_cast<double>(microseconds) / 1e6;
    }

private:
    const Calls& calls;
    pa_simple* stream;
    int lastError = 0;
};

std::uint32_t bytesFor(double seconds)
{
    return static_cast<std::uint32_t>(seconds * Audio::sampleRate) * sizeof(float);
}

}

std::unique_ptr<AudioStream> openSoundServerStream(const std::string& server, std::string& failure)
{
    if (auto stream = NativeSoundServerStream::open(server, failure)) return stream;
    // Without the library, the game's own client's reason is the one to tell.
    std::string libraryFailure;
    const Calls* calls = loadCalls(libraryFailure);
    if (!calls) return nullptr;
    const SampleSpec spec{sampleFloat32LittleEndian, static_cast<std::uint32_t>(Audio::sampleRate), 1};
    // A small queue, so a sound starts soon after the game asks for it; the mixing thread
    // tops it up every 5 ms.
    const BufferAttributes buffer{serverDefault, bytesFor(0.015), serverDefault, bytesFor(0.005), serverDefault};
    int error = 0;
    pa_simple* stream = calls->newStream(server.empty() ? nullptr : server.c_str(), "Vandry Quest", streamPlayback, nullptr,
                                         "Game sound", &spec, nullptr, &buffer, &error);
    if (!stream) {
        failure = fmt::format("no sound server answers ({})", calls->describe(error));
        return nullptr;
    }
    return std::make_unique<SoundServerStream>(*calls, stream);
}

}
