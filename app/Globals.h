#pragma once
// The game state that outlives a scene.

// Puts every global back to its value at process start (a new run in the same process): the
// sound switch, the view height, the hand-over flag, the hair model and the dress state.
void resetGlobalsToStart();
