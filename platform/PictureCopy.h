#pragma once
// A copy of a shared picture in a folder of the user's, under a new name that never replaces a
// file there: Fangcoif 2027-01-05 10-42-07.png, then " (2)", " (3)"... The bytes go to a
// hidden temporary file of that folder first and are placed under the name only once whole.
#include <ctime>
#include <string>

struct PictureCopy {
    bool copied = false;
    std::string path;   // where the copy is, once copied
    std::string error;  // why there is none, otherwise
};

// The name of a copy made at the local time when, before any " (N)" and the extension.
std::string pictureCopyStem(std::time_t when);

// Copies the PNG picture at source into folder, which is made (only its last part) when
// missing. A folder that is a link, a source that is no picture, a full or read-only disk: no
// copy, error says why, and nothing of the attempt stays behind.
PictureCopy copyPictureInto(const std::string& source, const std::string& folder, std::time_t when);
