// The category buttons, the panel's pages of thumbnails and the two arrows that turn them.
#include <algorithm>
#include <numeric>
#include <string>

#include "dressup/Character_dressup.h"
#include "engine/Director.h"
#include "scenebase/Placement.h"

namespace {

const eng::Vec2 kDownArrowAt{945, 30};
const eng::Vec2 kUpArrowAt{945, 634};
// The panel's five slots, top to bottom.
constexpr float kSlotX = 955;
constexpr float kSlotY[Character_dressup::kPageThumbs] = {555, 445, 335, 225, 115};
// 15 thumbnails at 5 a page give 3 pages. The division drops a remainder, so with 17 thumbnails
// the last two would have no page.
constexpr int kLastPage = Character_dressup::kThumbs / Character_dressup::kPageThumbs;

// The build and MenuNext_Action both take the place from here, so a button returns exactly to
// where it was built.
eng::Vec2 buttonPlace(const Character_dressup::Category& category) {
    return {category.buttonX, category.buttonY};
}

}  // namespace

void Character_dressup::buildCategoryMenu() {
    Category_Menu = placeMenu(*this, "Category_Menu");
    int inMenuOrder[kCategories];
    std::iota(std::begin(inMenuOrder), std::end(inMenuOrder), 0);
    // Sorts row numbers, not rows: the menu places 1, 2, 3, 0 give the order 3, 0, 1, 2, so
    // Background's button is made first. Each button is still stored under its row number, which
    // the other methods index by.
    std::sort(std::begin(inMenuOrder), std::end(inMenuOrder), [](int a, int b) {
        return kCategoryTable[a].menuPlace < kCategoryTable[b].menuPlace;
    });
    for (int c : inMenuOrder) {
        const Category& category = kCategoryTable[c];
        Category_Button[c] =
            placeButton(*Category_Menu, category.buttonPicture,
                        std::string(category.name) + "_Button", buttonPlace(category), Scale_X,
                        Scale_Y, [this, c](eng::ImageButton*) { Category_Action(c); });
    }
}

int Character_dressup::openCategory() const {
    for (int c = 0; c < kCategories; ++c)
        if (Category_Open[c] == 1) return c;
    return kNoCategory;
}

void Character_dressup::Category_Action(int category) {
    eng::SoundPlayer& sound = eng::Director::instance().soundPlayer();
    sound.stopAllEffects();
    sound.playEffect("DressUpBtn.mp3");
    // The hat panel keeps its controls where they are; the other panels have no hat to act on.
    if (!kCategoryTable[category].placesHats) parkHatControls();
    // This must come before the new hop starts, because it stops the actions of every button, the
    // pressed one included.
    MenuNext_Action();

    Category_Button[category]->runAction(Category_Bounce->clone());
    // Clearing all flags before setting one keeps at most one category open, which openCategory
    // relies on as it returns the first open row it finds.
    Reset_Flag();
    Category_Open[category] = 1;
    Category_Page[category] = 1;
    HideAllPannelSprite();
    showPage(category, 1);
    Up_Arrow->setPosition(kParked);
    Down_Arrow->setPosition(at(kDownArrowAt.x, kDownArrowAt.y));
}

// Stopping a hop can leave a button in the air; it goes back to its place, or every press
// caught mid-hop would lift it a little higher.
void Character_dressup::MenuNext_Action() {
    for (int c = 0; c < kCategories; ++c) {
        Category_Button[c]->stopAllActions();
        Category_Button[c]->setPosition(buttonPlace(kCategoryTable[c]));
    }
}

void Character_dressup::Reset_Flag() {
    for (int& open : Category_Open) open = 0;
}

// Thumbnail_Test tries all fifteen thumbnails of the open category, whatever the page. Parking the
// ones not shown keeps a touch on the panel from choosing them.
void Character_dressup::HideAllPannelSprite() {
    for (auto& thumbs : Category_Thumb)
        for (eng::Sprite* thumb : thumbs) thumb->setPosition(kParked);
}

void Character_dressup::showPage(int category, int page) {
    if (page < 1 || page > kLastPage) return;
    // Page 2 starts at thumbnail 5 and fills the slots with 5 to 9. Pages count from 1; the check
    // above keeps the index inside the fifteen.
    const int first = kPageThumbs * (page - 1);
    for (int slot = 0; slot < kPageThumbs; ++slot)
        Category_Thumb[category][first + slot]->setPosition(at(kSlotX, kSlotY[slot]));
}

// Runs at the start of a touch, before the thumbnail test, and works on the open category alone.
// The page is held by reference, so a turn is kept in Category_Page.
void Character_dressup::Page_Turn() {
    const int category = openCategory();
    if (category == kNoCategory) return;
    int& page = Category_Page[category];
    if (Down_Arrow->boundingBox().containsPoint(Touch_Point)) {
        if (page <= kLastPage - 1) {
            ++page;
            HideAllPannelSprite();
            showPage(category, page);
            Up_Arrow->setPosition(at(kUpArrowAt.x, kUpArrowAt.y));
        }
        // Checked after the step: going from page 1 to 2 leaves both arrows up, and going from 2
        // to 3 parks the down arrow.
        if (page == kLastPage) {
            Down_Arrow->setPosition(kParked);
            Up_Arrow->setPosition(at(kUpArrowAt.x, kUpArrowAt.y));
        }
    } else if (Up_Arrow->boundingBox().containsPoint(Touch_Point)) {
        if (page > 1) {
            --page;
            HideAllPannelSprite();
            showPage(category, page);
            Down_Arrow->setPosition(at(kDownArrowAt.x, kDownArrowAt.y));
        }
        // Back on page 1 the up arrow is parked, so only the way down can be touched.
        if (page == 1) {
            Down_Arrow->setPosition(at(kDownArrowAt.x, kDownArrowAt.y));
            Up_Arrow->setPosition(kParked);
        }
    }
}
