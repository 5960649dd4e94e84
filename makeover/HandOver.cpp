/*
 * Defines the process-wide flag, separate from MakeoverSession's member of the same name.
 */
#include "makeover/HandOver.h"

int Level_Maintain = 0;
