// The character's face reactions, each a two-frame loop with its voice and played at most once
// a touch, and the twinkling star that follows the hair oil.
#include "engine/Director.h"
#include "salon/Character_haircut.h"
#include "scenebase/Placement.h"

namespace {

// Far outside the window, so a parked star is out of sight while its loop keeps running.
const eng::Vec2 kStarParked{10000.0f, 10000.0f};

}  // namespace

// The old sounds stop before the voice starts, or the voice would be silenced too. The face's
// running loop is not stopped here; reactOnce does that first, and without it two loops would
// change the same picture.
void Character_haircut::startReaction(SoundSlot slot, const char* voice, const FaceFrames& face,
                                      float frameTime) {
    eng::Director::instance().soundPlayer().stopAllEffects();
    playSound(slot, voice);
    eng::Animation loop;
    loop.frames = {face.frames[0], face.frames[1]};
    loop.delayPerUnit = frameTime;
    Face_Loop = eng::repeatForever(eng::animate(loop));
    Face_Sprite->runAction(Face_Loop->clone());
}

void Character_haircut::NormalAnimation() {
    startReaction(NormalVoice, Row.voices.normal, Character.normal, 1.0f);
}

void Character_haircut::HappyAnimation() {
    startReaction(HappyVoice, Row.voices.happy, Character.happy, 1.0f);
}

void Character_haircut::SadAnimation() {
    startReaction(SadVoice, Row.voices.sad, Character.sad, 1.0f);
}

// At 0.1 seconds a picture the face shakes ten times as fast as in the other reactions.
void Character_haircut::BlowAnimation() {
    startReaction(BlowVoice, Row.voices.blow, Character.blow, 0.1f);
}

void Character_haircut::WeardAnimation() {
    startReaction(WeirdVoice, Row.voices.weird, Character.weird, 1.0f);
}

// Plays only while the flag is 1 and clears it at once. The scissors may call this for several
// strands in one move, and only the first call starts the reaction.
void Character_haircut::reactOnce(uint8_t& flag, void (Character_haircut::*reaction)()) {
    if (flag != 1) return;
    flag = 0;
    Face_Sprite->stopAllActions();
    (this->*reaction)();
}

// Must run before the star is shown or hidden, as both use Star_Sprite unchecked. The twinkle
// starts once here; showing and hiding only move the sprite.
void Character_haircut::Set_StarAnimation() {
    Star_Sprite =
        placeSprite(*this, "star_animation1.png", "Star_Sprite", kStarParked, Scale_X, Scale_Y, 1);
    eng::Animation twinkle;
    twinkle.frames = {"star_animation1.png", "star_animation2.png"};
    twinkle.delayPerUnit = 0.1f;
    Star_Sprite->runAction(eng::repeatForever(eng::animate(twinkle)));
}

void Character_haircut::Run_StarAnimation(float x, float y) {
    Star_Sprite->setPosition(x, y);
}

void Character_haircut::Star_Hide() {
    Star_Sprite->setPosition(kStarParked);
}
