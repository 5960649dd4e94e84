#include "makeover/HairModel.h"

#include <cstdio>

int Character_HairStyle[kHairStrands] = {};
int Character_HairColor[kHairStrands] = {};
float Character_HairRotate[kHairStrands] = {};
float Character_HairScaleX[kHairStrands] = {};
float Character_HairScaleY[kHairStrands] = {};

namespace {

// Five arcs over the head from its left side to its right: 0-28 outer, 29-56 second, 57-75
// third, 76-85 fourth, 86-94 the crown.
struct Root {
    float x, y;
};
constexpr Root kRoots[kHairStrands] = {
    {355, 377}, {355, 394}, {356, 410}, {359, 425}, {361, 441}, {370, 453}, {379, 467}, {387, 481},
    {400, 493}, {414, 505}, {428, 517}, {445, 525}, {466, 529}, {484, 531}, {502, 533}, {523, 534},
    {541, 532}, {559, 527}, {576, 523}, {592, 515}, {607, 506}, {622, 491}, {634, 476}, {643, 459},
    {652, 441}, {660, 424}, {665, 407}, {670, 389}, {674, 372}, {368, 392}, {369, 409}, {371, 423},
    {372, 436}, {378, 449}, {387, 463}, {395, 476}, {405, 488}, {418, 499}, {431, 509}, {444, 517},
    {459, 522}, {476, 524}, {492, 524}, {509, 526}, {524, 525}, {541, 524}, {557, 517}, {572, 512},
    {587, 506}, {600, 497}, {613, 487}, {623, 472}, {633, 455}, {643, 438}, {648, 422}, {650, 406},
    {658, 390}, {387, 436}, {395, 449}, {405, 461}, {414, 472}, {425, 483}, {439, 493}, {454, 501},
    {469, 505}, {484, 508}, {500, 507}, {516, 506}, {530, 505}, {548, 502}, {560, 493}, {574, 489},
    {586, 482}, {598, 473}, {608, 462}, {620, 450}, {438, 474}, {451, 484}, {468, 488}, {483, 489},
    {500, 490}, {514, 489}, {533, 484}, {547, 480}, {565, 473}, {579, 467}, {441, 506}, {460, 511},
    {481, 515}, {501, 516}, {519, 514}, {538, 510}, {562, 504}, {581, 496}, {607, 480},
};

constexpr int kCrownFirst = 86;

}  // namespace

eng::Vec2 hairRoot(int strand) {
    return {kRoots[strand].x, kRoots[strand].y};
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

void freshHairModel(float scaleX, float scaleY) {
    for (int i = 0; i < kHairStrands; ++i) {
        Character_HairStyle[i] = 0;
        Character_HairColor[i] = 0;
        Character_HairRotate[i] = 0.0f;
        Character_HairScaleX[i] = scaleX;
        Character_HairScaleY[i] = scaleY;
    }
}

void clearHairModel() {
    freshHairModel(0.0f, 0.0f);
}
