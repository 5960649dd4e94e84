#include "PictureStore.h"

#include <system_error>

#include "Threads.h"

namespace eng {

PictureStore::~PictureStore() {
    clear();
}

void PictureStore::prefetch(const std::vector<std::string>& paths) {
    // Without a worker, decoding ahead is no help and keeping pictures only costs memory.
    if (!kHasThreads) return;
    std::lock_guard<std::mutex> lock(mutex_);
    active_ = true;
    // The worker has looked at the whole queue: start it afresh, so it does not grow for ever.
    if (next_ == queue_.size()) {
        queue_.clear();
        next_ = 0;
    }
    for (const std::string& path : paths) {
        auto [it, added] = entries_.emplace(path, Entry());
        if (added)
            queue_.push_back(path);
        else
            it->second.dropped = false;  // wanted again while the worker decodes it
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
    runBehindTheFrames();
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        released_.wait(lock, [&] { return stopping_ || !held_; });
        if (stopping_ || next_ >= queue_.size()) break;
        const std::string path = queue_[next_++];
        auto it = entries_.find(path);
        // Taken or forgotten already.
        if (it == entries_.end() || it->second.state != State::Queued) continue;
        it->second.state = State::Decoding;
        lock.unlock();
        auto image = std::make_shared<const Image>(Image::load(path));
        lock.lock();
        // Only this thread and a waiting take() touch an entry while it is being decoded.
        it = entries_.find(path);
        if (it == entries_.end()) continue;
        ++decodedAhead_;
        if (it->second.dropped) {
            entries_.erase(it);
            continue;
        }
        it->second.image = std::move(image);
        it->second.state = State::Ready;
        ready_.notify_all();
    }
    working_ = false;
}

std::shared_ptr<const Image> PictureStore::take(const std::string& path) {
    std::unique_lock<std::mutex> lock(mutex_);
    auto it = entries_.find(path);
    if (it == entries_.end()) {
        lock.unlock();
        return std::make_shared<const Image>(Image::load(path));
    }
    if (it->second.state == State::Decoding) {
        it->second.dropped = false;
        ready_.wait(lock, [&] {
            auto found = entries_.find(path);
            return found == entries_.end() || found->second.state == State::Ready;
        });
        it = entries_.find(path);
        if (it == entries_.end()) {
            lock.unlock();
            return std::make_shared<const Image>(Image::load(path));
        }
    }
    if (it->second.state == State::Ready) {
        std::shared_ptr<const Image> image = std::move(it->second.image);
        entries_.erase(it);
        return image;
    }
    // Queued: decoded here; the worker finds it gone and skips it.
    entries_.erase(it);
    lock.unlock();
    return std::make_shared<const Image>(Image::load(path));
}

bool PictureStore::isReady(const std::string& path) const {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = entries_.find(path);
    return it != entries_.end() && it->second.state == State::Ready;
}

void PictureStore::keepOnly(const std::set<std::string>& paths) {
    std::lock_guard<std::mutex> lock(mutex_);
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (paths.count(it->first)) {
            ++it;
        } else if (it->second.state == State::Decoding) {
            it->second.dropped = true;
            ++it;
        } else {
            it = entries_.erase(it);
        }
    }
}

void PictureStore::hold(bool on) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        held_ = on;
    }
    released_.notify_all();
}

void PictureStore::clear() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    released_.notify_all();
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

size_t PictureStore::kept() const {
    std::lock_guard<std::mutex> lock(mutex_);
    size_t n = 0;
    for (const auto& [path, entry] : entries_)
        if (entry.state == State::Ready) ++n;
    return n;
}

}  // namespace eng
