#pragma once
// The dress state: what the character wears, one set for every character, carried by the
// make-over session and put back when the dress-up scene is entered from the salon.
class StateTable;

struct DressState {
    // Dress number; 0 is the dress shown at build, k from 1 to 15 the dress of thumbnail k - 1.
    int cat_dressup_dress = 0;
    // Sunglasses number 0 to 14.
    int cat_dressup_sunglass = 0;
    // Background number 1 to 15.
    int cat_dressup_background = 1;
    // Toy, scarf and shoes numbers; no choice changes them.
    int cat_dressup_toy = 0;
    int cat_dressup_scaf = 0;
    int cat_dressup_shoes = 0;

    // Names every number in the table, under the design's names.
    void registerIn(StateTable& table);
};
