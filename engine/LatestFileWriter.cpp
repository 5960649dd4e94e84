/*
 * Passes the newest request from the caller to a worker through one slot, pending_, guarded by
 * mutex_ along with busy_, stopping_ and outcomes_. wake_ tells the worker of a request or a stop,
 * and idle_ tells finish() that nothing is left. Without a worker, request() does the write
 * itself.
 */
#include "LatestFileWriter.h"

#include <cerrno>

#include "AtomicFile.h"
#include "Threads.h"

namespace eng {

LatestFileWriter::LatestFileWriter(std::string path, bool threaded) : path_(std::move(path)) {
    if (threaded && kHasThreads) worker_ = std::thread([this] { run(); });
}

LatestFileWriter::~LatestFileWriter() {
    if (!worker_.joinable()) return;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Set under the lock, so the worker cannot miss it between testing its condition and going
        // to sleep.
        stopping_ = true;
    }
    wake_.notify_one();
    worker_.join();
}

void LatestFileWriter::request(MakeBytes make) {
    if (!worker_.joinable()) {
        const Outcome done = write(make);
        std::lock_guard<std::mutex> lock(mutex_);
        outcomes_.push_back(done);
        return;
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        pending_ = std::move(make);
    }
    wake_.notify_one();
}

void LatestFileWriter::finish() {
    std::unique_lock<std::mutex> lock(mutex_);
    idle_.wait(lock, [this] { return !pending_ && !busy_; });
}

std::vector<LatestFileWriter::Outcome> LatestFileWriter::takeOutcomes() {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<Outcome> taken;
    taken.swap(outcomes_);
    return taken;
}

void LatestFileWriter::run() {
    // The frame loop and the GL driver go first on a machine of few cores.
    runBehindTheFrames();
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return pending_ || stopping_; });
        // A request handed over before the stop is still written: it may be the window's last.
        if (!pending_) return;
        MakeBytes make = std::move(pending_);
        pending_ = nullptr;
        // Set before the lock is released: with pending_ already empty, finish() would otherwise
        // return during the write. Unlocked, request() need not wait for the disk.
        busy_ = true;
        lock.unlock();
        const Outcome done = write(make);
        lock.lock();
        busy_ = false;
        outcomes_.push_back(done);
        if (!pending_) idle_.notify_all();
    }
}

LatestFileWriter::Outcome LatestFileWriter::write(const MakeBytes& make) {
    std::string bytes;
    if (!make(&bytes)) return {};
    // An empty lastWritten_ means no known content, so empty bytes are always written.
    if (!lastWritten_.empty() && bytes == lastWritten_) return {};
    // An outcome's error of 0 means success, so a failure without an errno becomes EIO.
    // lastWritten_ stays as it was, and the same bytes are tried again when next requested.
    if (!writeFileAtomically(path_, bytes)) return {errno != 0 ? errno : EIO, false};
    lastWritten_ = std::move(bytes);
    return {0, true};
}

}  // namespace eng
