#pragma once
// The kept make-over of the writable folder: read once at launch, with every file that is not
// one of ours set aside, and written again as the make-over goes (see KeptMakeover.h). The app
// owns one and hands it what the running make-over scene shows; home asks it for its card.
#include <memory>
#include <string>

#include "makeover/KeptMakeover.h"

namespace eng {
class LatestFileWriter;
}

class MakeoverKeeper {
  public:
    // How the file is written. Background: the pictures and the text encoded and the file
    // written on a worker thread, off the frame. Inline: within keep(), so what a run writes
    // never depends on a thread's timing (the headless driver). NextFrame: for a page, which
    // has no threads: spread over the frames after the one that asked, one piece a frame (the
    // card's picture, the cream mask, the text, the write), and an urgent keep (a hidden page)
    // is written at once.
    enum class Writes { Background, Inline, NextFrame };

    MakeoverKeeper();
    ~MakeoverKeeper();
    MakeoverKeeper(const MakeoverKeeper&) = delete;
    MakeoverKeeper& operator=(const MakeoverKeeper&) = delete;

    // Reads kKeptMakeoverFile in folder (ending with '/', as the engine gives it); "" for no
    // usable folder: nothing is read, and what is kept lives in memory only. A link (never
    // followed), a FIFO or anything but a regular file, a file larger than
    // kMaxKeptMakeoverBytes, one that cannot be read, and one that decodeKeptMakeover refuses
    // are renamed aside ("makeover.json.unreadable-20261225-014500"), each with one line, and
    // nothing is kept; one that cannot be moved is left alone and never written over in this
    // run.
    void open(const std::string& folder, Writes writes);
    // What home's card shows: the make-over read at launch, then the last one handed over by
    // keep(). Null when there is none.
    const KeptMakeover* kept() const { return kept_.get(); }
    // The same, shared with the make-over session (MakeoverSession::kept), which home reads.
    const std::shared_ptr<const KeptMakeover>& keptShared() const { return kept_; }

    // A make-over starts being kept: a bath entered from the character selection (the fresh
    // make-over replaces the kept one at its first keep), or the card's restored scene. Until
    // then keep() does nothing, so a run that never plays (or only visits home) leaves the kept
    // make-over as it is.
    void startKeeping() { keeping_ = true; }
    // Back to leaving the kept make-over alone (a fresh Start that has not reached a bath).
    void stopKeeping() { keeping_ = false; }
    bool keeping() const { return keeping_; }
    // Hands a make-over to the writer, once keeping has started; it is what kept() shows from
    // now on. urgent: the window closes or the page hides, so the file is written before this
    // returns.
    void keep(KeptMakeover made, bool urgent);
    // Whether made holds what kept() holds (see keepsTheSame) and the file has it or is
    // getting it, so a keep of it may be left out: never after a write failed.
    bool holdsAlready(const KeptMakeover& made) const;
    // Runs every frame: does the next piece of a page's waiting request, reports the writes that
    // finished (a failure once until a write works again, the last good file staying) and has
    // a page save its storage after each write.
    void reportWrites();
    // Waits until everything handed over is written or failed, and reports it.
    void finish();
    // Make-overs handed to the writer in this run.
    unsigned long long handedOver() const { return handedOver_; }
    // Writes that changed the file in this run, as reported so far.
    unsigned long long written() const { return written_; }
    const std::string& path() const { return path_; }

  private:
    void request(const std::shared_ptr<const KeptMakeover>& made);
    // NextFrame: one piece of the waiting request's work.
    void stepWaiting();
    void setFileAside(const std::string& reason);

    std::string path_;  // "" without a usable folder
    Writes writes_ = Writes::Inline;
    bool keeping_ = false;
    bool mayWrite_ = false;  // a file that could not be set aside is never written over
    std::shared_ptr<const KeptMakeover> kept_;
    // NextFrame's request, made in pieces: its text once encoded, and whether it was handed
    // over since the last reportWrites(), which leaves it to the next.
    std::shared_ptr<const KeptMakeover> waiting_;
    std::shared_ptr<std::string> waitingText_;
    bool waitingFresh_ = false;
    std::unique_ptr<eng::LatestFileWriter> writer_;
    int quietErrno_ = 0;  // the write error already said
    unsigned long long handedOver_ = 0;
    unsigned long long written_ = 0;
};
