// The game from process start to its first frame drawn, as a window starts it (pictures decoded
// ahead of need from the start), on the headless video driver. Prints the monotonic clock (ns)
// at the moment the first frame is read back, then exits.
#include <time.h>

#include <cstdio>

#include "app/GameApp.h"
#include "app/GameRuntimeOptions.h"
#include "engine/Director.h"
#include "engine/Renderer.h"
#include "engine/Runtime.h"

int main(int argc, char** argv) {
    eng::RuntimeOptions options = gameRuntimeOptions();
    options.headless = true;
    options.prefetchPictures = true;
    options.writableDir = argc > 1 ? argv[1] : "";
    eng::Runtime runtime(options);
    if (!runtime.start()) return 1;
    eng::Director& director = eng::Director::instance();
    director.debugLog().setEcho(false);
    GameApp app;
    app.applicationDidFinishLaunching();
    director.tick();
    director.drawScene();
    director.renderer()->endFrame();
    director.renderer()->readFrameReused();
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    std::printf("%lld\n", (long long)now.tv_sec * 1000000000LL + now.tv_nsec);
    std::fflush(stdout);
    return 0;
}
