// Every picture of a character's salon, for decoding and uploading them ahead of the scene.
#include "salon/Character_haircut.h"
#include "scenebase/PictureNames.h"

std::vector<std::string> Character_haircut::Pictures(const CharacterDef& row) {
    const SalonCharacter& c = row.salon;
    std::vector<std::string> names{"play_bg_ipad.png",      "play_home_ipad.png",
                                   "play_sound_ipad.png",   "play_soundoff_ipad.png",
                                   "play_bathtub_ipad.png", "play_dressup_ipad.png"};
    for (int t = 0; t < kTools; ++t) names.push_back(kToolTable[t].icon);
    for (int k = 1; k <= kColors; ++k) names.push_back(numberedName("Color%d_ipad.png", k));
    names.push_back(c.bodyPicture);
    names.push_back(c.restFace);
    for (const FaceFrames* reaction : {&c.normal, &c.happy, &c.sad, &c.blow, &c.weird})
        for (const char* frame : reaction->frames) names.push_back(frame);
    // Every colour: a dye shows its pictures at the touch that sprays it.
    for (const std::string& name : hairPictures(row.hair)) names.push_back(name);
    for (const char* name :
         {"hide_dot.png", "hide_dot_large.png", "star_animation1.png", "star_animation2.png"})
        names.push_back(name);
    names.push_back(c.headOutline);
    return names;
}
