// Every picture of a character's bath, for decoding and uploading them ahead of the scene.
#include "bath/Character_bath.h"
#include "scenebase/PictureNames.h"

// Builds the lists of picture names to load ahead for a bath. Pictures joins the tool pictures
// shared by every character with those named in the character's row, while LaterPictures returns
// just the shower frames, which do not depend on the row. Both are static and return a new vector,
// so they can be called before any bath scene exists. The build in init asks for pictures by the
// same names, so a name changed there must change here too.
std::vector<std::string> Character_bath::Pictures(const CharacterDef& row) {
    const BathCharacter& c = row.bath;
    std::vector<std::string> names{
        "bg_bath_ipad.png",           "home_bath_ipad.png",         "soundon_bath_ipad.png",
        "soundoff_bath_ipad.png",     "hairsalon_bath_ipad.png",    "dressup_bath_ipad.png",
        "shower_bath_ipad.png",       "shampoo_bath_ipad.png",      "towel_bath_ipad.png",
        "cream1_bath_ipad.png",       "cream2_bath_ipad.png",       "tissue_bath_ipad.png",
        "shampoobotle_bath_ipad.png", "shamppoodrop_bath_ipad.png", "hand_bath_ipad.png",
        "Hair_Cleaner_bath_ipad.png", "Noisdrop_bath_ipad.png",     "tissue_move_bath_ipad.png",
        "valv_bath_ipad.png",         "bubble_bath_ipad.png",
    };
    for (int i = 1; i <= kFoamPictures; ++i)
        names.push_back(numberedName("shampoo_anim%d_bath_ipad.png", i));
    for (const char* picture :
         {c.facePicture, c.bodyPicture, c.dryHairPicture, c.wetHairPicture, c.overlayPicture,
          c.creamPicture, c.cream1Picture, c.cream2Picture, c.cleanFacePicture})
        names.push_back(picture);
    names.push_back("Accesory_Color_Show.png");
    // A reaction that does not move names one picture for both of its frames, so the list can hold
    // duplicates.
    for (const FaceFrames* reaction :
         {&c.normalFrames, &c.happyFrames, &c.sadFrames, &c.blowFrames})
        for (const char* frame : reaction->frames) names.push_back(frame);
    return names;
}

std::vector<std::string> Character_bath::LaterPictures() {
    std::vector<std::string> names;
    for (int frame = 1; frame <= kShowerFrames; ++frame)
        names.push_back(numberedName("Shower_Animation%d_ipad.png", frame));
    return names;
}
