// The category buttons, the panel's pages of thumbnails and the two arrows that turn them.
#include "dressup/Character_dressup.h"
#include "engine/Director.h"
#include "scenebase/Placement.h"

namespace {

const eng::Vec2 kDownArrowAt{945, 30};
const eng::Vec2 kUpArrowAt{945, 634};
// The panel's five slots, top to bottom.
constexpr float kSlotX = 955;
constexpr float kSlotY[Character_dressup::kPageThumbs] = {555, 445, 335, 225, 115};
constexpr int kLastPage = Character_dressup::kThumbs / Character_dressup::kPageThumbs;
// The category buttons' places: offsets from the menu's origin at the window centre.
const eng::Vec2 kBackgroundButtonAt{-430, -100};
const eng::Vec2 kDressButtonAt{-430, -230};
const eng::Vec2 kHatButtonAt{-430, 210};
const eng::Vec2 kSunglassButtonAt{-430, 40};

}  // namespace

void Character_dressup::buildCategoryMenu() {
    Category_Menu = placeMenu(*this, "Category_Menu");
    auto button = [this](const char* picture, const char* name, eng::Vec2 offset, auto action) {
        return placeButton(*Category_Menu, picture, name, offset, Scale_X, Scale_Y,
                           [this, action](eng::ImageButton* b) { (this->*action)(b); });
    };
    Background_Button = button("dressup_backgrounds_ipad.png", "Background_Button",
                               kBackgroundButtonAt, &Character_dressup::BackgroundAction);
    Dress_Button = button("dressup_dress_ipad.png", "Dress_Button", kDressButtonAt,
                          &Character_dressup::DressAction);
    Hat_Button =
        button("dressup_hat_ipad.png", "Hat_Button", kHatButtonAt, &Character_dressup::HatAction);
    Sunglass_Button = button("dressup_sunglass_ipad.png", "Sunglass_Button", kSunglassButtonAt,
                             &Character_dressup::SunglassAction);
}

Character_dressup::CategoryParts Character_dressup::parts(Category category) {
    switch (category) {
        case Category::Background:
            return {Background_Button, Background_Thumb, &Background_Open, &Background_Page};
        case Category::Dress:
            return {Dress_Button, Dress_Thumb, &Dress_Open, &Dress_Page};
        case Category::Hat:
            return {Hat_Button, Hat_Thumb, &Hat_Open, &Hat_Page};
        case Category::Sunglass:
            break;
    }
    return {Sunglass_Button, Sunglass_Thumb, &Sunglass_Open, &Sunglass_Page};
}

bool Character_dressup::openCategory(Category& category) const {
    const std::pair<Category, int> flags[] = {{Category::Background, Background_Open},
                                              {Category::Dress, Dress_Open},
                                              {Category::Hat, Hat_Open},
                                              {Category::Sunglass, Sunglass_Open}};
    for (const auto& [c, open] : flags) {
        if (open == 1) {
            category = c;
            return true;
        }
    }
    return false;
}

void Character_dressup::BackgroundAction(eng::ImageButton*) {
    Category_Action(Category::Background);
}

void Character_dressup::DressAction(eng::ImageButton*) {
    Category_Action(Category::Dress);
}

void Character_dressup::HatAction(eng::ImageButton*) {
    Category_Action(Category::Hat);
}

void Character_dressup::SunglassAction(eng::ImageButton*) {
    Category_Action(Category::Sunglass);
}

void Character_dressup::Category_Action(Category category) {
    eng::SoundPlayer& sound = eng::Director::instance().soundPlayer();
    sound.stopAllEffects();
    sound.playEffect("DressUpBtn.mp3");
    // The hat panel keeps its controls where they are; the other panels have no hat to act on.
    if (category != Category::Hat) parkHatControls();
    if (category == Category::Background)
        MenuNext_Action();
    else
        MenuPrevious_Action();

    const CategoryParts open = parts(category);
    open.button->runAction(Category_Bounce->clone());
    Reset_Flag();
    *open.open = 1;
    *open.page = 1;
    HideAllPannelSprite();
    showPage(category, 1);
    Up_Arrow->setPosition(kParked);
    Down_Arrow->setPosition(at(kDownArrowAt.x, kDownArrowAt.y));
}

// Stopping a hop can leave a button in the air; it goes back to its place, or every press
// caught mid-hop would lift it a little higher.
void Character_dressup::MenuNext_Action() {
    const std::pair<eng::ImageButton*, eng::Vec2> buttons[] = {
        {Background_Button, kBackgroundButtonAt},
        {Dress_Button, kDressButtonAt},
        {Hat_Button, kHatButtonAt},
        {Sunglass_Button, kSunglassButtonAt}};
    for (const auto& [button, place] : buttons) {
        button->stopAllActions();
        button->setPosition(place);
    }
}

void Character_dressup::MenuPrevious_Action() {
    MenuNext_Action();
}

void Character_dressup::Reset_Flag() {
    Background_Open = Dress_Open = Hat_Open = Sunglass_Open = 0;
}

void Character_dressup::HideAllPannelSprite() {
    for (Category c : {Category::Background, Category::Dress, Category::Hat, Category::Sunglass}) {
        eng::Sprite* const* thumbs = parts(c).thumbs;
        for (int i = 0; i < kThumbs; ++i) thumbs[i]->setPosition(kParked);
    }
}

void Character_dressup::showPage(Category category, int page) {
    if (page < 1 || page > kLastPage) return;
    eng::Sprite* const* thumbs = parts(category).thumbs;
    const int first = kPageThumbs * (page - 1);
    for (int slot = 0; slot < kPageThumbs; ++slot)
        thumbs[first + slot]->setPosition(at(kSlotX, kSlotY[slot]));
}

void Character_dressup::backgroundPanel_Display(int page) {
    showPage(Category::Background, page);
}

void Character_dressup::dressupPanel_Display(int page) {
    showPage(Category::Dress, page);
}

void Character_dressup::hatPanel_Display(int page) {
    showPage(Category::Hat, page);
}

void Character_dressup::sunglassPanel_Display(int page) {
    showPage(Category::Sunglass, page);
}

void Character_dressup::Page_Turn() {
    Category category;
    if (!openCategory(category)) return;
    int& page = *parts(category).page;
    if (Down_Arrow->boundingBox().containsPoint(Touch_Point)) {
        if (page <= kLastPage - 1) {
            ++page;
            HideAllPannelSprite();
            showPage(category, page);
            Up_Arrow->setPosition(at(kUpArrowAt.x, kUpArrowAt.y));
        }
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
        if (page == 1) {
            Down_Arrow->setPosition(at(kDownArrowAt.x, kDownArrowAt.y));
            Up_Arrow->setPosition(kParked);
        }
    }
}
