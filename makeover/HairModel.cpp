#include "makeover/HairModel.h"

#include <cstdio>

#include "makeover/HairRoots.h"
#include "scenebase/StateTable.h"

namespace {

static_assert(kHairRootCount == kHairStrands, "every strand has a root");

constexpr int kCrownFirst = 86;

}  // namespace

eng::Vec2 hairRoot(int strand) {
    return {kHairRoots[strand].x, kHairRoots[strand].y};
}

const std::array<int, kHairStrands>& strandCreationOrder() {
    static const std::array<int, kHairStrands> order = [] {
        std::array<int, kHairStrands> o{};
        int n = 0;
        for (int i = kCrownFirst; i < kHairStrands; ++i) o[n++] = i;
        for (int i = 0; i < kCrownFirst; ++i) o[n++] = i;
        return o;
    }();
    return order;
}

namespace {

// Names of a colour's pictures come from these patterns; the package test expands them over
// every colour and frame, so a missing dye or blow frame is caught.
std::string numbered(const char* pattern, int n, int m = 0) {
    char name[64];
    std::snprintf(name, sizeof name, pattern, n, m);
    return name;
}

}  // namespace

std::string longStrandPicture(int style, int color) {
    if (!hasHairPictures(color)) return "";
    const bool curly = style == 1;
    if (color == 0) return curly ? "cat_CurltHair_ipad.png" : "cat_hair_ipad.png";
    return curly ? numbered("Character_CurlyHair%d_ipad.png", color)
                 : numbered("Character_Hair%d_ipad.png", color);
}

std::string shortStrandPicture(int color) {
    if (!hasHairPictures(color)) return "";
    if (color == 0) return "cat_shorthair_ipad.png";
    return numbered("Short_Hair%d_ipad.png", color);
}

std::string blowFramePicture(int color, int frame) {
    if (!hasHairPictures(color) || frame < 1 || frame > 4) return "";
    if (color == 0) return numbered("cat_Blow_Animation%d_ipad.png", frame);
    return numbered("Color%d_Blow_Animation%d_ipad.png", color, frame);
}

void HairModel::fresh(float scaleX, float scaleY) {
    *this = HairModel{};
    for (int i = 0; i < kHairStrands; ++i) {
        Character_HairScaleX[i] = scaleX;
        Character_HairScaleY[i] = scaleY;
    }
}

void HairModel::registerIn(StateTable& table) const {
    table.add("Character_HairStyle", Character_HairStyle);
    table.add("Character_HairColor", Character_HairColor);
    table.add("Character_HairRotate", Character_HairRotate);
    table.add("Character_HairScaleX", Character_HairScaleX);
    table.add("Character_HairScaleY", Character_HairScaleY);
}
