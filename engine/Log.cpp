/*
 * Formats printf-style messages and sends them down one of two paths. Debug lines go to the
 * Director's log, which repairs their encoding, echoes them and keeps them as its switches say.
 * Diagnostics go straight to standard error, so those switches do not affect them.
 */
#include "Log.h"

#include <cstdarg>
#include <cstdio>

#include "Director.h"
#include "Utf8.h"

namespace eng {

namespace {

std::string formatV(const char* format, va_list args) {
    va_list copy;
    va_copy(copy, args);
    // The first pass only measures. It uses up the copy, because a va_list cannot be walked twice.
    const int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (n <= 0) return std::string();
    // One byte more for the terminator: "abc" measures 3, needs 4, and is cut back to 3.
    std::string out(static_cast<size_t>(n) + 1, '\0');
    std::vsnprintf(out.data(), out.size(), format, args);
    out.resize(static_cast<size_t>(n));
    return out;
}

}  // namespace

void Log::write(const std::string& rawTag, const std::string& rawText) {
    LogLine line{validUtf8(rawTag), validUtf8(rawText)};
    if (echo_) {
        if (line.tag.empty())
            std::fprintf(stderr, "%s\n", line.text.c_str());
        else
            std::fprintf(stderr, "[%s] %s\n", line.tag.c_str(), line.text.c_str());
        std::fflush(stderr);
    }
    // Moved last, since the echo above still reads the line.
    if (keep_) lines_.push_back(std::move(line));
}

void log(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string text = formatV(format, args);
    va_end(args);
    Director::instance().debugLog().write("", text);
}

void logTag(const char* tag, const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string text = formatV(format, args);
    va_end(args);
    Director::instance().debugLog().write(tag ? tag : "", text);
}

void warn(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string text = formatV(format, args);
    va_end(args);
    if (!text.empty() && text.back() == '\n') text.pop_back();
    std::fprintf(stderr, "[engine] %s\n", text.c_str());
}

}  // namespace eng
