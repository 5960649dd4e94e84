/*
 * Turns a strand's style and colour code into picture names, fixes the order strands are created
 * in, and resets the hair model. Colour 0 takes its names from the character's NaturalHair, while
 * colours 1 to 18 put their number into names shared by the characters.
 */
#include "makeover/HairModel.h"

#include "scenebase/PictureNames.h"
#include "scenebase/StateTable.h"

namespace {

// NaturalHair holds its roots as a bare pointer, so hairRoot() cannot check its index; this
// catches a root table of the wrong length at build time.
static_assert(kHairRootCount == kHairStrands, "every strand has a root");

constexpr int kCrownFirst = 86;

}  // namespace

eng::Vec2 hairRoot(const NaturalHair& hair, int strand) {
    return {hair.roots[strand].x, hair.roots[strand].y};
}

const std::array<int, kHairStrands>& strandCreationOrder() {
    static const std::array<int, kHairStrands> order = [] {
        std::array<int, kHairStrands> o{};
        int n = 0;
        // Entries 0 to 8 become 86 to 94, then entries 9 to 94 become 0 to 85, so each strand
        // appears exactly once.
        for (int i = kCrownFirst; i < kHairStrands; ++i) o[n++] = i;
        for (int i = 0; i < kCrownFirst; ++i) o[n++] = i;
        return o;
    }();
    return order;
}

std::string longStrandPicture(const NaturalHair& hair, int style, int color) {
    if (!hasHairPictures(color)) return "";
    // A style other than 1 counts as straight.
    const bool curly = style == 1;
    if (color == 0) return curly ? hair.curly : hair.straight;
    return curly ? numberedName("Character_CurlyHair%d_ipad.png", color)
                 : numberedName("Character_Hair%d_ipad.png", color);
}

std::string shortStrandPicture(const NaturalHair& hair, int color) {
    if (!hasHairPictures(color)) return "";
    if (color == 0) return hair.stub;
    return numberedName("Short_Hair%d_ipad.png", color);
}

std::string blowFramePicture(const NaturalHair& hair, int color, int frame) {
    if (!hasHairPictures(color) || frame < 1 || frame > 4) return "";
    if (color == 0) return numberedName(hair.blowFrames, frame);
    return numberedName("Color%d_Blow_Animation%d_ipad.png", color, frame);
}

// Gives 19 colours times 7 pictures, 133 names; the loops stay within the valid ranges, so none is
// empty.
std::vector<std::string> hairPictures(const NaturalHair& hair) {
    std::vector<std::string> names;
    for (int color = 0; color < kHairColors; ++color) {
        for (int style : {0, 1}) names.push_back(longStrandPicture(hair, style, color));
        names.push_back(shortStrandPicture(hair, color));
        for (int frame = 1; frame <= 4; ++frame)
            names.push_back(blowFramePicture(hair, color, frame));
    }
    return names;
}

void HairModel::fresh(float scaleX, float scaleY) {
    *this = HairModel{};
    // The scales go in after the reset, which would otherwise leave them at 0.
    for (int i = 0; i < kHairStrands; ++i) {
        Character_HairScaleX[i] = scaleX;
        Character_HairScaleY[i] = scaleY;
    }
}

void HairModel::registerIn(StateTable& table) {
    table.add("Character_HairStyle", Character_HairStyle);
    table.add("Character_HairColor", Character_HairColor);
    table.add("Character_HairRotate", Character_HairRotate);
    table.add("Character_HairScaleX", Character_HairScaleX);
    table.add("Character_HairScaleY", Character_HairScaleY);
}
