#pragma once
// What differs between the cat's bath and the dog's: pictures, a few positions, the scene
// names and when the back key is switched on. Everything else is the same for both.
#include "engine/Geometry.h"

struct BathCharacter {
    const char* className;
    // 1 the cat, 2 the dog: the salon and dress-up buttons open this character's scenes.
    int number;
    // The dog switches the back key on before the screen name is reported.
    bool backKeyFirst;

    const char* facePicture;  // at build, and whenever the shower is toggled
    eng::Vec2 facePosition;
    const char* bodyPicture;
    eng::Vec2 bodyPosition;
    const char* overlayPicture;  // both wash overlays
    const char* creamPicture;    // the cream picture at build
    eng::Vec2 creamPosition;     // the cream picture and both overlays
    const char* cream1Picture;   // shown under the snapshot after the cream 1 pick
    const char* cream2Picture;
    const char* cleanFacePicture;  // when the towel has dried the hair
    eng::Vec2 nosePosition;        // the nose drop; the tissue pick grows it 5 points lower

    // The two frames of each reaction (the same picture twice where it does not move).
    const char* normalFrames[2];
    const char* happyFrames[2];
    const char* sadFrames[2];
    const char* blowFrames[2];
};

extern const BathCharacter kBathCat;
extern const BathCharacter kBathDog;
