// The hair model's rules: picture names by style and colour, roots, creation order, resets.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "makeover/CharacterTable.h"
#include "makeover/HairModel.h"
#include "makeover/MakeoverSession.h"

// Style matters to the long strand alone: longStrandPicture takes style and colour, while the stub
// and the blow frame take just the colour. Colour 0 keeps the character's own cat_ names, and
// colours 1 to 18 put their number into a shared name. So style 1 with colour 18 gives
// Character_CurlyHair18, yet the same Short_Hair18 as style 0 would.
TEST(HairModelTest, PictureNamesFollowStyleAndColour) {
    struct Case {
        int style, color;
        const char* longStrand;
        const char* stub;
        const char* blowFrame3;
    };
    const Case cases[] = {
        {0, 0, "cat_hair_ipad.png", "cat_shorthair_ipad.png", "cat_Blow_Animation3_ipad.png"},
        {1, 0, "cat_CurltHair_ipad.png", "cat_shorthair_ipad.png", "cat_Blow_Animation3_ipad.png"},
        {0, 7, "Character_Hair7_ipad.png", "Short_Hair7_ipad.png",
         "Color7_Blow_Animation3_ipad.png"},
        {1, 18, "Character_CurlyHair18_ipad.png", "Short_Hair18_ipad.png",
         "Color18_Blow_Animation3_ipad.png"},
        // Colours outside 0 to 18 have no pictures.
        {0, 19, "", "", ""},
        {1, -1, "", "", ""},
    };
    // Both characters have the cat's hair.
    for (const CharacterDef& character : characterTable()) {
        const NaturalHair& hair = character.hair;
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "character " << character.number << " style "
                                            << c.style << " colour " << c.color);
            EXPECT_EQ(longStrandPicture(hair, c.style, c.color), c.longStrand);
            EXPECT_EQ(shortStrandPicture(hair, c.color), c.stub);
            EXPECT_EQ(blowFramePicture(hair, c.color, 3), c.blowFrame3);
        }
        // Blow frames count from 1 to 4. Frame 5 gives an empty name even though colour 2 is
        // valid, so a caller that steps through frames must stop at 4.
        EXPECT_EQ(blowFramePicture(hair, 2, 1), "Color2_Blow_Animation1_ipad.png");
        EXPECT_EQ(blowFramePicture(hair, 2, 4), "Color2_Blow_Animation4_ipad.png");
        EXPECT_EQ(blowFramePicture(hair, 2, 5), "");
    }
}

// Slots 0 to 8 hold the crown, strands 86 to 94, and slots 9 to 94 hold strands 0 to 85. Creation
// order is also drawing order, so changing it changes which strands overlap which.
TEST(HairModelTest, TheCrownIsCreatedFirstThenEveryOtherStrandByIndex) {
    const auto& order = strandCreationOrder();
    EXPECT_EQ(order.front(), 86);
    EXPECT_EQ(order[8], 94);
    EXPECT_EQ(order[9], 0);
    EXPECT_EQ(order.back(), 85);
    // The 95 distinct values show that no strand is left out or made twice. Together with the
    // rising tail from 0 to 85, this pins the slots after the crown without listing them.
    EXPECT_EQ(std::set<int>(order.begin(), order.end()).size(), 95u);
    EXPECT_TRUE(std::is_sorted(order.begin() + 9, order.end()));
}

// Strand indices are grouped in rows: 0 to 28, 29 to 56, 57 to 75, 76 to 85, and the crown 86 to
// 94. A root that is inserted or dropped shifts the later rows, which the checks at both ends of
// each row catch.
TEST(HairModelTest, RootsRunOverTheHeadRowByRow) {
    struct Case {
        int strand;
        float x, y;
    };
    // The first and last root of every row.
    const Case cases[] = {{0, 355, 377},  {28, 674, 372}, {29, 368, 392}, {56, 658, 390},
                          {57, 387, 436}, {75, 620, 450}, {76, 438, 474}, {85, 579, 467},
                          {86, 441, 506}, {94, 607, 480}};
    for (const Case& c : cases) {
        for (const CharacterDef& character : characterTable()) {
            EXPECT_EQ(hairRoot(character.hair, c.strand).x, c.x) << "strand " << c.strand;
            EXPECT_EQ(hairRoot(character.hair, c.strand).y, c.y) << "strand " << c.strand;
        }
    }
}

// A new session differs from a fresh model: its scales are 0 until fresh sets them, so strands
// need that call before their scales mean anything.
TEST(HairModelTest, FreshModelAfterAnyMakeOverAndTheSessionsStart) {
    MakeoverSession session;
    // A session starts as the process does: every entry 0, background 1, nothing worn.
    for (int i = 0; i < kHairStrands; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(session.hair.Character_HairScaleX[i], 0.0f);
        EXPECT_EQ(session.hair.Character_HairScaleY[i], 0.0f);
    }
    EXPECT_EQ(session.Level_Maintain, 0);
    EXPECT_EQ(session.dress.cat_dressup_background, 1);
    EXPECT_EQ(session.dress.cat_dressup_dress, 0);

    // Each write dirties another array at another index, the first (0) and the last (94) among
    // them, so a reset that skips an array or stops short of either end shows up below.
    HairModel& hair = session.hair;
    hair.Character_HairStyle[3] = 1;
    hair.Character_HairColor[40] = 12;
    hair.Character_HairRotate[94] = 400.0f;
    hair.Character_HairScaleY[0] = 0.1f;
    hair.fresh(1.0f, 1.0f);
    for (int i = 0; i < kHairStrands; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(hair.Character_HairStyle[i], 0);
        EXPECT_EQ(hair.Character_HairColor[i], 0);
        EXPECT_EQ(hair.Character_HairRotate[i], 0.0f);
        EXPECT_EQ(hair.Character_HairScaleX[i], 1.0f);
        EXPECT_EQ(hair.Character_HairScaleY[i], 1.0f);
    }
}
