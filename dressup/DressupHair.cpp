// The salon's hair on the dress-up character: the 95 stubs and long strands, fresh or as the
// salon left them. Nothing in this scene changes a strand after the build.
#include "dressup/Character_dressup.h"
#include "makeover/MakeoverSession.h"

void Character_dressup::setCharacterShortHair() {
    buildShortStrands(*this, Row.hair, Short_Strand, Scale_X, Scale_Y);
}

void Character_dressup::setCharacterHair() {
    buildLongStrands(*this, Row.hair, Long_Strand, Scale_X, Scale_Y);
}

void Character_dressup::Reset_Hair() {
    if (Session.Level_Maintain != 1) return;
    restoreStrandsFromModel(Row.hair, Session.hair, Long_Strand, Short_Strand);
}
