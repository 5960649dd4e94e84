#include "SoundLoader.h"

#include <SDL.h>

#include <system_error>

#include "Threads.h"

namespace eng {

SoundLoader::SoundLoader(const DeviceFormat& device) : device_(device) {}

SoundLoader::~SoundLoader() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    if (worker_.joinable()) worker_.join();
}

void SoundLoader::request(const std::string& path) {
    std::unique_lock<std::mutex> lock(mutex_);
    if (jobs_.count(path)) return;
    if (kHasThreads && !worker_.joinable()) {
        try {
            worker_ = std::thread(&SoundLoader::work, this);
        } catch (const std::system_error&) {
            // No thread to spare: sounds are decoded as they are asked for.
        }
    }
    Job& job = jobs_[path];
    if (!worker_.joinable()) {
        job.sound = decodeSoundFile(path, device_);
        job.state = State::Done;
        return;
    }
    queue_.push_back(path);
    lock.unlock();
    changed_.notify_all();
}

DecodedSound SoundLoader::take(const std::string& path) {
    std::unique_lock<std::mutex> lock(mutex_);
    auto found = jobs_.find(path);
    if (found != jobs_.end() && found->second.state == State::Waiting) {
        // Not begun: decoding it here beats waiting behind the sounds asked for before it.
        jobs_.erase(found);
        found = jobs_.end();
    }
    if (found == jobs_.end()) {
        lock.unlock();
        return decodeSoundFile(path, device_);
    }
    changed_.wait(lock, [&] { return found->second.state == State::Done; });
    DecodedSound sound = std::move(found->second.sound);
    jobs_.erase(found);
    return sound;
}

void SoundLoader::work() {
    runBehindTheFrames();
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        changed_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
        if (stopping_) break;
        const std::string path = std::move(queue_.front());
        queue_.pop_front();
        auto found = jobs_.find(path);
        if (found == jobs_.end() || found->second.state != State::Waiting) continue;
        found->second.state = State::Decoding;
        lock.unlock();
        DecodedSound sound = decodeSoundFile(path, device_);
        lock.lock();
        // The job stays in the map while it is decoding: nobody else erases a Decoding job.
        found->second.sound = std::move(sound);
        found->second.state = State::Done;
        changed_.notify_all();
    }
    // SDL keeps its error text per thread; a thread SDL did not start frees it itself.
    lock.unlock();
    SDL_TLSCleanup();
}

}  // namespace eng
