// The tools that act on the strands under the brush at every move: comb, hair oil, roller,
// straightener and the eighteen colours.
#include <cmath>

#include "engine/Director.h"
#include "salon/Character_haircut.h"

namespace {

// Degrees per radian, as the game has always turned its strands.
constexpr double kDegrees = 57.295780181884766;

void stopAllSounds() {
    eng::Director::instance().soundPlayer().stopAllEffects();
}

}  // namespace

void Character_haircut::playSound(SoundSlot slot, const char* file, bool loop) {
    Sound_Id[slot] = eng::Director::instance().soundPlayer().playEffect(file, loop);
}

void Character_haircut::playToolSound(const Tool& tool, bool loop) {
    playSound(tool.sound, tool.soundFile, loop);
}

void Character_haircut::Comb_Action(const Tool&, const ToolTouch&) {
    for (int i = 0; i < kHairStrands; ++i) {
        if (!underBrush(i)) continue;
        // The bearing of the drag from where the touch began, clockwise from straight up.
        const double dx = static_cast<double>(Touch_Point.x) - Touch_Start.x;
        const double dy = static_cast<double>(Touch_Point.y) - Touch_Start.y;
        const float a = static_cast<float>(std::atan2(dx, dy) * kDegrees);
        Strand_Angle[i] = a;
        Long_Strand[i]->setRotation(Long_Strand[i]->rotation() + (a - Strand_LastAngle[i]));
        Strand_LastAngle[i] = Strand_Angle[i];
    }
}

void Character_haircut::HairOil_Action(const Tool& tool, const ToolTouch&) {
    Run_StarAnimation(Touch_Point.x, Touch_Point.y);
    reactOnce(Happy_Once, &Character_haircut::HappyAnimation);
    stopAllSounds();
    playToolSound(tool);
    const double longest = 1.5 * static_cast<double>(Scale_Y);
    for (int i = 0; i < kHairStrands; ++i) {
        if (!underBrush(i)) continue;
        const double length = Long_Strand[i]->scaleY();
        if (length >= longest) continue;
        Long_Strand[i]->setVisible(true);
        Long_Strand[i]->setScaleY(static_cast<float>(length + 0.1));
    }
    Face_Sprite->setTexture(Character.restFace);
}

void Character_haircut::Roller_Action(const Tool& tool, const ToolTouch&) {
    Restyle_Under_Brush(tool, 1);
}

void Character_haircut::Straightener_Action(const Tool& tool, const ToolTouch&) {
    Restyle_Under_Brush(tool, 0);
}

// The roller curls and the straightener straightens the strands under the brush; a strand
// keeps its colour, and one whose colour has no pictures keeps its picture too.
void Character_haircut::Restyle_Under_Brush(const Tool& tool, int style) {
    reactOnce(Happy_Once, &Character_haircut::HappyAnimation);
    stopAllSounds();
    playToolSound(tool);
    for (int i = 0; i < kHairStrands; ++i) {
        if (!underBrush(i)) continue;
        if (hasHairPictures(Strand_Color[i]))
            Long_Strand[i]->setTexture(longStrandPicture(style, Strand_Color[i]));
        Strand_Style[i] = style;
    }
}

// A swatch's touch dyes with the swatch's colour; colour k is swatch k - 1.
void Character_haircut::Dye_Action(const Tool& tool, const ToolTouch& touch) {
    Color_Action(tool, touch.entry - kTools + 1);
}

void Character_haircut::Color_Action(const Tool& tool, int k) {
    reactOnce(Happy_Once, &Character_haircut::HappyAnimation);
    stopAllSounds();
    playToolSound(tool);
    for (int i = 0; i < kHairStrands; ++i) {
        if (!underBrush(i)) continue;
        Strand_Color[i] = k;
        Long_Strand[i]->setTexture(longStrandPicture(Strand_Style[i] != 0 ? 1 : 0, k));
        Short_Strand[i]->setTexture(shortStrandPicture(k));
    }
}
