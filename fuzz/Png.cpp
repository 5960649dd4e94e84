// The PNG decoder of the engine's one picture path.
#include "engine/PngDecoder.h"
#include "fuzz/PictureDecoding.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    quietEngineLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    checkDecoding(eng::decodePng, "fuzz.png", data, size);
    return 0;
}
