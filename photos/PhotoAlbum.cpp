#include "photos/PhotoAlbum.h"

#include <algorithm>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "engine/AtomicFile.h"
#include "engine/Browser.h"
#include "engine/Director.h"
#include "engine/Folder.h"
#include "engine/Image.h"
#include "engine/ImageScale.h"
#include "engine/Log.h"
#include "engine/PngDecoder.h"
#include "engine/RegularFile.h"
#include "photos/PhotoHeader.h"

namespace {

const char kFolderName[] = "album";
const std::string kPrefix = "photo-";
const std::string kThumbnailPrefix = ".thumb-";
const std::string kSuffix = ".png";
constexpr size_t kStampDigits = 13;
// A photo is one PNG of the screen; anything much larger is no photo of ours.
constexpr size_t kMaxPhotoBytes = 16u << 20;
constexpr size_t kMaxThumbnailBytes = 1u << 20;
// Names tried past a taken one before the photo is given up: far more than copies of the game
// ever take at once.
constexpr int kMaxNameAttempts = 100000;
// Another copy may let the same oldest photo go first; the album then looks again.
constexpr int kMaxRoomAttempts = 3;

int64_t directorClockMs() {
    return eng::Director::instance().clockMs();
}

// Needs a name that passed isPhotoName(), since stoll throws when it finds no digits. Thirteen
// digits fit easily in 64 bits.
int64_t stampOf(const std::string& name) {
    return std::stoll(name.substr(kPrefix.size(), kStampDigits));
}

std::string digitsOf(int64_t stamp) {
    char digits[32];
    std::snprintf(digits, sizeof digits, "%013lld", static_cast<long long>(stamp));
    return digits;
}

std::string nameFor(int64_t stamp) {
    return kPrefix + digitsOf(stamp) + kSuffix;
}

bool isCameraPicture(const std::string& folder, const std::string& name) {
    eng::PngHeader header;
    return readPhotoHeader(folder, name, &header) &&
           isPictureOfSize(header, PhotoAlbum::kPhotoWidth, PhotoAlbum::kPhotoHeight);
}

// Whether a picture of the header is no larger than a camera picture, so decoding it costs
// no more than a photo does.
bool withinPhotoSize(const eng::PngHeader& header) {
    return uint64_t(header.width) * header.height <=
           uint64_t(PhotoAlbum::kPhotoWidth) * PhotoAlbum::kPhotoHeight;
}

}  // namespace

PhotoAlbum::PhotoAlbum(std::string writablePath, Clock clock, Lines lines)
    : writable_(std::move(writablePath)),
      folder_(writable_ + kFolderName),
      clock_(clock ? std::move(clock) : Clock(directorClockMs)),
      lines_(std::move(lines)) {}

void PhotoAlbum::say(const char* format, ...) const {
    // A line never changes what the caller reads of errno after it.
    const int error = errno;
    va_list args, again;
    va_start(args, format);
    va_copy(again, args);
    const int length = std::vsnprintf(nullptr, 0, format, args);
    va_end(args);
    std::string text(length > 0 ? size_t(length) + 1 : 1, '\0');
    if (length > 0) std::vsnprintf(text.data(), text.size(), format, again);
    va_end(again);
    text.resize(length > 0 ? size_t(length) : 0);
    if (lines_)
        lines_(text);
    else
        eng::log("%s", text.c_str());
    errno = error;
}

// The length, 6 + 13 + 4 = 23, is checked first, which keeps the later positions in range. As only
// digits may stand between prefix and suffix, an accepted name cannot contain a '/' and lead out
// of the folder.
bool PhotoAlbum::isPhotoName(const std::string& name) {
    if (name.size() != kPrefix.size() + kStampDigits + kSuffix.size()) return false;
    if (name.compare(0, kPrefix.size(), kPrefix) != 0) return false;
    if (name.compare(name.size() - kSuffix.size(), kSuffix.size(), kSuffix) != 0) return false;
    for (size_t i = kPrefix.size(); i < kPrefix.size() + kStampDigits; ++i)
        if (name[i] < '0' || name[i] > '9') return false;
    return true;
}

std::string PhotoAlbum::thumbnailName(const std::string& photoName) {
    return kThumbnailPrefix + photoName.substr(kPrefix.size(), kStampDigits) + kSuffix;
}

std::string PhotoAlbum::writableName(const std::string& name) {
    return std::string(kFolderName) + "/" + name;
}

std::vector<std::string> PhotoAlbum::photos() const {
    std::vector<std::string> names;
    // A missing folder is an album without photos.
    if (!eng::listRegularFiles(folder_, &names) && errno != ENOENT)
        say("The album %s cannot be read: %s", folder_.c_str(), std::strerror(errno));
    names.erase(std::remove_if(names.begin(), names.end(),
                               [this](const std::string& n) {
                                   return !isPhotoName(n) || !isCameraPicture(folder_, n);
                               }),
                names.end());
    // Equal lengths and fixed-width digits: the names sort by time.
    std::sort(names.begin(), names.end(), std::greater<std::string>());
    return names;
}

bool PhotoAlbum::add(const eng::Image& picture, std::string* name) {
    std::string newName;
    if (!write(picture, &newName)) return false;
    makeRoomBeside(newName);
    eng::browser::persistStorage();
    if (name) *name = newName;
    return true;
}

bool PhotoAlbum::write(const eng::Image& picture, std::string* name) {
    if (picture.width() != kPhotoWidth || picture.height() != kPhotoHeight) {
        say("The photo could not be saved: it is %d x %d, not the camera's %d x %d",
            picture.width(), picture.height(), kPhotoWidth, kPhotoHeight);
        return false;
    }
    if (!eng::makeFolder(folder_)) {
        say("The photo could not be saved: no album folder %s: %s", folder_.c_str(),
            std::strerror(errno));
        return false;
    }
    const std::vector<std::string> kept = photos();
    int64_t first = std::max<int64_t>(clock_(), 0);
    if (!kept.empty()) first = std::max(first, stampOf(kept.front()) + 1);
    if (first > kLastStamp) {
        say("The album is full: no photo can come after %s", kept.front().c_str());
        return false;
    }
    const std::string png = picture.encodePng();
    if (png.empty()) {
        say("The photo could not be saved: it could not be encoded");
        return false;
    }
    const auto candidate = [first](int attempt) {
        const int64_t stamp = first + attempt;
        return attempt < kMaxNameAttempts && stamp <= kLastStamp ? nameFor(stamp) : std::string();
    };
    std::string newName;
    if (!eng::writeNewFileAtomically(folder_, png, candidate, &newName, eng::Durability::Disk)) {
        if (errno == EEXIST)
            say("The album is full: every photo name from %s on is taken", nameFor(first).c_str());
        else
            say("The photo could not be saved in %s: %s", folder_.c_str(), std::strerror(errno));
        return false;
    }
    keepThumbnail(newName, eng::boxScaled(picture, kThumbnailWidth, kThumbnailHeight));
    if (name) *name = newName;
    return true;
}

void PhotoAlbum::makeRoomBeside(const std::string& newName) {
    // Listed again after the write, so photos another copy took meanwhile count too; one photo
    // in, at most one out.
    for (int attempt = 0; attempt < kMaxRoomAttempts; ++attempt) {
        const std::vector<std::string> kept = photos();
        if (kept.size() <= static_cast<size_t>(kMaxPhotos)) return;
        const std::string& oldest = kept.back();
        if (oldest == newName) return;
        if (removeFiles(oldest)) {
            say("The album keeps %d photos: the oldest, %s, goes", kMaxPhotos, oldest.c_str());
            return;
        }
        if (errno != ENOENT) {
            say("The album could not let %s go: %s", oldest.c_str(), std::strerror(errno));
            return;
        }
    }
}

bool PhotoAlbum::removeFiles(const std::string& name) {
    // The small copy first: a photo never stays without a way to make it again, and a small
    // copy never stays without its photo.
    const std::string thumbnail = thumbnailName(name);
    if (!eng::removeFileIn(folder_, thumbnail) && errno != ENOENT)
        say("The small copy %s could not be removed: %s", thumbnail.c_str(), std::strerror(errno));
    return eng::removeFileIn(folder_, name);
}

bool PhotoAlbum::remove(const std::string& name) {
    if (!isPhotoName(name)) {
        say("The album has no photo %s", name.c_str());
        return false;
    }
    if (!removeFiles(name)) {
        say("The photo %s could not be removed: %s", name.c_str(), std::strerror(errno));
        return false;
    }
    eng::browser::persistStorage();
    return true;
}

bool PhotoAlbum::load(const std::string& name, eng::Image* out) const {
    *out = eng::Image();
    if (!isPhotoName(name)) {
        say("The album has no photo %s", name.c_str());
        return false;
    }
    // A link is no photo of ours, even one named like it: the album reads only its own files.
    if (!eng::isRegularFileIn(folder_, name)) {
        say("The photo %s is skipped: it is no file of the album's own", name.c_str());
        return false;
    }
    // The header first: a small file may describe a huge picture.
    eng::PngHeader header;
    if (readPhotoHeader(folder_, name, &header) && !withinPhotoSize(header)) {
        say("The photo %s is skipped: it is %u x %u, larger than the camera makes", name.c_str(),
            header.width, header.height);
        return false;
    }
    std::string bytes;
    const eng::ReadResult read = eng::readRegularFile(folder_ + "/" + name, kMaxPhotoBytes, &bytes);
    if (read != eng::ReadResult::Ok) {
        say("The photo %s is skipped: %s", name.c_str(), eng::describe(read).c_str());
        return false;
    }
    // Checked again on the bytes decoded: the file may have changed since the look above.
    if (!eng::readPngHeader(bytes, &header)) {
        say("The photo %s is skipped: it is no picture", name.c_str());
        return false;
    }
    if (!withinPhotoSize(header)) {
        say("The photo %s is skipped: it is %u x %u, larger than the camera makes", name.c_str(),
            header.width, header.height);
        return false;
    }
    if (!eng::decodePng(bytes, name, out)) {
        say("The photo %s is skipped: it is no picture", name.c_str());
        return false;
    }
    return true;
}

bool PhotoAlbum::readThumbnail(const std::string& thumbName, eng::Image* out) const {
    eng::PngHeader header;
    if (!readPhotoHeader(folder_, thumbName, &header) ||
        !isPictureOfSize(header, kThumbnailWidth, kThumbnailHeight))
        return false;
    std::string bytes;
    if (eng::readRegularFile(folder_ + "/" + thumbName, kMaxThumbnailBytes, &bytes) !=
            eng::ReadResult::Ok ||
        !eng::readPngHeader(bytes, &header) ||
        !isPictureOfSize(header, kThumbnailWidth, kThumbnailHeight))
        return false;
    return eng::decodePng(bytes, thumbName, out);
}

void PhotoAlbum::keepThumbnail(const std::string& name, const eng::Image& thumbnail) const {
    const std::string png = thumbnail.encodePng();
    // A small copy can always be made again: it need not wait for the disk.
    if (png.empty() ||
        !eng::writeFileAtomically(folder_ + "/" + thumbnailName(name), png, eng::Durability::Cache))
        say("The small copy of %s could not be kept: %s", name.c_str(),
            png.empty() ? "it could not be encoded" : std::strerror(errno));
}

bool PhotoAlbum::loadThumbnail(const std::string& name, eng::Image* out) const {
    *out = eng::Image();
    if (!isPhotoName(name)) {
        say("The album has no photo %s", name.c_str());
        return false;
    }
    int64_t photoTime = 0, thumbTime = 0;
    if (!eng::regularFileTimeIn(folder_, name, &photoTime)) {
        say("The photo %s is skipped: it is no file of the album's own", name.c_str());
        return false;
    }
    const std::string thumbName = thumbnailName(name);
    if (eng::regularFileTimeIn(folder_, thumbName, &thumbTime) && thumbTime >= photoTime &&
        readThumbnail(thumbName, out))
        return true;
    eng::Image photo;
    if (!load(name, &photo)) {
        say("The photo %s has no small copy: neither it nor its photo can be read", name.c_str());
        return false;
    }
    *out = eng::boxScaled(photo, kThumbnailWidth, kThumbnailHeight);
    keepThumbnail(name, *out);
    eng::browser::persistStorage();
    return true;
}
