#pragma once
// Keeping a file the game will not use: it is renamed to a new name beside it, never over an
// earlier one, so whatever it held stays for the player to look at or restore.
#include <ctime>
#include <string>

namespace eng {

// Renames path (whatever it is: a file, a FIFO, a folder) to path + suffix, or to that name
// with "-2", "-3"... when it is taken; movedTo gets the new name. No other file is ever
// replaced, even by one made at the same moment. False (errno tells) when path could not be
// moved; it then stays where it was.
bool setAside(const std::string& path, const std::string& suffix, std::string* movedTo);
// The local time for a file name: 20261225-014500.
std::string fileStamp(std::time_t when);

}  // namespace eng
