#pragma once
// The dress-up scene of every character, with its row of the character table: the
// character on its base with the salon's hair, four category buttons, a panel of three pages of
// five thumbnails, the worn dress, sunglasses and background, and the hats that the player
// places, drags, turns and deletes.
#include <memory>
#include <vector>

#include "engine/Action.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "makeover/CharacterTable.h"
#include "makeover/HairStrands.h"
#include "scenebase/GameScene.h"
#include "scenebase/PictureNames.h"

class MakeoverSession;

class Character_dressup : public GameScene<Character_dressup> {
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

    // Thumbnails per category, five to a page.
    static constexpr int kThumbs = 15;
    static constexpr int kPageThumbs = 5;
    // The first placed hat's tag; the next ones count up from it.
    static constexpr int kFirstHatTag = 1000;
    // Where a thing that must be neither seen nor touched waits.
    inline static const eng::Vec2 kParked{10000, 10000};

  private:
    enum class Category { Background, Dress, Hat, Sunglass };
    // One category's button, thumbnails and open flag and page.
    struct CategoryParts {
        eng::ImageButton* button;
        eng::Sprite* const* thumbs;
        int* open;
        int* page;
    };

    // --- build and scene buttons (Character_dressup.cpp) ---
    eng::Vec2 at(float x, float y) const { return {x * Scale_X, y * Scale_Y}; }
    void buildTopMenu();
    void buildScenery();
    void buildThumbnails();
    void buildWornItems();
    void HomeAction(eng::ImageButton* sender);
    void SaloonAction(eng::ImageButton* sender);
    void BathtubAction(eng::ImageButton* sender);

    // --- categories, panels and paging (DressupPanels.cpp) ---
    void buildCategoryMenu();
    CategoryParts parts(Category category);
    // The open category, if any.
    bool openCategory(Category& category) const;
    void BackgroundAction(eng::ImageButton* sender);
    void DressAction(eng::ImageButton* sender);
    void HatAction(eng::ImageButton* sender);
    void SunglassAction(eng::ImageButton* sender);
    void Category_Action(Category category);
    void MenuNext_Action();
    void MenuPrevious_Action();
    void Reset_Flag();
    void HideAllPannelSprite();
    void backgroundPanel_Display(int page);
    void dressupPanel_Display(int page);
    void hatPanel_Display(int page);
    void sunglassPanel_Display(int page);
    void showPage(Category category, int page);
    void Page_Turn();

    // --- item choice and the dress state (DressupItems.cpp) ---
    void Thumbnail_Test();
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
    eng::Sprite* Slot_Backdrop[4] = {};
    eng::Sprite* Panel_Sprite = nullptr;
    eng::Sprite* Base_Sprite = nullptr;
    eng::Sprite* Character_Sprite = nullptr;

    eng::Menu* Category_Menu = nullptr;
    eng::ImageButton* Background_Button = nullptr;
    eng::ImageButton* Dress_Button = nullptr;
    eng::ImageButton* Hat_Button = nullptr;
    eng::ImageButton* Sunglass_Button = nullptr;
    // The hop of the open category's button, kept unstarted; each press runs a fresh copy.
    std::unique_ptr<eng::Action> Category_Bounce;

    eng::Sprite* Background_Thumb[kThumbs] = {};
    eng::Sprite* Dress_Thumb[kThumbs] = {};
    eng::Sprite* Hat_Thumb[kThumbs] = {};
    eng::Sprite* Sunglass_Thumb[kThumbs] = {};

    int Background_Open = 0;
    int Background_Page = 0;
    int Dress_Open = 0;
    int Dress_Page = 0;
    int Hat_Open = 0;
    int Hat_Page = 0;
    int Sunglass_Open = 0;
    int Sunglass_Page = 0;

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

    StrandSprites Long_Strand = {};
    StrandSprites Short_Strand = {};
};
