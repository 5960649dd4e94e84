// The hair travels from the salon to the dress-up scene and back through the hair model; the
// bath button and character selection start a fresh make-over.
#include "SalonTest.h"
#include "makeover/HairModel.h"

namespace salon_test {
namespace {

// The haircut is made through real touches and read back as plain values, so it can be compared
// after the scene has changed.
class HandOver : public SalonTest {
  protected:
    // A haircut with every kind of change: a cut, a colour, a curl, oil, the comb, the fan.
    void styleHair() {
        selectTool("Scissors");
        run("drag 355 420 356 421 1\n");  // the left side cut short
        selectColor(7);
        run("drag 502 600 502 620 2\n");
        selectTool("HairOil");
        run("drag 600 600 600 601 3\n");
        selectTool("Comb");
        run("drag 470 650 430 700 3\n");
        selectTool("BlowDryer");
        // A press over the head makes the strands under the nozzle fan out. Their rotation then
        // differs from their Strand_Angle, which the round-trip test needs.
        run("touch began 560 480\nframes 1\ntouch ended 560 480\nframes 1\n");
        // Curls after the dryer, which straightens every strand.
        selectTool("Roller");
        run("drag 620 500 620 520 2\n");
    }

    // rotation is what the strand's node shows, angle is the salon's own Strand_Angle. Both are
    // kept because the dryer's fan turns the node and leaves the angle alone.
    struct Strand {
        std::string longPicture, stubPicture;
        float rotation, scaleX, scaleY;
        int style, color;
        float angle;
    };
    std::vector<Strand> strands() {
        // One snapshot serves all 95 strands for pictures, style, colour and angle, while rotation
        // and scale come from the live nodes. No frame runs in between, so both describe the same
        // moment.
        const json s = state();
        std::vector<Strand> out;
        for (int i = 0; i < 95; ++i) {
            const json* l = shell_test::findNode(s, indexed("Long_Strand", i));
            const json* st = shell_test::findNode(s, indexed("Short_Strand", i));
            out.push_back({(*l)["texture"], (*st)["texture"], strand(i).rotation(),
                           strand(i).scaleX(), strand(i).scaleY(), s["state"]["Strand_Style"][i],
                           s["state"]["Strand_Color"][i], s["state"]["Strand_Angle"][i]});
        }
        return out;
    }
};

TEST_F(HandOver, TheDressupButtonSavesTheHairAndTheSalonRestoresItOnTheWayBack) {
    openSalon();
    styleHair();
    // Taken before the button is tapped, because strand() looks up nodes of the running scene.
    const std::vector<Strand> styled = strands();
    // The haircut reached every kind of change.
    int cut = 0, dyed = 0, curled = 0, grown = 0, fanned = 0;
    for (int i = 0; i < 95; ++i) {
        // Each comparison adds 0 or 1. A fresh strand has a scaleY of 1, so 0.2 counts as cut and
        // 1.1 as grown.
        cut += styled[i].scaleY < 1.0f;
        grown += styled[i].scaleY > 1.0f;
        dyed += styled[i].color == 7;
        fanned += styled[i].rotation != styled[i].angle;
        curled += styled[i].style == 1;
    }
    // Without these checks the round trip could pass on hair that was never changed.
    EXPECT_GT(cut, 0);
    EXPECT_GT(grown, 0);
    EXPECT_GT(dyed, 0);
    EXPECT_GT(fanned, 0);
    EXPECT_GT(curled, 0);

    run(tapOn("Dressup_Button") + "frames 1\n");
    ASSERT_EQ(scene(), "character1_dressup");
    EXPECT_EQ(session().Level_Maintain, 1);
    for (int i = 0; i < 95; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(session().hair.Character_HairStyle[i], styled[i].style);
        EXPECT_EQ(session().hair.Character_HairColor[i], styled[i].color);
        // The rotation as the picture has it, the fan included.
        EXPECT_EQ(session().hair.Character_HairRotate[i], styled[i].rotation);
        EXPECT_EQ(session().hair.Character_HairScaleX[i], styled[i].scaleX);
        EXPECT_EQ(session().hair.Character_HairScaleY[i], styled[i].scaleY);
    }

    run(tapOn("Salon_Button") + "frames 1\n");
    ASSERT_EQ(scene(), "character1_haircut");
    EXPECT_EQ(session().Level_Maintain, 1);
    const std::vector<Strand> restored = strands();
    for (int i = 0; i < 95; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(restored[i].longPicture, styled[i].longPicture);
        EXPECT_EQ(restored[i].stubPicture, styled[i].stubPicture);
        EXPECT_EQ(restored[i].rotation, styled[i].rotation);
        EXPECT_EQ(restored[i].scaleY, styled[i].scaleY);
        EXPECT_EQ(restored[i].style, styled[i].style);
        EXPECT_EQ(restored[i].color, styled[i].color);
        // Both angles follow the restored rotation.
        EXPECT_EQ(restored[i].angle, styled[i].rotation);
        EXPECT_EQ(salonState()["Strand_LastAngle"][i].get<float>(), styled[i].rotation);
    }
}

TEST_F(HandOver, AStrandRestoredCurlyOrDyedShowsItsPictures) {
    struct Case {
        int style, color;
        const char* longPicture;
        const char* stub;
    };
    const Case cases[] = {
        {1, 0, "cat_CurltHair_ipad.png", "cat_shorthair_ipad.png"},
        {0, 7, "Character_Hair7_ipad.png", "Short_Hair7_ipad.png"},
        {1, 18, "Character_CurlyHair18_ipad.png", "Short_Hair18_ipad.png"},
        // A colour without pictures keeps the fresh ones.
        {1, 19, "cat_hair_ipad.png", "cat_shorthair_ipad.png"},
    };
    // The model is filled by hand, so no visit to the dress-up scene is needed; strands 0 to 3
    // take the four cases.
    session().hair.fresh(1.0f, 1.0f);
    for (int n = 0; n < 4; ++n) {
        session().hair.Character_HairStyle[n] = cases[n].style;
        session().hair.Character_HairColor[n] = cases[n].color;
        // Rotations of 400 to 403 show that the value comes back as stored and is not wrapped to
        // 40 to 43.
        session().hair.Character_HairRotate[n] = 400.0f + n;
        session().hair.Character_HairScaleY[n] = 0.1f;
    }
    // Set before the salon opens, since with 0 it would open with fresh hair, as the bath test
    // shows.
    session().Level_Maintain = 1;
    openSalon(2);
    for (int n = 0; n < 4; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(node(indexed("Long_Strand", n))["texture"], cases[n].longPicture);
        EXPECT_EQ(node(indexed("Short_Strand", n))["texture"], cases[n].stub);
        EXPECT_EQ(strand(n).rotation(), 400.0f + n);
        EXPECT_EQ(strand(n).scaleY(), 0.1f);
        // Colour 19 stays 19 in the salon's state although strand 3 shows the fresh pictures.
        EXPECT_EQ(salonState()["Strand_Color"][n], cases[n].color);
    }
}

TEST_F(HandOver, TheBathButtonClearsTheHandOverSoTheNextSalonIsFresh) {
    openSalon(2);
    styleHair();
    run(tapOn("Dressup_Button") + "frames 1\n");
    // The flag has to be 1 here, or the 0 after the bath button would prove nothing.
    ASSERT_EQ(session().Level_Maintain, 1);
    openSalon(2);
    run(tapOn("Bath_Button") + "frames 1\n");
    EXPECT_EQ(scene(), "Character2_bath");
    EXPECT_EQ(session().Level_Maintain, 0);
    openSalon(2);
    for (int i = 0; i < 95; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(node(indexed("Long_Strand", i))["texture"], "cat_hair_ipad.png");
        EXPECT_EQ(strand(i).rotation(), 0.0f);
        EXPECT_EQ(strand(i).scaleY(), 1.0f);
    }
}

}  // namespace
}  // namespace salon_test
