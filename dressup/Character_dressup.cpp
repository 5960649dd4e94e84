// The dress-up scene's build in its drawing order, and the buttons that leave the scene.
#include "dressup/Character_dressup.h"

#include <algorithm>
#include <functional>
#include <iterator>
#include <string>

#include "engine/Director.h"
#include "makeover/MakeoverSession.h"
#include "platform/demoClass.h"
#include "scenebase/Placement.h"

namespace {

// Builds the name of one element of an array, numbered from 0: indexed("Slot_Backdrop", 2) gives
// "Slot_Backdrop[2]".
std::string indexed(const char* name, int i) {
    return std::string(name) + "[" + std::to_string(i) + "]";
}

}  // namespace

// The base is built before the members, so it takes the class name from the parameter and not from
// Character, which is not bound yet. Row, Character and Session are references: the character's
// row and the session must outlive the scene.
Character_dressup::Character_dressup(const CharacterDef& character, MakeoverSession& session,
                                     SceneChanger& scenes)
    : GameScene(character.dressup.className, ScreenReport::Sent, scenes),
      Row(character),
      Character(character.dressup),
      Session(session) {
    State.add("Touch_Point", Touch_Point);
    State.add("Hat_Count", Hat_Count);
    State.add("Dragged_Tag", Dragged_Tag);
    State.add("Selected_Tag", Selected_Tag);
    for (int c = 0; c < kCategories; ++c) {
        State.add(std::string(kCategoryTable[c].name) + "_Open", Category_Open[c]);
        State.add(std::string(kCategoryTable[c].name) + "_Page", Category_Page[c]);
    }
}

// Fails only when GameLayer::init fails, and then nothing has been built. The steps below depend
// on their order, both for what is drawn over what and because later steps use the sprites and
// buttons that earlier ones made.
bool Character_dressup::init() {
    if (!GameLayer::init()) return false;
    setKeypadEnabled(true);
    demoClass::AISPromotion_ShowHomeScreenPopup(false);

    setTouchEnabled(true);

    Background_Sprite = placeSprite(*this, Character.background, "Background_Sprite", at(512, 384),
                                    Scale_X, Scale_Y);
    buildTopMenu();
    buildScenery();
    buildCategoryMenu();
    Panel_Sprite = placeSprite(*this, "dressup_pannel_ipad.png", "Panel_Sprite", at(948, 324),
                               Scale_X, Scale_Y);
    // Made after the panel so that they lie over it. All of them start parked, and none is brought
    // onto the panel until a page is shown.
    buildThumbnails();
    Down_Arrow =
        placeSprite(*this, "dressup_down_ipad.png", "Down_Arrow", at(945, 30), Scale_X, Scale_Y);
    Up_Arrow = placeSprite(*this, "dressup_up_ipad.png", "Up_Arrow", kParked, Scale_X, Scale_Y);
    Base_Sprite =
        placeSprite(*this, "dressup_base_ipad.png", "Base_Sprite", at(512, 54), Scale_X, Scale_Y);
    Character_Sprite =
        placeSprite(*this, Character.characterPicture, "Character_Sprite",
                    at(Character.characterAt.x, Character.characterAt.y), Scale_X, Scale_Y);
    // The hair comes between the character and the worn items, so it is made over the body and
    // under the dress and the rest.
    setCharacterShortHair();
    setCharacterHair();
    buildWornItems();

    // Copied now because BathtubAction sets the session's flag to 0 while this scene still exists.
    Built_Level_Maintain = Session.Level_Maintain;
    // Comes after the hair and worn items are made, since it changes those sprites. With a flag of
    // 0 both calls are skipped and the worn items stay at picture number 0.
    if (Session.Level_Maintain != 0) {
        Reset_Hair();
        Reset_Dress();
    }

    // Made before the loop that clones it. The jump has no displacement, {0, 0}, so repeating it
    // does not carry a button away from its place.
    Category_Bounce = eng::repeatForever(eng::jumpBy(2.0f, {0, 0}, 15.0f, 1));
    // Needs the category buttons and the thumbnails to exist already. Pages count from 1, and the
    // flag and page are set before the page is shown.
    for (int c = 0; c < kCategories; ++c) {
        if (!kCategoryTable[c].opensAtBuild) continue;
        Category_Open[c] = 1;
        Category_Page[c] = 1;
        showPage(c, 1);
        Category_Button[c]->runAction(Category_Bounce->clone());
    }

    buildCamera();
    for (const std::string& file : Sounds())
        eng::Director::instance().soundPlayer().preloadEffect(file);
    return true;
}

// Static, so the list can be read without a scene. A file added here is preloaded by init with no
// other change.
std::vector<std::string> Character_dressup::Sounds() {
    return {"DressUpBtn.mp3"};
}

void Character_dressup::buildTopMenu() {
    // Takes a member function and wraps it with this, so a press calls it on this scene. Top_Menu
    // is read when the lambda is called, so it must be set before the first button is made.
    auto button = [this](const char* picture, const char* name, eng::Vec2 offset, auto action) {
        return placeButton(*Top_Menu, picture, name, offset, Scale_X, Scale_Y,
                           [this, action](eng::ImageButton* b) { (this->*action)(b); });
    };
    // Parked out of reach: the player cannot change sound or share from this scene. Kept as the
    // design has it.
    auto parked = [this](const char* picture, const char* name, eng::Vec2 offset) {
        return placeButton(*Top_Menu, picture, name, offset, Scale_X, Scale_Y,
                           [](eng::ImageButton*) {});
    };
    // Made before it is filled and added at depth 100, over every picture of the scene.
    auto menu = eng::Menu::create();
    menu->setName("Top_Menu");
    // A plain pointer kept for later use: ownership passes to the scene when the menu is moved
    // into add below.
    Top_Menu = menu.get();
    Home_Button =
        button("dressup_home_ipad.png", "Home_Button", {-450, 330}, &Character_dressup::HomeAction);
    Sound_Button = parked("dressup_sound_ipad.png", "Sound_Button", {100000000, 100000000});
    Share_Button = parked("dressup_share_ipad.png", "Share_Button", {200000000, 20000000000.0f});
    Salon_Button = button("dressup_haircut_ipad.png", "Salon_Button", {450, 350},
                          &Character_dressup::SaloonAction);
    Bath_Button = button("dressup_bathroom_ipad.png", "Bath_Button", {320, 350},
                         &Character_dressup::BathtubAction);
    add(std::move(menu), 100);
}

// One backdrop behind each category button, made and numbered from the top.
void Character_dressup::buildScenery() {
    // Sorted from high to low, and y points up, so index 0 is the topmost backdrop. The index is
    // therefore not the category's row: heights 200, 500, 300, 400 in table order put
    // Slot_Backdrop[0] at 500, behind the button of row 1.
    float backdropY[kCategories];
    for (int c = 0; c < kCategories; ++c) backdropY[c] = kCategoryTable[c].backdropY;
    std::sort(std::begin(backdropY), std::end(backdropY), std::greater<float>());
    for (int i = 0; i < kCategories; ++i)
        Slot_Backdrop[i] = placeSprite(*this, "dressup_btn_ipad.png", indexed("Slot_Backdrop", i),
                                       at(102, backdropY[i]), Scale_X, Scale_Y);
}

void Character_dressup::buildThumbnails() {
    for (int i = 0; i < kThumbs; ++i) {
        for (int c = 0; c < kCategories; ++c) {
            const Category& category = kCategoryTable[c];
            const std::string name = std::string(category.name) + "_Thumb";
            // The node's index counts from 0 but the picture's number from firstNumber: with
            // firstNumber 1, thumbnail 0 shows picture 1 and thumbnail 14 shows picture 15.
            eng::Sprite* thumb = placeSprite(
                *this, numberedName(category.thumbPicture.of(Character), i + category.firstNumber),
                indexed(name.c_str(), i), kParked, Scale_X, Scale_Y);
            // The highest tag is firstNumber + 14, so these stay below the placed hats' tags,
            // which start at 1000, as long as firstNumber is at most 985.
            if (category.placesHats) thumb->setTag(i + category.firstNumber);
            Category_Thumb[c][i] = thumb;
        }
    }
}

// The order of the calls is the drawing order, from the dress up to the shoes. The dress and
// sunglasses stand where the character's row puts them; the toy, scarf and shoes have the same
// places and pictures for every character. The hat controls start parked.
void Character_dressup::buildWornItems() {
    Dress_Sprite = placeSprite(*this, numberedName(Character.dressPicture, 0), "Dress_Sprite",
                               at(Character.dressAt.x, Character.dressAt.y), Scale_X, Scale_Y);
    Hat_Control_Back =
        placeSprite(*this, "ClipArt_uppannel.png", "Hat_Control_Back", kParked, Scale_X, Scale_Y);
    Hat_Delete = placeSprite(*this, "ClipArt_delete.png", "Hat_Delete", kParked, Scale_X, Scale_Y);
    Hat_Rotate_Left =
        placeSprite(*this, "ClipArt_rotateleft.png", "Hat_Rotate_Left", kParked, Scale_X, Scale_Y);
    Hat_Rotate_Right = placeSprite(*this, "ClipArt_rotateright.png", "Hat_Rotate_Right", kParked,
                                   Scale_X, Scale_Y);
    Sunglass_Sprite =
        placeSprite(*this, numberedName(Character.sunglassPicture, 0), "Sunglass_Sprite",
                    at(Character.sunglassAt.x, Character.sunglassAt.y), Scale_X, Scale_Y);
    Toy_Sprite =
        placeSprite(*this, "toy0_character_ipad.png", "Toy_Sprite", at(770, 75), Scale_X, Scale_Y);
    Scarf_Sprite = placeSprite(*this, "scaf0_character_ipad.png", "Scarf_Sprite", at(460, 183),
                               Scale_X, Scale_Y);
    Shoes_Sprite = placeSprite(*this, "shoes0_character_ipad.png", "Shoes_Sprite", at(516, 43),
                               Scale_X, Scale_Y);
}

// Leaves the session's flag untouched, as the back key does.
void Character_dressup::HomeAction(eng::ImageButton*) {
    goToScene(SceneKind::CharacterSelection);
}

void Character_dressup::keyBackClicked() {
    goToScene(SceneKind::CharacterSelection);
}

// The salon restores the hair and the dress-up after it the clothes: the flag stays as it is.
void Character_dressup::SaloonAction(eng::ImageButton*) {
    goToScene(SceneKind::Salon, Row.number);
}

// A bath starts the make-over again, so the flag is cleared before it is built.
void Character_dressup::BathtubAction(eng::ImageButton*) {
    Session.Level_Maintain = 0;
    goToScene(SceneKind::Bath, Row.number);
}
