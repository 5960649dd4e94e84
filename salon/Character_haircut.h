#pragma once
// The hair salon of each character: 95 strands styled with a comb, scissors, hair oil, a
// roller, a straightener, 18 colours and a blow dryer, while the character's face reacts. One
// implementation for every character; its row of the character table holds what differs. The
// list of its pictures is in SalonPictures.cpp.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Action.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "makeover/CharacterTable.h"
#include "makeover/HairModel.h"
#include "makeover/KeptMakeover.h"
#include "scenebase/GameScene.h"

class MakeoverSession;

class Character_haircut : public GameScene<Character_haircut>, public KeepsMakeover {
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
    // The strands as they are on screen and a small picture of the character; the session's
    // model and hand-over flag stay as the salon found them (SalonKeeping.cpp).
    void keepState(KeptMakeover& kept) override;
    KeptPng pictureForCard() override;
    // After the build: the kept strands back on screen, as keepState took them.
    void restoreFrom(const KeptMakeover& kept);
    // Every picture the scene shows when it starts and its reactions show later, in the order
    // the build asks for them: what the texture cache decodes and uploads ahead of the scene.
    static std::vector<std::string> Pictures(const CharacterDef& row);
    // The sounds the build asks the player to have ready: the character's voices, then the
    // tools'.
    static std::vector<std::string> Sounds(const CharacterDef& row);

    static constexpr int kTools = 6;
    static constexpr int kColors = 18;
    static constexpr int kSounds = 11;
    // Slots of Sound_Id, one per salon sound.
    enum SoundSlot {
        NoSound = -1,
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

    static constexpr int kNoTouch = -1;
    static constexpr int kNothing = -1;
    // A touch as a tool's step sees it: its finger, and the entry of the tool bar it acts for
    // (a row of kToolTable, or kTools + c for swatch c).
    struct ToolTouch {
        int id = kNoTouch;
        int entry = kNothing;
    };
    // One tool of the tool bar: its icon, the sound its steps play and its steps (null: none).
    // The began step runs for a touch that begins while the tool is selected, which the tool
    // then holds; the moved step at every move while it is selected; the ended step at a touch
    // end while it is selected or holds the ending touch.
    struct Tool {
        using Step = void (Character_haircut::*)(const Tool& tool, const ToolTouch& touch);
        const char* name;
        const char* icon;
        float x, y;  // the icon's design point
        SoundSlot sound;
        const char* soundFile;
        Step began, moved, ended;
        // The dump's name for the touch the tool holds; null where the dump does not show it.
        const char* heldTouchName;
    };
    // The tool bar's tools from the top, in tool number order; the first one is selected when
    // the salon opens.
    static const Tool kToolTable[];
    // Every swatch dyes the hair, each with its own colour.
    static const Tool kDyeTool;
    // Rows 0 to kTools - 1 are the tools, row kTools the dye.
    static constexpr int kRows = kTools + 1;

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
    // Selects the entry of the tool bar (kNothing: none) and shows it in the selection flags.
    void setSelected(int entry);
    void selectTool();
    void selectColor();
    // The row of a tool bar entry: its tool's, or the dye's for a swatch.
    static int rowOf(int entry);
    static const Tool& toolAt(int row);
    void runStep(Tool::Step Tool::*phase, int row, const ToolTouch& touch);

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
    void Comb_Action(const Tool& tool, const ToolTouch& touch);
    void Scissor_Action(const Tool& tool, const ToolTouch& touch);
    void dropCutPiece(int strand);
    void HairOil_Action(const Tool& tool, const ToolTouch& touch);
    void Roller_Action(const Tool& tool, const ToolTouch& touch);
    void Straightener_Action(const Tool& tool, const ToolTouch& touch);
    void Restyle_Under_Brush(const Tool& tool, int style);
    void Dye_Action(const Tool& tool, const ToolTouch& touch);
    void Color_Action(const Tool& tool, int k);
    void playSound(SoundSlot slot, const char* file, bool loop = false);
    void playToolSound(const Tool& tool, bool loop = false);

    // --- dryer (SalonDryer.cpp) ---
    void Dryer_TouchBegan(const Tool& tool, const ToolTouch& touch);
    void Dryer_TouchMoved(const Tool& tool, const ToolTouch& touch);
    void Dryer_TouchEnded(const Tool& tool, const ToolTouch& touch);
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

    eng::Sprite* Background_Sprite = nullptr;
    eng::Menu* Button_Menu = nullptr;
    eng::ImageButton* Home_Button = nullptr;
    eng::ImageButton* Sound_Button = nullptr;
    eng::ImageButton* Bath_Button = nullptr;
    eng::ImageButton* Dressup_Button = nullptr;

    eng::Sprite* Tool_Icon[kTools] = {};
    eng::Sprite* Color_Swatch[kColors] = {};
    // The selected entry of the tool bar, kNothing for none; the two flag arrays show it, one
    // flag per icon.
    int Selected = kNothing;
    int Tool_Selected[kTools] = {};
    int Color_Selected[kColors] = {};
    // Each row's touch: the last one that began with it, until the row's end step runs or the
    // touch is cancelled. The dryer's is the touch that started the blow under way: its end
    // ends the blow, whatever a second finger selected meanwhile.
    ToolTouch Held_Touch[kRows];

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
