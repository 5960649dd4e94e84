#pragma once
// Where a desktop keeps the user's pictures: XDG_PICTURES_DIR of user-dirs.dirs, else
// ~/Pictures. The file belongs to the user but is read as outside input: only its plain
// XDG_PICTURES_DIR="$HOME/..." and XDG_PICTURES_DIR="/..." forms are taken.
#include <string>

// The pictures folder for the home folder home, given the text of user-dirs.dirs ("" when
// there is none). The last line that names the folder in a form taken wins; a value that
// leaves home by "..", points at home itself (the file's way of saying "none") or uses
// anything but $HOME is ignored. home/Pictures when no line is taken.
std::string picturesFolderFrom(const std::string& home, const std::string& userDirs);

// The pictures folder of the user running the game: HOME (else the password database's home),
// user-dirs.dirs from XDG_CONFIG_HOME (when absolute) or ~/.config. "" when the user has no
// home folder.
std::string userPicturesFolder();
