#pragma once
// The share sheet of the web build: the picture the game saved in the page's file system is
// handed to the browser under its own file name, for the phone's share sheet or as a download.
#include <functional>
#include <string>

// Hands a file (name, bytes) to the browser; false when it could not.
using DownloadOffer = std::function<bool(const std::string& name, const std::string& bytes)>;

// Reads the picture at path (a regular file of at most kMaxSharedBytes) and offers it, with a
// debug line. False, with a line on standard error, when it cannot be read or the offer
// failed.
bool offerSharedPicture(const std::string& path, const DownloadOffer& offer);
constexpr size_t kMaxSharedBytes = 32u << 20;
