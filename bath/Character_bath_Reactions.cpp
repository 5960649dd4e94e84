// The face's four reactions: two frames a second, repeated, each with its sound.
#include "bath/Character_bath.h"
#include "engine/Director.h"

void Character_bath::NormalAnimation() {
    Run_Reaction(kNormalSound, Row.voices.normal, Character.normalFrames);
}

void Character_bath::HappyAnimation() {
    Run_Reaction(kHappySound, Row.voices.happy, Character.happyFrames);
}

void Character_bath::SadAnimation() {
    Run_Reaction(kSadSound, Row.voices.sad, Character.sadFrames);
}

void Character_bath::BlowAnimation() {
    Run_Reaction(kBlowSound, Row.voices.blow, Character.blowFrames);
}

// Callers stop the running reaction first (the build has none yet).
void Character_bath::Run_Reaction(SoundSlot slot, const char* sound, const FaceFrames& face) {
    eng::SoundPlayer& player = eng::Director::instance().soundPlayer();
    player.stopAllEffects();
    Sound_Id[slot] = player.playEffect(sound);
    eng::Animation animation;
    animation.frames = {face.frames[0], face.frames[1]};
    animation.delayPerUnit = 1.0f;
    Face_Loop = eng::repeatForever(eng::animate(animation));
    Face_Sprite->runAction(Face_Loop->clone());
}
