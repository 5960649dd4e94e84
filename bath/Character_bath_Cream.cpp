// The scratch-off creams: a window-sized snapshot of the character covers the cream picture and
// the wash overlays, and each stamp of the brush erases a spot of the snapshot's alpha.
#include "bath/Character_bath.h"
#include "engine/Director.h"

void Character_bath::clearTexture() {
    eng::Director::instance().textureCache().removeUnusedTextures();
    Scratch_Texture->clear(0, 0, 0, 1.0f);
    Scratch_Texture->begin();
    // The body after the face: where they meet the snapshot shows the body.
    eng::Node* const pictures[] = {Background_Sprite, Face_Sprite, Body_Sprite, Hair_Sprite};
    for (eng::Node* picture : pictures) Scratch_Texture->drawNode(picture);
    Scratch_Texture->end();
    Scratched = false;
    Kept_Mask.clear();
}

void Character_bath::Raise_Scratches() {
    // Erased spots show the overlays and the cream picture; the hair stays over the snapshot.
    reorderChild(Body_Sprite, 1);
    reorderChild(Face_Sprite, 3);
    reorderChild(Cream_Picture, 5);
    reorderChild(Wash_Overlay1, 5);
    reorderChild(Wash_Overlay2, 5);
    reorderChild(Scratch_Texture, 6);
    reorderChild(Hair_Sprite, 7);
}

void Character_bath::drawTexture() {
    Raise_Scratches();
    if (Active_Cream == 1) Cream1_Applied = 1;
    if (Active_Cream == 2) Cream2_Applied = 1;
    // Only the snapshot's alpha changes: the brush multiplies it by one minus its own alpha.
    Scratch_Texture->begin();
    Scratch_Texture->setAlphaOnlyErase(true);
    Scratch_Texture->drawNode(Brush_Sprite);
    Scratch_Texture->setAlphaOnlyErase(false);
    Scratch_Texture->end();
    Scratched = Mask_Changed = true;
}
