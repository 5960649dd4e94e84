#include "makeover/DressState.h"

int cat_dressup_dress = 0;
int cat_dressup_sunglass = 0;
int cat_dressup_background = 1;
int cat_dressup_toy = 0;
int cat_dressup_scaf = 0;
int cat_dressup_shoes = 0;

void freshDressState() {
    cat_dressup_dress = 0;
    cat_dressup_sunglass = 0;
    cat_dressup_background = 1;
    cat_dressup_toy = 0;
    cat_dressup_scaf = 0;
    cat_dressup_shoes = 0;
}
