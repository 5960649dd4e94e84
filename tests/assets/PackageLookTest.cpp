// What a child sees: every picture that is meant to be seen has a drawing in it (not one flat
// colour), and the hair dyes are colours apart.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <string>

#include "PackageIndex.h"
#include "engine/Image.h"

namespace {

const std::string kResources = FANGCOIF_RESOURCES_DIR;

// Pictures the game never shows or shows as nothing at all: their size or alpha is their job.
const std::set<std::string> kMeantInvisible = {
    "hide_dot.png",              // the salon's brush, only its box counts
    "hide_dot_large.png",        // the dryer's nozzle, likewise
    "Cat_Head_Crop.png",         // the head outline that tells which strands a tool reaches
    "Accesory_Color_Show.png",   // the bath's eraser, only its alpha is drawn
    "scaf0_character_ipad.png",  // no scarf
};

bool meantInvisible(const std::string& name) {
    // Sunglasses 0 are "no sunglasses" for both characters.
    return kMeantInvisible.count(name) != 0 || name.find("spec0.png") != std::string::npos ||
           name.find("eyeglasses0.png") != std::string::npos;
}

// Distinct colours among the seen pixels (alpha at least half), counted up to a few.
int shadesOf(const eng::Image& image) {
    std::set<uint32_t> shades;
    for (int y = 0; y < image.height() && shades.size() < 8; ++y)
        for (int x = 0; x < image.width() && shades.size() < 8; ++x) {
            const uint32_t p = image.pixelRGBA(x, y);
            if ((p & 0xff) >= 128) shades.insert(p >> 8);
        }
    return static_cast<int>(shades.size());
}

// Mean colour of the seen pixels in the top, middle and bottom third of a strand: a dye that
// runs through several colours (the rainbow) is told apart by where its colours are.
using Bands = std::array<std::array<double, 3>, 3>;

Bands bandsOf(const eng::Image& image) {
    Bands sum{};
    std::array<double, 3> seen{};
    for (int y = 0; y < image.height(); ++y) {
        const int band = std::min(2, y * 3 / image.height());
        for (int x = 0; x < image.width(); ++x) {
            const uint32_t p = image.pixelRGBA(x, y);
            if ((p & 0xff) < 128) continue;
            sum[band][0] += (p >> 24) & 0xff;
            sum[band][1] += (p >> 16) & 0xff;
            sum[band][2] += (p >> 8) & 0xff;
            ++seen[band];
        }
    }
    for (int b = 0; b < 3; ++b)
        for (int c = 0; c < 3; ++c) sum[b][c] /= std::max(1.0, seen[b]);
    return sum;
}

// The largest distance (0..441 in RGB) between the two strands' thirds.
double bandDistance(const Bands& a, const Bands& b) {
    double most = 0;
    for (int band = 0; band < 3; ++band) {
        double d2 = 0;
        for (int c = 0; c < 3; ++c) d2 += (a[band][c] - b[band][c]) * (a[band][c] - b[band][c]);
        most = std::max(most, std::sqrt(d2));
    }
    return most;
}

class PackageLook : public ::testing::Test {
  protected:
    static const PackageIndex& package() { return builtPackage(); }
};

TEST_F(PackageLook, EveryPictureMeantToBeSeenIsMoreThanOneFlatColour) {
    int pictures = 0;
    for (const auto& [name, entry] : package().files()) {
        if (isSoundName(name) || meantInvisible(name)) continue;
        const eng::Image image = eng::Image::load(kResources + "/" + name);
        ASSERT_GT(image.width(), 0) << name << " does not load";
        EXPECT_GE(shadesOf(image), 3) << name << " is (nearly) one flat colour";
        ++pictures;
    }
    EXPECT_GT(pictures, 400);
}

TEST_F(PackageLook, TheEighteenDyesAndTheNaturalHairAreColoursApart) {
    std::vector<std::pair<std::string, Bands>> dyes;
    dyes.push_back({"cat_hair_ipad.png", {}});
    for (int k = 1; k <= 18; ++k)
        dyes.push_back({"Character_Hair" + std::to_string(k) + "_ipad.png", {}});
    for (auto& [name, bands] : dyes) {
        const eng::Image image = eng::Image::load(kResources + "/" + name);
        ASSERT_GT(image.width(), 0) << name;
        bands = bandsOf(image);
    }
    // Colours this far apart somewhere along the strand read as different dyes at a glance.
    const double kApart = 40.0;
    for (size_t i = 0; i < dyes.size(); ++i)
        for (size_t j = i + 1; j < dyes.size(); ++j)
            EXPECT_GE(bandDistance(dyes[i].second, dyes[j].second), kApart)
                << dyes[i].first << " and " << dyes[j].first << " look alike";
}

}  // namespace
