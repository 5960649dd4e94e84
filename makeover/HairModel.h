#pragma once
// The hair model shared by the salon and the dress-up scene of every character: five arrays of
// 95 strands that carry the hair from the salon to the dress-up scene and back (the make-over
// session holds them), the strands' roots on the head, the order in which they are created and
// the names of their pictures.
#include <array>
#include <string>
#include <vector>

#include "engine/Geometry.h"
#include "makeover/HairRoots.h"

class StateTable;

constexpr int kHairStrands = 95;

// Every entry 0 at the start of a session.
struct HairModel {
    // 0 straight, 1 curly.
    int Character_HairStyle[kHairStrands] = {};
    // 0 the natural colour, 1 to 18 the colour of swatch k.
    int Character_HairColor[kHairStrands] = {};
    // Degrees, clockwise, 0 straight up from the root; never normalised.
    float Character_HairRotate[kHairStrands] = {};
    // The long strand's scales, window factors included; the vertical one is its length.
    float Character_HairScaleX[kHairStrands] = {};
    float Character_HairScaleY[kHairStrands] = {};

    // Every bath starts a fresh make-over: straight, natural, upright strands at full length.
    void fresh(float scaleX, float scaleY);
    // Names the five arrays in the table, under the design's names.
    void registerIn(StateTable& table);
};

// A character's own hair: the pictures of its natural colour (colour code 0) and the roots
// its strands grow from. The dyes' pictures are the same for every character.
struct NaturalHair {
    const char* straight;  // a long strand
    const char* curly;
    const char* stub;            // the short strand
    const char* blowFrames;      // with a "%d" for frame 1 to 4 of the dryer's flutter
    const HairRootPoint* roots;  // kHairStrands of them, by strand index
};

// Root of strand i on the head, in design points.
eng::Vec2 hairRoot(const NaturalHair& hair, int strand);

// The order in which the strands are created, which is also their drawing order: the crown
// row 86 to 94 first, then 0 to 85.
const std::array<int, kHairStrands>& strandCreationOrder();

// Colour codes that have pictures.
constexpr int kHairColors = 19;
inline bool hasHairPictures(int color) {
    return color >= 0 && color < kHairColors;
}

// Picture names by colour code, colour 0 being the hair's own. A colour without pictures has no
// name: "" is returned, and the strand keeps the images it shows.
std::string longStrandPicture(const NaturalHair& hair, int style, int color);
std::string shortStrandPicture(const NaturalHair& hair, int color);
// Frame 1 to 4 of the blow-dryer flutter.
std::string blowFramePicture(const NaturalHair& hair, int color, int frame);
// Every picture a strand of this hair can show: both styles, the short strand and the flutter's
// frames, in every colour.
std::vector<std::string> hairPictures(const NaturalHair& hair);
