#pragma once
// The photos of finished make-overs, kept as PNG files in the album folder of the writable
// folder. Each is named "photo-" + thirteen digits of milliseconds since 1970 + ".png": the
// names sort by time, and a new photo always gets a stamp past the newest one, so it never
// takes an earlier photo's name, however fast photos come or the clock turns back. Only files
// of that pattern are photos: whatever else the folder holds is left alone.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace eng {
class Image;
}

class PhotoAlbum {
  public:
    static constexpr int kMaxPhotos = 60;
    // Milliseconds since 1970: the director's clock unless a test gives one of its own.
    using Clock = std::function<int64_t()>;

    // writablePath ends with '/', as the engine gives it.
    explicit PhotoAlbum(std::string writablePath, Clock clock = {});

    // The photos' names, newest first (only regular files of the photos' pattern).
    std::vector<std::string> photos() const;
    // Writes the picture as the newest photo, atomically and through to the disk, then lets
    // the oldest go while more than kMaxPhotos are kept. False, with a line, when the photo
    // could not be written: the photos before it are then as they were.
    bool add(const eng::Image& picture, std::string* name = nullptr);
    // Removes one photo; false, with a line, when it is no photo or could not be removed.
    bool remove(const std::string& name);
    // Decodes a photo; false, with a line naming it, for one that cannot be read or decoded.
    bool load(const std::string& name, eng::Image* out) const;

    // The photo's path inside the writable folder ("album/NAME"), as the platform side takes it.
    static std::string writableName(const std::string& name);
    static bool isPhotoName(const std::string& name);
    const std::string& folder() const { return folder_; }

  private:
    std::string writable_;
    std::string folder_;
    Clock clock_;
};
