#pragma once
// What differs between the cat's dress-up scene and the dog's; everything else (places, panels,
// paging, hats, backgrounds, hair, the dress state) is the same for both.
#include <string>

#include "engine/Geometry.h"

struct DressupCharacter {
    const char* className;
    // 1 the cat, 2 the dog: the salon and bath that the scene buttons open.
    int number;
    const char* background;  // shown at build
    const char* characterPicture;
    eng::Vec2 characterAt;
    // Names with a "%d" for the item number.
    const char* dressThumb;
    const char* sunglassThumb;
    const char* dressPicture;  // number 0 is worn at build
    eng::Vec2 dressAt;
    const char* sunglassPicture;  // number 0 is worn at build
    eng::Vec2 sunglassAt;
    // Writes "bg:%d" with the background before a choice of background.
    bool logsBackgroundChoice;
    // Writes "Moved --->  X : %f  Y : %f" on every touch move.
    bool logsMoves;
};

// The cat's and the dog's tables.
extern const DressupCharacter kDressupCat;
extern const DressupCharacter kDressupDog;

// The pattern with its "%d" replaced by n ("hairband%d_pannel_ipad.png", 3 gives
// "hairband3_pannel_ipad.png").
std::string numberedName(const std::string& pattern, int n);
