/*
 * Builds a quoted copy of a text, escaping it byte by byte; the limit counts bytes of the text,
 * not of the longer escaped result.
 */
#include "tools/ScriptText.h"

std::string quotedScriptText(const std::string& text, size_t maxBytes) {
    static const char kHex[] = "0123456789abcdef";
    const size_t shown = text.size() < maxBytes ? text.size() : maxBytes;
    std::string out = "\"";
    for (size_t i = 0; i < shown; ++i) {
        // Where char is signed, a byte such as 0xe9 would be negative and index outside kHex.
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c >= 0x20 && c < 0x7f) {
            out += static_cast<char>(c);
        } else {
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 0xf];
        }
    }
    out += '"';
    if (shown < text.size()) out += "...";
    return out;
}
