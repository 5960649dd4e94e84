// Sizes that make the game playable: touch areas, strand lengths that match the scissors'
// bands, pictures that swap on one sprite without stretching, and sounds that loop.
#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <regex>
#include <string>
#include <vector>

#include "PackageIndex.h"

namespace {

// A rectangle given by its lowest x and y and its size, in the coordinates the pictures are placed
// in.
struct Box {
    double x, y, w, h;
};

class PackageSizes : public ::testing::Test {
  protected:
    // Throws for a name the manifest lacks instead of returning a null pointer, so a misspelt name
    // ends that test with the name in the message.
    static const nlohmann::json& entry(const std::string& name) {
        const nlohmann::json* e = package().find(name);
        if (!e) throw std::runtime_error("not in the manifest: " + name);
        return *e;
    }
    static int width(const std::string& n) { return entry(n).at("width"); }
    static int height(const std::string& n) { return entry(n).at("height"); }
    // Positions are picture centres, so half the size is taken off to reach the corner. Dividing
    // by 2.0 keeps the half point of odd sizes: a picture 45 wide at x 57 starts at 34.5.
    static Box placed(const std::string& n, double x, double y) {
        return {x - width(n) / 2.0, y - height(n) / 2.0, double(width(n)), double(height(n))};
    }
    // The pattern must match the whole name, not a part of it. Results follow the map's order,
    // sorted by name, so the first one is the same on each run.
    static std::vector<std::string> matching(const std::string& pattern) {
        std::vector<std::string> out;
        const std::regex re(pattern);
        for (const auto& [name, e] : package().files())
            if (std::regex_match(name, re)) out.push_back(name);
        return out;
    }
    static const PackageIndex& package() { return builtPackage(); }
};

// Colour 0 is the natural hair, whose files have names of their own; 1 to 18 are the dyes. The
// spellings must equal the packaged names letter for letter, "cat_CurltHair" included, or the
// lookup throws.
std::string strandName(const char* kind, int colour) {
    const std::string k = std::to_string(colour);
    const std::string s(kind);
    if (s == "straight") return colour ? "Character_Hair" + k + "_ipad.png" : "cat_hair_ipad.png";
    if (s == "curly")
        return colour ? "Character_CurlyHair" + k + "_ipad.png" : "cat_CurltHair_ipad.png";
    if (s == "stub") return colour ? "Short_Hair" + k + "_ipad.png" : "cat_shorthair_ipad.png";
    return "";
}

// Follows the same numbering as strandName, with colour 0 for the natural hair: (0, 2) gives
// "cat_Blow_Animation2_ipad.png" and (5, 2) gives "Color5_Blow_Animation2_ipad.png".
std::string blowName(int colour, int frame) {
    const std::string f = std::to_string(frame);
    return colour ? "Color" + std::to_string(colour) + "_Blow_Animation" + f + "_ipad.png"
                  : "cat_Blow_Animation" + f + "_ipad.png";
}

// Goes through nineteen colours, the natural hair and the eighteen dyes. Each colour's straight
// strand is the yardstick for its own curl and blow frames.
TEST_F(PackageSizes, StrandsAreAsLongAsTheScissorsBandsAndNeverJumpWhenTheyChange) {
    for (int c = 0; c <= 18; ++c) {
        const std::string straight = strandName("straight", c);
        // Cut bands are 30 points per 0.1 of length, so a full strand is about 300 long.
        EXPECT_GE(height(straight), 280) << straight;
        EXPECT_LE(height(straight), 320) << straight;
        EXPECT_GE(width(straight), 16) << straight;
        EXPECT_LE(width(straight), 40) << straight;
        // Curls, blow frames and dyes only swap the texture: same size or the strand jumps.
        std::vector<std::string> same{strandName("curly", c)};
        for (int f = 1; f <= 4; ++f) same.push_back(blowName(c, f));
        for (const std::string& n : same) {
            EXPECT_EQ(width(n), width(straight)) << n;
            EXPECT_EQ(height(n), height(straight)) << n;
        }
        const std::string stub = strandName("stub", c);
        EXPECT_LE(width(stub), 40) << stub;
        EXPECT_LE(height(stub), 40) << stub;
        // Stubs of all colours share the natural stub's width, while their heights may differ as
        // long as they stay within 40.
        EXPECT_EQ(width(stub), width(strandName("stub", 0))) << stub;
    }
}

// With its centre at (512, 459) the outline must reach 162 to the right and 87 towards the lowest
// y, the farthest roots on each axis. It therefore has to be at least 324 wide and 174 high.
TEST_F(PackageSizes, HeadOutlineCoversEveryStrandRoot) {
    // The roots span x 355..674 and y 372..534; the outline is placed at (512, 459).
    const Box head = placed("Cat_Head_Crop.png", 512, 459);
    EXPECT_LE(head.x, 355);
    EXPECT_GE(head.x + head.w, 674);
    EXPECT_LE(head.y, 372);
    EXPECT_GE(head.y + head.h, 534);
}

// The limits hold the small brush between 20 and 50 on both sides. The nozzle has no limit of its
// own and only has to be larger both ways.
TEST_F(PackageSizes, BrushIsAFingerTipAndTheNozzleIsLarger) {
    EXPECT_GE(width("hide_dot.png"), 20);
    EXPECT_LE(width("hide_dot.png"), 50);
    EXPECT_GE(height("hide_dot.png"), 20);
    EXPECT_LE(height("hide_dot.png"), 50);
    EXPECT_GT(width("hide_dot_large.png"), width("hide_dot.png"));
    EXPECT_GT(height("hide_dot_large.png"), height("hide_dot.png"));
}

// A picture and the centre it is shown at; its size is not repeated here but read from the
// manifest.
struct Placed {
    const char* name;
    double x, y;
};

// Pictures that are on screen together. Overlap is tested only inside a group, so two scenes may
// use the same spot.
struct Group {
    const char* scene;
    std::vector<Placed> items;
};

// Two boxes overlap only when they do so on both axes. The comparisons are strict, so boxes that
// merely share an edge are clear of each other.
bool overlap(const Box& a, const Box& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// The positions are written out here, so a button moved in its scene has to be moved in this table
// too, or the test goes on checking the old layout.
TEST_F(PackageSizes, ButtonsAreFingerSizedAndKeepClearOfTheirNeighbours) {
    const Group groups[] = {
        {"bath",
         {{"home_bath_ipad.png", 57, 724},
          {"hairsalon_bath_ipad.png", 852, 724},
          {"dressup_bath_ipad.png", 967, 724},
          {"shower_bath_ipad.png", 32, 534},
          {"shampoo_bath_ipad.png", 57, 334},
          {"towel_bath_ipad.png", 57, 114},
          {"cream1_bath_ipad.png", 967, 534},
          {"cream2_bath_ipad.png", 967, 334},
          {"tissue_bath_ipad.png", 992, 114}}},
        {"salon tools",
         {{"play_home_ipad.png", 52, 714},
          {"comb_ipad.png", 86, 630},
          {"blowdryer_ipad.png", 71, 540},
          {"sciccer_ipad.png", 86, 414},
          {"hairoil_ipad.png", 81, 300},
          {"roller_ipad.png", 86, 154},
          {"stright_ipad.png", 86, 43}}},
        {"dress-up",
         {{"dressup_home_ipad.png", 62, 714},
          {"dressup_haircut_ipad.png", 962, 734},
          {"dressup_bathroom_ipad.png", 832, 734},
          {"dressup_hat_ipad.png", 82, 594},
          {"dressup_sunglass_ipad.png", 82, 424},
          {"dressup_backgrounds_ipad.png", 82, 284},
          {"dressup_dress_ipad.png", 82, 154},
          {"ClipArt_delete.png", 585, 710},
          {"ClipArt_rotateleft.png", 455, 710},
          {"ClipArt_rotateright.png", 705, 710},
          {"dressup_down_ipad.png", 945, 30},
          {"dressup_up_ipad.png", 945, 634}}},
        {"home", {{"set_5.png", 280, 650}, {"set_3.png", 380, 650}, {"start_ipad.png", 822, 224}}},
    };
    for (const Group& g : groups) {
        for (size_t i = 0; i < g.items.size(); ++i) {
            const Placed& a = g.items[i];
            // The shorter side counts, so a long thin button does not pass on its length alone.
            EXPECT_GE(std::min(width(a.name), height(a.name)), 40) << g.scene << ": " << a.name;
            // Starting at i + 1 tests each pair once and never a button against itself; the nine
            // bath buttons make 36 pairs.
            for (size_t j = i + 1; j < g.items.size(); ++j) {
                const Placed& b = g.items[j];
                EXPECT_FALSE(overlap(placed(a.name, a.x, a.y), placed(b.name, b.x, b.y)))
                    << g.scene << ": " << a.name << " overlaps " << b.name;
            }
        }
    }
}

TEST_F(PackageSizes, SwatchesAndThumbnailsFitTheirGrids) {
    // The whole-name match keeps the blow frames out: "Color1_Blow_Animation1_ipad.png" has more
    // than digits between "Color" and "_ipad".
    for (const std::string& n : matching("Color[0-9]+_ipad\\.png")) {
        EXPECT_LE(width(n), 50) << n;    // columns 50 apart
        EXPECT_LE(height(n), 115) << n;  // rows about 115 apart
    }
    // Six families are joined in one pattern: tops, glasses, dresses, sunglasses, hair bands and
    // backgrounds. The closing ".*" takes up the number where an alternative does not spell it
    // out.
    const std::string thumbs =
        "(button_Hairsalon_Characters1_(top|glasses)|button_hairsalon_char2_(dress|sunglasses)|"
        "hairband[0-9]+_pannel_ipad|Background[0-9]+_pannel_ipad).*\\.png";
    const auto names = matching(thumbs);
    // Six families of fifteen make 90. The exact count shows a lost thumbnail, and also a new file
    // that happens to match the pattern.
    EXPECT_EQ(names.size(), 15u * 6);
    for (const std::string& n : names) {
        EXPECT_LE(height(n), 110) << n;  // slots 110 apart
        EXPECT_LE(width(n), width("dressup_pannel_ipad.png")) << n;
    }
}

TEST_F(PackageSizes, PicturesSwappedOnOneSpriteShareOneSize) {
    // Each entry is one pattern for all pictures that take turns on a sprite. Neighbouring string
    // pieces without a comma between them join into one pattern, so a comma in the wrong place
    // would split a group or merge two.
    const char* groups[] = {
        "Bathroom_Characters_1_I_pad_.*\\.png|Bathroom_Characters_(happy\\(.\\)|blow.)\\.png|"
        "Bathroom-Characters-1-.*\\.png",
        "Bathroom_Characters_2_.*\\.png|Bathroom_Characters2_blow.\\.png|Bathroom_character2_"
        "originol\\.png",
        "Hairsalon_(character1_normal|Characters_(happy1|blow.|warred_.)|character_sad.)\\.png",
        "Hairsalon_character2_(normal1|happy.|sad.|blow.|wierd.)\\.png",
        "character1_mask.\\.png",
        "character2_mask.\\.png",
        "character1_Dress[0-9]+\\.png",
        "Hairsalon_character2_dress[0-9]+\\.png",
        "Hairsalon_Characters_spec[0-9]+\\.png",
        "Hairsalon_character2_eyeglasses[0-9]+\\.png",
        "Shower_Animation[0-9]+_ipad\\.png",
        "star_animation.\\.png",
        "Cat_(Dry|Wet)_Hair_bath_ipad\\.png",
        "set_[345]\\.png",
        "soundo(n|ff)_bath_ipad\\.png",
        "play_sound(off)?_ipad\\.png",
    };
    for (const char* pattern : groups) {
        const auto names = matching(pattern);
        // At least two names are needed for the comparison to mean anything, and names[0] below
        // relies on the list not being empty. The assertion ends the test at the first pattern
        // that falls short.
        ASSERT_GE(names.size(), 2u) << pattern;
        for (const std::string& n : names) {
            EXPECT_EQ(width(n), width(names[0])) << n << " vs " << names[0];
            EXPECT_EQ(height(n), height(names[0])) << n << " vs " << names[0];
        }
    }
}

TEST_F(PackageSizes, FullWindowPicturesFillTheWindow) {
    std::vector<std::string> names{"splash_brivolo_landscape.png",
                                   "Main-Screen.png",
                                   "mainbg2_ipad.png",
                                   "Background-2.png",
                                   "bg_bath_ipad.png",
                                   "play_bg_ipad.png",
                                   "dressup_bg_ipad.png"};
    for (const std::string& n : matching("Background[0-9]+_character_ipad\\.jpg"))
        names.push_back(n);
    // Seven fixed pictures and the fifteen numbered backgrounds make 22, so a missing background
    // is noticed even though the size loop would simply skip it.
    EXPECT_EQ(names.size(), 7u + 15);
    for (const std::string& n : names) {
        EXPECT_EQ(width(n), 1024) << n;
        EXPECT_EQ(height(n), 768) << n;
    }
}

// Works from the manifest's fields alone. The tests further down decode the files themselves.
TEST_F(PackageSizes, SoundsAreSmallAndTheLoopsLoop) {
    long long total = 0;
    for (const auto& [name, e] : package().files()) {
        if (e.at("kind") != "sound") continue;
        EXPECT_EQ(e.at("sample_rate").get<int>(), 22050) << name;
        total += e.at("bytes").get<long long>();
    }
    // Ogg Vorbis: the title music alone was 1.4 MB as a WAV.
    EXPECT_LT(total, 512ll * 1024);
    // The music is held to between 20 and 40 seconds; the shower and the dryer only have to be
    // marked as loops.
    const auto& music = entry("MainScreen Sound.ogg");
    EXPECT_TRUE(music.at("loops").get<bool>());
    EXPECT_GE(music.at("seconds").get<double>(), 20.0);
    EXPECT_LE(music.at("seconds").get<double>(), 40.0);
    EXPECT_TRUE(entry("Shower.ogg").at("loops").get<bool>());
    EXPECT_TRUE(entry("HairDryer.ogg").at("loops").get<bool>());
}

// The 16-bit mono samples of a packaged Ogg Vorbis sound, as a decoder plays them; empty when
// the file is no mono Vorbis stream at the package's sample rate.
std::vector<int16_t> samples(const std::string& name) {
    const std::string path = std::string(FANGCOIF_RESOURCES_DIR) + "/" + name;
    OggVorbis_File file;
    if (ov_fopen(path.c_str(), &file) != 0) return {};
    std::vector<int16_t> out;
    // The index -1 asks for the current section of the stream. Channels and rate are checked
    // before decoding because the loop below treats the data as one plain run of mono samples.
    const vorbis_info* info = ov_info(&file, -1);
    if (info && info->channels == 1 && info->rate == 22050) {
        char buffer[8192];
        int section = 0;
        long got;
        // The arguments ask for little-endian, two-byte, signed samples. The result is a count of
        // bytes, hence got / 2 samples; zero means the end and a negative value an error.
        while ((got = ov_read(&file, buffer, sizeof buffer, 0, 2, 1, &section)) > 0) {
            const auto* s = reinterpret_cast<const int16_t*>(buffer);
            out.insert(out.end(), s, s + got / 2);
        }
        // A stream that breaks off with an error gives nothing rather than a part, so callers see
        // it as empty and not as a shorter sound.
        if (got < 0) out.clear();
    }
    ov_clear(&file);
    return out;
}

TEST_F(PackageSizes, EverySoundDecodesToItsListedLength) {
    for (const auto& [name, e] : package().files()) {
        if (e.at("kind") != "sound") continue;
        EXPECT_EQ(e.at("format"), "ogg") << name;
        const auto s = samples(name);
        // A thousandth of a second is about 22 samples at this rate. A file that could not be
        // decoded has length 0 and fails here against its listed length.
        EXPECT_NEAR(double(s.size()) / 22050, e.at("seconds").get<double>(), 0.001) << name;
        // Not silence: every sound peaks well above the encoder's noise (the quietest are
        // written at -13.5 dBFS, about 6900).
        int peak = 0;
        // Widened to int first, because the lowest sample, -32768, has no positive counterpart in
        // 16 bits.
        for (int16_t v : s) peak = std::max(peak, std::abs(int(v)));
        EXPECT_GT(peak, 4000) << name;
    }
}

TEST_F(PackageSizes, LoopingSoundsJoinTheirEndToTheirStartWithoutAClick) {
    for (const auto& [name, e] : package().files()) {
        if (e.at("kind") != "sound" || !e.at("loops").get<bool>()) continue;
        const auto s = samples(name);
        // This has to stop the test rather than just record a failure: front() and back() must not
        // be called on an empty vector. A thousand samples last about 45 milliseconds.
        ASSERT_GT(s.size(), 1000u) << name;
        // The jump across the seam is no larger than the steps inside the sound.
        int largestStep = 0;
        for (size_t i = 1; i < s.size(); ++i)
            largestStep = std::max(largestStep, std::abs(s[i] - s[i - 1]));
        EXPECT_LE(std::abs(s.front() - s.back()), largestStep) << name;
        // A fixed limit as well, since a sound with large steps inside would let an equally large
        // jump at the seam through. 3000 is about 9 percent of full scale.
        EXPECT_LT(std::abs(s.front() - s.back()), 3000) << name;
    }
}

// The mixer adds what plays and clips at full scale: the music and the two loudest effects
// at their peaks together stay a decibel below it, room for the peaks between samples that
// the device's resampling brings out.
TEST_F(PackageSizes, SoundsLeaveHeadroomForTheMusicAndTwoEffects) {
    // Gives the peak as a share of full scale, where 1.0 is 32768. A sound that does not decode
    // gives 0 and then fails the lower limits below.
    auto peakOf = [](const std::string& name) {
        int peak = 0;
        for (int16_t v : samples(name)) peak = std::max(peak, std::abs(int(v)));
        return peak / 32768.0;
    };
    const double music = peakOf("MainScreen Sound.ogg");
    std::vector<double> effects;
    for (const auto& [name, e] : package().files())
        if (e.at("kind") == "sound" && name != "MainScreen Sound.ogg")
            effects.push_back(peakOf(name));
    // Guards the indexing that follows, which needs at least two effects, and also notices when
    // most of the sounds have gone.
    ASSERT_GE(effects.size(), 10u);
    // Sorting through reverse iterators puts the loudest first, so effects[0] and effects[1] are
    // the two loudest and effects.back() is the quietest.
    std::sort(effects.rbegin(), effects.rend());
    EXPECT_GT(music, 0.1);
    EXPECT_GT(effects.back(), 0.1) << "every effect is heard";
    const double together = music + effects[0] + effects[1];
    // One decibel below full scale is 10^(-1/20), about 0.891. Peaks of 0.30 for the music and
    // 0.30 and 0.25 for the effects add up to 0.85 and pass; 0.35 for the last one would make 0.95
    // and fail.
    EXPECT_LE(together, std::pow(10.0, -1.0 / 20))
        << "music " << 20 * std::log10(music) << " dBFS, effects " << 20 * std::log10(effects[0])
        << " and " << 20 * std::log10(effects[1]) << " dBFS";
}

}  // namespace
