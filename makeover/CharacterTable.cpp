/*
 * Fills one constant row per character and finds a row by its number. The voices and the hair are
 * defined once and copied into both rows, as pointers to the same strings and roots.
 * characterTable() copies the rows into a static vector on its first call and characterNumbered()
 * searches it, so the references they return stay valid until the program exits.
 */
#include "makeover/CharacterTable.h"

#include "makeover/HairRoots.h"

namespace {

// Both characters meow: the voices and the natural hair are the cat's art for the dog too.
const CharacterVoices kMeows{"Normal_cat.mp3", "Happy_cat.mp3", "Sad_cat.mp3", "Blow_cat.mp3",
                             "Wierd_cat.mp3"};
// The %d takes the flutter frame: frame 3 in colour 0 gives cat_Blow_Animation3_ipad.png. The last
// value is a bare pointer without a length, so the array behind it must hold a root for each
// strand.
const NaturalHair kCatHair{"cat_hair_ipad.png", "cat_CurltHair_ipad.png", "cat_shorthair_ipad.png",
                           "cat_Blow_Animation%d_ipad.png", kHairRoots};

// Values are matched to fields by position, and neighbours often share a type, so two swapped
// pictures still compile: follow the header's order when editing. In the bath block the cream
// picture at build, mask4, is also the cream 2 picture.
const CharacterDef kCat{
    1,
    // The card pictures are numbered the other way round: Character-2.png is the cat's card, on
    // the right, and the left card opens the dog's bath. Kept as the design has it.
    {"Right_Character", "Character-2.png", {710, 300}},
    kMeows,
    kCatHair,
    {
        "Character1_bath",
        false,
        "Bathroom_Characters_1_I_pad_0005_sad(1).png",
        {592, 480},
        "Bathroom_Characters_1_body.png",
        {592, 180},
        "character1_mask3.png",
        "character1_mask4.png",
        {591, 480},
        "character1_mask1.png",
        "character1_mask4.png",
        "Bathroom-Characters-1-I-pad_0011_orignal.png",
        {605, 450},
        "Cat_Dry_Hair_bath_ipad.png",
        "Cat_Wet_Hair_bath_ipad.png",
        {{"Bathroom_Characters_1_I_pad_0006_normal.png",
          "Bathroom_Characters_1_I_pad_0006_normal.png"}},
        {{"Bathroom_Characters_happy(1).png", "Bathroom_Characters_happy(2).png"}},
        {{"Bathroom_Characters_1_I_pad_0005_sad(2).png",
          "Bathroom_Characters_1_I_pad_0005_sad(2).png"}},
        {{"Bathroom_Characters_blow1.png", "Bathroom_Characters_blow2.png"}},
    },
    {
        "character1_haircut",
        {-200, 330},
        "Hairsalon_Characters_body1.png",
        {494, 10},
        "Hairsalon_Characters_happy1.png",
        {{"Hairsalon_character1_normal.png", "Hairsalon_Characters_happy1.png"}},
        {{"Hairsalon_Characters_happy1.png", "Hairsalon_Characters_happy1.png"}},
        {{"Hairsalon_character_sad1.png", "Hairsalon_character_sad2.png"}},
        {{"Hairsalon_Characters_blow1.png", "Hairsalon_Characters_blow2.png"}},
        {{"Hairsalon_Characters_warred_1.png", "Hairsalon_Characters_warred_2.png"}},
        "Cat_Head_Crop.png",
    },
    {
        "character1_dressup",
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
    },
};

// This bath starts with mask3, its cream 1 picture, where the cat's starts with its cream 2
// picture. The dry and wet bath hair and the head outline are the cat's files too, so changing
// that art changes both characters. The two closing flags are the reverse of the cat's.
const CharacterDef kDog{
    2,
    {"Left_Character", "Character-1.png", {250, 340}},
    kMeows,
    kCatHair,
    {
        "Character2_bath",
        true,
        "Bathroom_Characters_2_sad_1.png",
        {592, 450},
        "bathroom_character_3_body.png",
        {592, 145},
        "character2_mask1.png",
        "character2_mask3.png",
        {588, 446},
        "character2_mask3.png",
        "character2_mask2.png",
        "Bathroom_character2_originol.png",
        {605, 395},
        "Cat_Dry_Hair_bath_ipad.png",
        "Cat_Wet_Hair_bath_ipad.png",
        {{"Bathroom_Characters_2_normal.png", "Bathroom_Characters_2_normal.png"}},
        {{"Bathroom_Characters_2_happy1.png", "Bathroom_Characters_2_happy2.png"}},
        {{"Bathroom_Characters_2_sad_1.png", "Bathroom_Characters_2_sad_2.png"}},
        {{"Bathroom_Characters2_blow1.png", "Bathroom_Characters2_blow2.png"}},
    },
    {
        "character2_haircut",
        {200, 330},
        "Hairsalon_character2_body.png",
        {510, 70},
        "Hairsalon_character2_happy2.png",
        {{"Hairsalon_character2_normal1.png", "Hairsalon_character2_happy2.png"}},
        {{"Hairsalon_character2_happy1.png", "Hairsalon_character2_happy2.png"}},
        {{"Hairsalon_character2_sad1.png", "Hairsalon_character2_sad2.png"}},
        {{"Hairsalon_character2_blow1.png", "Hairsalon_character2_blow2.png"}},
        {{"Hairsalon_character2_wierd1.png", "Hairsalon_character2_wierd2.png"}},
        "Cat_Head_Crop.png",
    },
    {
        "character2_dressup",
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
    },
};

}  // namespace

const std::vector<CharacterDef>& characterTable() {
    // kCat must stay first, because characterNumbered() falls back to the front row.
    static const std::vector<CharacterDef> table{kCat, kDog};
    return table;
}

// Scans from the first row, so if two rows shared a number the earlier would win. Asking for 2
// passes the cat and returns the dog; 0 or 3 matches neither and ends at the cat.
const CharacterDef& characterNumbered(int number) {
    for (const CharacterDef& character : characterTable())
        if (character.number == number) return character;
    return characterTable().front();
}
