// The salon's build in its fixed order and the four buttons that lead out of it.
#include "salon/Character_haircut.h"

#include "engine/Director.h"
#include "makeover/HairStrands.h"
#include "makeover/MakeoverSession.h"
#include "platform/ProcessGlobals.h"
#include "platform/demoClass.h"
#include "scenebase/Placement.h"

namespace {

// The sound button exists but is parked out of reach: sound is switched at home. Kept as the
// design has it.
const eng::Vec2 kSoundButtonParked{100000000.0f, 100000000.0f};
// Where the brush and blower dots start, hidden as well as far outside the window.
const eng::Vec2 kParked{10000.0f, 10000.0f};

// After the character's voices.
const char* const kToolSounds[] = {"HairDryer.m4a", "Scissor.m4a", "DressUpBtn.mp3", "CSC.m4a",
                                   "sprey.m4a"};

}  // namespace

// The character row and the session are held by reference and must outlive the scene. Character
// points into the same row, at its salon part.
Character_haircut::Character_haircut(const CharacterDef& character, MakeoverSession& session,
                                     SceneChanger& scenes)
    : GameScene(character.salon.className, ScreenReport::Sent, scenes),
      Row(character),
      Character(character.salon),
      Session(session) {
    State.add("Touch_Point", Touch_Point);
    State.add("Touch_Start", Touch_Start);
    // There are seven rows, 0 to 5 for the tools and 6 for the dye; one whose heldTouchName is
    // null is left out.
    for (int row = 0; row < kRows; ++row)
        if (const char* name = toolAt(row).heldTouchName) State.add(name, Held_Touch[row].id);
    State.add("Tool_Selected", Tool_Selected);
    State.add("Color_Selected", Color_Selected);
    State.add("Happy_Once", Happy_Once);
    State.add("Sad_Once", Sad_Once);
    State.add("Blow_Once", Blow_Once);
    State.add("Weird_Once", Weird_Once);
    State.add("Strand_Style", Strand_Style);
    State.add("Strand_Color", Strand_Color);
    State.add("Strand_Angle", Strand_Angle);
    State.add("Strand_LastAngle", Strand_LastAngle);
    State.add("Sound_Id", Sound_Id);
}

Character_haircut::~Character_haircut() = default;

// The order matters beyond looks: Sound_Button and Tool_Icon start as null pointers and are used
// near the end, so the buttons and the tool bar have to be built before that. When the base class
// fails, nothing is built.
bool Character_haircut::init() {
    if (!GameLayer::init()) return false;
    setKeypadEnabled(true);
    // Arrives at the platform side as "mainScreenFalse"; if that method is missing, the build
    // simply goes on.
    demoClass::AISPromotion_ShowHomeScreenPopup(false);

    setTouchEnabled(true);
    Background_Sprite = placeSprite(*this, "play_bg_ipad.png", "Background_Sprite",
                                    {Win_Size.width / 2, Win_Size.height / 2}, Scale_X, Scale_Y);
    buildButtons();
    buildToolBar();

    Body_Sprite =
        placeSprite(*this, Character.bodyPicture, "Body_Sprite",
                    {Character.bodyAt.x * Scale_X, Character.bodyAt.y * Scale_Y}, Scale_X, Scale_Y);
    Face_Sprite = placeSprite(*this, Character.restFace, "Face_Sprite",
                              {512 * Scale_X, 330 * Scale_Y}, Scale_X, Scale_Y);
    NormalAnimation();

    setCharacterShortHair();
    setCharacterHair();
    // DressupAction sets this flag to 1 after saving the strands, and BathtubAction sets it to 0.
    // The check stands after both hair builders, so Reset_Hair finds their work done.
    if (Session.Level_Maintain != 0) Reset_Hair();

    Brush_Dot = placeSprite(*this, "hide_dot.png", "Brush_Dot", kParked, Scale_X, Scale_Y);
    Brush_Dot->setVisible(false);
    Blower_Dot = placeSprite(*this, "hide_dot_large.png", "Blower_Dot", kParked, Scale_X, Scale_Y);
    Blower_Dot->setVisible(false);
    Head_Area = placeSprite(*this, Character.headOutline, "Head_Area",
                            {512 * Scale_X, 459 * Scale_Y}, Scale_X, Scale_Y);
    Head_Area->setVisible(false);

    Set_StarAnimation();
    // buildButtons always gives the button its sound-on picture, while the setting outlives the
    // scene and may be off by now, so the picture is matched to it here.
    Sound_Button->setNormalImage(sound_On_Off == 1 ? "play_sound_ipad.png"
                                                   : "play_soundoff_ipad.png");

    // The first tool, the comb, is selected when the salon opens.
    startBounce(*Tool_Icon[0]);
    setSelected(0);

    eng::SoundPlayer& sound = eng::Director::instance().soundPlayer();
    for (const std::string& file : Sounds(Row)) sound.preloadEffect(file);
    return true;
}

// Gives ten names, the five voices and then the five tool sounds; a file that serves as two voices
// is listed twice. It needs only the table row, so the list can be had without building a scene.
std::vector<std::string> Character_haircut::Sounds(const CharacterDef& row) {
    const CharacterVoices& voice = row.voices;
    std::vector<std::string> files{voice.normal, voice.happy, voice.sad, voice.blow, voice.weird};
    files.insert(files.end(), std::begin(kToolSounds), std::end(kToolSounds));
    return files;
}

void Character_haircut::buildButtons() {
    // The menu is added before its buttons so it holds them in its own order at depth 5.
    Button_Menu = placeMenu(*this, "Button_Menu", 5);
    Home_Button = placeButton(*Button_Menu, "play_home_ipad.png", "Home_Button", {-460, 330},
                              Scale_X, Scale_Y, [this](eng::ImageButton* b) { HomeAction(b); });
    Sound_Button =
        placeButton(*Button_Menu, "play_sound_ipad.png", "Sound_Button", kSoundButtonParked,
                    Scale_X, Scale_Y, [this](eng::ImageButton* b) { SoundAction(b); });
    // The 0.15 is added to the scale, not multiplied: at scale 1 the button is 15 % larger than
    // its picture, at scale 2 (2.15 in all) only 7.5 % larger than its neighbours.
    Bath_Button = placeButton(*Button_Menu, "play_bathtub_ipad.png", "Bath_Button", {320, 330},
                              Scale_X + 0.15f, Scale_Y + 0.15f,
                              [this](eng::ImageButton* b) { BathtubAction(b); });
    Dressup_Button = placeButton(*Button_Menu, "play_dressup_ipad.png", "Dressup_Button",
                                 Character.dressupOffset, Scale_X + 0.15f, Scale_Y + 0.15f,
                                 [this](eng::ImageButton* b) { DressupAction(b); });
}

void Character_haircut::HomeAction(eng::ImageButton*) {
    goToScene(SceneKind::CharacterSelection);
}

// Leaves the same way as the home button. Neither saves the strands or changes Level_Maintain, so
// whatever the session held before stays as it was.
void Character_haircut::keyBackClicked() {
    goToScene(SceneKind::CharacterSelection);
}

// Any value but 0 counts as on and becomes 0, so only 0 or 1 is written here. Each branch changes
// picture and setting together to keep them in step, and the setting stays in force after the
// scene is gone.
void Character_haircut::SoundAction(eng::ImageButton*) {
    if (sound_On_Off != 0) {
        sound_On_Off = 0;
        Sound_Button->setNormalImage("play_soundoff_ipad.png");
    } else {
        Sound_Button->setNormalImage("play_sound_ipad.png");
        sound_On_Off = 1;
    }
}

// Does not save the strands, so the session's hair model keeps what it last held. The row number
// tells the next scene which character to show.
void Character_haircut::BathtubAction(eng::ImageButton*) {
    // The bath starts a fresh make-over; it must not see the salon's hand-over.
    Session.Level_Maintain = 0;
    goToScene(SceneKind::Bath, Row.number);
}

// The counterpart of BathtubAction: it hands the styles, the colours and the long strand sprites
// over to the session's model. While the flag stays at 1, the next salon built on this session
// calls Reset_Hair.
void Character_haircut::DressupAction(eng::ImageButton*) {
    // The dress-up scene reads the model while it is built, so the save and the flag come first.
    saveStrandsToModel(Session.hair, Strand_Style, Strand_Color, Long_Strand);
    Session.Level_Maintain = 1;
    goToScene(SceneKind::Dressup, Row.number);
}
