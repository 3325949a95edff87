#include "kit/StreamAudioOutput.hpp"

#include "kit/Audio.hpp"
#include "kit/AudioMixer.hpp"
#include "kit/Log.hpp"
#include "kit/RunLoop.hpp"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace kit {

struct StreamAudioOutput::Shared {
    std::mutex mutex;
    std::condition_variable wake;
    std::vector<AudioCommand> queue;
    bool stopping = false;
    bool opening = true;            // the thread is still opening the stream
    bool ended = false;             // the thread has ended: changes are dropped
    bool finished = false;          // the thread has let go of the stream and is about to return
    std::condition_variable finishing;
    std::thread thread;
    Opener opener;
    std::function<void(const std::string&)> unavailable;

    // Tells the main thread, unless the output was closed (the game may be ending).
    void tellMainThread(std::function<void()> block)
    {
        if (!stopping) RunLoop::main().postFromAnyThread(std::move(block));
    }

    void run();
    void mix();
};

void StreamAudioOutput::Shared::run()
{
    mix();
    std::lock_guard lock(mutex);
    finished = true;
    finishing.notify_all();
}

void StreamAudioOutput::Shared::mix()
{
    std::string failure;
    auto stream = opener(failure);
    {
        std::lock_guard lock(mutex);
        opening = false;
        finishing.notify_all();
        if (!stream) {
            ended = true;
            queue.clear();
            tellMainThread([unavailable = unavailable, failure] {
                if (unavailable) unavailable(failure);
            });
            return;
        }
    }
    AudioMixer mixer(Audio::sampleRate);
    std::vector<float> block(blockFrames);
    std::vector<AudioCommand> commands;
    for (;;) {
        {
            std::unique_lock lock(mutex);
            // Nothing to play: sleep until a change comes, rather than feed silence.
            wake.wait(lock, [&] { return stopping || !queue.empty() || !mixer.isSilent(); });
            if (stopping) break;
            commands.swap(queue);
        }
        for (const auto& command : commands) mixer.apply(command);
        commands.clear();
        mixer.render(block.data(), block.size());
        if (!stream->write(block.data(), block.size())) {
            std::lock_guard lock(mutex);
            ended = true;
            queue.clear();
            tellMainThread([why = stream->error()] { Console::print("Sound stopped: " + why); });
            break;
        }
    }
    stream.reset();
}

StreamAudioOutput::StreamAudioOutput(Opener opener, std::function<void(const std::string&)> unavailable)
    : shared(std::make_shared<Shared>())
{
    shared->opener = std::move(opener);
    shared->unavailable = std::move(unavailable);
}

StreamAudioOutput::~StreamAudioOutput()
{
    close();
}

void StreamAudioOutput::send(AudioCommand command)
{
    {
        std::lock_guard lock(shared->mutex);
        if (shared->ended || shared->stopping) return;
        shared->queue.push_back(std::move(command));
    }
    shared->wake.notify_one();
    if (!started) {
        started = true;
        // Loading the sound library takes longer than the whole start, and a quit while it
        // loads waits for it: so it loads once the first screen is out and the game has
        // been idle a moment, not for a start that is quit at once.
        RunLoop::main().asyncLowPriority([weak = std::weak_ptr<Shared>(shared)] {
            RunLoop::main().after(openDelaySeconds, [weak] {
                auto state = weak.lock();
                if (!state) return;
                std::lock_guard lock(state->mutex);
                if (state->stopping) return;
                state->thread = std::thread([state] { state->run(); });
            });
        });
    }
}

void StreamAudioOutput::waitUntilOpen()
{
    std::unique_lock lock(shared->mutex);
    if (!shared->thread.joinable()) return;
    shared->finishing.wait(lock, [&] { return !shared->opening; });
}

void StreamAudioOutput::close()
{
    std::thread thread;
    bool finished = false;
    {
        std::unique_lock lock(shared->mutex);
        if (shared->stopping) return;
        shared->stopping = true;
        thread = std::move(shared->thread);
        shared->wake.notify_one();
        if (!thread.joinable()) return;
        // A stream still opening, or a server that stopped taking samples, must not hold
        // up quitting: the thread is then left to end on its own.
        constexpr auto longestWait = std::chrono::milliseconds(200);
        finished = shared->finishing.wait_for(lock, longestWait, [&] { return shared->finished || shared->opening; }) &&
                   shared->finished;
    }
    if (finished) {
        thread.join();
    } else {
        thread.detach();
    }
}

}
