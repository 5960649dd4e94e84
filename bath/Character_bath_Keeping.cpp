// The bath kept as it goes and given back after a build from a kept make-over: its state
// members by name, the foam and overlays as they show, the wet hair and the cream's scratches.
#include <cmath>
#include <map>
#include <string>

#include "bath/Character_bath.h"
#include "engine/Director.h"
#include "engine/ImageScale.h"
#include "engine/PngDecoder.h"
#include "engine/Texture.h"
#include "scenebase/KeptPicture.h"

namespace {

using KeptValues = std::map<std::string, double>;

// Keeping and restoring both build their keys here, so a changed spelling would leave foam values
// kept earlier unread.
std::string foamName(int i) {
    return "Foam_Opacity[" + std::to_string(i) + "]";
}

// The kept value of name when it is a whole number from lowest to highest.
bool keptValue(const KeptValues& values, const std::string& name, int lowest, int highest,
               int* out) {
    const auto it = values.find(name);
    if (it == values.end()) return false;
    const double v = it->second;
    // Written as a negated range test so that NaN fails too, and done before the cast so that the
    // cast cannot overflow. For 0 to 3, both 2.5 and 4 are refused; on refusal *out is untouched.
    if (!(v >= lowest && v <= highest) || v != std::floor(v)) return false;
    *out = static_cast<int>(v);
    return true;
}

}  // namespace

// One table serves both directions: a row added here is kept and restored at once. The rows point
// into this scene, so they must not outlive it, and a range must fit its member's type, as the
// restore casts to that type.
std::vector<Character_bath::KeptMember> Character_bath::Kept_Members() {
    // A rub count past this is a towel that has long dried the hair.
    constexpr int kMostRubs = 100000;
    return {{"Shower_On", &Shower_On, 0, 1},
            {"Shampoo_State", &Shampoo_State, 0, 3},
            {"Pour_Count", &Pour_Count, 1, 3},
            {"Hand_On", &Hand_On, 0, 1},
            {"Towel_On", &Towel_On, 0, 1},
            {"Towel_Rubs", &Towel_Rubs, 0, kMostRubs},
            {"Tissue_On", &Tissue_On, 0, 1},
            {"Active_Cream", &Active_Cream, 0, 2},
            {"Drawing_On", &Drawing_On, 0, 1},
            {"Cream1_Applied", &Cream1_Applied, 0, 1},
            {"Cream2_Applied", &Cream2_Applied, 0, 1},
            {"Cream1_Washed", &Cream1_Washed, 0, 1},
            {"Cream2_Washed", &Cream2_Washed, 0, 1},
            {"Happy_Once", &Happy_Once, 0, 1},
            {"Blow_Once", &Blow_Once, 0, 1}};
}

void Character_bath::keepState(KeptMakeover& kept) {
    kept.character = Row.number;
    kept.scene = SceneKind::Bath;
    KeptValues& values = kept.bathState;
    values.clear();
    for (const KeptMember& m : Kept_Members())
        values[m.name] =
            std::visit([](auto* member) { return static_cast<double>(*member); }, m.member);
    // The wet hair has no member of its own; the picture on the sprite is the state.
    values["Hair_Wet"] = Hair_Sprite->textureName() == Character.wetHairPicture ? 1 : 0;
    for (int i = 0; i < kFoamPictures; ++i) values[foamName(i)] = Foam_Sprite[i]->opacity();
    values["Overlay1_Opacity"] = Wash_Overlay1->opacity();
    values["Overlay2_Opacity"] = Wash_Overlay2->opacity();
    kept.creamMask = Cream_Mask();
}

KeptPng Character_bath::pictureForCard() {
    return KeptPng::ofPixels(
        keptPicture(*this, {Bath_Menu, Bottle_Sprite, Hand_Sprite, Towel_Sprite, Tissue_Sprite,
                            Drop_Sprite, Brush_Sprite}));
}

// The members come back first because the later steps read them: the pick, the cream picture and
// the layer order all follow from their values.
void Character_bath::restoreFrom(const KeptMakeover& kept) {
    const KeptValues& values = kept.bathState;
    for (const KeptMember& m : Kept_Members()) {
        int v = 0;
        if (keptValue(values, m.name, m.lowest, m.highest, &v))
            std::visit(
                [v](auto* member) { *member = static_cast<std::decay_t<decltype(*member)>>(v); },
                m.member);
    }
    // A bottle that a finger was dragging waits at its pick place: no finger holds it now.
    if (Shampoo_State > 1) Shampoo_State = 1;
    Restore_Pick();
    int v = 0;
    // A kept 0 changes nothing, so hair that Restore_Pick has just made wet for a running shower
    // stays wet.
    if (keptValue(values, "Hair_Wet", 0, 1, &v) && v == 1)
        Hair_Sprite->setTexture(Character.wetHairPicture);
    for (int i = 0; i < kFoamPictures; ++i)
        if (keptValue(values, foamName(i), 0, 255, &v)) Foam_Sprite[i]->setOpacity(v);
    if (keptValue(values, "Overlay1_Opacity", 0, 255, &v)) Wash_Overlay1->setOpacity(v);
    if (keptValue(values, "Overlay2_Opacity", 0, 255, &v)) Wash_Overlay2->setOpacity(v);
    if (Active_Cream == 1) Cream_Picture->setTexture(Character.cream1Picture);
    if (Active_Cream == 2) Cream_Picture->setTexture(Character.cream2Picture);
    Restore_Cream_Mask(kept.creamMask);
    // Otherwise the layers would keep their present order, and the restored scratches might not
    // show the cream until the next stamp raised them.
    if (Drawing_On) Raise_Scratches();
}

// Moves out one button, the first match in this chain, while the tools below follow their own
// flags. A cream needs Drawing_On as well, since Active_Cream alone does not mean that the brush
// is out.
void Character_bath::Restore_Pick() {
    eng::ImageButton* picked = nullptr;
    eng::Vec2 out;
    if (Drawing_On && Active_Cream == 1) {
        picked = Cream1_Button;
        out = {kRightColumn + kPickedOut, kTopRow};
    } else if (Drawing_On && Active_Cream == 2) {
        picked = Cream2_Button;
        out = {kRightColumn + kPickedOut, kMiddleRow};
    } else if (Shampoo_State != 0 || Hand_On) {
        picked = Shampoo_Button;
        out = {kLeftColumn - kPickedOut, kMiddleRow};
    } else if (Towel_On) {
        picked = Towel_Button;
        out = {kLeftColumn - kPickedOut, kBottomRow};
    } else if (Tissue_On) {
        picked = Tissue_Button;
        out = {kRightColumn + kPickedOut, kBottomRow};
    } else if (Shower_On) {
        picked = Shower_Button;
        out = {kLeftColumn - kPickedOut, kTopRow};
    }
    // Nothing below is skipped by leaving here: with no button picked, the shower, shampoo, hand,
    // towel and tissue flags are all zero.
    if (!picked) return;
    // Must come before the moves below, as it puts every tool back at rest. Cream 1, for example,
    // then goes to x 455 + 25 = 480 and y 150, times the design factors.
    Menu_Position();
    picked->setPosition(Design(out));
    if (Shower_On) {
        // The new id replaces the slot's earlier one, so the slot refers to the sound now playing.
        Sound_Id[kShowerSound] =
            eng::Director::instance().soundPlayer().playEffect("Shower.m4a", true);
        Valve_Sprite->setRotation(180);
        Water_Sprite->setVisible(true);
        Hair_Sprite->setTexture(Character.wetHairPicture);
    }
    if (Shampoo_State == 1) Bottle_Sprite->setPosition(Design(150, 334));
    // The last pour sent the bottle away.
    if (Hand_On && Shampoo_State == 0) Bottle_Sprite->setPosition(10000, 10000);
    if (Hand_On) Hand_Sprite->setPosition(Design(604, 675));
    if (Towel_On) Towel_Sprite->setPosition(Design(210, 131));
    if (Tissue_On) {
        Tissue_Sprite->setPosition(Design(875, 100));
        const eng::Vec2 nose = Design(Character.nosePosition);
        Nose_Drop->setScale(Mean_Factor() / 2);
        Nose_Drop->setPosition(nose.x, nose.y - 5);
    }
}

KeptPng Character_bath::Cream_Mask() {
    // With no stamp since the last mask this costs no drawing or readback. After clearTexture the
    // kept mask is empty, which stands for an unscratched snapshot.
    if (!Scratched || !Mask_Changed) return Kept_Mask;
    // Drawn at half size, so the keep reads back a quarter of the pixels; the snapshot's alpha
    // comes through as the target's, which starts clear.
    const int w = static_cast<int>(Win_Size.width) / 2, h = static_cast<int>(Win_Size.height) / 2;
    // A 1024 x 768 window gives a 512 x 384 target. The snapshot node itself is borrowed for the
    // draw, so its position, scale and blend, and the scene's scale, are saved first and put back
    // afterwards.
    auto target = eng::RenderTexture::create(w, h);
    target->setPosition(w / 2.0f, h / 2.0f);
    target->clear(0, 0, 0, 0);
    eng::Node* scene = parent();
    const float sceneX = scene ? scene->scaleX() : 1.0f, sceneY = scene ? scene->scaleY() : 1.0f;
    if (scene) scene->setScale(1.0f, 1.0f);
    const eng::Vec2 at = Scratch_Texture->position();
    const float scaleX = Scratch_Texture->scaleX(), scaleY = Scratch_Texture->scaleY();
    const eng::BlendFunc blend = Scratch_Texture->blendFunc();
    Scratch_Texture->setPosition(w / 2.0f, h / 2.0f);
    Scratch_Texture->setScale(0.5f, 0.5f);
    // One and Zero copy the source as it is. Ordinary alpha blending onto the clear target would
    // store an alpha of 0.5 as 0.25.
    Scratch_Texture->setBlendFunc({eng::BlendFactor::One, eng::BlendFactor::Zero});
    target->begin();
    target->drawNode(Scratch_Texture);
    target->end();
    Scratch_Texture->setBlendFunc(blend);
    Scratch_Texture->setScale(scaleX, scaleY);
    Scratch_Texture->setPosition(at);
    if (scene) scene->setScale(sceneX, sceneY);
    eng::Image mask = target->readPixels();
    std::vector<uint8_t>& px = mask.pixels();
    // Only the alpha, the fourth byte of each pixel, is needed by the restore; uniform colour
    // bytes also compress better.
    for (size_t i = 0; i < px.size(); i += 4) px[i] = px[i + 1] = px[i + 2] = 0;
    Kept_Mask = KeptPng::ofPixels(std::move(mask));
    Mask_Changed = false;
    return Kept_Mask;
}

// Multiplies the kept alpha into the snapshot already in Scratch_Texture, so that snapshot should
// be whole: over existing scratches the two would combine. If the mask cannot be read, the
// snapshot and flags stay as they are.
void Character_bath::Restore_Cream_Mask(const KeptPng& png) {
    eng::Image mask;
    if (!png.pixels("the kept cream mask", &mask)) return;
    const int w = Scratch_Texture->pixelWidth(), h = Scratch_Texture->pixelHeight();
    // The mask was kept at half size, possibly from another window size, and must match the
    // texture pixel for pixel; if scaling does not achieve that, it is dropped.
    if (mask.width() != w || mask.height() != h) mask = eng::boxScaled(mask, w, h);
    if (mask.width() != w || mask.height() != h) return;
    // Erasing with one minus the kept alpha leaves the snapshot the kept alpha.
    std::vector<uint8_t>& px = mask.pixels();
    // A kept 255 becomes 0 and erases nothing, a kept 0 becomes 255 and erases fully, and a kept
    // 64 becomes 191, leaving 1 - 191/255 = 64/255.
    for (size_t i = 0; i < px.size(); i += 4) px[i + 3] = static_cast<uint8_t>(255 - px[i + 3]);
    auto brush = eng::Sprite::createWithTexture(eng::Texture::fromImage(mask, "Kept_Cream_Mask"));
    brush->setPosition(Win_Size.width / 2, Win_Size.height / 2);
    brush->setBlendFunc({eng::BlendFactor::Zero, eng::BlendFactor::OneMinusSrcAlpha});
    // The scene owns the eraser just for this one draw; the pointer must not be used after
    // removeChild.
    eng::Sprite* eraser = add(std::move(brush), -1);
    Scratch_Texture->begin();
    Scratch_Texture->setAlphaOnlyErase(true);
    Scratch_Texture->drawNode(eraser);
    Scratch_Texture->setAlphaOnlyErase(false);
    Scratch_Texture->end();
    removeChild(eraser);
    // A keep before the next stamp hands the same mask over.
    Scratched = true;
    Mask_Changed = false;
    Kept_Mask = png;
}
