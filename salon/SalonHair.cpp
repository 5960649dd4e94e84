// The 95 strands: built fresh at every salon build, restored from the hair model when the
// salon is entered back from the dress-up scene.
#include "makeover/HairStrands.h"
#include "makeover/MakeoverSession.h"
#include "salon/Character_haircut.h"

void Character_haircut::setCharacterShortHair() {
    buildShortStrands(*this, Row.hair, Short_Strand, Scale_X, Scale_Y);
}

void Character_haircut::setCharacterHair() {
    buildLongStrands(*this, Row.hair, Long_Strand, Scale_X, Scale_Y);
    // The comb turns a strand by the new bearing minus Strand_LastAngle, so both angles must start
    // at the built rotation: built at 30, combed to 50, it turns by 20 and ends at 50.
    for (int i = 0; i < kHairStrands; ++i)
        Strand_LastAngle[i] = Strand_Angle[i] = Long_Strand[i]->rotation();
}

// Does nothing unless Level_Maintain is 1. It must follow setCharacterHair, which would otherwise
// overwrite the restored angles.
void Character_haircut::Reset_Hair() {
    if (Session.Level_Maintain != 1) return;
    const HairModel& model = Session.hair;
    restoreStrandsFromModel(Row.hair, model, Long_Strand, Short_Strand);
    for (int i = 0; i < kHairStrands; ++i) {
        // Later tools choose pictures from these arrays: a dye reads the style and the roller
        // reads the colour.
        Strand_Style[i] = model.Character_HairStyle[i];
        Strand_Color[i] = model.Character_HairColor[i];
        Strand_Angle[i] = Strand_LastAngle[i] = model.Character_HairRotate[i];
    }
}

bool Character_haircut::underBrush(int strand) const {
    return Brush_Dot->boundingBox().intersectsRect(Long_Strand[strand]->boundingBox());
}

std::string Character_haircut::longStrandPicture(int style, int color) const {
    // The leading :: reaches the free function; without it the name finds this two-argument member
    // and the call does not compile.
    return ::longStrandPicture(Row.hair, style, color);
}

std::string Character_haircut::shortStrandPicture(int color) const {
    return ::shortStrandPicture(Row.hair, color);
}

std::string Character_haircut::blowFramePicture(int color, int frame) const {
    return ::blowFramePicture(Row.hair, color, frame);
}
