/*
 * Adds the six dress numbers to a state table under string keys, which stay as they are if a
 * member is renamed.
 */
#include "makeover/DressState.h"

#include "scenebase/StateTable.h"

void DressState::registerIn(StateTable& table) {
    table.add("cat_dressup_dress", cat_dressup_dress);
    table.add("cat_dressup_sunglass", cat_dressup_sunglass);
    table.add("cat_dressup_background", cat_dressup_background);
    table.add("cat_dressup_toy", cat_dressup_toy);
    table.add("cat_dressup_scaf", cat_dressup_scaf);
    table.add("cat_dressup_shoes", cat_dressup_shoes);
}
