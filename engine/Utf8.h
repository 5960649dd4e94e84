#pragma once
// Text from outside (the platform side, file names, settings) may hold any bytes; the state
// dump and the settings file are JSON, which takes only UTF-8. Text is made valid once, where
// it enters the engine.
#include <string>

namespace eng {

// The text with every byte that does not start or belong to a well-formed UTF-8 sequence
// (overlong forms, surrogates and code points past U+10FFFF included) replaced by U+FFFD.
std::string validUtf8(const std::string& text);

}  // namespace eng
