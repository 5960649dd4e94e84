// The web page downloads the package in two parts: the first holds exactly what the splash and
// home scenes show and play, so their frames need nothing more; the rest streams in behind them.
// The page's own icons are kept out of both.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "PackageIndex.h"

namespace {

const std::filesystem::path kSource = FANGCOIF_SOURCE_DIR;

// The packaged file a name of the game's code stands for (a sound by its stem), or "".
std::string packagedFile(const std::string& requested, const PackageIndex& package) {
    if (package.find(requested)) return requested;
    if (!isSoundName(requested)) return "";
    const std::string stem = requested.substr(0, requested.rfind('.'));
    for (const auto& [name, entry] : package.files())
        if (entry.at("kind") == "sound" && name.substr(0, name.rfind('.')) == stem) return name;
    return "";
}

std::set<std::string> inPart(const std::string& part) {
    std::set<std::string> names;
    for (const auto& [name, entry] : builtPackage().files())
        if (entry.at("package") == part) names.insert(name);
    return names;
}

TEST(PackageParts, TheFirstHoldsWhatTheSplashAndHomeNameAndNothingElse) {
    const auto scenes = kSource / "scenes";
    std::set<std::string> named;
    for (const NameLiteral& l :
         scanNameLiterals({scenes / "SplashActivity.cpp", scenes / "HelloWorld.cpp",
                           scenes / "HelloWorld_SettingPanel.cpp"})) {
        // The shared picture is written by the game, not packaged.
        if (l.text == "Image_Save.png") continue;
        const std::string file = packagedFile(l.text, builtPackage());
        EXPECT_NE(file, "") << l.file << ":" << l.line << " " << l.text;
        named.insert(file);
    }
    EXPECT_TRUE(named.count("MainScreen Sound.ogg"));  // the tune the splash starts
    EXPECT_EQ(inPart("first"), named);
}

TEST(PackageParts, EveryFileIsInOnePartAndTheIconsStayBesideThePage) {
    const std::set<std::string> page = inPart("page");
    EXPECT_EQ(page,
              (std::set<std::string>{"app_icon_48.png", "app_icon_192.png", "app_icon_512.png"}));
    size_t first = inPart("first").size(), rest = inPart("rest").size();
    EXPECT_EQ(first + rest + page.size(), builtPackage().files().size());
    // The rest is most of the package: the first part is what a first frame waits for.
    long long firstBytes = 0, allBytes = 0;
    for (const auto& [name, entry] : builtPackage().files()) {
        allBytes += entry.at("bytes").get<long long>();
        if (entry.at("package") == "first") firstBytes += entry.at("bytes").get<long long>();
    }
    EXPECT_LT(firstBytes, 1ll << 20);
    EXPECT_LT(firstBytes * 4, allBytes);
}

}  // namespace
