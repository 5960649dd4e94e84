// The web page downloads the package in parts: the first holds exactly what the splash and home
// scenes show and play, so their frames need nothing more; the others stream in behind them in
// the order a child meets their scenes. The page's own icons are kept out of all of them.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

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
                           scenes / "HelloWorld_SettingPanel.cpp",
                           scenes / "HelloWorld_ContinueCard.cpp"})) {
        // The shared picture is written by the game, not packaged.
        if (l.text == "Image_Save.png") continue;
        const std::string file = packagedFile(l.text, builtPackage());
        EXPECT_NE(file, "") << l.file << ":" << l.line << " " << l.text;
        named.insert(file);
    }
    EXPECT_TRUE(named.count("MainScreen Sound.ogg"));  // the tune the splash starts
    EXPECT_EQ(inPart("first"), named);
}

// The streamed parts in the order they come (web/split_package.py streams them so).
const std::vector<std::string> kStreamed = {"selection", "bath",  "bath-later", "salon",
                                            "dressup",   "album", "rest"};

TEST(PackageParts, EveryFileIsInOnePartAndTheIconsStayBesideThePage) {
    const std::set<std::string> page = inPart("page");
    EXPECT_EQ(page,
              (std::set<std::string>{"app_icon_48.png", "app_icon_192.png", "app_icon_512.png"}));
    size_t inParts = inPart("first").size() + page.size();
    for (const std::string& part : kStreamed) inParts += inPart(part).size();
    EXPECT_EQ(inParts, builtPackage().files().size());
    // The streamed parts are most of the package: the first part is what a first frame waits
    // for.
    long long firstBytes = 0, allBytes = 0;
    for (const auto& [name, entry] : builtPackage().files()) {
        allBytes += entry.at("bytes").get<long long>();
        if (entry.at("package") == "first") firstBytes += entry.at("bytes").get<long long>();
    }
    EXPECT_LT(firstBytes, 1ll << 20);
    EXPECT_LT(firstBytes * 4, allBytes);
}

// A scene on a streaming page opens once its own files are in; its part comes when a child
// reaches it, so a file its code names in a later part would hold it up behind every part
// between. Each file a scene's code names is in the first part, its scene's part or one
// before it; and the files no scene names first are few.
TEST(PackageParts, EachSceneNamesFilesOfItsPartOrOfOneBefore) {
    struct Case {
        std::vector<std::filesystem::path> code;
        std::string part;
    };
    const auto scenes = kSource / "scenes";
    const std::vector<Case> cases = {
        {{scenes / "LevelScreen.cpp", scenes / "ScenePictures.cpp"}, "selection"},
        {{kSource / "bath"}, "bath-later"},
        {{kSource / "salon"}, "salon"},
        {{kSource / "dressup"}, "dressup"},
        {{scenes / "AlbumScreen.cpp"}, "album"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.part);
        const auto last = std::find(kStreamed.begin(), kStreamed.end(), c.part);
        size_t named = 0;
        for (const NameLiteral& l : scanNameLiterals(c.code)) {
            const std::string file = packagedFile(l.text, builtPackage());
            if (file.empty()) continue;  // a pattern or a written file: PackageNames checks those
            ++named;
            const std::string part = builtPackage().find(file)->at("package");
            EXPECT_TRUE(part == "first" || std::find(kStreamed.begin(), last + 1, part) != last + 1)
                << l.file << ":" << l.line << " " << file << " is in " << part;
        }
        EXPECT_GT(named, 0u);
    }
    // The bath's shower water alone is its later part: the bath opens without it.
    for (const std::string& name : inPart("bath-later"))
        EXPECT_EQ(name.rfind("Shower_Animation", 0), 0u) << name;
    long long restBytes = 0, allBytes = 0;
    for (const auto& [name, entry] : builtPackage().files()) {
        allBytes += entry.at("bytes").get<long long>();
        if (entry.at("package") == "rest") restBytes += entry.at("bytes").get<long long>();
    }
    EXPECT_LT(restBytes * 100, allBytes);
}

}  // namespace
