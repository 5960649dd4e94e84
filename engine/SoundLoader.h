#pragma once
// Sounds decoded ahead of need on a worker thread of their own, in the device's format: a
// scene asks for its sounds when it is built, and playing one later only takes the samples.
// Without threads (a web page) a request decodes at once.
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <thread>

#include "SoundDecoder.h"

namespace eng {

class SoundLoader {
  public:
    explicit SoundLoader(const DeviceFormat& device);
    // Waits for the sound being decoded, if any; sounds still waiting are dropped.
    ~SoundLoader();
    SoundLoader(const SoundLoader&) = delete;
    SoundLoader& operator=(const SoundLoader&) = delete;

    // Starts decoding path unless it was asked for already and not taken yet.
    void request(const std::string& path);
    // The decoded sound of path, which the loader then forgets: waits while the worker decodes
    // it, and decodes it here when it was not asked for or still waits its turn.
    DecodedSound take(const std::string& path);

  private:
    enum class State { Waiting, Decoding, Done };
    struct Job {
        State state = State::Waiting;
        DecodedSound sound;
    };
    void work();

    const DeviceFormat device_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::map<std::string, Job> jobs_;
    std::deque<std::string> queue_;  // paths in the order asked, some perhaps taken already
    bool stopping_ = false;
    std::thread worker_;  // started on the first request
};

}  // namespace eng
