// The bath's build, its tool bar reset, the scene buttons and the back key.
#include "bath/Character_bath.h"

#include <string>

#include "engine/Director.h"
#include "makeover/MakeoverSession.h"
#include "platform/ProcessGlobals.h"
#include "platform/demoClass.h"
#include "scenebase/PictureNames.h"
#include "scenebase/Placement.h"

namespace {

// Builds the bath scene, puts its tools back at rest and leaves it for other scenes. init places
// the nodes once and keeps plain pointers to them, which Menu_Position and the button handlers use
// later, so these must not run before init has succeeded. Positions are written in design points
// and pass through Design, which multiplies them by the two scale factors. The make-over session
// is shared with the other scenes: init resets its hair and dress last, and Leave_For clears its
// Level_Maintain flag on the way out.
const eng::Vec2 kFoamPositions[] = {{408, 538}, {448, 613}, {505, 652}, {594, 670},
                                    {696, 652}, {765, 570}, {816, 514}};

// Bubbles sink to the floor, vanish, and swell again where they started.
std::unique_ptr<eng::Action> bubbleLoop(eng::Vec2 top, eng::Vec2 bottom, float sink, float vanish,
                                        float swell, float fullScale) {
    // The jump back to the top takes almost no time and comes while the scale is 0, so it is not
    // seen. The first bubble's round lasts 6 + 2 + 3 = 11 seconds and the second's 4 + 3 + 2 = 9,
    // so they drift out of step. Swelling ends at one scale for both axes: with factors 1.0 and
    // 0.5 a bubble starts at 1.0 by 0.5 and from the second round on is 0.75 both ways.
    return eng::repeatForever(eng::sequence(eng::moveTo(sink, bottom), eng::scaleTo(vanish, 0.0f),
                                            eng::moveTo(0.0001f, top),
                                            eng::scaleTo(swell, fullScale)));
}

}  // namespace

// The row and the session are held by reference, so both must outlive the scene.
Character_bath::Character_bath(const CharacterDef& character, MakeoverSession& session,
                               SceneChanger& scenes)
    : GameScene(character.bath.className, ScreenReport::Sent, scenes),
      Row(character),
      Character(character.bath),
      Session(session) {
    // Members already hold their header defaults here, so Pour_Count is added as 1 and Sound_Id as
    // 1000 to 1005, not as zeros.
    State.add("Touch_Point", Touch_Point);
    State.add("Cream1_Applied", Cream1_Applied);
    State.add("Cream2_Applied", Cream2_Applied);
    State.add("Cream1_Washed", Cream1_Washed);
    State.add("Cream2_Washed", Cream2_Washed);
    State.add("Active_Cream", Active_Cream);
    State.add("Drawing_On", Drawing_On);
    State.add("Shower_On", Shower_On);
    State.add("Shampoo_State", Shampoo_State);
    State.add("Towel_On", Towel_On);
    State.add("Towel_Rubs", Towel_Rubs);
    State.add("Hand_On", Hand_On);
    State.add("Pour_Count", Pour_Count);
    State.add("Tissue_On", Tissue_On);
    State.add("Happy_Once", Happy_Once);
    State.add("Blow_Once", Blow_Once);
    State.add("Last_Stamp", Last_Stamp);
    State.add("Stamp_Point", Stamp_Point);
    State.add("Sound_Id", Sound_Id);
}

bool Character_bath::init() {
    if (Character.backKeyFirst) setKeypadEnabled(true);
    // On failure nothing has been placed and the session is untouched; the node pointers are still
    // null.
    if (!GameLayer::init()) return false;
    demoClass::AISPromotion_ShowHomeScreenPopup(false);
    setKeypadEnabled(true);
    setTouchEnabled(true);

    const float sx = Scale_X, sy = Scale_Y;
    const eng::Vec2 centre{Win_Size.width / 2, Win_Size.height / 2};
    Background_Sprite = placeSprite(*this, "bg_bath_ipad.png", "Background_Sprite", centre, sx, sy);
    // Must come before the first button: the helper below adds each one to this menu.
    Bath_Menu = placeMenu(*this, "Bath_Menu", 10);
    // Takes a member function so that each button names just its handler. Offsets count from the
    // window centre, so Design(-455, 340) with both factors at 0.5 puts a button 227.5 left of it
    // and 170 up.
    auto button = [&](const char* picture, const char* name, eng::Vec2 offset,
                      void (Character_bath::*handler)()) {
        return placeButton(*Bath_Menu, picture, name, offset, sx, sy,
                           [this, handler](eng::ImageButton*) { (this->*handler)(); });
    };
    Home_Button =
        button("home_bath_ipad.png", "Home_Button", Design(-455, 340), &Character_bath::HomeAction);
    // The bath offers no sound switch: its button exists out of reach. Kept as the design has it.
    Sound_Button = button("soundon_bath_ipad.png", "Sound_Button", {100000000, 100000000},
                          &Character_bath::SoundAction);
    Salon_Button = button("hairsalon_bath_ipad.png", "Salon_Button", Design(340, 340),
                          &Character_bath::SaloonAction);
    Dressup_Button = button("dressup_bath_ipad.png", "Dressup_Button", Design(455, 340),
                            &Character_bath::DressupAction);
    Shower_Button = button("shower_bath_ipad.png", "Shower_Button", Design(kLeftColumn, kTopRow),
                           &Character_bath::Shower_Action);
    Shampoo_Button = button("shampoo_bath_ipad.png", "Shampoo_Button",
                            Design(kLeftColumn, kMiddleRow), &Character_bath::Shampoo_Action);
    Towel_Button = button("towel_bath_ipad.png", "Towel_Button", Design(kLeftColumn, kBottomRow),
                          &Character_bath::Towel_Action);
    Cream1_Button = button("cream1_bath_ipad.png", "Cream1_Button", Design(kRightColumn, kTopRow),
                           &Character_bath::Cream1_Action);
    Cream2_Button = button("cream2_bath_ipad.png", "Cream2_Button",
                           Design(kRightColumn, kMiddleRow), &Character_bath::Cream2_Action);
    Tissue_Button = button("tissue_bath_ipad.png", "Tissue_Button",
                           Design(kRightColumn, kBottomRow), &Character_bath::Tissue_Action);

    // The tool pictures wait far outside the window. The first Menu_Position moves them to nearer
    // resting places.
    const eng::Vec2 parked{10000, 10000};
    Bottle_Sprite =
        placeSprite(*this, "shampoobotle_bath_ipad.png", "Bottle_Sprite", parked, sx, sy, 5);
    // Scale 0 hides the drop although it already stands in its place; the nose drop below starts
    // the same way.
    Drop_Sprite =
        placeSprite(*this, "shamppoodrop_bath_ipad.png", "Drop_Sprite", Design(50, 334), 0, 0, 5);
    Hand_Sprite = placeSprite(*this, "hand_bath_ipad.png", "Hand_Sprite", parked, sx, sy, 10);
    Towel_Sprite =
        placeSprite(*this, "Hair_Cleaner_bath_ipad.png", "Towel_Sprite", parked, sx, sy, 10);
    Nose_Drop = placeSprite(*this, "Noisdrop_bath_ipad.png", "Nose_Drop",
                            Design(Character.nosePosition), 0, 0, 10);
    Tissue_Sprite =
        placeSprite(*this, "tissue_move_bath_ipad.png", "Tissue_Sprite", parked, sx, sy, 10);
    Valve_Sprite =
        placeSprite(*this, "valv_bath_ipad.png", "Valve_Sprite", Design(230, 481), sx, sy, 10);
    Bubble1_Sprite =
        placeSprite(*this, "bubble_bath_ipad.png", "Bubble1_Sprite", Design(245, 250), sx, sy, 5);
    Bubble1_Sprite->runAction(
        bubbleLoop(Design(245, 250), Design(245, 10), 6.0f, 2.0f, 3.0f, Mean_Factor()));
    Bubble2_Sprite =
        placeSprite(*this, "bubble_bath_ipad.png", "Bubble2_Sprite", Design(850, 330), sx, sy, 5);
    Bubble2_Sprite->runAction(
        bubbleLoop(Design(850, 330), Design(850, 10), 4.0f, 3.0f, 2.0f, Mean_Factor()));
    // Sprites count from 0 and pictures from 1, so Foam_Sprite[0] shows shampoo_anim1.
    // kFoamPositions needs an entry for each of the kFoamPictures sprites. They start fully
    // transparent and keep their places.
    for (int i = 0; i < kFoamPictures; ++i) {
        Foam_Sprite[i] = placeSprite(*this, numberedName("shampoo_anim%d_bath_ipad.png", i + 1),
                                     "Foam_Sprite[" + std::to_string(i) + "]",
                                     Design(kFoamPositions[i]), sx, sy, 5);
        Foam_Sprite[i]->setOpacity(0);
    }
    Water_Sprite = placeSprite(*this, "Shower_Animation1_ipad.png", "Water_Sprite",
                               Design(593, 514), sx, sy, 10);
    Water_Sprite->setVisible(false);
    // Layers at build: the cream picture and the snapshot on 0, the body on 1, the face and both
    // overlays on 3, the hair on 4. Menu_Position later sets a different order.
    Face_Sprite = placeSprite(*this, Character.facePicture, "Face_Sprite",
                              Design(Character.facePosition), sx, sy, 3);
    Body_Sprite = placeSprite(*this, Character.bodyPicture, "Body_Sprite",
                              Design(Character.bodyPosition), sx, sy, 1);
    NormalAnimation();
    Hair_Sprite =
        placeSprite(*this, Character.dryHairPicture, "Hair_Sprite", Design(592, 599), sx, sy, 4);
    Brush_Sprite =
        placeSprite(*this, "Accesory_Color_Show.png", "Brush_Sprite", {100000, 100000}, sx, sy, -1);
    // The brush adds no colour of its own and scales what is already there by one minus its alpha:
    // full alpha wipes a pixel out, alpha 0.25 leaves three quarters of it. With ordinary blending
    // it would paint instead of erase.
    Brush_Sprite->setBlendFunc({eng::BlendFactor::Zero, eng::BlendFactor::OneMinusSrcAlpha});
    Wash_Overlay1 = placeSprite(*this, Character.overlayPicture, "Wash_Overlay1",
                                Design(Character.creamPosition), sx, sy, 3);
    Wash_Overlay2 = placeSprite(*this, Character.overlayPicture, "Wash_Overlay2",
                                Design(Character.creamPosition), sx, sy, 3);
    Cream_Picture = placeSprite(*this, Character.creamPicture, "Cream_Picture",
                                Design(Character.creamPosition), sx, sy, 0);
    auto scratch = eng::RenderTexture::create(static_cast<int>(Win_Size.width),
                                              static_cast<int>(Win_Size.height));
    scratch->setName("Scratch_Texture");
    scratch->setPosition(centre);
    scratch->setBlendFunc({eng::BlendFactor::SrcAlpha, eng::BlendFactor::OneMinusSrcAlpha});
    // Ownership passes to the scene here, and the kept pointer is for use only. The local is empty
    // afterwards, so the texture has to be set up before this line.
    Scratch_Texture = add(std::move(scratch), 0);

    eng::Animation water;
    for (int frame = 1; frame <= kShowerFrames; ++frame)
        water.frames.push_back(numberedName("Shower_Animation%d_ipad.png", frame));
    // 35 frames at 0.1 seconds make a loop of 3.5 seconds.
    water.delayPerUnit = 0.1f;
    Water_Loop = eng::repeatForever(eng::animate(water));
    Water_Sprite->runAction(Water_Loop->clone());

    Sound_Button->setNormalImage(sound_On_Off == 1 ? "soundon_bath_ipad.png"
                                                   : "soundoff_bath_ipad.png");
    for (const std::string& sound : Sounds(Row))
        eng::Director::instance().soundPlayer().preloadEffect(sound);
    clearTexture();
    Reset_All_Data();
    return true;
}

std::vector<std::string> Character_bath::Sounds(const CharacterDef& row) {
    const CharacterVoices& voice = row.voices;
    return {"BtnpressSound.mp3", "Shower.m4a", voice.normal, voice.happy, voice.sad, voice.blow};
}

// Overwrites the hair and dress left in the session by earlier scenes. Level_Maintain is not
// touched.
int Character_bath::Reset_All_Data() {
    Session.hair.fresh(Scale_X, Scale_Y);
    Session.dress = DressState{};
    return 1;
}

void Character_bath::Menu_Position() {
    Bottle_Sprite->setPosition(Design(-100, 334));
    Towel_Sprite->setPosition(Design(-150, 100));
    Tissue_Sprite->setPosition(Design(1524, 100));
    Hand_Sprite->setPosition(Design(-604, -100));

    // Undoes the shift of a picked button. All six are set, so the caller need not know which one
    // was out.
    Shower_Button->setPosition(Design(kLeftColumn, kTopRow));
    Shampoo_Button->setPosition(Design(kLeftColumn, kMiddleRow));
    Towel_Button->setPosition(Design(kLeftColumn, kBottomRow));
    Cream1_Button->setPosition(Design(kRightColumn, kTopRow));
    Cream2_Button->setPosition(Design(kRightColumn, kMiddleRow));
    Tissue_Button->setPosition(Design(kRightColumn, kBottomRow));

    // The snapshot goes back under the face and the overlays.
    reorderChild(Face_Sprite, 2);
    reorderChild(Hair_Sprite, 4);
    reorderChild(Cream_Picture, 1);
    // An overlay fades out only when its cream was both applied and washed. Applied 1 with washed
    // 0 keeps it visible and just moves it to layer 2, level with the face. Calling this again
    // after a fade is harmless, as the opacity is already 0.
    if (Cream1_Applied == 1 && Cream1_Washed == 1)
        Wash_Overlay1->runAction(eng::fadeTo(0.5f, 0));
    else
        reorderChild(Wash_Overlay1, 2);
    if (Cream2_Applied == 1 && Cream2_Washed == 1)
        Wash_Overlay2->runAction(eng::fadeTo(0.5f, 0));
    else
        reorderChild(Wash_Overlay2, 2);
    reorderChild(Scratch_Texture, 1);
}

// Stopping everything first cuts off a running voice or shower sound, so the click is heard alone.
void Character_bath::Button_Sound() {
    eng::SoundPlayer& sound = eng::Director::instance().soundPlayer();
    sound.stopAllEffects();
    Sound_Id[kButtonSound] = sound.playEffect("BtnpressSound.mp3");
}

// Unlike Leave_For, this leaves Level_Maintain as it is.
void Character_bath::HomeAction() {
    Button_Sound();
    eng::Director::instance().soundPlayer().stopAllEffects();
    eng::Director::instance().textureCache().removeUnusedTextures();
    goToScene(SceneKind::CharacterSelection);
}

void Character_bath::SaloonAction() {
    Leave_For(SceneKind::Salon);
}

void Character_bath::DressupAction() {
    Leave_For(SceneKind::Dressup);
}

void Character_bath::Leave_For(SceneKind kind) {
    Button_Sound();
    eng::Director::instance().soundPlayer().stopAllEffects();
    eng::Director::instance().textureCache().removeUnusedTextures();
    // The next scene is built while the flag still holds its old value.
    auto next = newScene(kind, Row.number);
    // Cleared after the build above but before the scenes are swapped.
    Session.Level_Maintain = 0;
    eng::Director::instance().replaceScene(std::move(next));
}

// Flips between 1 and 0 and keeps the picture in step; other values are left alone. init shows the
// "on" picture for 1 and the "off" picture for anything else.
void Character_bath::SoundAction() {
    eng::Director::instance().textureCache().removeUnusedTextures();
    if (sound_On_Off == 1) {
        sound_On_Off = 0;
        Sound_Button->setNormalImage("soundoff_bath_ipad.png");
    } else if (sound_On_Off == 0) {
        Sound_Button->setNormalImage("soundon_bath_ipad.png");
        sound_On_Off = 1;
    }
}

// Goes where the home button goes, but without the click, the stop of the effects or the texture
// clean-up.
void Character_bath::keyBackClicked() {
    goToScene(SceneKind::CharacterSelection);
}
