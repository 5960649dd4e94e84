#include "PictureStore.h"

#include <system_error>

#include "Threads.h"

namespace eng {

PictureStore::~PictureStore() {
    clear();
}

void PictureStore::prefetch(const std::vector<std::string>& paths) {
    // Without a worker, decoding ahead is no help and keeping every picture only costs memory.
    if (!kHasThreads) return;
    std::lock_guard<std::mutex> lock(mutex_);
    active_ = true;
    for (const std::string& path : paths) {
        if (entries_.emplace(path, Entry()).second) queue_.push_back(path);
    }
    if (!working_ && next_ < queue_.size()) {
        // A worker that ran out of work has ended or is about to.
        if (worker_.joinable()) worker_.join();
        stopping_ = false;
        working_ = true;
        try {
            worker_ = std::thread([this] { work(); });
        } catch (const std::system_error&) {
            // No thread to be had: every picture is decoded when it is first asked for.
            working_ = false;
        }
    }
}

void PictureStore::work() {
    std::unique_lock<std::mutex> lock(mutex_);
    while (!stopping_ && next_ < queue_.size()) {
        const std::string path = queue_[next_++];
        auto it = entries_.find(path);
        // The caller took it first.
        if (it == entries_.end() || it->second.state != State::Queued) continue;
        it->second.state = State::Decoding;
        lock.unlock();
        auto image = std::make_shared<const Image>(Image::load(path));
        lock.lock();
        // clear() waits for this thread, so the entry is still there.
        Entry& entry = entries_[path];
        entry.image = std::move(image);
        entry.state = State::Ready;
        ++decodedAhead_;
        ready_.notify_all();
    }
    working_ = false;
}

std::shared_ptr<const Image> PictureStore::picture(const std::string& path) {
    std::unique_lock<std::mutex> lock(mutex_);
    auto it = entries_.find(path);
    if (it == entries_.end()) {
        if (!active_) {
            lock.unlock();
            return std::make_shared<const Image>(Image::load(path));
        }
        it = entries_.emplace(path, Entry()).first;
    }
    if (it->second.state == State::Ready) return it->second.image;
    if (it->second.state == State::Decoding) {
        ready_.wait(lock, [&] { return entries_[path].state == State::Ready; });
        return entries_[path].image;
    }
    // Queued, or new: decoded here; the worker skips it.
    it->second.state = State::Decoding;
    lock.unlock();
    auto image = std::make_shared<const Image>(Image::load(path));
    lock.lock();
    Entry& entry = entries_[path];
    entry.image = image;
    entry.state = State::Ready;
    ready_.notify_all();
    return image;
}

void PictureStore::clear() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    if (worker_.joinable()) worker_.join();
    std::lock_guard<std::mutex> lock(mutex_);
    entries_.clear();
    queue_.clear();
    next_ = 0;
    active_ = false;
    stopping_ = false;
    decodedAhead_ = 0;
}

bool PictureStore::active() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return active_;
}

size_t PictureStore::decodedAhead() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return decodedAhead_;
}

}  // namespace eng
