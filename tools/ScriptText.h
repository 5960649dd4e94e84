#pragma once
// Words of a script line quoted in a message. A line may hold any bytes: a NUL would cut the
// message short and a control character would reach the terminal, so every byte that is not
// printable ASCII is shown as \xNN, and '"' and '\' as \" and \\.
#include <cstddef>
#include <string>

// The text between double quotes, escaped; past maxBytes of it the quote ends with "...".
std::string quotedScriptText(const std::string& text, size_t maxBytes = std::string::npos);
