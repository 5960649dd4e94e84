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
    Category category;
    if (!openCategory(category)) return;
    for (int i = 0; i < kThumbs; ++i) {
        switch (category) {
            case Category::Dress:
                parkHatControls();
                if (Dress_Thumb[i]->boundingBox().containsPoint(Touch_Point)) {
                    playClick();
                    Dress_Sprite->setTexture(numberedName(Character.dressPicture, i + 1));
                    Session.dress.cat_dressup_dress = i + 1;
                    return;
                }
                break;
            case Category::Sunglass:
                parkHatControls();
                if (Sunglass_Thumb[i]->boundingBox().containsPoint(Touch_Point)) {
                    playClick();
                    Sunglass_Sprite->setTexture(numberedName(Character.sunglassPicture, i));
                    Session.dress.cat_dressup_sunglass = i;
                    return;
                }
                break;
            case Category::Background:
                if (Background_Thumb[i]->boundingBox().containsPoint(Touch_Point)) {
                    if (Character.logsBackgroundChoice)
                        eng::log("bg:%d", Session.dress.cat_dressup_background);
                    playClick();
                    Background_Sprite->setTexture(
                        numberedName("Background%d_character_ipad.jpg", i + 1));
                    Session.dress.cat_dressup_background = i + 1;
                    return;
                }
                break;
            case Category::Hat:
                // The controls come back and the click starts again for every thumbnail; only
                // the last click is left playing.
                placeHatControls();
                playClick();
                if (Hat_Thumb[i]->boundingBox().containsPoint(Touch_Point)) {
                    if (Hat_Thumb[0]->boundingBox().containsPoint(Touch_Point))
                        Remove_All_Hats();
                    else
                        Place_Hat(Hat_Thumb[i]->tag());
                }
                break;
        }
    }
}

void Character_dressup::Reset_Dress() {
    Dress_Sprite->setTexture(numberedName(Character.dressPicture, Session.dress.cat_dressup_dress));
    Sunglass_Sprite->setTexture(
        numberedName(Character.sunglassPicture, Session.dress.cat_dressup_sunglass));
    Scarf_Sprite->setTexture(
        numberedName("scaf%d_character_ipad.png", Session.dress.cat_dressup_scaf));
    Background_Sprite->setTexture(
        numberedName("Background%d_character_ipad.jpg", Session.dress.cat_dressup_background));
    Toy_Sprite->setTexture("toy0_character_ipad.png");
    Shoes_Sprite->setTexture("shoes0_character_ipad.png");
}
