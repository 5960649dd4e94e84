#include "app/Globals.h"

#include <algorithm>
#include <iterator>

int sound_On_Off = 1;
int Level_Maintain = 0;
float ScalePixels = 100.0f;

int Character_HairStyle[kHairStrands] = {};
int Character_HairColor[kHairStrands] = {};
float Character_HairRotate[kHairStrands] = {};
float Character_HairScaleX[kHairStrands] = {};
float Character_HairScaleY[kHairStrands] = {};

int cat_dressup_dress = 0;
int cat_dressup_sunglass = 0;
int cat_dressup_background = 1;
int cat_dressup_toy = 0;
int cat_dressup_scaf = 0;
int cat_dressup_shoes = 0;

void resetGlobalsToStart() {
    sound_On_Off = 1;
    Level_Maintain = 0;
    ScalePixels = 100.0f;
    std::fill(std::begin(Character_HairStyle), std::end(Character_HairStyle), 0);
    std::fill(std::begin(Character_HairColor), std::end(Character_HairColor), 0);
    std::fill(std::begin(Character_HairRotate), std::end(Character_HairRotate), 0.0f);
    std::fill(std::begin(Character_HairScaleX), std::end(Character_HairScaleX), 0.0f);
    std::fill(std::begin(Character_HairScaleY), std::end(Character_HairScaleY), 0.0f);
    cat_dressup_dress = 0;
    cat_dressup_sunglass = 0;
    cat_dressup_background = 1;
    cat_dressup_toy = 0;
    cat_dressup_scaf = 0;
    cat_dressup_shoes = 0;
}
