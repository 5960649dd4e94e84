/*
 * Stores, lists, loads and removes photos in one folder, with no index besides the file names.
 * Each listing reads the folder afresh, and the time stamp in a name gives both the order and the
 * next free name. add() and remove() call persistStorage() once their change is made; their
 * failure paths return before it.
 */
#include "photos/PhotoAlbum.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/Browser.h"
#include "engine/Director.h"
#include "engine/Folder.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/PngDecoder.h"
#include "engine/RegularFile.h"

namespace {

const char kFolderName[] = "album";
const std::string kPrefix = "photo-";
const std::string kSuffix = ".png";
constexpr size_t kStampDigits = 13;
// A photo is one PNG of the screen; anything much larger is no photo of ours.
constexpr size_t kMaxPhotoBytes = 16u << 20;

int64_t directorClockMs() {
    return eng::Director::instance().clockMs();
}

// Needs a name that passed isPhotoName(), since stoll throws when it finds no digits. Thirteen
// digits fit easily in 64 bits.
int64_t stampOf(const std::string& name) {
    return std::stoll(name.substr(kPrefix.size(), kStampDigits));
}

// Zero padding keeps text order equal to time order: 5 gives photo-0000000000005.png. A stamp must
// fit in thirteen digits for isPhotoName() to accept the name.
std::string nameFor(int64_t stamp) {
    char digits[32];
    std::snprintf(digits, sizeof digits, "%013lld", static_cast<long long>(stamp));
    return kPrefix + digits + kSuffix;
}

}  // namespace

// folder_ is built from writable_, the parameter having been moved from, so writable_ must stay
// declared before it. An empty clock selects the director's.
PhotoAlbum::PhotoAlbum(std::string writablePath, Clock clock)
    : writable_(std::move(writablePath)),
      folder_(writable_ + kFolderName),
      clock_(clock ? std::move(clock) : Clock(directorClockMs)) {}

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

std::string PhotoAlbum::writableName(const std::string& name) {
    return std::string(kFolderName) + "/" + name;
}

std::vector<std::string> PhotoAlbum::photos() const {
    std::vector<std::string> names;
    // A missing folder is an album without photos.
    if (!eng::listRegularFiles(folder_, &names) && errno != ENOENT)
        eng::log("The album %s cannot be read: %s", folder_.c_str(), std::strerror(errno));
    names.erase(std::remove_if(names.begin(), names.end(),
                               [](const std::string& n) { return !isPhotoName(n); }),
                names.end());
    // Equal lengths and fixed-width digits: the names sort by time.
    std::sort(names.begin(), names.end(), std::greater<std::string>());
    return names;
}

bool PhotoAlbum::add(const eng::Image& picture, std::string* name) {
    if (!eng::makeFolder(folder_)) {
        eng::log("The photo could not be saved: no album folder %s: %s", folder_.c_str(),
                 std::strerror(errno));
        return false;
    }
    std::vector<std::string> kept = photos();
    int64_t stamp = clock_();
    // If the newest photo has stamp 1000 and the clock says 1000 or 990, the new one gets 1001.
    if (!kept.empty()) stamp = std::max(stamp, stampOf(kept.front()) + 1);
    const std::string newName = nameFor(stamp);
    // The write comes before any removal, so a failure here costs no earlier photo.
    if (!picture.savePng(folder_ + "/" + newName, eng::Durability::Disk)) {
        eng::log("The photo could not be saved as %s", newName.c_str());
        return false;
    }
    kept.insert(kept.begin(), newName);
    // With 60 photos kept, the new one makes 61 and one goes. The name leaves the list before its
    // file is removed, so the loop ends even when removal fails; a file left behind is listed
    // again at the next add(), which retries it. Such a failure still returns true, as the new
    // photo is saved.
    while (kept.size() > static_cast<size_t>(kMaxPhotos)) {
        const std::string oldest = kept.back();
        kept.pop_back();
        if (eng::removeFileIn(folder_, oldest))
            eng::log("The album keeps %d photos: the oldest, %s, goes", kMaxPhotos, oldest.c_str());
        else
            eng::log("The album could not let %s go: %s", oldest.c_str(), std::strerror(errno));
    }
    eng::browser::persistStorage();
    if (name) *name = newName;
    return true;
}

bool PhotoAlbum::remove(const std::string& name) {
    if (!isPhotoName(name)) {
        eng::log("The album has no photo %s", name.c_str());
        return false;
    }
    // The name is checked before this, so other files in the folder cannot be removed through the
    // album.
    if (!eng::removeFileIn(folder_, name)) {
        eng::log("The photo %s could not be removed: %s", name.c_str(), std::strerror(errno));
        return false;
    }
    eng::browser::persistStorage();
    return true;
}

bool PhotoAlbum::load(const std::string& name, eng::Image* out) const {
    if (!isPhotoName(name)) {
        eng::log("The album has no photo %s", name.c_str());
        return false;
    }
    // A link is no photo of ours, even one named like it: the album reads only its own files.
    if (!eng::isRegularFileIn(folder_, name)) {
        eng::log("The photo %s is skipped: it is no file of the album's own", name.c_str());
        return false;
    }
    std::string bytes;
    const eng::ReadResult read = eng::readRegularFile(folder_ + "/" + name, kMaxPhotoBytes, &bytes);
    if (read != eng::ReadResult::Ok) {
        eng::log("The photo %s is skipped: %s", name.c_str(), eng::describe(read).c_str());
        return false;
    }
    // The signature test runs first, so bytes that are plainly no PNG never reach the decoder.
    if (!eng::looksLikePng(bytes) || !eng::decodePng(bytes, name, out)) {
        eng::log("The photo %s is skipped: it is no picture", name.c_str());
        return false;
    }
    return true;
}
