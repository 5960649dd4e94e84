#pragma once
// The salon's hand-over to the dress-up scene.

// 1 once the salon has handed over to the dress-up scene, until a clearing scene change.
extern int Level_Maintain;
