#pragma once
// The process-wide game state that outlives a scene. Plain variables: every scene reads and
// writes them directly on the main thread; nothing here is stored on disk.

constexpr int kHairStrands = 95;

// 1: sound on, 0: sound off.
extern int sound_On_Off;
// 1 once the salon has handed over to the dress-up scene, until a clearing scene change.
extern int Level_Maintain;
// Last view-height percentage received from the platform side, minus 1.
extern float ScalePixels;

// The hair model, carried from the salon to the dress-up scene and back.
extern int Character_HairStyle[kHairStrands];
extern int Character_HairColor[kHairStrands];
extern float Character_HairRotate[kHairStrands];
extern float Character_HairScaleX[kHairStrands];
extern float Character_HairScaleY[kHairStrands];

// The dress state, one set for both characters.
extern int cat_dressup_dress;
extern int cat_dressup_sunglass;
extern int cat_dressup_background;
extern int cat_dressup_toy;
extern int cat_dressup_scaf;
extern int cat_dressup_shoes;

// Puts every global back to its value at process start (a new run in the same process).
void resetGlobalsToStart();
