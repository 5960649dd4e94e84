// The hats on the stand: placing one, picking the topmost under the finger, turning and
// deleting the picked one, clearing them all, and the four controls above the character.
#include <algorithm>

#include "dressup/Character_dressup.h"

namespace {

const eng::Vec2 kNewHatAt{512, 400};
constexpr float kTurnPerFrame = 5.0f;

// Where the hat with that tag is, or would be, in a list kept by rising tag.
std::vector<eng::Sprite*>::const_iterator findHat(const std::vector<eng::Sprite*>& hats, int tag) {
    return std::lower_bound(hats.begin(), hats.end(), tag,
                            [](const eng::Sprite* hat, int t) { return hat->tag() < t; });
}

}  // namespace

void Character_dressup::parkHatControls() {
    for (eng::Sprite* control : {Hat_Control_Back, Hat_Delete, Hat_Rotate_Left, Hat_Rotate_Right})
        control->setPosition(kParked);
}

void Character_dressup::placeHatControls() {
    Hat_Control_Back->setPosition(at(575, 710));
    Hat_Delete->setPosition(at(585, 710));
    Hat_Rotate_Left->setPosition(at(455, 710));
    Hat_Rotate_Right->setPosition(at(705, 710));
}

void Character_dressup::Place_Hat(int hatNumber) {
    // A child may stack hundreds of hats: those that stand still are drawn from cached layers,
    // so a frame turning one of them costs about what it does with a few.
    setChildrenCached(true);
    auto hat = eng::Sprite::create(numberedName("hairband%d_character_ipad.png", hatNumber));
    hat->setName("Placed_Hat");
    hat->setTag(kFirstHatTag + Hat_Count);
    hat->setPosition(at(kNewHatAt.x, kNewHatAt.y));
    hat->setScale(Scale_X, Scale_Y);
    Last_Hat = add(std::move(hat), 0);
    Placed_Hats.push_back(Last_Hat);
    ++Hat_Count;
}

// A cleared hat leaves the scene instead of waiting out of sight: a child who places and clears
// hats without end would otherwise fill the scene with hidden ones that every frame still walks.
void Character_dressup::Remove_All_Hats() {
    for (eng::Sprite* hat : Placed_Hats) removeChild(hat);
    Placed_Hats.clear();
    Last_Hat = nullptr;
    Dragged_Tag = 0;
    Selected_Tag = 0;
}

bool Character_dressup::Pick_Hat() {
    // Newest first, so the hat placed last wins where hats overlap; the boxes are taken as the
    // hats are now, turned and scaled.
    for (auto it = Placed_Hats.rbegin(); it != Placed_Hats.rend(); ++it) {
        if ((*it)->boundingBox().containsPoint(Touch_Point)) {
            Dragged_Tag = Selected_Tag = (*it)->tag();
            return true;
        }
    }
    return false;
}

void Character_dressup::Delete_Hat() {
    parkHatControls();
    auto it = findHat(Placed_Hats, Selected_Tag);
    if (it != Placed_Hats.end() && (*it)->tag() == Selected_Tag) {
        eng::Sprite* hat = *it;
        Placed_Hats.erase(it);
        if (Last_Hat == hat) Last_Hat = nullptr;
        // The finger that deleted the hat must not drag it back into view.
        if (Dragged_Tag == Selected_Tag) Dragged_Tag = 0;
        removeChild(hat);
    }
    Selected_Tag = 0;
}

eng::Sprite* Character_dressup::hatWithTag(int tag) const {
    if (tag < kFirstHatTag) return nullptr;
    auto it = findHat(Placed_Hats, tag);
    return it != Placed_Hats.end() && (*it)->tag() == tag ? *it : nullptr;
}

void Character_dressup::turnSelectedHat(float degrees) {
    if (eng::Sprite* hat = hatWithTag(Selected_Tag)) hat->setRotation(hat->rotation() + degrees);
}

void Character_dressup::HatRightRotateAction() {
    turnSelectedHat(kTurnPerFrame);
}

void Character_dressup::HatLeftRotateAction() {
    turnSelectedHat(-kTurnPerFrame);
}

void Character_dressup::endHolds() {
    Dragged_Tag = 0;
    unschedule("HatRightRotateAction");
    unschedule("HatLeftRotateAction");
}
