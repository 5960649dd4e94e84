#pragma once
// What differs between the cat's salon and the dog's: names, the dress-up button's place, the
// body and the face pictures. Everything else of the salon is shared.
#include "engine/Geometry.h"

// The two pictures of a face reaction, shown in turn.
struct SalonFace {
    const char* frames[2];
};

struct SalonCharacter {
    const char* className;
    int character;            // 1 the cat, 2 the dog: which bath and dress-up scenes are reached
    eng::Vec2 dressupOffset;  // from the menu's origin at the window centre
    const char* bodyPicture;
    eng::Vec2 bodyAt;
    // The face at build, and the one the hair oil gives back.
    const char* restFace;
    SalonFace normal, happy, sad, blow, weird;
};

extern const SalonCharacter kSalonCat;
extern const SalonCharacter kSalonDog;
