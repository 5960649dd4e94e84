// The salon kept as it goes: its strands as they are on screen, which it saves into the
// session's model only when it leaves for the dress-up, and the character for home's card.
#include <vector>

#include "makeover/HairStrands.h"
#include "salon/Character_haircut.h"
#include "scenebase/KeptPicture.h"

void Character_haircut::keepState(KeptMakeover& kept) {
    kept.character = Row.number;
    kept.scene = SceneKind::Salon;
    kept.hasLiveStrands = true;
    saveStrandsToModel(kept.liveStrands, Strand_Style, Strand_Color, Long_Strand);
}

KeptPng Character_haircut::pictureForCard() {
    std::vector<eng::Node*> leftOut{Button_Menu};
    for (eng::Sprite* icon : Tool_Icon) leftOut.push_back(icon);
    for (eng::Sprite* swatch : Color_Swatch) leftOut.push_back(swatch);
    return KeptPng::ofPixels(keptPicture(*this, leftOut));
}

void Character_haircut::restoreFrom(const KeptMakeover& kept) {
    if (!kept.hasLiveStrands) return;
    const HairModel& strands = kept.liveStrands;
    restoreStrandsFromModel(Row.hair, strands, Long_Strand, Short_Strand);
    for (int i = 0; i < kHairStrands; ++i) {
        // A colour without pictures keeps the strand's own, as a swatch would.
        if (hasHairPictures(strands.Character_HairColor[i])) {
            Strand_Style[i] = strands.Character_HairStyle[i];
            Strand_Color[i] = strands.Character_HairColor[i];
        }
        Strand_Angle[i] = Strand_LastAngle[i] = Long_Strand[i]->rotation();
    }
}
