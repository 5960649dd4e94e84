/*
 * Turns the outcome of a picture copy into a log line, a confirmation on success and a bool. The
 * second function only finds the folder and the current time, then hands over to the first.
 */
#include "platform/PicturesShareSheet.h"

#include "engine/Log.h"
#include "platform/PictureCopy.h"
#include "platform/PicturesFolder.h"
#include "platform/ShareConfirmation.h"

bool sharePictureInto(const std::string& path, const std::string& folder, std::time_t when) {
    const PictureCopy copy = copyPictureInto(path, folder, when);
    if (!copy.copied) {
        eng::logTag("platform", "share sheet: no copy in the pictures folder: %s",
                    copy.error.c_str());
        return false;
    }
    eng::logTag("platform", "share sheet: a copy is in %s", copy.path.c_str());
    // The result rests on the copy alone: with no running scene nothing pops up, yet true is
    // returned.
    showShareConfirmation();
    return true;
}

bool sharePictureToPicturesFolder(const std::string& path) {
    const std::string folder = userPicturesFolder();
    if (folder.empty()) {
        eng::logTag("platform", "share sheet: no copy in a pictures folder: the user has no home");
        return false;
    }
    return sharePictureInto(path, folder, std::time(nullptr));
}
