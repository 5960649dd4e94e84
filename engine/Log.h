#pragma once
// The game's debug log: every line is kept (the state dump shows them) and printed on standard
// error, so that standard output carries only what a program asked for (the driver's dumps).
#include <string>
#include <vector>

namespace eng {

struct LogLine {
    std::string tag;
    std::string text;
};

class Log {
public:
    void write(const std::string& tag, const std::string& text);
    const std::vector<LogLine>& lines() const { return lines_; }
    void setEcho(bool on) { echo_ = on; }
    void clear() { lines_.clear(); }

private:
    std::vector<LogLine> lines_;
    bool echo_ = true;
};

// printf-style debug line without a tag, and with one.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
void logTag(const char* tag, const char* format, ...) __attribute__((format(printf, 2, 3)));
// Engine diagnostics go to standard error only: they are not the game's debug lines.
void warn(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace eng
