// A keep that finds nothing changed since the last one draws no picture and writes nothing:
// every field a child can change tells a change, the card's picture does not, and a cream
// mask is the same only when the bath handed the same one over again.
#include <gtest/gtest.h>

#include <functional>

#include "makeover/KeptMakeoverChange.h"

namespace {

// The baseline that the entries of kChanges alter. It holds a hat, two bath members, a cream mask
// and live strands because the entries index, overwrite or clear just those: with no hat, hats[0]
// would be out of bounds, and with no mask, clearing it would change nothing.
KeptMakeover sample() {
    KeptMakeover k;
    k.character = 2;
    k.scene = SceneKind::Salon;
    k.hair.fresh(1.0f, 1.0f);
    k.hasLiveStrands = true;
    k.liveStrands.fresh(1.0f, 1.0f);
    k.hats = {{"hairband3_character_ipad.png", 500, 400, 15, 1001}};
    k.bathState = {{"Shower_On", 1}, {"Foam_Opacity[0]", 128}};
    k.creamMask = KeptPng::ofPixels(eng::Image(8, 6));
    k.picture = KeptPng::ofPixels(eng::Image(4, 3));
    return k;
}

// The name goes into the failure trace; make edits the copy it is handed in place.
struct Change {
    const char* name;
    std::function<void(KeptMakeover&)> make;
};

// Each entry must leave a value unlike the one in sample(), or the test below fails on an edit
// that changed nothing. Flipping with ^= and stepping with += do so whatever the strand held
// before; a plain assignment such as Shower_On = 0 relies on the 1 set above. Strand 94 is the
// last of the 95.
const Change kChanges[] = {
    {"the character", [](KeptMakeover& k) { k.character = 1; }},
    {"the scene", [](KeptMakeover& k) { k.scene = SceneKind::Dressup; }},
    {"the hand-over flag", [](KeptMakeover& k) { k.Level_Maintain = 1; }},
    {"a strand's style", [](KeptMakeover& k) { k.hair.Character_HairStyle[94] ^= 1; }},
    {"a strand's colour", [](KeptMakeover& k) { k.hair.Character_HairColor[0] = 5; }},
    {"a strand's turn", [](KeptMakeover& k) { k.hair.Character_HairRotate[3] += 1; }},
    {"a strand's width", [](KeptMakeover& k) { k.hair.Character_HairScaleX[7] = 0.5f; }},
    {"a strand's length", [](KeptMakeover& k) { k.hair.Character_HairScaleY[50] = 0.25f; }},
    {"a live strand's length",
     [](KeptMakeover& k) { k.liveStrands.Character_HairScaleY[94] = 0.1f; }},
    {"a live strand's colour", [](KeptMakeover& k) { k.liveStrands.Character_HairColor[1] = 3; }},
    {"no live strands", [](KeptMakeover& k) { k.hasLiveStrands = false; }},
    {"the dress", [](KeptMakeover& k) { k.dress.cat_dressup_dress = 4; }},
    {"the sunglasses", [](KeptMakeover& k) { k.dress.cat_dressup_sunglass = 2; }},
    {"the background", [](KeptMakeover& k) { k.dress.cat_dressup_background = 9; }},
    {"the shoes", [](KeptMakeover& k) { k.dress.cat_dressup_shoes = 1; }},
    {"a hat moved", [](KeptMakeover& k) { k.hats[0].y += 0.5f; }},
    {"a hat turned", [](KeptMakeover& k) { k.hats[0].rotation = 30; }},
    {"a hat changed", [](KeptMakeover& k) { k.hats[0].picture = "hairband4_character_ipad.png"; }},
    {"a hat placed", [](KeptMakeover& k) { k.hats.push_back(k.hats[0]); }},
    {"the hats cleared", [](KeptMakeover& k) { k.hats.clear(); }},
    {"a bath member", [](KeptMakeover& k) { k.bathState["Shower_On"] = 0; }},
    {"a bath member more", [](KeptMakeover& k) { k.bathState["Towel_On"] = 1; }},
    {"a new cream mask of the same pixels",
     [](KeptMakeover& k) { k.creamMask = KeptPng::ofPixels(eng::Image(8, 6)); }},
    {"the cream mask gone", [](KeptMakeover& k) { k.creamMask.clear(); }},
};

}  // namespace

// Asks in both directions, since a comparison that walks one side's members would miss an
// addition. With Towel_On added, both members of before are found unchanged in after; the third
// shows up only from the other side.
TEST(KeptMakeoverChange, EveryChangeAChildMakesIsTold) {
    const KeptMakeover before = sample();
    for (const Change& change : kChanges) {
        SCOPED_TRACE(change.name);
        // A new copy for each entry, so that one edit can't hide behind an earlier one.
        KeptMakeover after = before;
        change.make(after);
        EXPECT_FALSE(keepsTheSame(before, after));
        EXPECT_FALSE(keepsTheSame(after, before));
    }
}

TEST(KeptMakeoverChange, TheSameMakeoverDrawnAgainIsTheSame) {
    const KeptMakeover before = sample();
    // Copying hands over the cream mask itself, which a second call of sample() would not.
    KeptMakeover again = before;
    // A new picture of it, as a keep draws; the live strands of a bath are not looked at.
    again.picture = KeptPng::ofPixels(eng::Image(4, 3));
    EXPECT_TRUE(keepsTheSame(before, again));
    // Two calls make two cream masks of equal pixels, which count as different, so the mask has to
    // be handed over below before these two can match.
    KeptMakeover bath = sample(), bathAgain = sample();
    bath.hasLiveStrands = bathAgain.hasLiveStrands = false;
    bathAgain.creamMask = bath.creamMask;
    // This same kind of edit tells a change while hasLiveStrands is true; here the flag is false
    // on both sides.
    bathAgain.liveStrands.Character_HairScaleY[0] = 0.3f;
    EXPECT_TRUE(keepsTheSame(bath, bathAgain));
}
