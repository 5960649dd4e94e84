#pragma once
// The hair salon of each character: 95 strands styled with a comb, scissors, hair oil, a
// roller, a straightener, 18 colours and a blow dryer, while the character's face reacts. One
// implementation for every character; its row of the character table holds what differs.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/Action.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "makeover/CharacterTable.h"
#include "makeover/HairModel.h"
#include "scenebase/GameScene.h"

class MakeoverSession;

class Character_haircut : public GameScene<Character_haircut> {
  public:
    Character_haircut(const CharacterDef& character, MakeoverSession& session,
                      SceneChanger& scenes);
    ~Character_haircut() override;
    bool init() override;
    void touchesBegan(const eng::TouchSet& touches) override;
    void touchesMoved(const eng::TouchSet& touches) override;
    void touchesEnded(const eng::TouchSet& touches) override;
    // A cancelled touch runs none of the touch-end steps: sounds go on, blown strands keep
    // fluttering and the star stays until a later touch ends. Only the blow's finger is
    // forgotten, so that a later touch of the same id is not taken for it.
    void touchesCancelled(const eng::TouchSet& touches) override;
    void keyBackClicked() override;

    static constexpr int kTools = 6;
    static constexpr int kColors = 18;
    static constexpr int kSounds = 11;
    enum Tool { Comb, BlowDryer, Scissors, HairOil, Roller, Straightener };
    // Slots of Sound_Id, one per salon sound.
    enum SoundSlot {
        NormalVoice,
        HappyVoice,
        SadVoice,
        BlowVoice,
        WeirdVoice,
        DryerSound,
        ScissorSound,
        OilSound,
        SpraySound,
        CurlSound,
        ButtonSound
    };

  private:
    // --- build and buttons (Character_haircut.cpp) ---
    void buildButtons();
    void HomeAction(eng::ImageButton* sender);
    void SoundAction(eng::ImageButton* sender);
    void BathtubAction(eng::ImageButton* sender);
    void DressupAction(eng::ImageButton* sender);

    // --- tool bar (SalonToolBar.cpp) ---
    void buildToolBar();
    void SetAccessory();
    void Reset_Flag();
    void startBounce(eng::Sprite& icon);
    void selectTool();
    void selectColor();

    // --- hair (SalonHair.cpp) ---
    void setCharacterShortHair();
    void setCharacterHair();
    void Reset_Hair();
    bool underBrush(int strand) const;
    // This character's strand pictures by colour code (HairModel.h).
    std::string longStrandPicture(int style, int color) const;
    std::string shortStrandPicture(int color) const;
    std::string blowFramePicture(int color, int frame) const;

    // --- touch handlers (SalonTouches.cpp) and tools (SalonTools.cpp, SalonScissors.cpp) ---
    void Comb_Action();
    void Scissor_Action();
    void dropCutPiece(int strand);
    void HairOil_Action();
    void Roller_Action();
    void Straightener_Action();
    void Restyle_Under_Brush(int style);
    void Color_Action(int k);
    void playSound(SoundSlot slot, const char* file, bool loop = false);

    // --- dryer (SalonDryer.cpp) ---
    void Dryer_TouchBegan();
    void Dryer_TouchMoved();
    void Dryer_TouchEnded();
    bool nozzleOverHead() const;
    void setStrandAngle(int strand, float angle);
    void blowPerStrand();
    void fanUnderNozzle(float step);

    // --- reactions and star (SalonReactions.cpp) ---
    void NormalAnimation();
    void HappyAnimation();
    void SadAnimation();
    void BlowAnimation();
    void WeardAnimation();
    void startReaction(SoundSlot slot, const char* voice, const FaceFrames& face, float frameTime);
    // Plays the reaction once per touch: only while its flag is 1, which it clears.
    void reactOnce(uint8_t& flag, void (Character_haircut::*reaction)());
    void Set_StarAnimation();
    void Run_StarAnimation(float x, float y);
    void Star_Hide();

    // The character's row, and its salon part.
    const CharacterDef& Row;
    const SalonCharacter& Character;
    MakeoverSession& Session;

    eng::Vec2 Touch_Point;
    eng::Vec2 Touch_Start;
    // The finger whose touch started the blow under way, kNoTouch when none: the end of that
    // touch ends the blow, whatever a second finger selected meanwhile.
    static constexpr int kNoTouch = -1;
    int Blow_Touch = kNoTouch;

    eng::Sprite* Background_Sprite = nullptr;
    eng::Menu* Button_Menu = nullptr;
    eng::ImageButton* Home_Button = nullptr;
    eng::ImageButton* Sound_Button = nullptr;
    eng::ImageButton* Bath_Button = nullptr;
    eng::ImageButton* Dressup_Button = nullptr;

    eng::Sprite* Tool_Icon[kTools] = {};
    int Tool_Selected[kTools] = {};
    eng::Sprite* Color_Swatch[kColors] = {};
    int Color_Selected[kColors] = {};

    uint8_t Happy_Once = 0;
    uint8_t Sad_Once = 0;
    uint8_t Blow_Once = 0;
    uint8_t Weird_Once = 0;

    eng::Sprite* Body_Sprite = nullptr;
    eng::Sprite* Face_Sprite = nullptr;
    // The face loop that runs now, kept as a prototype that restarts from a copy.
    std::unique_ptr<eng::Action> Face_Loop;

    eng::Sprite* Brush_Dot = nullptr;
    eng::Sprite* Blower_Dot = nullptr;
    eng::Sprite* Head_Area = nullptr;

    eng::Sprite* Long_Strand[kHairStrands] = {};
    eng::Sprite* Short_Strand[kHairStrands] = {};
    int Strand_Style[kHairStrands] = {};
    int Strand_Color[kHairStrands] = {};
    float Strand_LastAngle[kHairStrands] = {};
    float Strand_Angle[kHairStrands] = {};
    // Each strand's flutter of the last dryer touch, kept as a prototype.
    std::unique_ptr<eng::Action> Blow_Loop[kHairStrands];

    // Picture of the falling hair of the scissors.
    std::shared_ptr<eng::Texture> Cut_Texture;
    eng::Sprite* Star_Sprite = nullptr;

    unsigned Sound_Id[kSounds] = {1000, 1001, 1002, 1003, 1004, 1005, 1006, 1007, 1008, 1009, 1010};
};
