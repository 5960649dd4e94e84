// The dress-up's camera: what its photo leaves out and where it sits on the top bar.
#include <vector>

#include "dressup/Character_dressup.h"
#include "photos/PhotoCamera.h"

namespace {

// Between the Home button and the hat controls' bar, clear of every button of the top bar.
const PhotoCamera::Places kCameraPlaces{{190, 714}, {300, 714}};

}  // namespace

void Character_dressup::buildCamera() {
    std::vector<eng::Node*> leftOut = {Top_Menu,   Category_Menu,   Panel_Sprite,
                                       Down_Arrow, Up_Arrow,        Hat_Control_Back,
                                       Hat_Delete, Hat_Rotate_Left, Hat_Rotate_Right};
    for (eng::Sprite* backdrop : Slot_Backdrop) leftOut.push_back(backdrop);
    for (auto& thumbs : Category_Thumb)
        for (eng::Sprite* thumb : thumbs) leftOut.push_back(thumb);
    Camera = PhotoCamera::addTo(*this, std::move(leftOut), kCameraPlaces, sceneChanger());
}
