/*
 * Fills the two constant rows that set the cat's salon apart from the dog's; the face reactions
 * take their picture pairs from such a row.
 */
#include "salon/SalonCharacters.h"

// Values match the header's fields by position, so swapping two face pairs still compiles but
// shows the wrong reaction. Both happy frames here are the same picture, so that loop looks still.
const SalonCharacter kSalonCat{
    "character1_haircut",
    1,
    {-200, 330},
    "Hairsalon_Characters_body1.png",
    {494, 10},
    "Hairsalon_Characters_happy1.png",
    {{"Hairsalon_character1_normal.png", "Hairsalon_Characters_happy1.png"}},
    {{"Hairsalon_Characters_happy1.png", "Hairsalon_Characters_happy1.png"}},
    {{"Hairsalon_character_sad1.png", "Hairsalon_character_sad2.png"}},
    {{"Hairsalon_Characters_blow1.png", "Hairsalon_Characters_blow2.png"}},
    {{"Hairsalon_Characters_warred_1.png", "Hairsalon_Characters_warred_2.png"}},
};

const SalonCharacter kSalonDog{
    "character2_haircut",
    2,
    {200, 330},
    "Hairsalon_character2_body.png",
    {510, 70},
    "Hairsalon_character2_happy2.png",
    {{"Hairsalon_character2_normal1.png", "Hairsalon_character2_happy2.png"}},
    {{"Hairsalon_character2_happy1.png", "Hairsalon_character2_happy2.png"}},
    {{"Hairsalon_character2_sad1.png", "Hairsalon_character2_sad2.png"}},
    {{"Hairsalon_character2_blow1.png", "Hairsalon_character2_blow2.png"}},
    {{"Hairsalon_character2_wierd1.png", "Hairsalon_character2_wierd2.png"}},
};
