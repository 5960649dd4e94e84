#pragma once
// The package's pictures decoded ahead of need. Decoding a PNG takes milliseconds, a full-window
// one tens of them, which must not fall into the frame that first shows the picture: once
// started, a worker thread decodes the pictures asked for, in the order given (the order the game
// will need them), and keeps their pixels until they are taken. A picture taken before the
// worker got to it is decoded at once by the caller; the pixels are the same whoever decoded
// them, so a run plays the same with or without the worker.
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "Image.h"

namespace eng {

class PictureStore {
  public:
    PictureStore() = default;
    ~PictureStore();
    PictureStore(const PictureStore&) = delete;
    PictureStore& operator=(const PictureStore&) = delete;

    // Decodes these files (full paths) on a worker thread, in this order, and keeps each until
    // it is taken. Files already kept or queued are not queued again.
    void prefetch(const std::vector<std::string>& paths);
    // Hands over the decoded picture of the file (empty when it cannot be read): a kept or
    // queued one comes from the store (waiting for the worker if it is decoding that very file),
    // another is decoded here. The store keeps no copy: whoever takes it owns the pixels.
    std::shared_ptr<const Image> take(const std::string& path);
    // The worker has decoded the file and it waits to be taken.
    bool isReady(const std::string& path) const;
    // Forgets the kept and queued pictures of every other file (one being decoded is dropped
    // when done).
    void keepOnly(const std::set<std::string>& paths);
    // While held, the worker starts no new file (one being decoded is finished): the first
    // frames of a new scene have the cores to themselves. A take decodes at once as ever.
    void hold(bool on);
    // Stops the worker and forgets every kept picture (pictures taken stay alive).
    void clear();
    bool active() const;
    // Pictures the worker decoded so far (the others came from the caller's thread).
    size_t decodedAhead() const;
    // Pictures decoded and waiting to be taken.
    size_t kept() const;

  private:
    void work();
    enum class State { Queued, Decoding, Ready };
    struct Entry {
        State state = State::Queued;
        bool dropped = false;  // forgotten while the worker decodes it
        std::shared_ptr<const Image> image;
    };
    mutable std::mutex mutex_;
    std::condition_variable ready_;
    std::condition_variable released_;  // the hold is off, or the worker is to stop
    std::map<std::string, Entry> entries_;
    std::vector<std::string> queue_;
    size_t next_ = 0;  // first queue entry the worker has not looked at
    bool active_ = false;
    bool stopping_ = false;
    bool held_ = false;
    bool working_ = false;  // the worker has not run out of work yet
    size_t decodedAhead_ = 0;
    std::thread worker_;
};

}  // namespace eng
