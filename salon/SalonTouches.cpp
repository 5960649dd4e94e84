// The three touch handlers, which hand each phase of a touch to the rows of the tool table: the
// selected tool's, and at touch end also those of the tools that hold the touch. Touch end also
// stops the sounds and the strands' flutter.
#include "engine/Director.h"
#include "salon/Character_haircut.h"

int Character_haircut::rowOf(int entry) {
    return entry < kTools ? entry : kTools;
}

const Character_haircut::Tool& Character_haircut::toolAt(int row) {
    return row < kTools ? kToolTable[row] : kDyeTool;
}

void Character_haircut::runStep(Tool::Step Tool::*phase, int row, const ToolTouch& touch) {
    const Tool& tool = toolAt(row);
    if (Tool::Step step = tool.*phase) (this->*step)(tool, touch);
}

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
    if (Selected == kNothing) return;
    const int row = rowOf(Selected);
    Held_Touch[row] = {touches.front().id, Selected};
    runStep(&Tool::began, row, Held_Touch[row]);
}

void Character_haircut::touchesMoved(const eng::TouchSet& touches) {
    if (touches.empty()) return;
    eng::Director::instance().textureCache().removeUnusedTextures();
    Touch_Point = touchPoint(touches);
    Brush_Dot->setPosition(Touch_Point);
    Blower_Dot->setPosition(Touch_Point);
    // The selected tool acts, also for a finger that began with another one: a tool that a
    // second finger picks takes over the first finger's drag.
    if (Selected == kNothing) return;
    runStep(&Tool::moved, rowOf(Selected), {touches.front().id, Selected});
}

void Character_haircut::touchesEnded(const eng::TouchSet& touches) {
    if (touches.empty()) return;
    Touch_Point = touchPoint(touches);
    Star_Hide();
    eng::SoundPlayer& sound = eng::Director::instance().soundPlayer();
    for (unsigned id : Sound_Id) sound.stopEffect(id);
    for (eng::Sprite* strand : Long_Strand) strand->stopAllActions();
    // The selected tool's end step runs, and that of each tool still holding an ending touch,
    // each once; a tool whose end step ran holds no touch any more.
    for (int row = 0; row < kRows; ++row) {
        bool holds = false;
        for (const eng::Touch& t : touches)
            holds = holds || (Held_Touch[row].id != kNoTouch && Held_Touch[row].id == t.id);
        const bool selected = Selected != kNothing && rowOf(Selected) == row;
        if (!holds && !selected) continue;
        const ToolTouch touch = holds ? Held_Touch[row] : ToolTouch{touches.front().id, Selected};
        Held_Touch[row] = {};
        runStep(&Tool::ended, row, touch);
    }
}

// A cancelled touch runs no step: the tool that holds it only lets it go, so that a later touch
// of the same finger is not taken for it.
void Character_haircut::touchesCancelled(const eng::TouchSet& touches) {
    for (ToolTouch& held : Held_Touch)
        for (const eng::Touch& t : touches)
            if (held.id != kNoTouch && held.id == t.id) held = {};
}
