/*
 * Fills the table of globals on construction, joining process-wide values with the session's own.
 */
#include "makeover/MakeoverSession.h"

#include "platform/ProcessGlobals.h"

MakeoverSession::MakeoverSession() {
    Globals.add("sound_On_Off", sound_On_Off);
    Globals.add("ScalePixels", ScalePixels);
    Globals.add("Level_Maintain", Level_Maintain);
    hair.registerIn(Globals);
    dress.registerIn(Globals);
}
