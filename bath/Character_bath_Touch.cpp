// The bath's touch handlers: the valve, dragging the bottle, the foam hand, the tissue and the
// towel, the cream stamps, and the pour when a touch ends.
#include <vector>

#include "bath/Character_bath.h"
#include "engine/Director.h"
#include "engine/Log.h"

namespace {

// Boxes as they are now: position, scale and rotation included.
bool overlap(const eng::Node* a, const eng::Node* b) {
    return a->boundingBox().intersectsRect(b->boundingBox());
}

}  // namespace

void Character_bath::touchesBegan(const eng::TouchSet& touches) {
    if (touches.empty()) return;
    Touch_Point = touchPoint(touches);
    Brush_Sprite->setPosition(Touch_Point);
    Last_Stamp = Stamp_Point = Brush_Sprite->position();
    if (Valve_Sprite->boundingBox().containsPoint(Touch_Point)) Shower_Action();
    if (Shampoo_State == 2 && overlap(Bottle_Sprite, Hair_Sprite)) Shampoo_State = 3;
}

void Character_bath::touchesMoved(const eng::TouchSet& touches) {
    if (touches.empty()) return;
    Touch_Point = touchPoint(touches);
    Foam_Hand_Moved();
    if (Shampoo_State == 1 || Shampoo_State == 2) {
        Bottle_Sprite->setPosition(Touch_Point);
        Shampoo_State = 2;
    }
    Tissue_Moved();
    Towel_Moved();
    Stamp_Moved();
}

void Character_bath::Foam_Hand_Moved() {
    if (Hand_On != 1) return;
    Hand_Sprite->setPosition(Touch_Point);
    for (eng::Sprite* foam : Foam_Sprite) {
        if (overlap(Hand_Sprite, foam) && foam->opacity() != 255)
            foam->setOpacity(foam->opacity() + 1);
        // Blowing at the foam once per shampoo cycle, while some of it is still thin.
        if (overlap(Hand_Sprite, Face_Sprite) && foam->opacity() != 255 && Blow_Once) {
            Blow_Once = 0;
            Face_Sprite->stopAllActions();
            BlowAnimation();
        }
    }
}

void Character_bath::Tissue_Moved() {
    if (Tissue_On != 1) return;
    Tissue_Sprite->setPosition(Touch_Point);
    if (!overlap(Tissue_Sprite, Nose_Drop)) return;
    const float s = Nose_Drop->scaleX();
    if (s > 0) {
        Nose_Drop->setScale(static_cast<float>(static_cast<double>(s) * Mean_Factor() - 0.003));
    } else if (s < 0) {
        // The drop is wiped away.
        Nose_Drop->setScale(0);
        Nose_Drop->runAction(eng::moveTo(0.001f, Design(Character.nosePosition)));
        Tissue_Sprite->setPosition(Design(1524, 100));
        Tissue_On = 0;
        Face_Sprite->stopAllActions();
        NormalAnimation();
    }
}

void Character_bath::Towel_Moved() {
    if (Towel_On != 1) return;
    Towel_Sprite->setPosition(Touch_Point);
    if (overlap(Towel_Sprite, Hair_Sprite) && Towel_Rubs > 200) {
        Face_Sprite->setTexture(Character.cleanFacePicture);
        Hair_Sprite->setTexture(Character.dryHairPicture);
        Towel_Rubs = 0;
        Towel_On = 0;
        Towel_Sprite->setPosition(10000, 10000);
        clearTexture();
        if (Happy_Once) {
            Happy_Once = 0;
            Face_Sprite->stopAllActions();
            HappyAnimation();
        }
    } else if (overlap(Towel_Sprite, Face_Sprite)) {
        ++Towel_Rubs;
    }
}

// One stamp per move, at the current point only, so a long fast drag costs one draw a move.
void Character_bath::Stamp_Moved() {
    Stamp_Point = Touch_Point;
    if (Last_Stamp.distance(Stamp_Point) > 1 && Drawing_On) {
        Brush_Sprite->setPosition(Stamp_Point);
        Last_Stamp = Stamp_Point;
        drawTexture();
    }
}

void Character_bath::touchesEnded(const eng::TouchSet& touches) {
    if (touches.empty()) return;
    Touch_Point = touchPoint(touches);
    eng::log("Ended --->  X : %f  Y : %f", Touch_Point.x, Touch_Point.y);
    // The looping shower sound goes on.
    eng::SoundPlayer& sound = eng::Director::instance().soundPlayer();
    for (SoundSlot slot : {kNormalSound, kHappySound, kSadSound, kBlowSound, kButtonSound})
        sound.stopEffect(Sound_Id[slot]);
    if (overlap(Bottle_Sprite, Hair_Sprite) && Shampoo_State == 3) Pour_Ended();
}

void Character_bath::Pour_Ended() {
    Button_Sound();
    const eng::Vec2 bottle = Bottle_Sprite->position();
    const bool lastPour = Pour_Count == 3;
    std::vector<std::unique_ptr<eng::Action>> tilt;
    tilt.push_back(eng::moveTo(0.01f, bottle));
    tilt.push_back(eng::rotateTo(0.3f, 45));
    tilt.push_back(eng::rotateTo(0.3f, 0));
    if (lastPour) tilt.push_back(eng::moveTo(3.0f, {10000, 10000}));
    if (lastPour) {
        Shampoo_State = 0;
        Hand_On = 1;
        Pour_Count = 1;
        Blow_Once = 1;
        Hand_Sprite->setPosition(Design(604, 675));
    } else {
        ++Pour_Count;
        Shampoo_State = 1;
        Hand_On = 0;
        Hand_Sprite->setPosition(Design(-604, -100));
    }
    // A drop falls from the bottle's mouth and melts into the hair.
    const eng::Vec2 high = bottle + Design(74, 20), low = bottle + Design(74, -20);
    auto drop = eng::sequence(eng::moveTo(0.3f, high), eng::scaleTo(0.001f, Mean_Factor() / 2),
                              eng::moveTo(0.3f, low), eng::scaleTo(0.3f, 0.00000001f),
                              eng::moveTo(0.0001f, high));
    Bottle_Sprite->runAction(eng::sequence(std::move(tilt)));
    Drop_Sprite->runAction(std::move(drop));
}
