#pragma once
// The kept make-over as the text of its file (JSON), and the reader that takes a file from
// outside: a file that is no kept make-over of this game (broken, cut, foreign, of another
// version, too large), or one with any field out of range, is refused whole.
#include <cstddef>
#include <string>

#include "makeover/KeptMakeover.h"

inline constexpr size_t kMaxKeptMakeoverBytes = 8u << 20;
// Each picture's PNG bytes, before the base64 of the file.
inline constexpr size_t kMaxKeptPictureBytes = 3u << 20;
// The longest strand: the hair oil grows a strand by 0.1 while it is under 1.5 window heights.
inline constexpr float kLongestKeptStrand = 1.6f;
inline constexpr size_t kMaxKeptHats = 100;
inline constexpr size_t kMaxKeptBathMembers = 256;

// The file's text. The pictures not yet encoded are encoded here: the writer's work, never a
// frame's.
std::string encodeKeptMakeover(const KeptMakeover& kept);
// The same document with each picture given as whether there is one (true or false) instead
// of its bytes: what the state dump shows, the same wherever the PNG encoder differs.
std::string keptMakeoverSummary(const KeptMakeover& kept);
// Reads a file's text into out. False, with why set to a short English reason for a log line,
// when the text is not a whole kept make-over of this version or any field is out of range
// (why then names the field); out is then as it was.
bool decodeKeptMakeover(const std::string& text, KeptMakeover* out, std::string* why);

// "bath", "salon", "dressup"; "" for a kind that is no make-over scene.
const char* keptSceneName(SceneKind scene);
