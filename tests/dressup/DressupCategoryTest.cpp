// Every row of the category table is in the scene: its button in the menu at its place with a
// backdrop behind it, its numbered thumbnails, a press that opens its panel on page one, and a
// choice from that page.
#include <algorithm>
#include <string>
#include <vector>

#include "dressup/Character_dressup.h"
#include "tests/dressup/DressupTest.h"

namespace dressup_test {
namespace {

using Category = Character_dressup::Category;
constexpr int kCategories = Character_dressup::kCategories;

// The index is not checked, so it must lie from 0 to kCategories - 1.
const Category& row(int c) {
    return Character_dressup::kCategoryTable[c];
}

// Joins the table's name to a suffix, giving node names and also state keys such as "Hat_Open".
// Renaming a category in the table therefore renames what these tests look up.
std::string named(const Category& category, const char* part) {
    return std::string(category.name) + part;
}

// Each character's scene is entered afresh, checked at rest, and only then are the categories
// pressed one after another.
TEST_F(DressupTest, EveryCategoryOfTheTableHasItsButtonThumbnailsPanelAndChoice) {
    for (const CharacterDef& def : characterTable()) {
        const int character = def.number;
        SCOPED_TRACE("character " + std::to_string(character));
        enter(character);
        const json s = state();
        // The menu holds the buttons in their places' order, each over its backdrop.
        std::vector<std::string> menu;
        std::vector<float> backdrops;
        for (const json& n : s["nodes"]) {
            const std::string name = n["name"];
            // "_Button" has 7 characters. The size test comes first because size() - 7 would wrap
            // around for a shorter name and compare() would throw. The parent test leaves out
            // buttons outside this menu.
            if (name.size() > 7 && name.compare(name.size() - 7, 7, "_Button") == 0 &&
                n["parent"] == "Category_Menu")
                menu.push_back(name);
            if (name.rfind("Slot_Backdrop[", 0) == 0) backdrops.push_back(n["y"].get<float>());
        }
        std::vector<std::string> expected(kCategories);
        // The menu places must be the numbers 0 to kCategories - 1, each used once. Two rows
        // sharing a place would leave an empty name in the list, and the comparison below would
        // fail.
        for (int c = 0; c < kCategories; ++c) expected[row(c).menuPlace] = named(row(c), "_Button");
        EXPECT_EQ(menu, expected);
        for (int c = 0; c < kCategories; ++c) {
            const Category& category = row(c);
            SCOPED_TRACE(category.name);
            const json button = node(named(category, "_Button"));
            EXPECT_EQ(button["texture"], category.buttonPicture);
            // Exactly one: 0 would mean a missing backdrop, 2 that two slots lie at the same
            // height.
            EXPECT_EQ(std::count(backdrops.begin(), backdrops.end(), category.backdropY), 1);
            for (int i = 0; i < Character_dressup::kThumbs; ++i) {
                const std::string thumb = named(category, "_Thumb[") + std::to_string(i) + "]";
                // The index is shifted by the category's first number: dresses start at 1, so
                // index 4 shows picture 5.
                EXPECT_EQ(texture(thumb), numberedName(category.thumbPicture.of(def.dressup),
                                                       i + category.firstNumber))
                    << thumb;
                if (category.placesHats) {
                    EXPECT_EQ(node(thumb)["tag"], i) << thumb;
                }
            }
        }

        // The scene is not entered again between presses, so each round also proves that the press
        // closed the category opened before it.
        for (int c = 0; c < kCategories; ++c) {
            const Category& category = row(c);
            SCOPED_TRACE(category.name);
            press(named(category, "_Button"));
            const json opened = state();
            // The pressed button hops; the others stand still on their places.
            for (int other = 0; other < kCategories; ++other) {
                EXPECT_EQ(opened["state"][named(row(other), "_Open")], other == c ? 1 : 0);
                const json button = node(named(row(other), "_Button"));
                EXPECT_EQ(button["actions"], other == c ? 1 : 0) << row(other).name;
                // The pressed button is in the middle of its hop, so its position is not compared.
                if (other != c) {
                    EXPECT_TRUE(at(button, row(other).buttonX, row(other).buttonY))
                        << row(other).name;
                }
            }
            EXPECT_EQ(opened["state"][named(category, "_Page")], 1);
            EXPECT_EQ(shownThumbs(opened, named(category, "_Thumb")), page(1));

            // Hats placed in an earlier round may still be there, so the check below compares with
            // this count and not with zero.
            const size_t hats = placedHats(opened).size();
            // Slot 1 and not slot 0, which in the hat panel clears the hats instead of placing
            // one.
            run(tapSlot(1));
            // A pointer to the session member that keeps this category's choice, null where there
            // is none. Slot 1 stores 2 for dresses, numbered from 1, and 1 for sunglasses,
            // numbered from 0.
            if (category.dressState) {
                EXPECT_EQ(driver_->app().session().dress.*category.dressState,
                          1 + category.firstNumber);
            }
            EXPECT_EQ(placedHats(state()).size(), hats + (category.placesHats ? 1 : 0));
        }
    }
}

}  // namespace
}  // namespace dressup_test
