// The kept make-over's file text: every field comes back as it was written, and a text that is
// not a whole kept make-over of ours, or has any field out of range, is refused whole.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>

#include "makeover/KeptMakeoverFile.h"

using nlohmann::json;

namespace {

// The eight bytes that open a PNG file. The literal adds a closing zero, so the array has nine
// bytes and its users pass the length 8.
const char kPng[] = "\x89PNG\r\n\x1a\n";

// A make-over with no field at its default: a dyed, curled, cut salon with hats.
KeptMakeover sample() {
    KeptMakeover k;
    k.character = 2;
    k.scene = SceneKind::Salon;
    k.Level_Maintain = 1;
    // Values differ from strand to strand, so a shifted or swapped index shows. The remainders
    // keep styles and colours in the range the decoder takes. Turns run from -720.5 at strand 0 to
    // about 905.7 at strand 94, and many of these fractions have no exact float, so a text written
    // with too few digits would not come back equal.
    for (int i = 0; i < kHairStrands; ++i) {
        k.hair.Character_HairStyle[i] = i % 2;
        k.hair.Character_HairColor[i] = i % kHairColors;
        k.hair.Character_HairRotate[i] = -720.5f + 17.3f * static_cast<float>(i);
        k.hair.Character_HairScaleX[i] = 1.0f;
        k.hair.Character_HairScaleY[i] = 0.1f + 0.015f * static_cast<float>(i);
        // The opposite style of the same strand in hair, so mixing up the two hair models is
        // noticed.
        k.liveStrands.Character_HairStyle[i] = 1 - i % 2;
        k.liveStrands.Character_HairColor[i] = (i * 7) % kHairColors;
        k.liveStrands.Character_HairRotate[i] = 0.1f * static_cast<float>(i);
        k.liveStrands.Character_HairScaleX[i] = 0.9f;
        // Strand 0 sits exactly on the longest length allowed and the rest step down from it, to
        // 0.94 less at strand 94.
        k.liveStrands.Character_HairScaleY[i] = kLongestKeptStrand - 0.01f * static_cast<float>(i);
    }
    k.hasLiveStrands = true;
    // The first three are the dress, the sunglasses and the background, as the round trip reads
    // them back. The background may not be 0: the decoder refuses that.
    k.dress = {7, 14, 15, 0, 0, 0};
    k.hats = {{"Hat3_ipad.png", 512.25f, 600.5f, -33.0f, 101}, {"Hat9_ipad.png", -5, 2, 720, 102}};
    // Whole numbers and a fraction, since a bath member may be either.
    k.bathState = {{"Shower_On", 1}, {"Foam_Count", 3}, {"Cream_Level", 0.625}};
    // Every byte value, so the base64 of the file carries them all.
    std::string mask(kPng, 8);
    // The signature stays in front because a picture that does not start as a PNG is refused. With
    // it the mask is 8 + 256 = 264 bytes long.
    for (int b = 0; b < 256; ++b) mask += static_cast<char>(b);
    k.creamMask = mask;
    k.picture = std::string(kPng, 8) + "tiny";
    return k;
}

// The trace adds the strand's index to a failure, which the compared values alone would not tell.
void expectSameHair(const HairModel& a, const HairModel& b) {
    for (int i = 0; i < kHairStrands; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(a.Character_HairStyle[i], b.Character_HairStyle[i]);
        EXPECT_EQ(a.Character_HairColor[i], b.Character_HairColor[i]);
        // Bit for bit: a strand's length is what the scissors compare.
        EXPECT_EQ(a.Character_HairRotate[i], b.Character_HairRotate[i]);
        EXPECT_EQ(a.Character_HairScaleX[i], b.Character_HairScaleX[i]);
        EXPECT_EQ(a.Character_HairScaleY[i], b.Character_HairScaleY[i]);
    }
}

// The sample's text with one change made to its document.
std::string edited(const std::function<void(json&)>& edit) {
    // Starts from a newly encoded sample on each call, so edits never add up and a refusal comes
    // from the one change made.
    json doc = json::parse(encodeKeptMakeover(sample()));
    edit(doc);
    return doc.dump();
}

}  // namespace

// Encodes the sample, decodes it into a make-over at its defaults and compares the two. As the
// sample's values are mostly not defaults, a field the text drops tends to show.
TEST(KeptMakeoverFileTest, EveryFieldComesBackAsWritten) {
    const KeptMakeover before = sample();
    KeptMakeover after;
    std::string why;
    ASSERT_TRUE(decodeKeptMakeover(encodeKeptMakeover(before), &after, &why)) << why;
    EXPECT_EQ(after.character, 2);
    EXPECT_EQ(after.scene, SceneKind::Salon);
    EXPECT_EQ(after.Level_Maintain, 1);
    expectSameHair(after.hair, before.hair);
    ASSERT_TRUE(after.hasLiveStrands);
    expectSameHair(after.liveStrands, before.liveStrands);
    EXPECT_EQ(after.dress.cat_dressup_dress, 7);
    EXPECT_EQ(after.dress.cat_dressup_sunglass, 14);
    EXPECT_EQ(after.dress.cat_dressup_background, 15);
    // Must stop the test on a wrong count, because the loop below indexes both hats.
    ASSERT_EQ(after.hats.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(after.hats[i].picture, before.hats[i].picture);
        EXPECT_EQ(after.hats[i].x, before.hats[i].x);
        EXPECT_EQ(after.hats[i].y, before.hats[i].y);
        EXPECT_EQ(after.hats[i].rotation, before.hats[i].rotation);
        EXPECT_EQ(after.hats[i].tag, before.hats[i].tag);
    }
    EXPECT_EQ(after.bathState, before.bathState);
    EXPECT_EQ(after.creamMask.png(), before.creamMask.png());
    EXPECT_EQ(after.picture.png(), before.picture.png());

    // The other scenes, a bath without live strands and a make-over without pictures.
    for (SceneKind scene : {SceneKind::Bath, SceneKind::Dressup}) {
        // Only the scene is set, so this covers the absent parts: no live strands, no hats and
        // neither picture must come back as absent, not as a refusal.
        KeptMakeover plain;
        plain.scene = scene;
        KeptMakeover back;
        ASSERT_TRUE(decodeKeptMakeover(encodeKeptMakeover(plain), &back, &why)) << why;
        EXPECT_EQ(back.scene, scene);
        EXPECT_FALSE(back.hasLiveStrands);
        EXPECT_TRUE(back.creamMask.empty());
        EXPECT_TRUE(back.picture.empty());
        EXPECT_TRUE(back.hats.empty());
    }
}

// What the state dump shows: the document, each picture as whether there is one.
TEST(KeptMakeoverFileTest, TheSummaryTellsPicturesWithoutTheirBytes) {
    // Clearing one picture and leaving the other shows both answers in one summary: false for the
    // mask, true for the picture.
    KeptMakeover noMask = sample();
    noMask.creamMask.clear();
    const json summary = json::parse(keptMakeoverSummary(noMask));
    EXPECT_EQ(summary["cream_mask"], false);
    EXPECT_EQ(summary["picture"], true);
    EXPECT_EQ(summary["scene"], "salon");
    EXPECT_EQ(summary["hair"]["Character_HairScaleY"].size(), 95u);
    EXPECT_EQ(summary["hats"][0]["picture"], "Hat3_ipad.png");
}

TEST(KeptMakeoverFileTest, ATextThatIsNoneOfOursIsRefused) {
    const std::string whole = encodeKeptMakeover(sample());
    struct Case {
        const char* what;
        std::string text;
        const char* reason;  // part of the reason given
    };
    // The reasons also fix the order of the checks. The oversized text is one byte over the limit
    // and nothing but spaces, so it is no JSON either; it must be called too large, which means
    // the size is looked at before parsing. A version of the wrong type counts as another version,
    // not as broken text.
    const Case cases[] = {
        {"empty", "", "broken"},
        {"cut short", whole.substr(0, whole.size() / 2), "broken"},
        {"cut by one byte", whole.substr(0, whole.size() - 2), "broken"},
        {"another program's JSON", R"({"name":"x","version":1})", "not a kept make-over"},
        {"the settings store", R"({"format":"fangcoif-settings","version":1,"values":{}})",
         "not a kept make-over"},
        {"an array", "[1,2,3]", "not a kept make-over"},
        {"another version", edited([](json& d) { d["version"] = 2; }), "another version"},
        {"a version as text", edited([](json& d) { d["version"] = "1"; }), "another version"},
        {"too large", std::string(kMaxKeptMakeoverBytes + 1, ' '), "too large"},
        {"a member missing", edited([](json& d) { d.erase("dress"); }), "dress is missing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KeptMakeover out;
        // A mark that neither the sample (2) nor a default make-over (1) holds, so a decoder that
        // wrote to the result before refusing would be caught.
        out.character = 77;
        std::string why;
        EXPECT_FALSE(decodeKeptMakeover(c.text, &out, &why));
        // Looks for a fragment, so the wording around it may change freely.
        EXPECT_NE(why.find(c.reason), std::string::npos) << why;
        EXPECT_EQ(out.character, 77) << "a refused text leaves the make-over as it was";
    }
}

// One field out of range refuses the whole file, and the reason names the field.
TEST(KeptMakeoverFileTest, AFieldOutOfRangeRefusesTheWholeFile) {
    // JSON has no NaN: dump() writes it as null, so the decoder meets a member that is not a
    // number.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* what;
        std::function<void(json&)> edit;
        const char* field;
    };
    // Each entry spoils one field of a valid document. The tag 1 << 40 is 1099511627776, whose low
    // 32 bits are zero, so narrowing it to an int unchecked would quietly give 0. In the
    // stray-bits picture, eleven base64 characters carry 66 bits for 8 bytes, or 64 bits; the two
    // left over must be zero, and the final p sets one of them.
    const Case cases[] = {
        {"a strand longer than the hair oil grows",
         [](json& d) { d["hair"]["Character_HairScaleY"][40] = kLongestKeptStrand + 0.01; },
         "Character_HairScaleY[40]"},
        {"a negative length", [](json& d) { d["live_strands"]["Character_HairScaleY"][0] = -0.1; },
         "Character_HairScaleY[0]"},
        {"a NaN length", [nan](json& d) { d["hair"]["Character_HairScaleX"][3] = nan; },
         "Character_HairScaleX[3]"},
        {"a turn as text", [](json& d) { d["hair"]["Character_HairRotate"][9] = "90"; },
         "Character_HairRotate[9]"},
        {"an endless turn", [](json& d) { d["hair"]["Character_HairRotate"][9] = 1e30; },
         "Character_HairRotate[9]"},
        {"94 strands", [](json& d) { d["hair"]["Character_HairColor"].erase(0); },
         "Character_HairColor"},
        {"a colour without pictures", [](json& d) { d["hair"]["Character_HairColor"][5] = 19; },
         "Character_HairColor[5]"},
        {"a third style", [](json& d) { d["hair"]["Character_HairStyle"][5] = 2; },
         "Character_HairStyle[5]"},
        {"a hat far off-screen", [](json& d) { d["hats"][1]["x"] = 5000; }, "hats[1].x"},
        {"a hat far below", [](json& d) { d["hats"][0]["y"] = -2000; }, "hats[0].y"},
        {"a hat with a path", [](json& d) { d["hats"][0]["picture"] = "../../etc/passwd"; },
         "hats[0].picture"},
        {"a hat's tag beyond an int", [](json& d) { d["hats"][0]["tag"] = 1LL << 40; },
         "hats[0].tag"},
        {"a character the table has no row for", [](json& d) { d["character"] = 3; }, "character"},
        {"character 0", [](json& d) { d["character"] = 0; }, "character"},
        {"the home scene", [](json& d) { d["scene"] = "home"; }, "scene"},
        {"a hand-over flag of 2", [](json& d) { d["Level_Maintain"] = 2; }, "Level_Maintain"},
        {"background 0", [](json& d) { d["dress"]["cat_dressup_background"] = 0; },
         "cat_dressup_background"},
        {"dress 16", [](json& d) { d["dress"]["cat_dressup_dress"] = 16; }, "cat_dressup_dress"},
        {"a bath member of no name", [](json& d) { d["bath_state"]["a b"] = 1; }, "bath_state"},
        {"a bath member beyond reason", [](json& d) { d["bath_state"]["Shower_On"] = 1e300; },
         "bath_state.Shower_On"},
        {"a picture that is a GIF", [](json& d) { d["picture"] = "R0lGODlh"; }, "picture"},
        {"a picture that is no base64", [](json& d) { d["cream_mask"] = "@@@@"; }, "cream_mask"},
        {"base64 with stray bits", [](json& d) { d["picture"] = "iVBORw0KGgp="; }, "picture"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts at the default character 1 while most of the edited texts say 2, so a 1
        // afterwards shows that nothing was copied before the bad field was met.
        KeptMakeover out;
        std::string why;
        EXPECT_FALSE(decodeKeptMakeover(edited(c.edit), &out, &why));
        // The fragment includes the index where there is one, so blaming the wrong strand or hat
        // fails too.
        EXPECT_NE(why.find(c.field), std::string::npos) << why;
        EXPECT_EQ(out.character, 1) << "a refused file gives nothing";
    }
}

// The edges that a real make-over reaches are taken.
TEST(KeptMakeoverFileTest, TheEdgesOfPlayAreTaken) {
    // Counterparts of the refusals above: the longest length itself passes where 0.01 more does
    // not, and 0 passes where -0.1 does not. A turn far below zero is taken as it stands. A null
    // live_strands is valid, unlike a member that is missing altogether, such as the dress.
    const std::function<void(json&)> edits[] = {
        [](json& d) { d["hair"]["Character_HairScaleY"][0] = kLongestKeptStrand; },
        [](json& d) { d["hair"]["Character_HairScaleY"][0] = 0; },
        [](json& d) { d["hair"]["Character_HairRotate"][0] = -3600.25; },
        [](json& d) { d["hats"][0]["x"] = -100; },
        [](json& d) { d["character"] = 1; },
        [](json& d) { d["live_strands"] = nullptr; },
        [](json& d) { d["hats"] = json::array(); },
    };
    for (size_t i = 0; i < std::size(edits); ++i) {
        // These edits have no names, so the index is what tells which one was refused.
        SCOPED_TRACE(i);
        KeptMakeover out;
        std::string why;
        EXPECT_TRUE(decodeKeptMakeover(edited(edits[i]), &out, &why)) << why;
    }
}
