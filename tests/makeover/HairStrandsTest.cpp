// The 95 strands as the salon and the dress-up scene build them, and the hair's round trip
// through the model.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/Node.h"
#include "engine/Sprite.h"
#include "makeover/CharacterTable.h"
#include "makeover/HairStrands.h"
#include "tools/Driver.h"

namespace {

// Each test gets its own driver and a new head that carries both sets of strands at scale 1.
// Pictures come from the real resources folder, while anything written goes to a folder named
// after the test.
class HairStrandsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const auto dir = std::filesystem::path(FANGCOIF_TEST_TMP) / "makeover" /
                         testing::UnitTest::GetInstance()->current_test_info()->name();
        // Leftovers of an earlier run are removed first, so no test starts from old saved files.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        DriverOptions options;
        options.resourcesDir = FANGCOIF_RESOURCES_DIR;
        options.writableDir = dir.string();
        driver_ = std::make_unique<Driver>(options);
        head_ = std::make_unique<eng::Node>();
        // Stubs must be built before the long strands: children are kept in the order they are
        // added, and this puts the stubs beneath.
        buildShortStrands(*head_, hair_, Short_Strand, 1.0f, 1.0f);
        buildLongStrands(*head_, hair_, Long_Strand, 1.0f, 1.0f);
    }

    // The cat's hair.
    const NaturalHair& hair_ = characterNumbered(1).hair;
    std::unique_ptr<Driver> driver_;
    // Declared after the driver, so it is destroyed before it, and the sprites go while the driver
    // still exists.
    std::unique_ptr<eng::Node> head_;
    // These arrays are indexed by strand number, not by creation order, and just point at sprites
    // that belong to the head.
    eng::Sprite* Short_Strand[kHairStrands] = {};
    eng::Sprite* Long_Strand[kHairStrands] = {};
};

TEST_F(HairStrandsTest, FreshStrandsStandOnTheirRootsStubsBeneathInCreationOrder) {
    const auto& drawn = head_->children();
    // Stops the test here if the count is off, as the loop below indexes up to child 189.
    ASSERT_EQ(drawn.size(), 2u * kHairStrands);
    for (int n = 0; n < kHairStrands; ++n) {
        // n is the place in creation order and i the strand standing there. For n = 0 the strand
        // is 86, so child 0 must be Short_Strand[86] and child 95 must be Long_Strand[86].
        const int i = strandCreationOrder()[n];
        SCOPED_TRACE(i);
        EXPECT_EQ(drawn[n], Short_Strand[i]);
        EXPECT_EQ(drawn[kHairStrands + n], Long_Strand[i]);
        EXPECT_EQ(Short_Strand[i]->name(), "Short_Strand[" + std::to_string(i) + "]");
        EXPECT_EQ(Long_Strand[i]->name(), "Long_Strand[" + std::to_string(i) + "]");
        EXPECT_EQ(Short_Strand[i]->textureName(), "cat_shorthair_ipad.png");
        EXPECT_EQ(Long_Strand[i]->textureName(), "cat_hair_ipad.png");
        // A long strand is anchored on its edge at y 0 and a stub at its middle. Scaling or
        // turning a long strand therefore leaves its root in place.
        EXPECT_EQ(Long_Strand[i]->anchor().x, 0.5f);
        EXPECT_EQ(Long_Strand[i]->anchor().y, 0.0f);
        EXPECT_EQ(Short_Strand[i]->anchor().y, 0.5f);
        EXPECT_EQ(Long_Strand[i]->position().x, hairRoot(hair_, i).x);
        EXPECT_EQ(Long_Strand[i]->position().y, hairRoot(hair_, i).y);
        EXPECT_EQ(Short_Strand[i]->position().y, hairRoot(hair_, i).y);
        EXPECT_EQ(Long_Strand[i]->rotation(), 0.0f);
    }
    // One shared picture for all long strands, one for all stubs.
    EXPECT_EQ(Long_Strand[0]->texture(), Long_Strand[94]->texture());
}

TEST_F(HairStrandsTest, SavedHairComesBackAsItWasLeft) {
    // Style and colour live in the caller's arrays, while scale and rotation are read from the
    // sprites. The save call joins both in the model, so the sprites here need no picture change
    // beforehand.
    int style[kHairStrands] = {};
    int color[kHairStrands] = {};
    style[20] = 0, color[20] = 4;
    style[3] = 1, color[3] = 0;
    style[50] = 1, color[50] = 7;
    color[60] = 25;  // no pictures: the strand keeps what it shows
    Long_Strand[20]->setScaleY(0.3f);
    Long_Strand[50]->setRotation(400.0f);
    Long_Strand[60]->setScale(0.9f, 1.4f);
    HairModel model;
    // Stubs are not passed: their picture follows from the colour, and restoring works it out
    // again.
    saveStrandsToModel(model, style, color, Long_Strand);

    // Another scene builds fresh strands and restores them from the model.
    auto other = std::make_unique<eng::Node>();
    eng::Sprite* Short2[kHairStrands] = {};
    eng::Sprite* Long2[kHairStrands] = {};
    buildShortStrands(*other, hair_, Short2, 1.0f, 1.0f);
    buildLongStrands(*other, hair_, Long2, 1.0f, 1.0f);
    // Taken before restoring, while strand 3 still shows the straight picture, to compare with its
    // size once it shows the curly one.
    const eng::Size straightSize = Long2[3]->contentSize();
    // Restoring changes existing sprites, so both sets must have been built first. It sets
    // pictures on long strands and stubs, and scale and rotation on the long ones.
    restoreStrandsFromModel(hair_, model, Long2, Short2);

    EXPECT_EQ(Long2[20]->textureName(), "Character_Hair4_ipad.png");
    EXPECT_EQ(Short2[20]->textureName(), "Short_Hair4_ipad.png");
    EXPECT_EQ(Long2[20]->scaleY(), 0.3f);
    EXPECT_EQ(Long2[3]->textureName(), "cat_CurltHair_ipad.png");
    EXPECT_EQ(Short2[3]->textureName(), "cat_shorthair_ipad.png");
    EXPECT_EQ(Long2[3]->contentSize().height, straightSize.height);  // only the picture changes
    EXPECT_EQ(Long2[50]->textureName(), "Character_CurlyHair7_ipad.png");
    // The angle comes back as 400, not wrapped to 40.
    EXPECT_EQ(Long2[50]->rotation(), 400.0f);
    // Colour 25 yields empty picture names, so the picture set at building stays, but the scale is
    // restored all the same.
    EXPECT_EQ(Long2[60]->textureName(), "cat_hair_ipad.png");
    EXPECT_EQ(Long2[60]->scaleX(), 0.9f);
    EXPECT_EQ(Long2[60]->scaleY(), 1.4f);
    // An untouched strand goes through the same save and restore and must come out looking fresh.
    EXPECT_EQ(Long2[0]->textureName(), "cat_hair_ipad.png");
    EXPECT_EQ(Long2[0]->scaleY(), 1.0f);
}

}  // namespace
