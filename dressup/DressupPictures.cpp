// The pictures of a character's dress-up scene, for decoding and uploading them ahead of it.
#include "dressup/Character_dressup.h"

// Needs no scene object, only the row and the dress state, so the list can be made before the
// scene is built. A name may appear twice, for instance when the dress state holds number 0, which
// is also listed as worn at build.
std::vector<std::string> Character_dressup::Pictures(const CharacterDef& row,
                                                     const DressState& dress) {
    const DressupCharacter& c = row.dressup;
    std::vector<std::string> names{c.background,
                                   "dressup_home_ipad.png",
                                   "dressup_sound_ipad.png",
                                   "dressup_share_ipad.png",
                                   "dressup_haircut_ipad.png",
                                   "dressup_bathroom_ipad.png",
                                   "dressup_btn_ipad.png"};
    for (int k = 0; k < kCategories; ++k) names.push_back(kCategoryTable[k].buttonPicture);
    names.push_back("dressup_pannel_ipad.png");
    // One thumbnail of each category per round, the order in which the scene makes them. The first
    // round asks for dress 1, hat 0, sunglasses 0 and background 1; the last for 15, 14, 14 and
    // 15.
    for (int i = 0; i < kThumbs; ++i)
        for (int k = 0; k < kCategories; ++k) {
            const Category& category = kCategoryTable[k];
            names.push_back(numberedName(category.thumbPicture.of(c), i + category.firstNumber));
        }
    for (const char* name :
         {"dressup_down_ipad.png", "dressup_up_ipad.png", "dressup_base_ipad.png"})
        names.push_back(name);
    names.push_back(c.characterPicture);
    for (const std::string& name : hairPictures(row.hair)) names.push_back(name);
    names.push_back(numberedName(c.dressPicture, 0));
    for (const char* name : {"ClipArt_uppannel.png", "ClipArt_delete.png", "ClipArt_rotateleft.png",
                             "ClipArt_rotateright.png"})
        names.push_back(name);
    names.push_back(numberedName(c.sunglassPicture, 0));
    names.push_back("toy0_character_ipad.png");
    // The scarf's number comes from the dress state while the toy and shoes stay at 0, matching
    // what Reset_Dress puts on.
    names.push_back(numberedName("scaf%d_character_ipad.png", dress.cat_dressup_scaf));
    names.push_back("shoes0_character_ipad.png");
    // What the dress state puts back when the scene is entered from the salon.
    for (int k = 0; k < kCategories; ++k) {
        const Category& category = kCategoryTable[k];
        // The hat row has neither a worn sprite nor a number in the dress state, so its null
        // member pointer must not be read.
        if (category.worn)
            names.push_back(numberedName(category.wornPicture.of(c), dress.*category.dressState));
    }
    // The camera's, built last.
    for (const char* name : {"camera_button.png", "album_button.png", "camera_flash.png"})
        names.push_back(name);
    return names;
}
