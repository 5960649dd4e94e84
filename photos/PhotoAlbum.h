#pragma once
// The photos of finished make-overs, kept as PNG files in the album folder of the writable
// folder. Each is named "photo-" + thirteen digits of milliseconds since 1970 + ".png": the
// names sort by time, and a new photo gets a stamp past the newest one. A photo's name never
// replaces a file: when another copy of the game took that name meanwhile, the next stamp is
// taken. Only files of that pattern whose PNG header is that of a camera picture
// (kPhotoWidth x kPhotoHeight) are photos: whatever else the folder holds is left alone.
// Beside each photo is its small copy for the album's pages, ".thumb-" + the same digits +
// ".png", hidden and never a photo; it is made again when missing or older than its photo.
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
    // The camera's picture: the whole design space at full scale.
    static constexpr int kPhotoWidth = 1024;
    static constexpr int kPhotoHeight = 768;
    // The album's page shows a photo at 0.234375 of its size.
    static constexpr int kThumbnailWidth = 240;
    static constexpr int kThumbnailHeight = 180;
    // Thirteen digits: past this stamp the album takes no photo.
    static constexpr int64_t kLastStamp = 9999999999999;
    // Milliseconds since 1970: the director's clock unless a test gives one of its own.
    using Clock = std::function<int64_t()>;
    // Where the album's lines go: the game's debug log unless given (an album on a worker
    // thread keeps them for the frame loop, which alone writes the log).
    using Lines = std::function<void(const std::string& line)>;

    // writablePath ends with '/', as the engine gives it.
    explicit PhotoAlbum(std::string writablePath, Clock clock = {}, Lines lines = {});

    // The photos' names, newest first: regular files of the photos' pattern whose header is a
    // camera picture's.
    std::vector<std::string> photos() const;
    // Writes a camera picture as the newest photo, atomically and through to the disk, under a
    // name no file holds, then makes its small copy and, while more than kMaxPhotos are kept,
    // lets the one oldest photo go. False, with a line, when the photo could not be written,
    // the picture is not of the camera's size or no stamp is left ("The album is full"): the
    // photos before it are then as they were.
    bool add(const eng::Image& picture, std::string* name = nullptr);
    // The first half of add: the photo and its small copy written, nothing let go and nothing
    // saved to the browser's storage, for a photo that is taken only once its storage said so.
    bool write(const eng::Image& picture, std::string* name = nullptr);
    // The second half: while more than kMaxPhotos are kept, the one oldest photo goes (never
    // newName).
    void makeRoomBeside(const std::string& newName);
    // Removes one photo and its small copy; false, with a line, when it is no photo or could
    // not be removed.
    bool remove(const std::string& name);
    // Decodes a photo; false, with a line naming it, for one that cannot be read or decoded or
    // whose header says it is larger than a camera picture (refused before any decoding).
    bool load(const std::string& name, eng::Image* out) const;
    // The photo's small copy, kThumbnailWidth x kThumbnailHeight, made again from the photo
    // (and kept) when it is missing, older than the photo or unreadable; false, with a line,
    // when neither it nor the photo can be read.
    bool loadThumbnail(const std::string& name, eng::Image* out) const;

    // The photo's path inside the writable folder ("album/NAME"), as the platform side takes it.
    static std::string writableName(const std::string& name);
    static bool isPhotoName(const std::string& name);
    // The name of a photo's small copy in the album folder.
    static std::string thumbnailName(const std::string& photoName);
    const std::string& folder() const { return folder_; }

  private:
    void keepThumbnail(const std::string& name, const eng::Image& thumbnail) const;
    bool readThumbnail(const std::string& thumbName, eng::Image* out) const;
    void say(const char* format, ...) const __attribute__((format(printf, 2, 3)));
    bool removeFiles(const std::string& name);

    std::string writable_;
    std::string folder_;
    Clock clock_;
    Lines lines_;
};
