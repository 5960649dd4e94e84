// The dress-up kept as it goes: the placed hats as they stand and the character for home's
// card; given back after a build from a kept make-over.
#include <algorithm>
#include <vector>

#include "dressup/Character_dressup.h"
#include "makeover/KeptMakeoverFile.h"
#include "photos/PhotoCamera.h"
#include "scenebase/KeptPicture.h"

namespace {

// Far more hats than a child places, and far from the end of an int when later hats count on.
constexpr int kLastKeptTag = Character_dressup::kFirstHatTag + 1000000;

}  // namespace

void Character_dressup::keepState(KeptMakeover& kept) {
    kept.character = Row.number;
    kept.scene = SceneKind::Dressup;
    kept.Level_Maintain = Built_Level_Maintain;
    kept.hats.clear();
    // The newest hats, on top of the others, as many as a kept make-over may hold.
    const size_t first = Placed_Hats.size() > kMaxKeptHats ? Placed_Hats.size() - kMaxKeptHats : 0;
    for (size_t i = first; i < Placed_Hats.size(); ++i) {
        const eng::Sprite* hat = Placed_Hats[i];
        const eng::Vec2 p = hat->position();
        kept.hats.push_back(
            {hat->textureName(), p.x / Scale_X, p.y / Scale_Y, hat->rotation(), hat->tag()});
    }
}

KeptPng Character_dressup::pictureForCard() {
    std::vector<eng::Node*> leftOut = {
        Top_Menu,         Category_Menu, Panel_Sprite,    Down_Arrow,       Up_Arrow,
        Hat_Control_Back, Hat_Delete,    Hat_Rotate_Left, Hat_Rotate_Right, Camera};
    for (eng::Sprite* backdrop : Slot_Backdrop) leftOut.push_back(backdrop);
    for (auto& thumbs : Category_Thumb)
        for (eng::Sprite* thumb : thumbs) leftOut.push_back(thumb);
    return KeptPng::ofPixels(keptPicture(*this, leftOut));
}

bool Character_dressup::isHatPicture(const std::string& picture) const {
    for (int c = 0; c < kCategories; ++c) {
        const Category& category = kCategoryTable[c];
        if (!category.placesHats) continue;
        // Thumbnail 0 clears the hats; every other one places its own.
        for (int thumb = 1; thumb < kThumbs; ++thumb)
            if (picture ==
                numberedName("hairband%d_character_ipad.png", thumb + category.firstNumber))
                return true;
    }
    return false;
}

void Character_dressup::restoreFrom(const KeptMakeover& kept) {
    Reset_Dress();
    std::vector<KeptHat> hats = kept.hats;
    // Placed_Hats is kept by rising tag, which is also the order the hats were placed in.
    std::stable_sort(hats.begin(), hats.end(),
                     [](const KeptHat& a, const KeptHat& b) { return a.tag < b.tag; });
    // Hats brought back stand still as placed ones do: drawn from cached layers.
    if (!hats.empty()) setChildrenCached(true);
    for (const KeptHat& keptHat : hats) {
        const bool newTag = Placed_Hats.empty() || Placed_Hats.back()->tag() < keptHat.tag;
        if (!isHatPicture(keptHat.picture) || keptHat.tag < kFirstHatTag ||
            keptHat.tag > kLastKeptTag || !newTag)
            continue;
        auto hat = eng::Sprite::create(keptHat.picture);
        hat->setName("Placed_Hat");
        hat->setTag(keptHat.tag);
        hat->setPosition(at(keptHat.x, keptHat.y));
        hat->setScale(Scale_X, Scale_Y);
        hat->setRotation(keptHat.rotation);
        Last_Hat = add(std::move(hat), 0);
        Placed_Hats.push_back(Last_Hat);
        Hat_Count = keptHat.tag - kFirstHatTag + 1;
    }
}
