#pragma once
// The bath of every character, with its row of the character table: the shower,
// shampoo with its foam hand, towel, two scratch-off creams and the tissue, and the face's
// reactions. The build and the buttons are in Character_bath.cpp, the tool picks in
// Character_bath_Tools.cpp, the touch handlers in Character_bath_Touch.cpp, the reactions in
// Character_bath_Reactions.cpp, the scratch-off in Character_bath_Cream.cpp and the list of its
// pictures in BathPictures.cpp.
#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/Action.h"
#include "engine/Menu.h"
#include "engine/RenderTexture.h"
#include "engine/Sprite.h"
#include "makeover/CharacterTable.h"
#include "makeover/KeptMakeover.h"
#include "scenebase/GameScene.h"

class MakeoverSession;

class Character_bath : public GameScene<Character_bath>, public KeepsMakeover {
  public:
    Character_bath(const CharacterDef& character, MakeoverSession& session, SceneChanger& scenes);
    bool init() override;
    void touchesBegan(const eng::TouchSet& touches) override;
    void touchesMoved(const eng::TouchSet& touches) override;
    void touchesEnded(const eng::TouchSet& touches) override;
    void keyBackClicked() override;
    // What the child would miss of the bath: its state members, the foam, the wet hair, the
    // overlays and the cream's scratches, and a small picture of the character
    // (Character_bath_Keeping.cpp).
    void keepState(KeptMakeover& kept) override;
    KeptPng pictureForCard() override;
    // After the build: the kept members back, with what they show; an entry that is missing
    // or out of its range leaves its member at the start value.
    void restoreFrom(const KeptMakeover& kept);

    // Puts the tool bar and the tool pictures back at rest; every tool pick starts with it.
    void Menu_Position();
    // Every bath starts a fresh make-over: fresh hair model, nothing worn. Returns 1.
    int Reset_All_Data();
    // Every picture the scene shows when it starts and its reactions show later, in the order
    // the build asks for them: what the texture cache decodes and uploads ahead of the scene.
    static std::vector<std::string> Pictures(const CharacterDef& row);
    // The pictures the build asks for but shows only once the shower runs: decoded ahead while
    // the scene runs, not before it starts.
    static std::vector<std::string> LaterPictures();
    // The sounds the build asks the player to have ready.
    static std::vector<std::string> Sounds(const CharacterDef& row);

  private:
    // Entries of Sound_Id.
    enum SoundSlot { kNormalSound, kHappySound, kSadSound, kBlowSound, kButtonSound, kShowerSound };
    static constexpr int kFoamPictures = 7;
    static constexpr int kShowerFrames = 35;
    // Tool buttons: offsets from the window centre at rest; a pick moves one 25 points out.
    static constexpr float kLeftColumn = -455, kRightColumn = 455, kPickedOut = 25;
    static constexpr float kTopRow = 150, kMiddleRow = -50, kBottomRow = -270;

    // Scene buttons.
    void HomeAction();
    void SaloonAction();
    void DressupAction();
    void SoundAction();
    // Leaves for the next scene of the same character, as the salon and dress-up buttons do.
    void Leave_For(SceneKind kind);
    void Button_Sound();

    // Tool picks.
    void Shower_Action();
    void Shampoo_Action();
    void Towel_Action();
    void Cream1_Action();
    void Cream2_Action();
    void Tissue_Action();
    // What every pick but the shower toggle does first: the click, the tool bar reset, its own
    // button moved out by 25 points, the hand away, the shower off and the foam cleared.
    void Pick_Tool(eng::ImageButton* button, eng::Vec2 pickedOffset);
    void Cream_Pick(const char* picture);
    void Stop_Shower();
    void Clear_Foam();
    void Clear_Nose_Drop();

    // Touch steps.
    void Foam_Hand_Moved();
    void Tissue_Moved();
    void Towel_Moved();
    void Stamp_Moved();
    void Pour_Ended();

    // Reactions of the face.
    void NormalAnimation();
    void HappyAnimation();
    void SadAnimation();
    void BlowAnimation();
    void Run_Reaction(SoundSlot slot, const char* sound, const FaceFrames& face);

    // The scratch-off.
    void clearTexture();
    void drawTexture();
    // Lays the snapshot over the face and the overlays so that its erased spots show them.
    void Raise_Scratches();
    // The snapshot's alpha at half the window's size as a mask (none when nothing is erased),
    // and put back.
    KeptPng Cream_Mask();
    void Restore_Cream_Mask(const KeptPng& png);
    // A state member kept by its name, with the values it can hold.
    struct KeptMember {
        const char* name;
        std::variant<int*, unsigned*, uint8_t*> member;
        int lowest, highest;
    };
    std::vector<KeptMember> Kept_Members();
    // The kept pick, its tool out and its pictures where the pick put them.
    void Restore_Pick();

    // Design points and lengths times the design factors.
    eng::Vec2 Design(float x, float y) const { return {x * Scale_X, y * Scale_Y}; }
    eng::Vec2 Design(eng::Vec2 p) const { return Design(p.x, p.y); }
    float Mean_Factor() const { return (Scale_X + Scale_Y) / 2; }

    // The character's row, and its bath part.
    const CharacterDef& Row;
    const BathCharacter& Character;
    MakeoverSession& Session;

    eng::Vec2 Touch_Point;
    eng::Sprite* Background_Sprite = nullptr;
    eng::ImageButton* Home_Button = nullptr;
    eng::ImageButton* Sound_Button = nullptr;
    eng::ImageButton* Dressup_Button = nullptr;
    eng::ImageButton* Salon_Button = nullptr;
    eng::ImageButton* Shower_Button = nullptr;
    eng::ImageButton* Shampoo_Button = nullptr;
    eng::ImageButton* Towel_Button = nullptr;
    eng::ImageButton* Cream1_Button = nullptr;
    eng::ImageButton* Cream2_Button = nullptr;
    eng::ImageButton* Tissue_Button = nullptr;
    eng::Menu* Bath_Menu = nullptr;
    eng::Sprite* Face_Sprite = nullptr;
    eng::Sprite* Body_Sprite = nullptr;
    eng::Sprite* Hair_Sprite = nullptr;
    eng::Sprite* Cream_Picture = nullptr;
    eng::Sprite* Wash_Overlay1 = nullptr;
    eng::Sprite* Wash_Overlay2 = nullptr;
    int Cream1_Applied = 0;
    int Cream2_Applied = 0;
    int Cream1_Washed = 0;
    int Cream2_Washed = 0;
    int Active_Cream = 0;
    uint8_t Drawing_On = 0;
    eng::Sprite* Bottle_Sprite = nullptr;
    eng::Sprite* Hand_Sprite = nullptr;
    eng::Sprite* Tissue_Sprite = nullptr;
    eng::Sprite* Towel_Sprite = nullptr;
    eng::Sprite* Drop_Sprite = nullptr;
    eng::Sprite* Nose_Drop = nullptr;
    eng::Sprite* Foam_Sprite[kFoamPictures] = {};
    eng::Sprite* Valve_Sprite = nullptr;
    eng::Sprite* Bubble1_Sprite = nullptr;
    eng::Sprite* Bubble2_Sprite = nullptr;
    int Shower_On = 0;
    unsigned Shampoo_State = 0;
    int Towel_On = 0;
    int Towel_Rubs = 0;
    int Hand_On = 0;
    int Pour_Count = 1;
    int Tissue_On = 0;
    eng::Sprite* Water_Sprite = nullptr;
    // Kept loops run as fresh copies, so the scene never holds a pointer into a node's actions.
    std::unique_ptr<eng::Action> Water_Loop;
    uint8_t Happy_Once = 0;
    uint8_t Blow_Once = 0;
    std::unique_ptr<eng::Action> Face_Loop;
    eng::Sprite* Brush_Sprite = nullptr;
    eng::RenderTexture* Scratch_Texture = nullptr;
    // Whether a stamp erased some of the snapshot since it was drawn, and since the mask kept
    // last (Kept_Mask), which a keep without new stamps hands over again.
    bool Scratched = false;
    bool Mask_Changed = false;
    KeptPng Kept_Mask;
    eng::Vec2 Last_Stamp;
    eng::Vec2 Stamp_Point;
    unsigned Sound_Id[6] = {1000, 1001, 1002, 1003, 1004, 1005};
};
