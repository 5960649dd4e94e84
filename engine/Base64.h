#pragma once
// Bytes as text that a JSON string can hold (RFC 4648 base64, with padding), and back.
#include <string>

namespace eng {

std::string encodeBase64(const std::string& bytes);
// False for anything but whole, padded base64 of the standard alphabet (no spaces, no line
// breaks); out is then empty.
bool decodeBase64(const std::string& text, std::string* out);

}  // namespace eng
