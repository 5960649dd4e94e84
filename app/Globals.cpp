#include "app/Globals.h"

#include "makeover/DressState.h"
#include "makeover/HairModel.h"

int sound_On_Off = 1;
int Level_Maintain = 0;
float ScalePixels = 100.0f;

void resetGlobalsToStart() {
    sound_On_Off = 1;
    Level_Maintain = 0;
    ScalePixels = 100.0f;
    clearHairModel();
    freshDressState();
}
