// One line of a driver script: the parser and every command's argument checks. A line it takes
// must hold only values a run can play; a line it refuses must say why in printable text.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/DesktopPlatform.h"
#include "tools/ScriptCommand.h"

namespace {

void fault(const char* what, const std::string& line) {
    std::fprintf(stderr, "%s, for a line of %zu bytes\n", what, line.size());
    std::abort();
}

bool finite(float v) {
    return std::isfinite(v);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string line(reinterpret_cast<const char*>(data), size);
    ScriptCommand c;
    std::string error;
    if (!parseScriptLine(line, &c, &error)) {
        if (error.empty()) fault("a refused line gave no reason", line);
        // The reason reaches a terminal: only printable ASCII, whatever the line held.
        for (unsigned char ch : error)
            if (ch < 0x20 || ch > 0x7e) fault("the reason holds an unprintable byte", line);
        return 0;
    }
    using Type = ScriptCommand::Type;
    switch (c.type) {
        case Type::Frames:
            if (c.frames < 0 || c.frames > kMaxScriptFrames) fault("frames out of range", line);
            break;
        case Type::Touch:
        case Type::Tap:
            if (!finite(c.x1) || !finite(c.y1)) fault("a touch at no point", line);
            break;
        case Type::Drag:
            if (!finite(c.x1) || !finite(c.y1) || !finite(c.x2) || !finite(c.y2))
                fault("a drag through no point", line);
            if (c.steps < 1 || c.steps > 1000000) fault("drag steps out of range", line);
            break;
        case Type::PlatformCall:
            if (c.method != "ScaleMyView" && !c.text.empty())
                fault("a text for a method that takes none", line);
            break;
        case Type::PlatformFail:
            if (!DesktopPlatform::hasMethod(c.method)) fault("failing no platform method", line);
            break;
        case Type::Dump:
        case Type::Shot:
            if (c.text.empty() || c.text.find('\0') != std::string::npos)
                fault("a file name the file system cannot take", line);
            if (c.type == Type::Shot && c.text == "-") fault("a shot to standard output", line);
            break;
        case Type::None:
        case Type::KeyBack:
        case Type::Background:
        case Type::Foreground:
            break;
    }
    return 0;
}
