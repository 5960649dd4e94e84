// The scissors: every strand under the blades is cut to the band of its distance from the
// root, the face turns sad or weird, and a piece of hair falls away.
#include <cstddef>

#include "engine/Director.h"
#include "engine/ParticleSnow.h"
#include "salon/Character_haircut.h"

namespace {

// A band of distances from the root (whole points), the length it cuts to and the shortest
// strand it cuts. Multiples of 30 up to 390, 410 and 430 lie between bands and cut nothing.
// The minimums are compared in double precision with the float lengths, as the game always
// has: a strand cut to 0.2 counts as longer than 0.2.
struct CutBand {
    int nearest, farthest;
    float newLength;
    double minimum;
};

constexpr CutBand kCutBands[] = {
    {1, 29, 0.1f, 0.2},           {31, 59, 0.2f, 0.3},    {61, 89, 0.3f, 0.4},
    {91, 119, 0.4f, 0.5f},        {121, 149, 0.5f, 0.6},  {151, 179, 0.6f, 0.7},
    {181, 209, 0.7f, 0.8},        {211, 239, 0.8f, 0.9},  {241, 269, 0.9f, 1.0f},
    {271, 299, 1.0f, 1.1},        {301, 329, 1.1f, 1.2},  {331, 359, 1.2f, 1.3},
    {361, 389, 1.3f, 1.4},        {391, 409, 1.4f, 1.5f}, {411, 429, 1.4f, 1.6},
    {431, 2147483647, 1.4f, 1.7},
};

const CutBand* bandAt(int distance) {
    for (const CutBand& band : kCutBands)
        if (distance >= band.nearest && distance <= band.farthest) return &band;
    return nullptr;
}

// The size of the falling piece grows with the strand it comes from.
float pieceScale(double length) {
    if (length > 1.5) return 7.0f;
    if (length > 1.0) return 5.0f;
    if (length > 0.5) return 3.0f;
    if (length > 0.3) return 2.0f;
    return 1.0f;
}

}  // namespace

void Character_haircut::Scissor_Action(const Tool& tool, const ToolTouch&) {
    eng::Director::instance().soundPlayer().stopAllEffects();
    playToolSound(tool);
    for (int i = 0; i < kHairStrands; ++i) {
        if (!underBrush(i)) continue;
        eng::Sprite& strand = *Long_Strand[i];
        const int distance = static_cast<int>(strand.position().distance(Touch_Point));
        if (static_cast<double>(strand.scaleY()) > 0.2) {
            const CutBand* band = bandAt(distance);
            if (band && static_cast<double>(strand.scaleY()) >= band->minimum)
                strand.setScaleY(band->newLength);
        }
        const double length = strand.scaleY();
        if (length < 0.4 && length > 0.2)
            reactOnce(Sad_Once, &Character_haircut::SadAnimation);
        else if (length < 0.2)
            reactOnce(Weird_Once, &Character_haircut::WeardAnimation);
        dropCutPiece(i);
    }
}

void Character_haircut::dropCutPiece(int i) {
    if (hasHairPictures(Strand_Color[i]))
        Cut_Texture = eng::Director::instance().textureCache().addImage(
            longStrandPicture(Strand_Style[i] != 0 ? 1 : 0, Strand_Color[i]));
    eng::SnowDef def;
    def.totalParticles = 1;
    // The piece falls from under the blades, not from anywhere along the screen, and is big
    // enough to be seen as a lock of hair.
    def.positionVar = {4.0f, 0.0f};
    def.startSize = 36.0f;
    def.startSizeVar = 8.0f;
    const eng::Vec2 root = Long_Strand[i]->position();
    // Pieces cut on the left of the head fly off to the left, the others to the right.
    def.gravity = root.x < 462.0f ? eng::Vec2{-root.x, -root.y} : eng::Vec2{root.x, -root.y};
    def.duration = 2.0f;
    auto piece = eng::ParticleSnow::create(def);
    piece->setName("Cut_Piece");
    piece->setTexture(Cut_Texture);
    piece->setPosition(Brush_Dot->position());
    piece->setScale(pieceScale(Long_Strand[i]->scaleY()));
    // A finished piece removes itself, so a long cut does not make the salon grow.
    addChild(std::move(piece), 4);
}
