/*
 * Defines two process-wide settings, whose initial values resetProcessGlobals must repeat.
 */
#include "platform/ProcessGlobals.h"

int sound_On_Off = 1;
float ScalePixels = 100.0f;

void resetProcessGlobals() {
    sound_On_Off = 1;
    ScalePixels = 100.0f;
}
