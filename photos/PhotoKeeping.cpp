/*
 * Takes a picture from the album's write, through the store's answer, to one outcome. keep()
 * starts the write, on a worker where it can; take() lands a finished write, which asks the store,
 * and later hands the outcome out. Within the tap the outcome follows from the write alone.
 * settled_ is both the busy mark and the place where the outcome arrives.
 */
#include "photos/PhotoKeeping.h"

#include <chrono>
#include <system_error>
#include <utility>

#include "engine/Browser.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Threads.h"
#include "photos/PhotoAlbum.h"

// What became of the photo on its way; the storage's answer fills it in, even after the
// keeping that asked is gone.
struct PhotoKeeping::Settled {
    std::string writable;
    std::optional<Outcome> outcome;
};

namespace {

void settle(PhotoKeeping::Outcome* outcome, const std::string& writable, const std::string& name,
            bool stored) {
    PhotoAlbum album(writable);
    if (!stored) {
        eng::log("The photo %s is let go: the browser's storage did not keep it", name.c_str());
        // Removed from the page's folder and saved so: no later save keeps it half-way.
        album.remove(name);
        *outcome = {false, ""};
        return;
    }
    // Old photos go only after the new one is stored, so a refused photo costs none of them. The
    // save that follows covers this removal too.
    album.makeRoomBeside(name);
    eng::browser::persistStorage();
    eng::browser::askToKeepStorage([](const std::string& answer) {
        eng::log("Storage kept when space runs short: %s", answer.c_str());
    });
    *outcome = {true, name};
}

}  // namespace

PhotoKeeping::PhotoKeeping(std::string writablePath, Store store)
    : writable_(std::move(writablePath)),
      store_(store ? std::move(store) : Store(eng::browser::persistStorageThen)) {}

PhotoKeeping::~PhotoKeeping() {
    // get() waits for the worker, and land() still needs store_, so this has to happen before the
    // members go.
    if (writing_.valid()) land(writing_.get());
}

PhotoKeeping::Timing PhotoKeeping::defaultTiming() {
    return eng::Director::instance().replayable() ? Timing::WithinTheTap : Timing::Behind;
}

bool PhotoKeeping::busy() const {
    return settled_ != nullptr;
}

// May run on a worker, so it touches no member and collects the album's lines for land() to log.
PhotoKeeping::Written PhotoKeeping::write(const std::string& writable, const eng::Image& picture,
                                          int64_t stamp) {
    Written written;
    PhotoAlbum album(
        writable, [stamp] { return stamp; },
        [&written](const std::string& line) { written.lines.push_back(line); });
    written.ok = album.write(picture, &written.name);
    return written;
}

// Call only while busy() is false: a new settled_ would displace the one still awaited.
void PhotoKeeping::keep(eng::Image picture, int64_t stamp, Timing timing) {
    settled_ = std::make_shared<Settled>();
    settled_->writable = writable_;
    if (timing == Timing::WithinTheTap) {
        Written written = write(writable_, picture, stamp);
        for (const std::string& line : written.lines) eng::log("%s", line.c_str());
        if (written.ok) {
            PhotoAlbum(writable_).makeRoomBeside(written.name);
            eng::browser::persistStorage();
        }
        settled_->outcome = Outcome{written.ok, written.ok ? written.name : ""};
        return;
    }
    // Shared rather than moved into the task, so the picture is still here to write when no thread
    // can be started.
    const auto shared = std::make_shared<const eng::Image>(std::move(picture));
    if (eng::kHasThreads) {
        try {
            writing_ = std::async(std::launch::async, [writable = writable_, shared, stamp] {
                return write(writable, *shared, stamp);
            });
            return;
        } catch (const std::system_error&) {
            // No thread to be had: the photo is written here instead.
        }
    }
    land(write(writable_, *shared, stamp));
}

void PhotoKeeping::land(Written written) {
    for (const std::string& line : written.lines) eng::log("%s", line.c_str());
    if (!written.ok) {
        settled_->outcome = Outcome{false, ""};
        return;
    }
    // Captures settled and not this, as the answer may outlive the keeping. A store that answers
    // at once sets the outcome before land() returns.
    store_([settled = settled_, name = written.name](bool stored) {
        Outcome outcome;
        settle(&outcome, settled->writable, name, stored);
        settled->outcome = outcome;
    });
}

std::optional<PhotoKeeping::Outcome> PhotoKeeping::take() {
    // A wait of zero only asks whether the worker is done; get() then empties the future, so each
    // write lands once.
    if (writing_.valid() && writing_.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
        land(writing_.get());
    if (!settled_ || !settled_->outcome) return std::nullopt;
    const Outcome outcome = *settled_->outcome;
    settled_.reset();
    return outcome;
}
