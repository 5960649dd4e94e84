// The six tool picks of the bath: the shower toggle (also the valve), shampoo, towel, the two
// creams and the tissue.
#include "bath/Character_bath.h"
#include "engine/Director.h"

namespace {

void purgeTextures() {
    eng::Director::instance().textureCache().removeUnusedTextures();
}

}  // namespace

void Character_bath::Shower_Action() {
    eng::SoundPlayer& sound = eng::Director::instance().soundPlayer();
    Button_Sound();
    purgeTextures();
    Menu_Position();
    Shower_Button->setPosition(Design(kLeftColumn - kPickedOut, kTopRow));
    Shampoo_State = 0;
    Towel_On = 0;
    Hand_On = 0;
    Hand_Sprite->setPosition(Design(-604, -100));
    Tissue_On = 0;
    Drawing_On = 0;
    Valve_Sprite->stopAllActions();
    if (Shower_On) {
        sound.stopAllEffects();
        Valve_Sprite->runAction(eng::rotateBy(0.5f, -180));
        Shower_On = 0;
        Water_Sprite->setVisible(false);
        Clear_Foam();
        Face_Sprite->stopAllActions();
        SadAnimation();
    } else {
        sound.stopAllEffects();
        Sound_Id[kShowerSound] = sound.playEffect("Shower.m4a", true);
        Valve_Sprite->runAction(eng::rotateBy(0.5f, 180));
        Shower_On = 1;
        Water_Sprite->setVisible(true);
        Hair_Sprite->setTexture(Character.wetHairPicture);
    }
    if (Cream1_Applied == 1) Cream1_Washed = 1;
    if (Cream2_Applied == 1) Cream2_Washed = 1;
    // A reaction that still runs shows its next frame over this picture.
    Face_Sprite->setTexture(Character.facePicture);
    clearTexture();
}

void Character_bath::Pick_Tool(eng::ImageButton* button, eng::Vec2 pickedOffset) {
    Button_Sound();
    purgeTextures();
    Menu_Position();
    button->setPosition(Design(pickedOffset));
    Hand_Sprite->setPosition(Design(-604, -100));
}

// The shower stops without a reaction when another tool is picked.
void Character_bath::Stop_Shower() {
    if (!Shower_On) return;
    eng::Director::instance().soundPlayer().stopAllEffects();
    Valve_Sprite->runAction(eng::rotateBy(0.5f, -180));
    Shower_On = 0;
    Water_Sprite->setVisible(false);
}

void Character_bath::Clear_Foam() {
    for (eng::Sprite* foam : Foam_Sprite) foam->setOpacity(0);
}

// A drop that the tissue pick is still growing would stay on the nose with no tissue to wipe
// it: its growth stops with it.
void Character_bath::Clear_Nose_Drop() {
    Nose_Drop->stopAllActions();
    Nose_Drop->setScale(0, 0);
}

void Character_bath::Shampoo_Action() {
    Pick_Tool(Shampoo_Button, {kLeftColumn - kPickedOut, kMiddleRow});
    Shampoo_State = 1;
    Towel_On = Hand_On = Tissue_On = 0;
    Drawing_On = 0;
    Cream1_Applied = Cream2_Applied = 0;
    Stop_Shower();
    Clear_Foam();
    Clear_Nose_Drop();
    // The bottle may still be sliding away after the last pour: it comes back all the same.
    Bottle_Sprite->stopAllActions();
    Bottle_Sprite->runAction(eng::moveTo(0.5f, Design(150, 334)));
    Hair_Sprite->setTexture(Character.dryHairPicture);
    clearTexture();
}

void Character_bath::Towel_Action() {
    Pick_Tool(Towel_Button, {kLeftColumn - kPickedOut, kBottomRow});
    Shampoo_State = 0;
    Towel_On = 1;
    Hand_On = Tissue_On = 0;
    Drawing_On = 0;
    Cream1_Applied = Cream2_Applied = 0;
    Happy_Once = 1;
    Stop_Shower();
    Clear_Foam();
    Clear_Nose_Drop();
    Towel_Sprite->runAction(eng::moveTo(0.5f, Design(210, 131)));
}

void Character_bath::Cream1_Action() {
    Pick_Tool(Cream1_Button, {kRightColumn + kPickedOut, kTopRow});
    Active_Cream = 1;
    Cream_Pick(Character.cream1Picture);
}

void Character_bath::Cream2_Action() {
    Pick_Tool(Cream2_Button, {kRightColumn + kPickedOut, kMiddleRow});
    Active_Cream = 2;
    Cream_Pick(Character.cream2Picture);
}

// The rest of a cream pick; the applied flags stay as they are.
void Character_bath::Cream_Pick(const char* picture) {
    Shampoo_State = 0;
    Towel_On = Hand_On = Tissue_On = 0;
    Drawing_On = 1;
    Stop_Shower();
    Clear_Foam();
    Clear_Nose_Drop();
    Cream_Picture->setTexture(picture);
    Hair_Sprite->setTexture(Character.dryHairPicture);
    clearTexture();
    // The face keeps the frame it shows now; no reaction starts.
    Face_Sprite->stopAllActions();
}

void Character_bath::Tissue_Action() {
    Pick_Tool(Tissue_Button, {kRightColumn + kPickedOut, kBottomRow});
    Shampoo_State = 0;
    Towel_On = Hand_On = 0;
    Tissue_On = 1;
    Drawing_On = 0;
    Cream1_Applied = Cream2_Applied = 0;
    Stop_Shower();
    Clear_Foam();
    Tissue_Sprite->runAction(eng::moveTo(0.5f, Design(875, 100)));
    // The drop grows on the nose and slides 5 window points down.
    const eng::Vec2 nose = Design(Character.nosePosition);
    Nose_Drop->runAction(eng::sequence(eng::scaleTo(0.5f, Mean_Factor() / 2),
                                       eng::moveTo(0.5f, {nose.x, nose.y - 5})));
    Face_Sprite->stopAllActions();
    SadAnimation();
}
