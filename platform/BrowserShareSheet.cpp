/*
 * Reads a saved picture whole and passes its bytes to the offer, reporting failure of either step
 * to the caller.
 */
#include "platform/BrowserShareSheet.h"

#include <cstdio>

#include "engine/Log.h"
#include "engine/RegularFile.h"

bool offerSharedPicture(const std::string& path, const DownloadOffer& offer) {
    std::string bytes;
    const eng::ReadResult read = eng::readRegularFile(path, kMaxSharedBytes, &bytes);
    if (read != eng::ReadResult::Ok) {
        std::fprintf(stderr, "[platform] share sheet: cannot offer %s: %s\n", path.c_str(),
                     eng::describe(read).c_str());
        return false;
    }
    const size_t slash = path.rfind('/');
    // "album/a.png" gives "a.png", and a path without a slash is used whole. An empty name is
    // refused before the offer is called.
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (name.empty() || !offer || !offer(name, bytes)) {
        std::fprintf(stderr, "[platform] share sheet: the browser took no download of %s\n",
                     path.c_str());
        return false;
    }
    eng::logTag("platform", "share sheet: %s offered to the browser", name.c_str());
    return true;
}
