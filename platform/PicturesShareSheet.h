#pragma once
// The share sheet of play in a desktop window: beyond naming the picture, it puts a copy in the
// user's pictures folder, where a parent finds it, and shows the child a confirmation. This is
// the one file the game writes outside its writable folder, and only when a child shares in a
// window: a headless run never makes one.
#include <ctime>
#include <string>

// Copies the picture at path into folder under the name of the time when, with a line either
// way; the confirmation shows only when the copy is there. True when it is.
bool sharePictureInto(const std::string& path, const std::string& folder, std::time_t when);

// The same into the user's pictures folder (PicturesFolder.h) at the current time.
bool sharePictureToPicturesFolder(const std::string& path);
