/*
 * Turns a byte string into padded Base64 text and back, three bytes to four characters through a
 * 24-bit group. The decoder accepts just the text the encoder would write for the same bytes, so
 * spaces, line breaks and missing padding are refused.
 */
#include "Base64.h"

#include <cstdint>

namespace eng {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The value 0 to 63 of a character, or -1 outside the alphabet; '=' gives -1 too.
int sextet(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

}  // namespace

std::string encodeBase64(const std::string& bytes) {
    std::string text;
    text.reserve((bytes.size() + 2) / 3 * 4);
    for (size_t i = 0; i < bytes.size(); i += 3) {
        const size_t left = bytes.size() - i;
        // Through unsigned char, since a byte from 0x80 up could otherwise extend its sign over
        // the group. The single byte "M" (0x4D) gives 0x4D0000, sextets 19 and 16, so "TQ==".
        uint32_t group = static_cast<uint32_t>(static_cast<unsigned char>(bytes[i])) << 16;
        if (left > 1) group |= static_cast<uint32_t>(static_cast<unsigned char>(bytes[i + 1])) << 8;
        if (left > 2) group |= static_cast<unsigned char>(bytes[i + 2]);
        text += kAlphabet[(group >> 18) & 63];
        text += kAlphabet[(group >> 12) & 63];
        text += left > 1 ? kAlphabet[(group >> 6) & 63] : '=';
        text += left > 2 ? kAlphabet[group & 63] : '=';
    }
    return text;
}

// On false *out is empty; it must not be the string text refers to, as it is cleared first. Empty
// text succeeds with no bytes.
bool decodeBase64(const std::string& text, std::string* out) {
    out->clear();
    if (text.size() % 4 != 0) return false;
    out->reserve(text.size() / 4 * 3);
    for (size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        // Padding counts only at the very end; any other '=', as in "TQ=x", reaches sextet and
        // fails.
        const int pad =
            last ? (text[i + 3] == '=') + (text[i + 2] == '=' && text[i + 3] == '=') : 0;
        int v[4] = {};
        for (int k = 0; k < 4 - pad; ++k) {
            v[k] = sextet(text[i + k]);
            if (v[k] < 0) {
                out->clear();
                return false;
            }
        }
        const uint32_t group = static_cast<uint32_t>(v[0]) << 18 |
                               static_cast<uint32_t>(v[1]) << 12 |
                               static_cast<uint32_t>(v[2]) << 6 | static_cast<uint32_t>(v[3]);
        // Bits below the last whole byte must be zero, so every byte string has one text.
        if ((pad == 1 && (group & 0xff) != 0) || (pad == 2 && (group & 0xffff) != 0)) {
            // "TR==" ends here: R is 17, whose low bit leaves 0x1000 in the group.
            out->clear();
            return false;
        }
        *out += static_cast<char>((group >> 16) & 0xff);
        if (pad < 2) *out += static_cast<char>((group >> 8) & 0xff);
        if (pad < 1) *out += static_cast<char>(group & 0xff);
    }
    return true;
}

}  // namespace eng
