// The kept make-over's reader, on any bytes in makeover.json: what it takes is a make-over
// whose file text reads back to the very same make-over.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "makeover/KeptMakeoverFile.h"

namespace {

void fault(const char* what) {
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    KeptMakeover kept;
    std::string why;
    if (!decodeKeptMakeover(text, &kept, &why)) {
        if (why.empty()) fault("a refused file gives no reason");
        return 0;
    }
    const std::string written = encodeKeptMakeover(kept);
    KeptMakeover back;
    if (!decodeKeptMakeover(written, &back, &why)) fault("a kept make-over's own text is refused");
    if (encodeKeptMakeover(back) != written) fault("a kept make-over reads back different");
    return 0;
}
