// What the package holds (its manifest) and which file names a source tree asks for.
#pragma once

#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

// The package as its manifest lists it.
class PackageIndex {
  public:
    static PackageIndex load(const std::filesystem::path& manifest);
    static PackageIndex fromNames(const std::vector<std::string>& names);

    const nlohmann::json* find(const std::string& name) const;
    // Sounds are looked up by stem: "Shower.m4a" is served by "Shower.wav" or "Shower.ogg".
    bool has(const std::string& requested) const;
    const std::map<std::string, nlohmann::json>& files() const { return files_; }

  private:
    std::map<std::string, nlohmann::json> files_;
    std::set<std::string> soundStems_;
};

// The built package's manifest (FANGCOIF_RESOURCES_DIR), read once for the test program.
const PackageIndex& builtPackage();

struct NameLiteral {
    std::string file;
    int line;
    std::string text;
};

// String literals ending in a picture or sound extension, in the given files and in the
// .cpp/.h files under the given folders.
std::vector<NameLiteral> scanNameLiterals(const std::vector<std::filesystem::path>& roots);

// The names a literal stands for that the package lacks (empty when it is satisfied).
// A literal with "%d" is a family: a known family must be complete over the ranges the
// game uses; an unknown one needs at least one member. A literal that only ends a name
// ("_ipad.png", ".png") is a fragment and needs some packaged name to end with it.
std::vector<std::string> missingFor(const std::string& literal, const PackageIndex& package);

bool isSoundName(const std::string& name);
