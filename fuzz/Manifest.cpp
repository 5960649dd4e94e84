// The package manifest's reader: any text gives either every listed picture with a size the
// engine may make a placeholder of, or nothing at all.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "engine/ManifestReader.h"
#include "fuzz/Finding.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The reader's lines about a refused manifest are neither kept nor printed.
    quietEngineLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::map<std::string, eng::Size> sizes;
    std::vector<std::string> order;
    if (!eng::readManifestSizes(text, &sizes, &order)) {
        if (!sizes.empty() || !order.empty()) fault("a refused manifest kept sizes");
        return 0;
    }
    if (sizes.size() != order.size()) fault("the order and the sizes disagree");
    for (const std::string& name : order) {
        const auto it = sizes.find(name);
        if (it == sizes.end()) fault("a name in the order has no size");
        const eng::Size s = it->second;
        if (!(s.width >= 1 && s.width <= eng::kMaxListedSide && s.height >= 1 &&
              s.height <= eng::kMaxListedSide))
            fault("a listed size out of range");
    }
    return 0;
}
