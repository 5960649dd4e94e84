#pragma once
// The one way a camera picture becomes a photo of the album: written into the album (encoded
// and through to the disk on a worker where the engine has threads, so a tap never waits for
// the disk), then held until the storage that outlives the page has confirmed it (a web page's
// IndexedDB; on a desktop the written file is that storage), and only then taken. A photo the
// storage refused is removed from the album again, so a later save never keeps it half-way and
// the album never lists it. A run that must replay the same (the headless driver) keeps each
// photo within the tap instead, its save to the browser in the background, so its outcome lands
// at the same frame in every replay.
#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Image.h"

class PhotoKeeping {
  public:
    enum class Timing { WithinTheTap, Behind };
    // The storage asked to hold what the album wrote; it calls answered once, on the frame
    // loop's thread, with whether it did.
    using Store = std::function<void(std::function<void(bool stored)> answered)>;
    struct Outcome {
        bool kept = false;
        std::string name;  // the photo's name when kept
    };

    // writablePath ends with '/', as the engine gives it; the store is the browser's unless a
    // test gives one.
    explicit PhotoKeeping(std::string writablePath, Store store = {});
    // Waits for a write under way; the storage's answer to it still removes a refused photo.
    ~PhotoKeeping();
    PhotoKeeping(const PhotoKeeping&) = delete;
    PhotoKeeping& operator=(const PhotoKeeping&) = delete;

    // WithinTheTap for a run that must replay the same, else Behind.
    static Timing defaultTiming();
    // A photo is on its way: no other is started until its outcome is taken.
    bool busy() const;
    // Starts keeping picture as the newest photo, named from stamp (milliseconds since 1970)
    // or past the newest one. WithinTheTap, or Behind without threads or storage to wait for,
    // may have the outcome ready before this returns.
    void keep(eng::Image picture, int64_t stamp, Timing timing);
    // The outcome of the photo on its way, once, when it is there; called on the frame loop.
    std::optional<Outcome> take();

  private:
    struct Written {
        bool ok = false;
        std::string name;
        std::vector<std::string> lines;  // the album's lines, said on the frame loop
    };
    struct Settled;
    static Written write(const std::string& writable, const eng::Image& picture, int64_t stamp);
    void land(Written written);

    std::string writable_;
    Store store_;
    std::future<Written> writing_;
    std::shared_ptr<Settled> settled_;  // shared with the storage's answer, which may come late
};
