#pragma once
// Keeps one file up to date with state that changes as the game runs, off the frame loop: each
// request hands over a function that makes the file's bytes, a request not yet started is
// replaced by a newer one, and the worker makes the bytes and writes them atomically (see
// writeFileAtomically), leaving the last good file whenever a write fails. Bytes equal to the
// last ones written are not written again.
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace eng {

class LatestFileWriter {
  public:
    // Makes the bytes; false when there is nothing to write.
    using MakeBytes = std::function<bool(std::string* bytes)>;
    // What became of one write, for the frame loop to report: its errno, 0 when the file now
    // holds the bytes.
    struct Outcome {
        int error = 0;
        bool wrote = false;  // false when the file held those bytes already
    };

    // threaded: on a worker thread of its own (only where the engine has threads); else each
    // request is made and written at once, within the call, which a run that must replay the
    // same (the headless driver) and a page without threads use.
    LatestFileWriter(std::string path, bool threaded);
    // Finishes the request not yet written, then stops the worker.
    ~LatestFileWriter();
    LatestFileWriter(const LatestFileWriter&) = delete;
    LatestFileWriter& operator=(const LatestFileWriter&) = delete;

    void request(MakeBytes make);
    // Waits until every request handed over is written or failed.
    void finish();
    // The outcomes since the last call, oldest first.
    std::vector<Outcome> takeOutcomes();
    const std::string& path() const { return path_; }
    bool threaded() const { return worker_.joinable(); }

  private:
    void run();
    Outcome write(const MakeBytes& make);

    const std::string path_;
    std::string lastWritten_;  // the worker's own
    std::mutex mutex_;
    std::condition_variable wake_, idle_;
    MakeBytes pending_;
    bool busy_ = false;
    bool stopping_ = false;
    std::vector<Outcome> outcomes_;
    std::thread worker_;
};

}  // namespace eng
