#pragma once
// Where the package's pictures and sounds are, and the folder the game may write to.
#include <string>

namespace eng {

class FileUtils {
public:
    void setResourcesDir(const std::string& dir);
    // Creates the folder if needed; false when it cannot be created.
    bool setWritableDir(const std::string& dir);
    const std::string& resourcesDir() const { return resources_; }
    // Always ends with '/', so the game can append a file name.
    const std::string& writablePath() const { return writable_; }
    // Full path of a package file; "" when the name is empty or leaves the package folder.
    std::string fullPathForFilename(const std::string& name) const;
    bool isFileExist(const std::string& path) const;
    // The user's data folder for the game (XDG data home), used when none is given.
    static std::string defaultWritableDir();
    // The resources folder the build put next to the program.
    static std::string defaultResourcesDir();

private:
    std::string resources_;
    std::string writable_;
};

}  // namespace eng
