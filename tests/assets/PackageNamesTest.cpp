// Every picture and sound the game's code (and the design's full list, held by the
// generator's tables) asks for must be in the package's manifest.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "PackageIndex.h"

namespace {

const std::filesystem::path kSource = FANGCOIF_SOURCE_DIR;
const std::filesystem::path kResources = FANGCOIF_RESOURCES_DIR;

std::string report(const std::vector<NameLiteral>& literals, const PackageIndex& package) {
    std::ostringstream out;
    for (const NameLiteral& l : literals)
        for (const std::string& m : missingFor(l.text, package))
            out << l.file << ":" << l.line << " asks for \"" << l.text << "\": missing " << m
                << "\n";
    return out.str();
}

class PackageNames : public ::testing::Test {
  protected:
    static const PackageIndex& package() { return builtPackage(); }
};

TEST_F(PackageNames, EveryNameInTheGameCodeIsPackaged) {
    std::vector<std::filesystem::path> roots;
    for (const char* dir :
         {"app", "scenes", "platform", "scenebase", "makeover", "bath", "salon", "dressup"})
        roots.push_back(kSource / dir);
    const auto literals = scanNameLiterals(roots);
    EXPECT_EQ(report(literals, package()), "");
}

TEST_F(PackageNames, EveryDesignNameOfTheGeneratorIsPackaged) {
    // The generator's two tables carry the whole design list: pictures, families and sounds.
    const auto generator = kSource / "assets" / "generator";
    const auto literals =
        scanNameLiterals({generator / "PictureTable.cpp", generator / "Sounds.cpp"});
    ASSERT_GT(literals.size(), 150u);
    EXPECT_EQ(report(literals, package()), "");
}

TEST_F(PackageNames, EveryListedFileIsOnDiskWithItsSize) {
    for (const auto& [name, entry] : package().files()) {
        const auto path = kResources / name;
        ASSERT_TRUE(std::filesystem::exists(path)) << name;
        EXPECT_EQ(std::filesystem::file_size(path), entry.at("bytes").get<std::uintmax_t>())
            << name;
        if (entry.at("format") == "png") {
            // The PNG header's IHDR holds the true size: the manifest must not lie about it.
            std::ifstream in(path, std::ios::binary);
            unsigned char h[24];
            in.read(reinterpret_cast<char*>(h), sizeof h);
            const int w = (h[16] << 24) | (h[17] << 16) | (h[18] << 8) | h[19];
            const int ht = (h[20] << 24) | (h[21] << 16) | (h[22] << 8) | h[23];
            EXPECT_EQ(w, entry.at("width").get<int>()) << name;
            EXPECT_EQ(ht, entry.at("height").get<int>()) << name;
        }
    }
}

// The checker itself, on a small package, so a broken matcher cannot pass everything.
TEST(PackageNameMatcher, TellsPresentMissingFamiliesAndFragmentsApart) {
    std::vector<std::string> names{"cat_hair_ipad.png", "Shower.wav", "star_animation1.png",
                                   "Background3_pannel_ipad.png"};
    for (int k = 1; k <= 18; ++k) names.push_back("Color" + std::to_string(k) + "_ipad.png");
    const PackageIndex package = PackageIndex::fromNames(names);
    struct Case {
        const char* literal;
        std::vector<std::string> missing;
    };
    const Case cases[] = {
        {"cat_hair_ipad.png", {}},
        {"cat_hairs_ipad.png", {"cat_hairs_ipad.png"}},
        {"Shower.m4a", {}},  // served by the WAV of the same stem
        {"Dryer.m4a", {"Dryer.m4a"}},
        {"Color%d_ipad.png", {}},  // all 18 swatches there
        {"star_animation%d.png", {"star_animation2.png"}},
        {"Background%d_p%s.png", {}},  // unknown family: one member is enough
        {"Nothing%d.png", {"Nothing%d.png (no member)"}},
        {"_ipad.png", {}},  // fragment that ends packaged names
        {"_frame.png", {"_frame.png"}},
        {"Image_Save.png", {}},  // written by the game, not packaged
    };
    for (const Case& c : cases) EXPECT_EQ(missingFor(c.literal, package), c.missing) << c.literal;
}

TEST(PackageNameMatcher, FindsNameLiteralsInSource) {
    const auto dir = std::filesystem::temp_directory_path() / "fangcoif_name_scan";
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "Scene.cpp") << "auto a = \"one.png\"; call(\"Two %d.mp3\", \"label\");\n"
                                     << "// not a name: \"notes.txt\"\n"
                                     << "auto b = \"q\\\"x.jpg\";\n";
    const auto literals = scanNameLiterals({dir});
    std::filesystem::remove_all(dir);
    ASSERT_EQ(literals.size(), 3u);
    EXPECT_EQ(literals[0].text, "one.png");
    EXPECT_EQ(literals[1].text, "Two %d.mp3");
    EXPECT_EQ(literals[2].line, 3);
}

}  // namespace
