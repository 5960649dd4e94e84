#pragma once
// The play-through script's commands for the programs that play it frame by frame: "@Name"
// resolved to where the running scene shows that node, taps and drags split into single
// touches and single frames.
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "BenchSupport.h"

namespace bench {

// Replaces "@Name" by the design point where the running scene shows that node.
inline std::string resolve(Driver& driver, const std::string& line) {
    const size_t at = line.find('@');
    if (at == std::string::npos) return line;
    const size_t end = line.find(' ', at);
    const std::string name = line.substr(at + 1, end == std::string::npos ? end : end - at - 1);
    const nlohmann::json state = driver.state();
    for (const nlohmann::json& n : state["nodes"]) {
        if (n["name"] == name) {
            std::ostringstream point;
            point << n["world"][0].get<double>() << " " << n["world"][1].get<double>();
            return line.substr(0, at) + point.str() +
                   (end == std::string::npos ? "" : line.substr(end));
        }
    }
    return line.substr(0, at) + "-1 -1";  // not there: a tap on nothing
}

// The script's commands as single touches and single frames, so each frame is timed alone.
inline std::vector<std::string> expand(const std::string& line) {
    std::istringstream in(line);
    std::string verb;
    in >> verb;
    std::vector<std::string> out;
    if (verb == "tap") {
        std::string x, y;
        in >> x >> y;
        out = {"touch began " + x + " " + y, "frames 1", "touch ended " + x + " " + y, "frames 1"};
    } else if (verb == "drag") {
        float x1, y1, x2, y2;
        int steps;
        in >> x1 >> y1 >> x2 >> y2 >> steps;
        out.push_back(bench::line("touch began", {x1, y1}));
        out.push_back("frames 1");
        for (int i = 1; i <= steps; ++i) {
            const float t = float(i) / float(steps);
            out.push_back(bench::line("touch moved", {x1 + (x2 - x1) * t, y1 + (y2 - y1) * t}));
            out.push_back("frames 1");
        }
        out.push_back(bench::line("touch ended", {x2, y2}));
        out.push_back("frames 1");
    } else if (verb == "frames" || verb == "wait") {
        double n = 0;
        in >> n;
        const long frames = verb == "frames" ? long(n) : long(n * 60.0 + 0.5);
        for (long i = 0; i < frames; ++i) out.push_back("frames 1");
    } else {
        out.push_back(line);
    }
    return out;
}

// The commands of a script file, without its blank lines and comments.
inline std::vector<std::string> scriptLines(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line[0] != '#') lines.push_back(line);
    }
    return lines;
}

}  // namespace bench
