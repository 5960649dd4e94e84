#pragma once
// The dress state: what the character wears, one set for both characters, kept while the app
// runs and put back when the dress-up scene is entered from the salon.

// Dress number; 0 is the dress shown at build, k from 1 to 15 the dress of thumbnail k - 1.
extern int cat_dressup_dress;
// Sunglasses number 0 to 14.
extern int cat_dressup_sunglass;
// Background number 1 to 15.
extern int cat_dressup_background;
// Toy, scarf and shoes numbers; no choice changes them.
extern int cat_dressup_toy;
extern int cat_dressup_scaf;
extern int cat_dressup_shoes;

// Every bath starts with the starting items: background 1, nothing else worn. It is also the
// state at process start.
void freshDressState();
