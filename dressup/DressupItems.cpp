// What a touch does in the dress-up scene: it turns the page, puts on the touched item and
// records it in the dress state, or places, picks, drags, turns and deletes hats.
#include "dressup/Character_dressup.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "makeover/MakeoverSession.h"

namespace {

void playClick() {
    eng::SoundPlayer& sound = eng::Director::instance().soundPlayer();
    sound.stopAllEffects();
    sound.playEffect("DressUpBtn.mp3");
}

}  // namespace

void Character_dressup::touchesBegan(const eng::TouchSet& touches) {
    if (touches.empty()) return;
    Touch_Point = touchPoint(touches);
    parkHatControls();
    Page_Turn();
    Thumbnail_Test();
    Pick_Hat();
    if (Hat_Delete->boundingBox().containsPoint(Touch_Point)) {
        Delete_Hat();
        return;
    }
    // Each control runs the other's turn: the left one turns clockwise, the right one back. Kept
    // as the design has it.
    if (Hat_Rotate_Left->boundingBox().containsPoint(Touch_Point))
        scheduleUpdate("HatRightRotateAction", [this](float) { HatRightRotateAction(); });
    else if (Hat_Rotate_Right->boundingBox().containsPoint(Touch_Point))
        scheduleUpdate("HatLeftRotateAction", [this](float) { HatLeftRotateAction(); });
}

void Character_dressup::touchesMoved(const eng::TouchSet& touches) {
    if (touches.empty()) return;
    Touch_Point = touchPoint(touches);
    if (Character.logsMoves) eng::log("Moved --->  X : %f  Y : %f", Touch_Point.x, Touch_Point.y);
    if (eng::Sprite* hat = hatWithTag(Dragged_Tag)) hat->setPosition(Touch_Point);
}

void Character_dressup::touchesEnded(const eng::TouchSet& touches) {
    if (touches.empty()) return;
    Touch_Point = touchPoint(touches);
    endHolds();
}

void Character_dressup::touchesCancelled(const eng::TouchSet& touches) {
    if (touches.empty()) return;
    endHolds();
}

void Character_dressup::Thumbnail_Test() {
    const int category = openCategory();
    if (category == kNoCategory) return;
    for (int i = 0; i < kThumbs; ++i)
        if ((this->*kCategoryTable[category].choose)(category, i)) return;
}

// A touched thumbnail puts its item on and records it; the test ends there.
bool Character_dressup::Wear_Item(int category, int thumb) {
    if (!Category_Thumb[category][thumb]->boundingBox().containsPoint(Touch_Point)) return false;
    const Category& c = kCategoryTable[category];
    if (c.choiceLog && Character.logsBackgroundChoice)
        eng::log(c.choiceLog, Session.dress.*c.dressState);
    playClick();
    const int number = thumb + c.firstNumber;
    (this->*c.worn)->setTexture(numberedName(c.wornPicture.of(Character), number));
    Session.dress.*c.dressState = number;
    return true;
}

// The controls come back and the click starts again for every thumbnail; only the last click
// is left playing. The first thumbnail clears the hats, the others each place theirs.
bool Character_dressup::Choose_Hat(int category, int thumb) {
    placeHatControls();
    playClick();
    eng::Sprite* const* thumbs = Category_Thumb[category];
    if (thumbs[thumb]->boundingBox().containsPoint(Touch_Point)) {
        if (thumbs[0]->boundingBox().containsPoint(Touch_Point))
            Remove_All_Hats();
        else
            Place_Hat(thumbs[thumb]->tag());
    }
    return false;
}

void Character_dressup::Reset_Dress() {
    for (int category = 0; category < kCategories; ++category) {
        const Category& c = kCategoryTable[category];
        if (c.worn)
            (this->*c.worn)
                ->setTexture(
                    numberedName(c.wornPicture.of(Character), Session.dress.*c.dressState));
    }
    Scarf_Sprite->setTexture(
        numberedName("scaf%d_character_ipad.png", Session.dress.cat_dressup_scaf));
    Toy_Sprite->setTexture("toy0_character_ipad.png");
    Shoes_Sprite->setTexture("shoes0_character_ipad.png");
}
