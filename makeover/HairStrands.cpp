/*
 * Builds the stub and long sprites for the strands and moves hair between them and the hair model.
 * A scene builds both sets first, since restoring and saving go through the sprite pointers that
 * building stores. The pictures follow style and colour, while rotation and scale live on the long
 * strands alone.
 */
#include "makeover/HairStrands.h"

#include <string>

namespace {

std::string indexed(const char* name, int i) {
    return std::string(name) + "[" + std::to_string(i) + "]";
}

// Roots are in design points, so each axis takes its own window factor: x 600 at scaleX 0.5 lands
// at 300.
eng::Vec2 scaledRoot(const NaturalHair& hair, int i, float scaleX, float scaleY) {
    const eng::Vec2 root = hairRoot(hair, i);
    return {root.x * scaleX, root.y * scaleY};
}

}  // namespace

void buildShortStrands(eng::Node& parent, const NaturalHair& hair, StrandSprites& Short_Strand,
                       float scaleX, float scaleY) {
    for (int i : strandCreationOrder()) {
        auto stub = eng::Sprite::create(hair.stub);
        stub->setName(indexed("Short_Strand", i));
        stub->setPosition(scaledRoot(hair, i, scaleX, scaleY));
        stub->setScale(scaleX, scaleY);
        // The parent takes the sprite over and the array keeps a plain pointer to it. Indexing by
        // strand, not by creation step, lets later loops run from 0.
        Short_Strand[i] = parent.add(std::move(stub), 0);
    }
}

void buildLongStrands(eng::Node& parent, const NaturalHair& hair, StrandSprites& Long_Strand,
                      float scaleX, float scaleY) {
    for (int i : strandCreationOrder()) {
        auto strand = eng::Sprite::create(hair.straight);
        strand->setName(indexed("Long_Strand", i));
        // With the anchor at the bottom centre, rotation turns the strand about its root and a
        // change of vertical scale moves only its tip.
        strand->setAnchor({0.5f, 0.0f});
        strand->setRotation(0.0f);
        strand->setFlipX(false);
        strand->setFlipY(false);
        strand->setPosition(scaledRoot(hair, i, scaleX, scaleY));
        strand->setScale(scaleX, scaleY);
        Long_Strand[i] = parent.add(std::move(strand), 0);
    }
}

void showStrandPictures(const NaturalHair& hair, eng::Sprite& longStrand, eng::Sprite& shortStrand,
                        int style, int color) {
    if (!hasHairPictures(color)) return;
    longStrand.setTexture(longStrandPicture(hair, style, color));
    shortStrand.setTexture(shortStrandPicture(hair, color));
}

// A colour without pictures skips the textures only; rotation and scales are still applied. The
// scene's own style and colour arrays are not filled here.
void restoreStrandsFromModel(const NaturalHair& hair, const HairModel& model,
                             StrandSprites& Long_Strand, StrandSprites& Short_Strand) {
    for (int i = 0; i < kHairStrands; ++i) {
        showStrandPictures(hair, *Long_Strand[i], *Short_Strand[i], model.Character_HairStyle[i],
                           model.Character_HairColor[i]);
        Long_Strand[i]->setRotation(model.Character_HairRotate[i]);
        Long_Strand[i]->setScale(model.Character_HairScaleX[i], model.Character_HairScaleY[i]);
    }
}

// Style and colour are passed in because they are not read back from the sprites, which hold only
// the chosen textures.
void saveStrandsToModel(HairModel& model, const int (&style)[kHairStrands],
                        const int (&color)[kHairStrands], const StrandSprites& Long_Strand) {
    for (int i = 0; i < kHairStrands; ++i) {
        model.Character_HairStyle[i] = style[i];
        model.Character_HairColor[i] = color[i];
        model.Character_HairRotate[i] = Long_Strand[i]->rotation();
        model.Character_HairScaleX[i] = Long_Strand[i]->scaleX();
        model.Character_HairScaleY[i] = Long_Strand[i]->scaleY();
    }
}
