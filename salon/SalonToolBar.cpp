// The tool bar: six tool icons and eighteen colour swatches, their selection at touch began
// and the bounce of the selected one.
#include <string>

#include "engine/Director.h"
#include "salon/Character_haircut.h"
#include "scenebase/PictureNames.h"
#include "scenebase/Placement.h"

namespace {

struct IconPlace {
    const char* picture;
    eng::Vec2 at;
};

// In tool order: comb, blow dryer, scissors, hair oil, roller, straightener.
const IconPlace kToolPlaces[Character_haircut::kTools] = {
    {"comb_ipad.png", {86, 630}},    {"blowdryer_ipad.png", {71, 540}},
    {"sciccer_ipad.png", {86, 414}}, {"hairoil_ipad.png", {81, 300}},
    {"roller_ipad.png", {86, 154}},  {"stright_ipad.png", {86, 43}},
};

// Swatches three to a row, from the top.
const float kSwatchX[3] = {900, 950, 1000};
const float kSwatchY[6] = {655, 540, 425, 308, 191, 75};

eng::Vec2 swatchPlace(int index) {
    return {kSwatchX[index % 3], kSwatchY[index / 3]};
}

std::string indexed(const char* name, int i) {
    return std::string(name) + "[" + std::to_string(i) + "]";
}

}  // namespace

void Character_haircut::buildToolBar() {
    for (int t = 0; t < kTools; ++t)
        Tool_Icon[t] = placeSprite(*this, kToolPlaces[t].picture, indexed("Tool_Icon", t),
                                   {kToolPlaces[t].at.x * Scale_X, kToolPlaces[t].at.y * Scale_Y},
                                   Scale_X, Scale_Y);
    for (int c = 0; c < kColors; ++c) {
        const eng::Vec2 at = swatchPlace(c);
        Color_Swatch[c] =
            placeSprite(*this, numberedName("Color%d_ipad.png", c + 1), indexed("Color_Swatch", c),
                        {at.x * Scale_X, at.y * Scale_Y}, Scale_X, Scale_Y);
    }
}

void Character_haircut::SetAccessory() {
    for (int t = 0; t < kTools; ++t)
        Tool_Icon[t]->setPosition(kToolPlaces[t].at.x * Scale_X, kToolPlaces[t].at.y * Scale_Y);
    for (int c = 0; c < kColors; ++c) {
        const eng::Vec2 at = swatchPlace(c);
        Color_Swatch[c]->setPosition(at.x * Scale_X, at.y * Scale_Y);
    }
}

void Character_haircut::Reset_Flag() {
    for (int t = 0; t < kTools; ++t) {
        Tool_Icon[t]->stopAllActions();
        Tool_Selected[t] = 0;
    }
    for (int c = 0; c < kColors; ++c) {
        Color_Swatch[c]->stopAllActions();
        Color_Selected[c] = 0;
    }
    // A bounce stopped in mid-jump leaves its icon in the air.
    SetAccessory();
}

void Character_haircut::startBounce(eng::Sprite& icon) {
    icon.runAction(eng::repeatForever(eng::jumpBy(2.0f, {0.0f, 0.0f}, 15.0f, 1)));
}

void Character_haircut::selectTool() {
    for (int t = 0; t < kTools; ++t) {
        if (Tool_Selected[t] != 0 || !Tool_Icon[t]->boundingBox().containsPoint(Touch_Point))
            continue;
        eng::Director::instance().soundPlayer().stopAllEffects();
        playSound(ButtonSound, "BtnpressSound.mp3");
        Reset_Flag();
        startBounce(*Tool_Icon[t]);
        Tool_Selected[t] = 1;
        return;
    }
}

void Character_haircut::selectColor() {
    // Every swatch under the finger is taken in turn, so where two overlap the later one stays.
    for (int c = 0; c < kColors; ++c) {
        if (Color_Selected[c] != 0 || !Color_Swatch[c]->boundingBox().containsPoint(Touch_Point))
            continue;
        eng::Director::instance().soundPlayer().stopAllEffects();
        playSound(ButtonSound, "BtnpressSound.mp3");
        Reset_Flag();
        startBounce(*Color_Swatch[c]);
        Color_Selected[c] = 1;
    }
}
