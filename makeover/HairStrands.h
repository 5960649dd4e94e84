#pragma once
// The 95 strands as the salon and the dress-up scene draw them: a stub and a long strand on
// every root, created fresh, restored from the hair model, saved into it.
#include "engine/Node.h"
#include "engine/Sprite.h"
#include "makeover/HairModel.h"

using StrandSprites = eng::Sprite* [kHairStrands];

// Creates the 95 stubs of the hair's own colour centred on their roots, in the creation order,
// at depth 0 of parent; Short_Strand[i] is strand i.
void buildShortStrands(eng::Node& parent, const NaturalHair& hair, StrandSprites& Short_Strand,
                       float scaleX, float scaleY);

// Creates the 95 straight long strands of the hair's own colour standing on their roots (anchor
// at the bottom centre, upright, not flipped), in the creation order, at depth 0 of parent.
void buildLongStrands(eng::Node& parent, const NaturalHair& hair, StrandSprites& Long_Strand,
                      float scaleX, float scaleY);

// Gives a strand the pictures of its style and colour; only the textures change, the images
// keep their sizes. A colour without pictures leaves both as they are.
void showStrandPictures(const NaturalHair& hair, eng::Sprite& longStrand, eng::Sprite& shortStrand,
                        int style, int color);

// Puts every strand back as the hair model holds it: pictures, rotation and both scales.
void restoreStrandsFromModel(const NaturalHair& hair, const HairModel& model,
                             StrandSprites& Long_Strand, StrandSprites& Short_Strand);

// Saves the live hair into the model: style and colour from the scene's arrays, rotation and
// scales as the long strands have them now.
void saveStrandsToModel(HairModel& model, const int (&style)[kHairStrands],
                        const int (&color)[kHairStrands], const StrandSprites& Long_Strand);
