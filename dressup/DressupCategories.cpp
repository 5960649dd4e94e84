// The dress-up scene's categories as rows. A new category is a row here and its pictures; a
// category whose choice the salon's round trip keeps also needs its number in the dress state.
#include <iterator>

#include "dressup/Character_dressup.h"
#include "makeover/DressState.h"

using Dressup = Character_dressup;

// Each row: name; button picture, offset and place in the menu; backdrop y; thumbnail pictures
// and the number of the first; places hats; opens at build; the choice; the worn sprite, its
// pictures and its number in the dress state; the debug line of a choice.
const Dressup::Category Dressup::kCategoryTable[] = {
    {"Dress", "dressup_dress_ipad.png", -430, -230, 1, 80, &DressupCharacter::dressThumb, 1, false,
     false, &Dressup::Wear_Item, &Dressup::Dress_Sprite, &DressupCharacter::dressPicture,
     &DressState::cat_dressup_dress, nullptr},
    // Thumbnail 0 clears the placed hats; the scene opens on the hat panel.
    {"Hat", "dressup_hat_ipad.png", -430, 210, 2, 530, "hairband%d_pannel_ipad.png", 0, true, true,
     &Dressup::Choose_Hat, nullptr, Picture(), nullptr, nullptr},
    {"Sunglass", "dressup_sunglass_ipad.png", -430, 40, 3, 380, &DressupCharacter::sunglassThumb, 0,
     false, false, &Dressup::Wear_Item, &Dressup::Sunglass_Sprite,
     &DressupCharacter::sunglassPicture, &DressState::cat_dressup_sunglass, nullptr},
    {"Background", "dressup_backgrounds_ipad.png", -430, -100, 0, 230,
     "Background%d_pannel_ipad.png", 1, false, false, &Dressup::Wear_Item,
     &Dressup::Background_Sprite, "Background%d_character_ipad.jpg",
     &DressState::cat_dressup_background, "bg:%d"},
};
static_assert(std::size(Dressup::kCategoryTable) == Dressup::kCategories, "one row a category");
