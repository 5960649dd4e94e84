#pragma once
// The process-wide settings that outlive every scene and that the platform side or the home
// panel sets. Plain variables, read and written on the main thread; nothing here is stored on
// disk.

// 1: sound on, 0: sound off.
extern int sound_On_Off;
// Last view-height percentage received from the platform side, minus 1.
extern float ScalePixels;

// Both back at their values at process start (a new run in the same process).
void resetProcessGlobals();
