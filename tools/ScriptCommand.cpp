/*
 * Turns one line of text into a ScriptCommand or into the reason it is refused. parseScriptLine
 * resets the command, splits the line into words, cuts a comment and picks a parser by the first
 * word; that parser checks the arguments and fills in the fields its command uses. Failures go
 * through fail, so the message of the innermost check travels up with a plain false. A refused
 * line may leave some fields filled in already, so the command is usable only after a true result.
 */
#include "tools/ScriptCommand.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <type_traits>
#include <vector>

#include "platform/DesktopPlatform.h"
#include "tools/ScriptText.h"

namespace {

using Type = ScriptCommand::Type;

// How much of a refused long line its message shows.
constexpr size_t kQuotedLineStart = 40;

// Lets a parser set the message and leave in one statement; a null error just drops the message.
bool fail(std::string* error, const std::string& message) {
    if (error) *error = message;
    return false;
}

// Any run of white space separates words, so doubled or trailing blanks add no empty word and
// parseScriptLine can look at a word's first character without a length test.
std::vector<std::string> splitWords(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream in(line);
    std::string w;
    while (in >> w) words.push_back(w);
    return words;
}

// Plain decimal: optional sign, digits with an optional fraction. No exponents, hex, inf or nan,
// so a typo never turns into a surprising value.
bool isPlainDecimal(const std::string& s) {
    size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    size_t digits = 0;
    bool dot = false;
    for (; i < s.size(); ++i) {
        if (s[i] >= '0' && s[i] <= '9') {
            ++digits;
        } else if (s[i] == '.' && !dot) {
            dot = true;
        } else {
            return false;
        }
    }
    // One digit on either side of the dot is enough: ".5" and "5." pass, while "-", "." and an
    // empty string are refused.
    return digits > 0;
}

// A plain decimal as a float or a double.
template <typename T>
bool parseDecimal(const std::string& s, T* out, std::string* error) {
    if (!isPlainDecimal(s)) return fail(error, quotedScriptText(s) + " is not a number");
    char* end = nullptr;
    // strtof and strtod set errno on a range error but do not clear it on success, so an old value
    // would look like a failure.
    errno = 0;
    T v;
    // A float is converted straight from the text, so it is rounded once and not first to a
    // double.
    if constexpr (std::is_same_v<T, float>)
        v = std::strtof(s.c_str(), &end);
    else
        v = std::strtod(s.c_str(), &end);
    // The text is already known to be a plain decimal. What is left to catch is a value outside
    // the type's range, or a conversion that stops at the dot because the locale uses another
    // decimal mark.
    if (end != s.c_str() + s.size() || errno == ERANGE || !std::isfinite(v))
        return fail(error, quotedScriptText(s) + " is not a number");
    *out = v;
    return true;
}

// Coordinates are design points, floats like the engine's.
bool parseFloat(const std::string& s, float* out, std::string* error) {
    return parseDecimal(s, out, error);
}

// Base 10 only, so a leading zero does not mean octal. The end test refuses "12x" and "1.5", and
// also a word with a NUL inside, where strtoll stops early. Limits on the value are left to the
// caller.
bool parseInteger(const std::string& s, long long* out, std::string* error) {
    char* end = nullptr;
    errno = 0;
    long long v = s.empty() ? 0 : std::strtoll(s.c_str(), &end, 10);
    if (s.empty() || end != s.c_str() + s.size() || errno == ERANGE)
        return fail(error, quotedScriptText(s) + " is not a whole number");
    *out = v;
    return true;
}

// w must hold at least the command word, which is not counted: "tap 10 20" gives three words and
// got is 2. With an empty w the unsigned subtraction would wrap.
bool expectArgs(const std::vector<std::string>& w, size_t count, std::string* error) {
    size_t got = w.size() - 1;
    if (got == count) return true;
    return fail(error, w[0] + " takes " + std::to_string(count) + " argument" +
                           (count == 1 ? "" : "s") + ", got " + std::to_string(got));
}

bool parseTouchPhase(const std::string& s, eng::TouchPhase* phase) {
    if (s == "began")
        *phase = eng::TouchPhase::Began;
    else if (s == "moved")
        *phase = eng::TouchPhase::Moved;
    else if (s == "ended")
        *phase = eng::TouchPhase::Ended;
    else if (s == "cancelled")
        *phase = eng::TouchPhase::Cancelled;
    else
        return false;
    return true;
}

bool parseTouch(const std::vector<std::string>& w, ScriptCommand* c, std::string* error) {
    if (w.size() != 4 && w.size() != 5)
        return fail(error, "touch takes PHASE X Y [ID], got " + std::to_string(w.size() - 1) +
                               " arguments");
    if (!parseTouchPhase(w[1], &c->phase))
        return fail(error, "unknown touch phase " + quotedScriptText(w[1]) +
                               " (began, moved, ended or cancelled)");
    if (!parseFloat(w[2], &c->x1, error) || !parseFloat(w[3], &c->y1, error)) return false;
    // Without a fifth word touchId keeps the 0 that the reset in parseScriptLine gave it.
    if (w.size() == 5) {
        long long id = 0;
        if (!parseInteger(w[4], &id, error)) return false;
        // Tested while still a long long, so the cast below cannot change the value. Negative ids
        // pass.
        if (id < INT_MIN || id > INT_MAX) return fail(error, "touch id " + w[4] + " is too large");
        c->touchId = static_cast<int>(id);
    }
    c->type = Type::Touch;
    return true;
}

// Zero frames are accepted, and so is the limit itself: 5184000 passes, 5184001 does not.
bool parseFramesCount(const std::string& s, ScriptCommand* c, std::string* error) {
    if (!parseInteger(s, &c->frames, error)) return false;
    if (c->frames < 0) return fail(error, "frames must not be negative");
    if (c->frames > kMaxScriptFrames)
        return fail(error, "frames " + s + " is more than a day of frames (" +
                               std::to_string(kMaxScriptFrames) + ")");
    c->type = Type::Frames;
    return true;
}

bool parseWait(const std::string& s, ScriptCommand* c, std::string* error) {
    // Seconds are read as a double: a float's 24 bits round 86400.01 down to 86400.0078, which
    // is exactly a day of frames.
    double seconds = 0.0;
    if (!parseDecimal(s, &seconds, error)) return false;
    if (seconds < 0.0) return fail(error, "wait must not be negative");
    // Rounds to the nearest whole frame: 0.02 s is 1.2 frames and becomes 1, and 0.005 s is 0.3
    // and becomes 0.
    const double frames = std::round(seconds * 60.0);
    // Compared before the cast, because converting a double that does not fit a long long is
    // undefined. 86400.01 s gives 5184000.6, rounds to 5184001 and is refused.
    if (frames > static_cast<double>(kMaxScriptFrames))
        return fail(error, "wait " + s + " is more than a day (86400 s)");
    c->frames = static_cast<long long>(frames);
    c->type = Type::Frames;
    return true;
}

bool parseDrag(const std::vector<std::string>& w, ScriptCommand* c, std::string* error) {
    if (!expectArgs(w, 5, error)) return false;
    if (!parseFloat(w[1], &c->x1, error) || !parseFloat(w[2], &c->y1, error) ||
        !parseFloat(w[3], &c->x2, error) || !parseFloat(w[4], &c->y2, error))
        return false;
    long long steps = 0;
    if (!parseInteger(w[5], &steps, error)) return false;
    if (steps < 1) return fail(error, "drag needs at least 1 step");
    // Like the lower bound, tested on the long long so that the value fits the int it is cast to.
    if (steps > 1000000) return fail(error, "drag has too many steps");
    c->steps = static_cast<int>(steps);
    c->type = Type::Drag;
    return true;
}

// "platform ScaleMyView TEXT": TEXT is the rest of the line after "ScaleMyView ", kept as is.
std::string textAfterScaleMyView(const std::string& line) {
    // parsePlatform calls this only when the second word is ScaleMyView, so find succeeds, and the
    // word before it cannot hold an earlier match.
    const std::string key = "ScaleMyView";
    size_t at = line.find(key);
    // Skips exactly one separator; further blanks belong to the text.
    size_t start = at + key.size() + 1;
    // For the bare line "platform ScaleMyView" of 20 characters start is 21, and substr would
    // throw for a position past the end.
    return start <= line.size() ? line.substr(start) : std::string();
}

// Needs the line beside its words, because splitting loses the blanks inside a ScaleMyView text.
bool parsePlatform(const std::string& line, const std::vector<std::string>& w, ScriptCommand* c,
                   std::string* error) {
    if (w.size() < 2) return fail(error, "platform takes a method name");
    const std::string& m = w[1];
    if (m == "ScaleMyView") {
        c->type = Type::PlatformCall;
        c->method = m;
        c->text = textAfterScaleMyView(line);
        return true;
    }
    if (m == "fail") {
        // The words "platform" and "fail" are not arguments, hence the 2 taken off in the message.
        if (w.size() != 3)
            return fail(error,
                        "platform fail takes 1 argument, got " + std::to_string(w.size() - 2));
        if (!DesktopPlatform::hasMethod(w[2]))
            return fail(error, quotedScriptText(w[2]) + " is no platform method");
        c->type = Type::PlatformFail;
        c->method = w[2];
        return true;
    }
    if (m == "isAdColonyAdAvailable" || m == "AdColonyVideoShown" || m == "saveShareCallback") {
        if (w.size() != 2)
            return fail(
                error, "platform " + m + " takes no argument, got " + std::to_string(w.size() - 2));
        c->type = Type::PlatformCall;
        c->method = m;
        return true;
    }
    return fail(error, "unknown platform method " + quotedScriptText(m));
}

// b may be null for a command that knows a single word, as key does; tb is then unused.
bool parseWordPair(const std::vector<std::string>& w, const char* a, Type ta, const char* b,
                   Type tb, ScriptCommand* c, std::string* error) {
    if (!expectArgs(w, 1, error)) return false;
    if (w[1] == a)
        c->type = ta;
    else if (b && w[1] == b)
        c->type = tb;
    else
        return fail(error, "unknown " + w[0] + " " + quotedScriptText(w[1]));
    return true;
}

}  // namespace

std::string lineTooLongReason(const std::string& line) {
    return "the line is longer than " + std::to_string(kMaxScriptLineBytes) +
           " bytes: " + quotedScriptText(line, kQuotedLineStart);
}

bool parseScriptLine(const std::string& rawLine, ScriptCommand* out, std::string* error) {
    *out = ScriptCommand{};
    // Line endings still count towards the limit here, as they are stripped afterwards.
    if (rawLine.size() > kMaxScriptLineBytes) return fail(error, lineTooLongReason(rawLine));
    // A ScaleMyView text runs to the end of the line, so a carriage return left by CR LF endings
    // would become part of it.
    std::string line = rawLine;
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
    std::vector<std::string> w = splitWords(line);
    // Must be known before comments are cut, or a text such as "#a" would be lost.
    const bool scaleText = w.size() >= 2 && w[0] == "platform" && w[1] == "ScaleMyView";
    if (!scaleText) {
        // Only a word's first character counts: "shot a#1.png" keeps its name, while "shot a.png
        // #1" loses the last word before arguments are counted.
        for (size_t i = 0; i < w.size(); ++i) {
            if (w[i][0] == '#') {
                w.resize(i);
                break;
            }
        }
    }
    // A blank or comment line is a success whose type stays None.
    if (w.empty()) return true;

    const std::string& cmd = w[0];
    // The count is checked first, so w[1] exists when the second call reads it.
    if (cmd == "frames") return expectArgs(w, 1, error) && parseFramesCount(w[1], out, error);
    if (cmd == "wait") return expectArgs(w, 1, error) && parseWait(w[1], out, error);
    if (cmd == "touch") return parseTouch(w, out, error);
    if (cmd == "tap") {
        if (!expectArgs(w, 2, error)) return false;
        if (!parseFloat(w[1], &out->x1, error) || !parseFloat(w[2], &out->y1, error)) return false;
        out->type = Type::Tap;
        return true;
    }
    if (cmd == "drag") return parseDrag(w, out, error);
    if (cmd == "key")
        return parseWordPair(w, "back", Type::KeyBack, nullptr, Type::None, out, error);
    if (cmd == "app")
        return parseWordPair(w, "background", Type::Background, "foreground", Type::Foreground, out,
                             error);
    if (cmd == "platform") return parsePlatform(line, w, out, error);
    if (cmd == "dump" || cmd == "shot") {
        if (!expectArgs(w, 1, error)) return false;
        if (cmd == "shot" && w[1] == "-") return fail(error, "shot needs a file name");
        // The file system would take the name only up to the NUL: another file.
        if (w[1].find('\0') != std::string::npos)
            return fail(error, "the file name " + quotedScriptText(w[1]) + " holds a NUL byte");
        out->type = cmd == "dump" ? Type::Dump : Type::Shot;
        out->text = w[1];
        return true;
    }
    return fail(error, "unknown command " + quotedScriptText(cmd));
}
