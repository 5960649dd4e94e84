#pragma once
// Where the package's pictures and sounds are, and the folder the game may write to.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "Geometry.h"

namespace eng {

class FileUtils {
  public:
    // Also reads the package's manifest (the size of every picture); prints one line when the
    // folder is missing or holds nothing, since every picture is then a placeholder.
    void setResourcesDir(const std::string& dir);
    // Makes dir (as an absolute path) the writable folder, creating it if needed. False, with a
    // line naming the real cause, when it cannot be created or is no folder: the path is kept
    // all the same, so writes into it fail instead of landing in the current folder.
    bool setWritableDir(const std::string& dir);
    const std::string& resourcesDir() const { return resources_; }
    // The resources folder is missing or empty.
    bool resourcesMissing() const { return resourcesMissing_; }
    // Ends with '/', so the game can append a file name.
    const std::string& writablePath() const { return writable_; }
    // The size the package's manifest gives the picture, or zero when it names none.
    Size manifestSize(const std::string& name) const;
    // The pictures the manifest lists, in its order (the order the game first needs them).
    const std::vector<std::string>& manifestPictures() const { return manifestPictures_; }
    // Full path of a package file; "" when the name is empty or leaves the package folder.
    std::string fullPathForFilename(const std::string& name) const;
    // A regular file, or a link to one, is at path.
    bool isFileExist(const std::string& path) const;
    // True the first time a package file of that kind ("picture", "sound") and name is found
    // missing or broken in this run, so each is reported once however often it is asked for;
    // false when the whole package is missing, which was reported already.
    bool firstReportOfMissing(const std::string& kind, const std::string& name);
    // The user's data folder for the game, used when none is given: XDG_DATA_HOME/fangcoif
    // when that is absolute, else HOME/.local/share/fangcoif. A user with no home folder gets
    // a folder of their own under the temporary folder, said in a line.
    static std::string defaultWritableDir();
    // The user's home folder: HOME when it is absolute, else the password database's entry of
    // the user running the game; "" when neither names one.
    static std::string homeDir();
    // The package found beside the running program: installed (../share/fangcoif from bin/) or
    // in the build tree. None found: the installed place, after a line naming every place
    // looked in.
    static std::string defaultResourcesDir();
    // Where a program in programDir looks for its package, in that order.
    static std::vector<std::string> resourcesDirsBeside(const std::string& programDir);

  private:
    std::string resources_;
    std::string writable_;
    std::map<std::string, Size> manifestSizes_;
    std::vector<std::string> manifestPictures_;
    bool resourcesMissing_ = false;
    std::set<std::string> reportedMissing_;
};

}  // namespace eng
