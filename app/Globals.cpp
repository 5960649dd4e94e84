/*
 * Restarts the process-wide state through each owner's own reset; Level_Maintain is zeroed
 * directly.
 */
#include "app/Globals.h"

#include "makeover/DressState.h"
#include "makeover/HairModel.h"
#include "makeover/HandOver.h"
#include "platform/ProcessGlobals.h"

void resetGlobalsToStart() {
    resetProcessGlobals();
    Level_Maintain = 0;
    clearHairModel();
    freshDressState();
}
