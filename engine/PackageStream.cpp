/*
 * Asks the page's JavaScript object how much of the download is in, and turns that into yes-or-no
 * answers and a bar. In a browser build the state is read afresh on each call; other builds answer
 * with constants. The per-file checks look in the file system only while the rest is still
 * streaming.
 */
#include "PackageStream.h"

#include <algorithm>

#include "Director.h"
#include "Geometry.h"
#include "Log.h"
#include "Renderer.h"
#include "SoundPlayer.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace eng {
namespace package {

#ifdef __EMSCRIPTEN__

bool restArrived() {
    // A page without a streamed rest (web/package-stream.js not loaded) has it all.
    return EM_ASM_INT({
               const rest = Module["fangcoifRest"];
               return !rest || rest.arrived ? 1 : 0;
           }) != 0;
}

float restProgress() {
    // Until the total is known the share is 0, which also avoids dividing by zero.
    const double share = EM_ASM_DOUBLE({
        const rest = Module["fangcoifRest"];
        if (!rest || rest.arrived) return 1;
        return rest.total > 0 ? rest.loaded / rest.total : 0;
    });
    return std::clamp(float(share), 0.0f, 1.0f);
}

#else

bool restArrived() {
    return true;
}
float restProgress() {
    return 1.0f;
}

#endif

bool filesArrived(const std::vector<std::string>& names) {
    // One return serves two cases: no names gives the state of the whole rest, and a finished rest
    // gives true without any lookup.
    if (names.empty() || restArrived()) return restArrived();
    const SoundPlayer& files = Director::instance().soundPlayer();
    return std::all_of(names.begin(), names.end(),
                       [&](const std::string& name) { return !files.resolve(name).empty(); });
}

bool fileComing(const std::string& name) {
    if (restArrived()) return false;
    const FileUtils& files = Director::instance().fileUtils();
    // Only absence is tested, so a name found nowhere also counts as coming until the rest is in.
    return !files.isFileExist(files.fullPathForFilename(name));
}

void drawProgress(Renderer& renderer, float fraction) {
    const float share = std::clamp(fraction, 0.0f, 1.0f);
    const Size design = Director::instance().winSize();
    renderer.fillRect(Rect(0, 0, design.width, design.height), {0, 0, 0, 90});
    const Rect track((design.width - 500) / 2, 104, 500, 28);
    renderer.fillRect(track, {255, 255, 255, 230});
    // A border of 4 on each side leaves 492 by 20; half the share fills 246.
    const Rect inside(track.minX() + 4, track.minY() + 4, track.size.width - 8, 20);
    renderer.fillRect(inside, {70, 70, 80, 255});
    if (share > 0.0f)
        renderer.fillRect(Rect(inside.minX(), inside.minY(), inside.size.width * share, 20),
                          {255, 112, 67, 255});
}

void WaitBar::draw(Renderer& renderer, bool sceneWaiting) {
    // Logs on a change only, so it must also be called with false for the end of a wait to be
    // noticed.
    if (sceneWaiting != shown_) {
        // A debug line: the page shows it on its console only with ?debug.
        logTag("page",
               sceneWaiting ? "the next screen waits for its pictures (%.0f%%)"
                            : "the pictures are there (%.0f%%): the next screen opens",
               restProgress() * 100.0);
        shown_ = sceneWaiting;
    }
    if (sceneWaiting) drawProgress(renderer, restProgress());
}

}  // namespace package
}  // namespace eng
