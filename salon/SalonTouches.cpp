// The three touch handlers: selection and the dryer at touch began, the selected tool at every
// move, and at touch end the sounds and the strands' flutter stopped.
#include <algorithm>

#include "engine/Director.h"
#include "salon/Character_haircut.h"

namespace {

bool holdsTouch(const eng::TouchSet& touches, int id) {
    return std::any_of(touches.begin(), touches.end(),
                       [id](const eng::Touch& t) { return t.id == id; });
}

}  // namespace

void Character_haircut::touchesBegan(const eng::TouchSet& touches) {
    if (touches.empty()) return;
    // One finger styles the hair: the first touch of the set, the others are ignored.
    Touch_Point = touchPoint(touches);
    Happy_Once = Sad_Once = Blow_Once = Weird_Once = 1;
    Touch_Start = Touch_Point;
    Brush_Dot->setPosition(Touch_Point);
    Blower_Dot->setPosition(Touch_Point);

    selectTool();
    selectColor();
    // The touch that selects the dryer already blows.
    if (Tool_Selected[BlowDryer] == 1) {
        Blow_Touch = touches.front().id;
        Dryer_TouchBegan();
    }
}

void Character_haircut::touchesMoved(const eng::TouchSet& touches) {
    if (touches.empty()) return;
    eng::Director::instance().textureCache().removeUnusedTextures();
    Touch_Point = touchPoint(touches);
    Brush_Dot->setPosition(Touch_Point);
    Blower_Dot->setPosition(Touch_Point);

    if (Tool_Selected[Comb] == 1) return Comb_Action();
    if (Tool_Selected[BlowDryer] == 1) return Dryer_TouchMoved();
    if (Tool_Selected[Scissors] == 1) return Scissor_Action();
    if (Tool_Selected[HairOil] == 1) return HairOil_Action();
    if (Tool_Selected[Roller] == 1) return Roller_Action();
    if (Tool_Selected[Straightener] == 1) return Straightener_Action();
    for (int c = 0; c < kColors; ++c)
        if (Color_Selected[c] == 1) return Color_Action(c + 1);
}

void Character_haircut::touchesEnded(const eng::TouchSet& touches) {
    if (touches.empty()) return;
    Touch_Point = touchPoint(touches);
    Star_Hide();
    eng::SoundPlayer& sound = eng::Director::instance().soundPlayer();
    for (unsigned id : Sound_Id) sound.stopEffect(id);
    for (eng::Sprite* strand : Long_Strand) strand->stopAllActions();
    if (Tool_Selected[BlowDryer] == 1 || holdsTouch(touches, Blow_Touch)) {
        Blow_Touch = kNoTouch;
        Dryer_TouchEnded();
    }
}

void Character_haircut::touchesCancelled(const eng::TouchSet& touches) {
    if (holdsTouch(touches, Blow_Touch)) Blow_Touch = kNoTouch;
}
