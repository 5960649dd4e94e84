// The one table of every picture the game names: file name (or numbered family), size in
// points, where the game places it, and the template that draws it.
#include <cstdio>
#include <cstring>

#include "AlbumArt.h"
#include "BathArt.h"
#include "Characters.h"
#include "ContinueCardArt.h"
#include "Hair.h"
#include "Icons.h"
#include "Picture.h"
#include "SalonArt.h"
#include "ShareArt.h"
#include "Scenery.h"
#include "Wardrobe.h"

namespace {

// The character as a plain number, for the rows whose template needs nothing else in its parameter
// (cards, bodies, dresses, glasses) and for maskParam. The face rows take a Species instead,
// because faceParam asks for one.
constexpr int kCat = 0, kDog = 1;
// A row has room for a single int, so species, mood and frame are packed into one by faceParam,
// and the face template has to unpack it the same way. The frame is 0 or 1 in the rows below: a
// mood with two pictures, such as the cat's sad face in the bath, has one row for each frame.
constexpr int face(Species s, Mood m, int frame) {
    return faceParam(s, m, frame);
}
// Short form that keeps a button's row on one line. The packed value is the icon's number plus 100
// times the palette's: btn(Icon::Dress, Palette::Dressup) is 5 + 100 * 2 = 205, and
// btn(Icon::Salon, Palette::Bath) is 26 + 0 = 26. The two stay separable as long as there are
// fewer than 100 icons. The tool badges and bare icons have no palette, so their rows pass
// int(Icon) directly and do not go through here.
constexpr int btn(Icon i, Palette p) {
    return buttonParam(i, p);
}

// Short names for the first argument of face() in the rows below. They are of the enum's type, so
// they cannot be swapped by mistake with kCat and kDog, which are ints.
const Species C = Species::Cat;
const Species D = Species::Dog;

// clang-format off
const PictureRow kPictures[] = {
    // Splash, home and character selection.
    {"splash_brivolo_landscape.png", 0, 0, 1024, 768, 512, 384, "splash", drawSplash, 0},
    {"play_portrait.png", 0, 0, 230, 110, 538, 203, "word_button", drawWordButton, 0},
    {"Main-Screen.png", 0, 0, 1024, 768, 512, 384, "title", drawTitle, 0},
    {"mainbg2_ipad.png", 0, 0, 1024, 768, 512, 384, "title", drawTitle, 1},
    {"start_ipad.png", 0, 0, 250, 100, 822, 224, "word_button", drawWordButton, 1},
    {"set_5.png", 0, 0, 84, 84, 280, 650, "home_icon", drawHomeIcon, 2},
    {"set_4.png", 0, 0, 84, 84, 280, 650, "home_icon", drawHomeIcon, 1},
    {"set_3.png", 0, 0, 84, 84, 380, 650, "home_icon", drawHomeIcon, 0},
    {"album_button.png", 0, 0, 84, 84, 480, 650, "album_button", drawAlbumButton, 0},
    {"continue_card.png", 0, 0, 216, 176, 822, 385, "continue_card", drawContinueCard, 0},

    // The photo album.
    {"album_background.png", 0, 0, 1024, 768, 512, 384, "album_background", drawAlbumBackground, 0},
    {"album_frame.png", 0, 0, 264, 204, 0, 0, "album_frame", drawAlbumFrame, 0},
    {"album_empty.png", 0, 0, 420, 320, 512, 384, "album_empty", drawAlbumEmpty, 0},
    // Over any scene, once a shared picture has its copy in the pictures folder.
    {"share_copied.png", 0, 0, 240, 200, 512, 384, "share_copied", drawShareCopied, 0},

    // The web page's icons: the browser tab's, and the installed game's at two sizes.
    {"app_icon_48.png", 0, 0, 48, 48, 0, 0, "app_icon", drawAppIcon, 0},
    {"app_icon_192.png", 0, 0, 192, 192, 0, 0, "app_icon", drawAppIcon, 0},
    {"app_icon_512.png", 0, 0, 512, 512, 0, 0, "app_icon", drawAppIcon, 0},
    {"Background-2.png", 0, 0, 1024, 768, 512, 384, "selection_stage", drawSelectionStage, 0},
    {"Home.png", 0, 0, 96, 96, 752, 664, "button", drawButton, btn(Icon::Home, Palette::Home)},
    // The left picture opens the dog's bath, the right one the cat's: each shows its animal.
    {"Character-1.png", 0, 0, 360, 440, 250, 340, "character_card", drawCharacterCard, kDog},
    {"Character-2.png", 0, 0, 360, 440, 710, 300, "character_card", drawCharacterCard, kCat},

    // Bath: room, buttons, props.
    {"bg_bath_ipad.png", 0, 0, 1024, 768, 512, 384, "bath_room", drawBathRoom, 0},
    {"home_bath_ipad.png", 0, 0, 100, 88, 57, 724, "button", drawButton, btn(Icon::Home, Palette::Bath)},
    {"soundon_bath_ipad.png", 0, 0, 100, 88, 0, 0, "button", drawButton, btn(Icon::SoundOn, Palette::Bath)},
    {"soundoff_bath_ipad.png", 0, 0, 100, 88, 0, 0, "button", drawButton, btn(Icon::SoundOff, Palette::Bath)},
    {"hairsalon_bath_ipad.png", 0, 0, 100, 88, 852, 724, "button", drawButton, btn(Icon::Salon, Palette::Bath)},
    {"dressup_bath_ipad.png", 0, 0, 100, 88, 967, 724, "button", drawButton, btn(Icon::Dress, Palette::Bath)},
    {"shower_bath_ipad.png", 0, 0, 100, 100, 57, 534, "button", drawButton, btn(Icon::Shower, Palette::Bath)},
    {"shampoo_bath_ipad.png", 0, 0, 100, 100, 57, 334, "button", drawButton, btn(Icon::Shampoo, Palette::Bath)},
    {"towel_bath_ipad.png", 0, 0, 100, 100, 57, 114, "button", drawButton, btn(Icon::Towel, Palette::Bath)},
    {"cream1_bath_ipad.png", 0, 0, 100, 100, 967, 534, "button", drawButton, btn(Icon::Cream1, Palette::Bath)},
    {"cream2_bath_ipad.png", 0, 0, 100, 100, 967, 334, "button", drawButton, btn(Icon::Cream2, Palette::Bath)},
    {"tissue_bath_ipad.png", 0, 0, 100, 100, 967, 114, "button", drawButton, btn(Icon::Tissue, Palette::Bath)},
    {"shampoobotle_bath_ipad.png", 0, 0, 110, 180, 150, 334, "shampoo_bottle", drawShampooBottle, 0},
    {"shamppoodrop_bath_ipad.png", 0, 0, 40, 56, 50, 334, "shampoo_drop", drawShampooDrop, 0},
    {"hand_bath_ipad.png", 0, 0, 140, 150, 604, 675, "foam_hand", drawFoamHand, 0},
    {"Hair_Cleaner_bath_ipad.png", 0, 0, 180, 124, 210, 131, "towel", drawTowel, 0},
    {"Noisdrop_bath_ipad.png", 0, 0, 48, 64, 605, 450, "nose_drop", drawNoseDrop, 0},
    {"tissue_move_bath_ipad.png", 0, 0, 120, 104, 875, 100, "tissue", drawTissue, 0},
    {"valv_bath_ipad.png", 0, 0, 110, 110, 230, 481, "valve", drawValve, 0},
    {"bubble_bath_ipad.png", 0, 0, 64, 64, 245, 250, "bubble", drawBubble, 0},
    {"shampoo_anim%d_bath_ipad.png", 1, 7, 110, 90, 0, 0, "foam", drawFoam, 0},
    {"Shower_Animation%d_ipad.png", 1, kShowerFrames, 440, 520, 593, 514, "shower_water", drawShowerWater, 0},
    {"Accesory_Color_Show.png", 0, 0, 64, 64, 0, 0, "eraser_brush", drawEraserBrush, 0},
    {"Cat_Dry_Hair_bath_ipad.png", 0, 0, 420, 300, 592, 599, "bath_hair", drawBathHair, 0},
    {"Cat_Wet_Hair_bath_ipad.png", 0, 0, 420, 300, 592, 599, "bath_hair", drawBathHair, 1},

    // Bath: character 1 (cat).
    {"Bathroom_Characters_1_I_pad_0005_sad(1).png", 0, 0, 480, 540, 592, 480, "bath_face", drawBathFace, face(C, Mood::Sad, 0)},
    {"Bathroom_Characters_1_I_pad_0005_sad(2).png", 0, 0, 480, 540, 592, 480, "bath_face", drawBathFace, face(C, Mood::Sad, 1)},
    {"Bathroom_Characters_1_I_pad_0006_normal.png", 0, 0, 480, 540, 592, 480, "bath_face", drawBathFace, face(C, Mood::Normal, 0)},
    {"Bathroom_Characters_happy(1).png", 0, 0, 480, 540, 592, 480, "bath_face", drawBathFace, face(C, Mood::Happy, 0)},
    {"Bathroom_Characters_happy(2).png", 0, 0, 480, 540, 592, 480, "bath_face", drawBathFace, face(C, Mood::Happy, 1)},
    {"Bathroom_Characters_blow1.png", 0, 0, 480, 540, 592, 480, "bath_face", drawBathFace, face(C, Mood::Blow, 0)},
    {"Bathroom_Characters_blow2.png", 0, 0, 480, 540, 592, 480, "bath_face", drawBathFace, face(C, Mood::Blow, 1)},
    {"Bathroom-Characters-1-I-pad_0011_orignal.png", 0, 0, 480, 540, 592, 480, "bath_face", drawBathFace, face(C, Mood::Clean, 0)},
    {"Bathroom_Characters_1_body.png", 0, 0, 660, 450, 592, 180, "bath_body", drawBathBodyPicture, kCat},
    {"character1_mask3.png", 0, 0, 480, 540, 591, 480, "face_mask", drawFaceMask, maskParam(kCat, 0)},
    {"character1_mask1.png", 0, 0, 480, 540, 591, 480, "face_mask", drawFaceMask, maskParam(kCat, 1)},
    {"character1_mask4.png", 0, 0, 480, 540, 591, 480, "face_mask", drawFaceMask, maskParam(kCat, 2)},

    // Bath: character 2 (dog).
    {"Bathroom_Characters_2_sad_1.png", 0, 0, 500, 500, 592, 450, "bath_face", drawBathFace, face(D, Mood::Sad, 0)},
    {"Bathroom_Characters_2_sad_2.png", 0, 0, 500, 500, 592, 450, "bath_face", drawBathFace, face(D, Mood::Sad, 1)},
    {"Bathroom_Characters_2_normal.png", 0, 0, 500, 500, 592, 450, "bath_face", drawBathFace, face(D, Mood::Normal, 0)},
    {"Bathroom_Characters_2_happy1.png", 0, 0, 500, 500, 592, 450, "bath_face", drawBathFace, face(D, Mood::Happy, 0)},
    {"Bathroom_Characters_2_happy2.png", 0, 0, 500, 500, 592, 450, "bath_face", drawBathFace, face(D, Mood::Happy, 1)},
    {"Bathroom_Characters2_blow1.png", 0, 0, 500, 500, 592, 450, "bath_face", drawBathFace, face(D, Mood::Blow, 0)},
    {"Bathroom_Characters2_blow2.png", 0, 0, 500, 500, 592, 450, "bath_face", drawBathFace, face(D, Mood::Blow, 1)},
    {"Bathroom_character2_originol.png", 0, 0, 500, 500, 592, 450, "bath_face", drawBathFace, face(D, Mood::Clean, 0)},
    {"bathroom_character_3_body.png", 0, 0, 660, 380, 592, 145, "bath_body", drawBathBodyPicture, kDog},
    {"character2_mask1.png", 0, 0, 500, 500, 588, 446, "face_mask", drawFaceMask, maskParam(kDog, 0)},
    {"character2_mask3.png", 0, 0, 500, 500, 588, 446, "face_mask", drawFaceMask, maskParam(kDog, 1)},
    {"character2_mask2.png", 0, 0, 500, 500, 588, 446, "face_mask", drawFaceMask, maskParam(kDog, 2)},

    // Salon: room, buttons, tools, swatches.
    {"play_bg_ipad.png", 0, 0, 1024, 768, 512, 384, "salon_room", drawSalonRoom, 0},
    {"play_home_ipad.png", 0, 0, 90, 80, 52, 714, "button", drawButton, btn(Icon::Home, Palette::Salon)},
    {"play_sound_ipad.png", 0, 0, 90, 80, 0, 0, "button", drawButton, btn(Icon::SoundOn, Palette::Salon)},
    {"play_soundoff_ipad.png", 0, 0, 90, 80, 0, 0, "button", drawButton, btn(Icon::SoundOff, Palette::Salon)},
    {"play_bathtub_ipad.png", 0, 0, 90, 80, 832, 714, "button", drawButton, btn(Icon::Tub, Palette::Salon)},
    {"play_dressup_ipad.png", 0, 0, 90, 80, 312, 714, "button", drawButton, btn(Icon::Dress, Palette::Salon)},
    {"comb_ipad.png", 0, 0, 84, 84, 86, 630, "tool_badge", drawToolBadge, int(Icon::Comb)},
    {"blowdryer_ipad.png", 0, 0, 84, 84, 71, 540, "tool_badge", drawToolBadge, int(Icon::Dryer)},
    {"sciccer_ipad.png", 0, 0, 84, 84, 86, 414, "tool_badge", drawToolBadge, int(Icon::Scissors)},
    {"hairoil_ipad.png", 0, 0, 84, 84, 81, 300, "tool_badge", drawToolBadge, int(Icon::Oil)},
    {"roller_ipad.png", 0, 0, 84, 84, 86, 154, "tool_badge", drawToolBadge, int(Icon::Roller)},
    {"stright_ipad.png", 0, 0, 84, 84, 86, 43, "tool_badge", drawToolBadge, int(Icon::Straightener)},
    {"Color%d_ipad.png", 1, kHairColours, 46, 46, 0, 0, "swatch", drawSwatch, 0},
    {"hide_dot.png", 0, 0, 36, 36, 0, 0, "touch_dot", drawTouchDot, 0},
    {"hide_dot_large.png", 0, 0, 96, 96, 0, 0, "touch_dot", drawTouchDot, 0},
    {"Cat_Head_Crop.png", 0, 0, 360, 200, 512, 459, "head_outline", drawHeadOutline, 0},
    {"star_animation%d.png", 1, 2, 80, 80, 0, 0, "star", drawStar, 0},

    // Salon: the hair, shared by both characters. Colour 0 is the natural colour.
    {"cat_hair_ipad.png", 0, 0, kStrandWidth, kStrandHeight, 0, 0, "strand_straight", drawStraightStrand, 0},
    {"cat_CurltHair_ipad.png", 0, 0, kStrandWidth, kStrandHeight, 0, 0, "strand_curly", drawCurlyStrand, 0},
    {"cat_shorthair_ipad.png", 0, 0, kStubSize, kStubSize, 0, 0, "strand_stub", drawStub, 0},
    {"cat_Blow_Animation1_ipad.png", 0, 0, kStrandWidth, kStrandHeight, 0, 0, "strand_blow", drawBlowStrand, 1},
    {"cat_Blow_Animation2_ipad.png", 0, 0, kStrandWidth, kStrandHeight, 0, 0, "strand_blow", drawBlowStrand, 2},
    {"cat_Blow_Animation3_ipad.png", 0, 0, kStrandWidth, kStrandHeight, 0, 0, "strand_blow", drawBlowStrand, 3},
    {"cat_Blow_Animation4_ipad.png", 0, 0, kStrandWidth, kStrandHeight, 0, 0, "strand_blow", drawBlowStrand, 4},
    {"Character_Hair%d_ipad.png", 1, kHairColours, kStrandWidth, kStrandHeight, 0, 0, "strand_straight", drawStraightStrand, 0},
    {"Character_CurlyHair%d_ipad.png", 1, kHairColours, kStrandWidth, kStrandHeight, 0, 0, "strand_curly", drawCurlyStrand, 0},
    {"Short_Hair%d_ipad.png", 1, kHairColours, kStubSize, kStubSize, 0, 0, "strand_stub", drawStub, 0},
    {"Color%d_Blow_Animation1_ipad.png", 1, kHairColours, kStrandWidth, kStrandHeight, 0, 0, "strand_blow", drawBlowStrand, 1},
    {"Color%d_Blow_Animation2_ipad.png", 1, kHairColours, kStrandWidth, kStrandHeight, 0, 0, "strand_blow", drawBlowStrand, 2},
    {"Color%d_Blow_Animation3_ipad.png", 1, kHairColours, kStrandWidth, kStrandHeight, 0, 0, "strand_blow", drawBlowStrand, 3},
    {"Color%d_Blow_Animation4_ipad.png", 1, kHairColours, kStrandWidth, kStrandHeight, 0, 0, "strand_blow", drawBlowStrand, 4},

    // Salon: character 1 (cat).
    {"Hairsalon_Characters_body1.png", 0, 0, 560, 500, 494, 10, "salon_body", drawSalonBodyPicture, kCat},
    {"Hairsalon_character1_normal.png", 0, 0, 470, 520, 512, 330, "salon_face", drawSalonFace, face(C, Mood::Normal, 0)},
    {"Hairsalon_Characters_happy1.png", 0, 0, 470, 520, 512, 330, "salon_face", drawSalonFace, face(C, Mood::Happy, 0)},
    {"Hairsalon_character_sad1.png", 0, 0, 470, 520, 512, 330, "salon_face", drawSalonFace, face(C, Mood::Sad, 0)},
    {"Hairsalon_character_sad2.png", 0, 0, 470, 520, 512, 330, "salon_face", drawSalonFace, face(C, Mood::Sad, 1)},
    {"Hairsalon_Characters_blow1.png", 0, 0, 470, 520, 512, 330, "salon_face", drawSalonFace, face(C, Mood::Blow, 0)},
    {"Hairsalon_Characters_blow2.png", 0, 0, 470, 520, 512, 330, "salon_face", drawSalonFace, face(C, Mood::Blow, 1)},
    {"Hairsalon_Characters_warred_1.png", 0, 0, 470, 520, 512, 330, "salon_face", drawSalonFace, face(C, Mood::Weird, 0)},
    {"Hairsalon_Characters_warred_2.png", 0, 0, 470, 520, 512, 330, "salon_face", drawSalonFace, face(C, Mood::Weird, 1)},

    // Salon: character 2 (dog).
    {"Hairsalon_character2_body.png", 0, 0, 560, 300, 510, 70, "salon_body", drawSalonBodyPicture, kDog},
    {"Hairsalon_character2_normal1.png", 0, 0, 470, 520, 512, 330, "salon_face", drawSalonFace, face(D, Mood::Normal, 0)},
    {"Hairsalon_character2_happy1.png", 0, 0, 470, 520, 512, 330, "salon_face", drawSalonFace, face(D, Mood::Happy, 0)},
    {"Hairsalon_character2_happy2.png", 0, 0, 470, 520, 512, 330, "salon_face", drawSalonFace, face(D, Mood::Happy, 1)},
    {"Hairsalon_character2_sad1.png", 0, 0, 470, 520, 512, 330, "salon_face", drawSalonFace, face(D, Mood::Sad, 0)},
    {"Hairsalon_character2_sad2.png", 0, 0, 470, 520, 512, 330, "salon_face", drawSalonFace, face(D, Mood::Sad, 1)},
    {"Hairsalon_character2_blow1.png", 0, 0, 470, 520, 512, 330, "salon_face", drawSalonFace, face(D, Mood::Blow, 0)},
    {"Hairsalon_character2_blow2.png", 0, 0, 470, 520, 512, 330, "salon_face", drawSalonFace, face(D, Mood::Blow, 1)},
    {"Hairsalon_character2_wierd1.png", 0, 0, 470, 520, 512, 330, "salon_face", drawSalonFace, face(D, Mood::Weird, 0)},
    {"Hairsalon_character2_wierd2.png", 0, 0, 470, 520, 512, 330, "salon_face", drawSalonFace, face(D, Mood::Weird, 1)},

    // Dress-up: backgrounds, buttons, panel.
    {"Background%d_character_ipad.jpg", 1, kBackgrounds, 1024, 768, 512, 384, "background", drawBackground, 0},
    {"Background%d_pannel_ipad.png", 1, kBackgrounds, 120, 96, 0, 0, "background_thumb", drawBackgroundThumb, 0},
    {"dressup_bg_ipad.png", 0, 0, 1024, 768, 512, 384, "boutique", drawBoutique, 0},
    {"dressup_home_ipad.png", 0, 0, 96, 84, 62, 714, "button", drawButton, btn(Icon::Home, Palette::Dressup)},
    {"dressup_sound_ipad.png", 0, 0, 96, 84, 0, 0, "button", drawButton, btn(Icon::SoundOn, Palette::Dressup)},
    {"dressup_share_ipad.png", 0, 0, 96, 84, 0, 0, "button", drawButton, btn(Icon::Share, Palette::Dressup)},
    {"dressup_haircut_ipad.png", 0, 0, 96, 68, 962, 734, "button", drawButton, btn(Icon::Salon, Palette::Dressup)},
    {"dressup_bathroom_ipad.png", 0, 0, 96, 68, 832, 734, "button", drawButton, btn(Icon::Tub, Palette::Dressup)},
    {"dressup_btn_ipad.png", 0, 0, 170, 130, 102, 530, "slot_backdrop", drawSlotBackdrop, 0},
    {"dressup_hat_ipad.png", 0, 0, 104, 92, 82, 594, "button", drawButton, btn(Icon::Hat, Palette::Dressup)},
    {"dressup_sunglass_ipad.png", 0, 0, 104, 92, 82, 424, "button", drawButton, btn(Icon::Glasses, Palette::Dressup)},
    {"dressup_backgrounds_ipad.png", 0, 0, 104, 92, 82, 284, "button", drawButton, btn(Icon::Frame, Palette::Dressup)},
    {"dressup_dress_ipad.png", 0, 0, 104, 92, 82, 154, "button", drawButton, btn(Icon::Dress, Palette::Dressup)},
    {"dressup_pannel_ipad.png", 0, 0, 156, 648, 948, 324, "item_panel", drawItemPanel, 0},
    {"dressup_down_ipad.png", 0, 0, 84, 56, 945, 30, "bare_icon", drawBareIcon, int(Icon::ArrowDown)},
    {"dressup_up_ipad.png", 0, 0, 84, 56, 945, 634, "bare_icon", drawBareIcon, int(Icon::ArrowUp)},
    {"dressup_base_ipad.png", 0, 0, 380, 96, 512, 54, "base", drawBase, 0},
    {"camera_button.png", 0, 0, 84, 84, 190, 714, "camera_button", drawCameraButton, 0},
    {"camera_flash.png", 0, 0, 64, 64, 512, 384, "flash", drawCameraFlash, 0},
    {"ClipArt_uppannel.png", 0, 0, 350, 86, 575, 710, "hat_control_bar", drawHatControlBar, 0},
    {"ClipArt_delete.png", 0, 0, 64, 64, 585, 710, "bare_icon", drawBareIcon, int(Icon::Trash)},
    {"ClipArt_rotateleft.png", 0, 0, 64, 64, 455, 710, "bare_icon", drawBareIcon, int(Icon::RotateLeft)},
    {"ClipArt_rotateright.png", 0, 0, 64, 64, 705, 710, "bare_icon", drawBareIcon, int(Icon::RotateRight)},
    {"toy0_character_ipad.png", 0, 0, 90, 90, 770, 75, "toy", drawToy, 0},
    {"scaf0_character_ipad.png", 0, 0, 40, 40, 460, 183, "nothing", drawNothing, 0},
    {"shoes0_character_ipad.png", 0, 0, 170, 50, 516, 43, "shoes", drawShoes, 0},
    {"hairband%d_pannel_ipad.png", 0, kHats - 1, 120, 96, 0, 0, "hat_thumb", drawHatThumb, 0},
    {"hairband%d_character_ipad.png", 1, kHats - 1, 240, 180, 512, 400, "hat", drawHat, 0},

    // Dress-up: character 1 (cat).
    {"Happy_Characters_1.png", 0, 0, 460, 800, 517, 200, "standing_character", drawStandingPicture, kCat},
    {"character1_Dress%d.png", 0, kDresses - 1, 360, 340, 517, 200, "dress", drawDress, kCat},
    {"Hairsalon_Characters_spec%d.png", 0, kSunglasses - 1, 340, 130, 515, 360, "sunglasses", drawSunglasses, kCat},
    {"button_Hairsalon_Characters1_top%d.png", 1, kDresses - 1, 120, 96, 0, 0, "dress_thumb", drawDressThumb, kCat},
    {"button_Hairsalon_Characters1_glasses%d.png", 0, kSunglasses - 1, 120, 96, 0, 0, "sunglasses_thumb", drawSunglassesThumb, kCat},

    // Dress-up: character 2 (dog).
    {"dressup_character_full.png", 0, 0, 460, 800, 517, 230, "standing_character", drawStandingPicture, kDog},
    {"Hairsalon_character2_dress%d.png", 0, kDresses - 1, 360, 400, 517, 230, "dress", drawDress, kDog},
    {"Hairsalon_character2_eyeglasses%d.png", 0, kSunglasses - 1, 340, 130, 516, 326, "sunglasses", drawSunglasses, kDog},
    {"button_hairsalon_char2_dress%d.png", 1, kDresses - 1, 120, 96, 0, 0, "dress_thumb", drawDressThumb, kDog},
    {"button_hairsalon_char2_sunglasses%d.png", 0, kSunglasses - 1, 120, 96, 0, 0, "sunglasses_thumb", drawSunglassesThumb, kDog},
};
// clang-format on

bool endsWith(const std::string& s, const char* tail) {
    // The tail's length without its closing zero: 4 for ".jpg".
    size_t n = std::strlen(tail);
    // The length test guards the subtraction, which is unsigned and would wrap for a name shorter
    // than the tail. The comparison minds case, so a name ending in ".JPG" would not count as
    // ".jpg".
    return s.size() >= n && s.compare(s.size() - n, n, tail) == 0;
}

}  // namespace

// Walks the table from top to bottom and turns each row into one Picture, or a numbered family
// into one for each member, in rising order. The result therefore has the table's order and is the
// same on every call. Nothing is drawn here: each Picture carries its template's function together
// with the context to hand to it, so a caller can draw any of them later and in any order. The
// list is built anew at each call and belongs to the caller.
std::vector<Picture> allPictures() {
    std::vector<Picture> out;
    // The rows are read by reference and never changed. To add a picture, a row in the table is
    // enough, as long as its template exists: this loop has no special case for any name.
    for (const PictureRow& row : kPictures) {
        // The pattern itself tells whether a row is a family, so no flag is needed in the table. A
        // row with a range but no "%d" in its pattern would count as a single name and give one
        // picture.
        const bool family = std::strstr(row.pattern, "%d") != nullptr;
        // A single name has its own first as its last, so the loop below runs exactly once
        // whatever the row's last column holds. For a family both columns count:
        // "Color%d_ipad.png" runs from 1 to kHairColours and gives 18 swatches. A family whose
        // last is below its first gives no pictures at all.
        const int first = row.first, last = family ? row.last : row.first;
        // The last member is included, which is why families counted from 0 end at a count minus
        // one in the table, such as kSunglasses - 1. The start matters too: the hat thumbnails
        // begin at 0 but the hats worn on the head begin at 1, so thumbnail 0 has no hat picture
        // beside it.
        for (int i = first; i <= last; ++i) {
            // Far more room than the table needs, as its patterns are all under 60 characters. A
            // longer name would be cut to 255 characters and still be closed with a zero, because
            // snprintf never writes past the size it is given.
            char name[256];
            // A family's pattern is used as the format itself, with i as its only argument. It
            // must therefore hold exactly one "%d", and any other percent sign in it would have to
            // be doubled. A single name goes through "%s" and is copied as it stands, so nothing
            // in it is read as a format. Member 3 of "star_animation%d.png" would become
            // "star_animation3.png", without leading zeros.
            if (family)
                std::snprintf(name, sizeof name, row.pattern, i);
            else
                std::snprintf(name, sizeof name, "%s", row.pattern);
            // The numbers, the flag and the function pointer of a new Picture start with no
            // defined value, so every field has to be set below before it is stored. A field added
            // to Picture needs its own line here as well, unless it gets a default in the struct.
            Picture p;
            // Copied into a string of its own, since the buffer is gone when this turn of the loop
            // ends.
            p.name = name;
            p.width = row.width;
            p.height = row.height;
            // The same point goes into the context below. For a picture without a fixed place it
            // is 0, 0, which makes toDesignSpace a shift by nothing: such a template draws around
            // its own centre either way.
            p.x = row.x;
            p.y = row.y;
            // These names are also the keys by which packagePart finds a file's scene. Renaming a
            // template in the table without changing its key there would move its files to "rest",
            // unless a rule on the file name catches them first.
            p.source = row.source;
            // Several rows may share one function and differ only in index and parameter, as the
            // straight strands of the natural colour and of the dyes do.
            p.draw = row.draw;
            // The values are matched to DrawContext's fields by position, so their order has to
            // follow the struct. For Color7_Blow_Animation3_ipad.png this gives index 7, parameter
            // 3, point 0, 0 and size 30 x 300: dye 7 in blow frame 3. For
            // cat_Blow_Animation3_ipad.png the index is the row's first, 0, which the hair
            // templates take as the natural colour.
            p.context = DrawContext{i, row.param, row.x, row.y, row.width, row.height};
            // The finished name's ending picks the format, so the table needs no column for it. Of
            // the rows above only the Background%d_character_ipad.jpg family qualifies. Renaming
            // another picture to .jpg is right only if it is opaque over its whole area, as
            // writeJpeg expects an opaque surface.
            p.jpeg = endsWith(p.name, ".jpg");
            // Names are not compared with those already in the list, so two rows that expand to
            // the same file name would both be returned. The table has to keep them distinct.
            out.push_back(p);
        }
    }
    return out;
}

// For templates whose parts must meet those of other pictures: after this call they can draw at
// the points of Layout.h directly. It expects the context as a template receives it, with the
// picture's centre at 0, 0, and must be called once, because a second call would shift the drawing
// again. The shift stays in force until the caller restores the cairo state.
void toDesignSpace(cairo_t* cr, const DrawContext& ctx) {
    // Subtracting the picture's centre puts that design point at 0, 0 and keeps the scale and the
    // upward y. The cat's head in the bath is at 605, 545. In its face picture, centred on 592,
    // 480, it lands 13 right of the centre and 65 up; in its mask, centred on 591, 480, it lands
    // 14 right and 65 up. Placed at their own centres, both put the head at the same spot. A row's
    // x and y must therefore match where the game places the picture, or its parts drift apart.
    cairo_translate(cr, -ctx.x, -ctx.y);
}
