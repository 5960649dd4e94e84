/*
 * Loads the kept make-over in open(), then shares each later one, unchanging, with the writer: at
 * once, or for NextFrame in steps through waiting_. open() turns keeping off, so startKeeping()
 * has to come after it. reportWrites() advances the steps and collects the outcomes, which
 * holdsAlready() sees through quietErrno_. Once mayWrite_ is false no keep reaches the file, yet
 * kept_ still follows.
 */
#include "makeover/MakeoverKeeper.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <ctime>

#include "engine/Browser.h"
#include "engine/LatestFileWriter.h"
#include "engine/Log.h"
#include "engine/RegularFile.h"
#include "engine/SetAside.h"
#include "makeover/KeptMakeoverChange.h"
#include "makeover/KeptMakeoverFile.h"

// Defined here, where LatestFileWriter is a complete type, which unique_ptr needs to delete it.
MakeoverKeeper::MakeoverKeeper() = default;
MakeoverKeeper::~MakeoverKeeper() = default;

void MakeoverKeeper::open(const std::string& folder, Writes writes) {
    writer_.reset();
    kept_.reset();
    waiting_.reset();
    waitingText_.reset();
    keeping_ = false;
    quietErrno_ = 0;
    writes_ = writes;
    path_ = folder.empty() ? std::string() : folder + kKeptMakeoverFile;
    mayWrite_ = !path_.empty();
    if (path_.empty()) return;
    writer_ = std::make_unique<eng::LatestFileWriter>(path_, writes == Writes::Background);

    struct stat st {};
    // lstat looks at a link itself, not at its target, so the S_ISLNK test can see it.
    if (::lstat(path_.c_str(), &st) != 0) {
        if (errno == ENOENT) return;  // nothing kept yet
        eng::warn("kept make-over %s cannot be looked at (%s); it is left alone and not written",
                  path_.c_str(), std::strerror(errno));
        mayWrite_ = false;
        return;
    }
    if (S_ISLNK(st.st_mode)) return setFileAside("a link, which is never followed");
    if (!S_ISREG(st.st_mode)) return setFileAside("not a regular file");
    if (static_cast<unsigned long long>(st.st_size) > kMaxKeptMakeoverBytes)
        return setFileAside("too large");
    std::string text;
    // Not through a link, nor a FIFO put in its place since the look; one more byte than the
    // look saw tells a file that grew.
    const eng::ReadResult read =
        eng::readFileHead(path_, static_cast<size_t>(st.st_size) + 1, &text);
    if (read == eng::ReadResult::Missing) return;
    if (read != eng::ReadResult::Ok) return setFileAside(eng::describe(read));
    // For 5000 bytes seen, 5001 are asked for; getting all 5001 means the file grew.
    if (text.size() > static_cast<size_t>(st.st_size)) return setFileAside("growing");
    KeptMakeover loaded;
    std::string why;
    if (!decodeKeptMakeover(text, &loaded, &why)) return setFileAside(why);
    kept_ = std::make_shared<const KeptMakeover>(std::move(loaded));
}

void MakeoverKeeper::setFileAside(const std::string& reason) {
    std::string movedTo;
    // A successful move leaves mayWrite_ true: the path is free for the next keep.
    if (eng::setAside(path_, ".unreadable-" + eng::fileStamp(std::time(nullptr)), &movedTo)) {
        eng::warn("kept make-over %s is %s; it is moved aside to %s and home shows no card",
                  path_.c_str(), reason.c_str(), movedTo.c_str());
        eng::browser::persistStorage();
        return;
    }
    if (errno == ENOENT) return;  // gone since the look: nothing to keep
    eng::warn(
        "kept make-over %s is %s and cannot be moved aside (%s); it is left alone, home shows no "
        "card and nothing is kept in this run",
        path_.c_str(), reason.c_str(), std::strerror(errno));
    mayWrite_ = false;
}

void MakeoverKeeper::keep(KeptMakeover made, bool urgent) {
    if (!keeping_) return;
    kept_ = std::make_shared<const KeptMakeover>(std::move(made));
    ++handedOver_;
    if (!mayWrite_) return;
    if (writes_ == Writes::NextFrame && !urgent) {
        // Replaces a make-over still waiting and starts its steps over; pictures the two share
        // stay encoded.
        waiting_ = kept_;
        waitingText_.reset();
        waitingFresh_ = true;
        return;
    }
    // An older waiting make-over has to go first, or finish() would hand it to the writer after
    // this newer one.
    waiting_.reset();
    waitingText_.reset();
    request(kept_);
    if (urgent)
        finish();
    else if (writes_ != Writes::Background)
        reportWrites();
}

bool MakeoverKeeper::holdsAlready(const KeptMakeover& made) const {
    // A kept one without a picture is drawn again: the card shows one.
    return kept_ && !kept_->picture.empty() && quietErrno_ == 0 && keepsTheSame(*kept_, made);
}

// After a keep the first call only clears waitingFresh_; the picture, the mask, the text and the
// write then take one call each, five in all. A picture that is absent or already encoded costs no
// call.
void MakeoverKeeper::stepWaiting() {
    if (waitingFresh_) {
        waitingFresh_ = false;
        return;
    }
    if (!waiting_->picture.encoded()) {
        waiting_->picture.png();
        return;
    }
    if (!waiting_->creamMask.encoded()) {
        waiting_->creamMask.png();
        return;
    }
    if (!waitingText_) {
        waitingText_ = std::make_shared<std::string>(encodeKeptMakeover(*waiting_));
        return;
    }
    writer_->request([text = std::move(waitingText_)](std::string* bytes) {
        *bytes = std::move(*text);
        return true;
    });
    waiting_.reset();
}

void MakeoverKeeper::request(const std::shared_ptr<const KeptMakeover>& made) {
    // The lambda holds its own share, so the make-over outlives a later keep() that replaces
    // kept_.
    writer_->request([made](std::string* bytes) {
        *bytes = encodeKeptMakeover(*made);
        return true;
    });
}

void MakeoverKeeper::reportWrites() {
    if (!writer_) return;
    if (waiting_) stepWaiting();
    for (const eng::LatestFileWriter::Outcome& done : writer_->takeOutcomes()) {
        // Two ENOSPC failures in a row give one line; a success between them resets quietErrno_,
        // and the second is said too.
        if (done.error != 0) {
            // A full disk fails every write until space is freed: said once.
            if (done.error != quietErrno_)
                eng::warn("kept make-over %s cannot be written (%s); the last one kept stays",
                          path_.c_str(), std::strerror(done.error));
            quietErrno_ = done.error;
            continue;
        }
        quietErrno_ = 0;
        if (!done.wrote) continue;
        ++written_;
        eng::browser::persistStorage();
    }
}

void MakeoverKeeper::finish() {
    if (!writer_) return;
    if (waiting_) {
        // Handed over whole, without the remaining steps, and cleared so that reportWrites() below
        // finds nothing waiting.
        request(waiting_);
        waiting_.reset();
        waitingText_.reset();
    }
    writer_->finish();
    reportWrites();
}
