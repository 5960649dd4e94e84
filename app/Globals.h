#pragma once
// The process-wide game state that outlives a scene. Plain variables: every scene reads and
// writes them directly on the main thread; nothing here is stored on disk.

// 1: sound on, 0: sound off.
extern int sound_On_Off;
// 1 once the salon has handed over to the dress-up scene, until a clearing scene change.
extern int Level_Maintain;
// Last view-height percentage received from the platform side, minus 1.
extern float ScalePixels;

// Puts every global back to its value at process start (a new run in the same process), the
// hair model and the dress state included.
void resetGlobalsToStart();
