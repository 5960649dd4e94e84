// The tool bar: an icon for each tool of the tool table and eighteen colour swatches, their
// selection at touch began and the bounce of the selected one.
#include <string>

#include "engine/Director.h"
#include "salon/Character_haircut.h"
#include "scenebase/PictureNames.h"
#include "scenebase/Placement.h"

namespace {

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
        Tool_Icon[t] =
            placeSprite(*this, kToolTable[t].icon, indexed("Tool_Icon", t),
                        {kToolTable[t].x * Scale_X, kToolTable[t].y * Scale_Y}, Scale_X, Scale_Y);
    for (int c = 0; c < kColors; ++c) {
        const eng::Vec2 at = swatchPlace(c);
        Color_Swatch[c] =
            placeSprite(*this, numberedName("Color%d_ipad.png", c + 1), indexed("Color_Swatch", c),
                        {at.x * Scale_X, at.y * Scale_Y}, Scale_X, Scale_Y);
    }
}

void Character_haircut::SetAccessory() {
    for (int t = 0; t < kTools; ++t)
        Tool_Icon[t]->setPosition(kToolTable[t].x * Scale_X, kToolTable[t].y * Scale_Y);
    for (int c = 0; c < kColors; ++c) {
        const eng::Vec2 at = swatchPlace(c);
        Color_Swatch[c]->setPosition(at.x * Scale_X, at.y * Scale_Y);
    }
}

void Character_haircut::Reset_Flag() {
    for (eng::Sprite* icon : Tool_Icon) icon->stopAllActions();
    for (eng::Sprite* swatch : Color_Swatch) swatch->stopAllActions();
    setSelected(kNothing);
    // A bounce stopped in mid-jump leaves its icon in the air.
    SetAccessory();
}

void Character_haircut::setSelected(int entry) {
    Selected = entry;
    for (int t = 0; t < kTools; ++t) Tool_Selected[t] = t == entry ? 1 : 0;
    for (int c = 0; c < kColors; ++c) Color_Selected[c] = kTools + c == entry ? 1 : 0;
}

void Character_haircut::startBounce(eng::Sprite& icon) {
    icon.runAction(eng::repeatForever(eng::jumpBy(2.0f, {0.0f, 0.0f}, 15.0f, 1)));
}

void Character_haircut::selectTool() {
    for (int t = 0; t < kTools; ++t) {
        if (Selected == t || !Tool_Icon[t]->boundingBox().containsPoint(Touch_Point)) continue;
        eng::Director::instance().soundPlayer().stopAllEffects();
        playSound(ButtonSound, "BtnpressSound.mp3");
        Reset_Flag();
        startBounce(*Tool_Icon[t]);
        setSelected(t);
        return;
    }
}

void Character_haircut::selectColor() {
    // Every swatch under the finger is taken in turn, so where two overlap the later one stays.
    for (int c = 0; c < kColors; ++c) {
        if (Selected == kTools + c || !Color_Swatch[c]->boundingBox().containsPoint(Touch_Point))
            continue;
        eng::Director::instance().soundPlayer().stopAllEffects();
        playSound(ButtonSound, "BtnpressSound.mp3");
        Reset_Flag();
        startBounce(*Color_Swatch[c]);
        setSelected(kTools + c);
    }
}
