#pragma once
// The game's debug log: every line is printed on standard error, so that standard output carries
// only what a program asked for (the driver's dumps), and kept for the state dump while records
// are kept (script runs; windowed play keeps none, so its memory stays flat).
#include <string>
#include <vector>

namespace eng {

struct LogLine {
    std::string tag;
    std::string text;
};

class Log {
public:
    // Bytes that are not UTF-8 are replaced (U+FFFD), so every line can go into JSON.
    void write(const std::string& tag, const std::string& text);
    const std::vector<LogLine>& lines() const { return lines_; }
    void setEcho(bool on) { echo_ = on; }
    void setKeepLines(bool on) { keep_ = on; }
    void clear() { lines_.clear(); }

private:
    std::vector<LogLine> lines_;
    bool echo_ = true;
    bool keep_ = true;
};

// printf-style debug line without a tag, and with one.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
void logTag(const char* tag, const char* format, ...) __attribute__((format(printf, 2, 3)));
// Engine diagnostics go to standard error only: they are not the game's debug lines.
void warn(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace eng
