/*
 * Holds the two rows of values that make the shared dress-up scene a cat's or a dog's, and turns a
 * numbered picture pattern into a file name. The constructors hand each row to the scene base. The
 * values are matched by position, so they must keep the field order of DressupCharacter.
 */
#include "dressup/Character_dressup.h"
#include "dressup/DressupCharacter.h"

const DressupCharacter kDressupCat{
    "character1_dressup",
    1,
    "Background1_character_ipad.jpg",
    "Happy_Characters_1.png",
    {517, 200},
    "button_Hairsalon_Characters1_top%d.png",
    "button_Hairsalon_Characters1_glasses%d.png",
    "character1_Dress%d.png",
    {517, 200},
    "Hairsalon_Characters_spec%d.png",
    {515, 360},
    true,
    false,
};

const DressupCharacter kDressupDog{
    "character2_dressup",
    2,
    "dressup_bg_ipad.png",
    "dressup_character_full.png",
    {517, 230},
    "button_hairsalon_char2_dress%d.png",
    "button_hairsalon_char2_sunglasses%d.png",
    "Hairsalon_character2_dress%d.png",
    {517, 230},
    "Hairsalon_character2_eyeglasses%d.png",
    {516, 326},
    false,
    true,
};

std::string numberedName(const std::string& pattern, int n) {
    std::string name = pattern;
    const size_t at = name.find("%d");
    // Only the first "%d" is replaced, without padding: "character1_Dress%d.png" with 12 gives
    // "character1_Dress12.png". A pattern without one comes back unchanged.
    if (at != std::string::npos) name.replace(at, 2, std::to_string(n));
    return name;
}

character1_dressup::character1_dressup(MakeoverSession& session, SceneChanger& scenes)
    : GameScene(kDressupCat, session, scenes) {}
character2_dressup::character2_dressup(MakeoverSession& session, SceneChanger& scenes)
    : GameScene(kDressupDog, session, scenes) {}
