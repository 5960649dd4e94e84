#pragma once
// The dress-up scene of every character, with its row of the character table: the
// character on its base with the salon's hair, four category buttons, a panel of three pages of
// five thumbnails, the worn dress, sunglasses and background, and the hats that the player
// places, drags, turns and deletes. The list of its pictures is in DressupPictures.cpp.
#include <memory>
#include <string>
#include <vector>

#include "engine/Action.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "makeover/CharacterTable.h"
#include "makeover/DressState.h"
#include "makeover/HairStrands.h"
#include "makeover/KeptMakeover.h"
#include "scenebase/GameScene.h"
#include "scenebase/PictureNames.h"

class MakeoverSession;
class PhotoCamera;

class Character_dressup : public GameScene<Character_dressup>, public KeepsMakeover {
  public:
    Character_dressup(const CharacterDef& character, MakeoverSession& session,
                      SceneChanger& scenes);
    bool init() override;
    void keyBackClicked() override;
    void touchesBegan(const eng::TouchSet& touches) override;
    void touchesMoved(const eng::TouchSet& touches) override;
    void touchesEnded(const eng::TouchSet& touches) override;
    // A touch that the platform takes away ends the turn and the drag it held, nothing more.
    void touchesCancelled(const eng::TouchSet& touches) override;
    // The placed hats as they stand and a small picture of the character (DressupKeeping.cpp).
    void keepState(KeptMakeover& kept) override;
    KeptPng pictureForCard() override;
    // After the build: the session's dress worn whatever the hand-over flag, and the kept
    // hats back on the stand with their tags; later hats are tagged after them.
    void restoreFrom(const KeptMakeover& kept);

    // Thumbnails per category, five to a page.
    static constexpr int kThumbs = 15;
    static constexpr int kPageThumbs = 5;
    // The first placed hat's tag; the next ones count up from it.
    static constexpr int kFirstHatTag = 1000;
    // Where a thing that must be neither seen nor touched waits.
    inline static const eng::Vec2 kParked{10000, 10000};

    // A numbered picture name: the same for both characters, or each character's own.
    struct Picture {
        constexpr Picture() = default;
        constexpr Picture(const char* shared) : shared(shared) {}
        constexpr Picture(const char* DressupCharacter::*own) : own(own) {}
        const char* of(const DressupCharacter& character) const {
            return own ? character.*own : shared;
        }
        const char* shared = nullptr;
        const char* DressupCharacter::*own = nullptr;
    };
    // One category of the item panel. Its name makes its nodes' and state's names: the
    // button Hat_Button, the thumbnails Hat_Thumb[i], the open flag Hat_Open and the page
    // Hat_Page. Thumbnail i shows item i + firstNumber; a touch on it is handed to choose,
    // which says whether the thumbnail test ends there.
    struct Category {
        const char* name;
        const char* buttonPicture;
        float buttonX, buttonY;  // offset in the category menu
        int menuPlace;           // the button's place among the menu's buttons
        float backdropY;         // the slot backdrop behind the button, at x 102
        Picture thumbPicture;
        int firstNumber;
        // Its thumbnails place hats: each carries its hat's number as its tag, and the panel
        // keeps the hat controls where they are when it opens.
        bool placesHats;
        bool opensAtBuild;
        bool (Character_dressup::*choose)(int category, int thumb);
        // A worn item: the sprite that shows it, its pictures, and its number in the dress
        // state; a debug line with the number it replaces, for the characters that write it.
        eng::Sprite* Character_dressup::*worn;
        Picture wornPicture;
        int DressState::*dressState;
        const char* choiceLog;
    };
    static constexpr int kCategories = 4;
    // The categories in the order their thumbnails are made, a round of one of each at a time.
    static const Category kCategoryTable[];

    // Every picture the scene shows when it starts, with what the dress state has it wear, and
    // the hair in every colour: what the texture cache decodes and uploads ahead of the scene.
    // The other worn items and backgrounds are decoded when chosen.
    static std::vector<std::string> Pictures(const CharacterDef& row, const DressState& dress);
    // The sounds the build asks the player to have ready.
    static std::vector<std::string> Sounds();

  private:
    // --- build and scene buttons (Character_dressup.cpp) ---
    eng::Vec2 at(float x, float y) const { return {x * Scale_X, y * Scale_Y}; }
    void buildTopMenu();
    void buildScenery();
    void buildThumbnails();
    void buildWornItems();
    void HomeAction(eng::ImageButton* sender);
    void SaloonAction(eng::ImageButton* sender);
    void BathtubAction(eng::ImageButton* sender);
    // The camera at the top bar (DressupCamera.cpp): the photo shows the character and what
    // it wears on its background, without the buttons, the panel and the hat controls.
    void buildCamera();

    // --- categories, panels and paging (DressupPanels.cpp) ---
    void buildCategoryMenu();
    // The open category's row, kNoCategory for none.
    static constexpr int kNoCategory = -1;
    int openCategory() const;
    void Category_Action(int category);
    // Stops every category button's hop and puts it back on its place.
    void MenuNext_Action();
    void Reset_Flag();
    void HideAllPannelSprite();
    void showPage(int category, int page);
    void Page_Turn();

    // --- item choice and the dress state (DressupItems.cpp) ---
    void Thumbnail_Test();
    bool Wear_Item(int category, int thumb);
    bool Choose_Hat(int category, int thumb);
    void Reset_Dress();

    // --- placed hats and their controls (DressupHats.cpp) ---
    void parkHatControls();
    void placeHatControls();
    void Place_Hat(int hatNumber);
    void Remove_All_Hats();
    bool Pick_Hat();
    void Delete_Hat();
    // The placed hat with that tag, null for none (tag 0, or a hat that was removed).
    eng::Sprite* hatWithTag(int tag) const;
    void turnSelectedHat(float degrees);
    void HatRightRotateAction();
    void HatLeftRotateAction();
    // Ends what a finger holds: the dragged hat and the turn of a rotate control.
    void endHolds();

    // The hats' pictures, by the thumbnails that place them.
    bool isHatPicture(const std::string& picture) const;

    // --- the hair (DressupHair.cpp) ---
    void setCharacterShortHair();
    void setCharacterHair();
    void Reset_Hair();

    // The character's row, and its dress-up part.
    const CharacterDef& Row;
    const DressupCharacter& Character;
    MakeoverSession& Session;

    eng::Vec2 Touch_Point;

    eng::Menu* Top_Menu = nullptr;
    eng::ImageButton* Home_Button = nullptr;
    eng::ImageButton* Sound_Button = nullptr;
    eng::ImageButton* Share_Button = nullptr;
    eng::ImageButton* Salon_Button = nullptr;
    eng::ImageButton* Bath_Button = nullptr;

    eng::Sprite* Background_Sprite = nullptr;
    eng::Sprite* Slot_Backdrop[kCategories] = {};
    eng::Sprite* Panel_Sprite = nullptr;
    eng::Sprite* Base_Sprite = nullptr;
    eng::Sprite* Character_Sprite = nullptr;

    eng::Menu* Category_Menu = nullptr;
    // Each category's button, thumbnails, open flag and page, by its row of the table.
    eng::ImageButton* Category_Button[kCategories] = {};
    eng::Sprite* Category_Thumb[kCategories][kThumbs] = {};
    int Category_Open[kCategories] = {};
    int Category_Page[kCategories] = {};
    // The hop of the open category's button, kept unstarted; each press runs a fresh copy.
    std::unique_ptr<eng::Action> Category_Bounce;

    eng::Sprite* Down_Arrow = nullptr;
    eng::Sprite* Up_Arrow = nullptr;

    eng::Sprite* Dress_Sprite = nullptr;
    eng::Sprite* Sunglass_Sprite = nullptr;
    eng::Sprite* Toy_Sprite = nullptr;
    eng::Sprite* Scarf_Sprite = nullptr;
    eng::Sprite* Shoes_Sprite = nullptr;

    eng::Sprite* Hat_Control_Back = nullptr;
    eng::Sprite* Hat_Delete = nullptr;
    eng::Sprite* Hat_Rotate_Left = nullptr;
    eng::Sprite* Hat_Rotate_Right = nullptr;

    // Hats placed so far in this scene; it never goes down, so every hat gets a new tag.
    int Hat_Count = 0;
    eng::Sprite* Last_Hat = nullptr;
    int Dragged_Tag = 0;
    int Selected_Tag = 0;
    // The hats on the stand in the order placed, so by rising tag: the pick walks it from the
    // end and a tag is found by binary search, however many hats there are.
    std::vector<eng::Sprite*> Placed_Hats;

    PhotoCamera* Camera = nullptr;
    // The hand-over flag the scene was built with: whether it shows the model's hair. A keep
    // after the scene was left sees the flag as the next scene set it.
    int Built_Level_Maintain = 0;

    StrandSprites Long_Strand = {};
    StrandSprites Short_Strand = {};
};
