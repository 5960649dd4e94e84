#pragma once
// The writable folder of a headless run that names none: made fresh for the run, so a script,
// a replay or the monkey never touches the player's settings and photos, and removed with
// everything in it when the run ends.
#include <string>

class RunFolder {
  public:
    // Makes the folder under $TMPDIR (or /tmp when that names no absolute path), readable by
    // this user alone. Throws std::runtime_error with the cause when it cannot be made.
    RunFolder();
    // Removes the folder and what the run put in it; links in it are removed, never followed.
    // A failure is said on standard error.
    ~RunFolder();
    RunFolder(const RunFolder&) = delete;
    RunFolder& operator=(const RunFolder&) = delete;

    const std::string& path() const { return path_; }

  private:
    std::string path_;
};
