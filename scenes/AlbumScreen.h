#pragma once
// The photo album: the photos of the album folder newest first, six to a page with the
// dress-up panel's arrows; a tap shows one large, with a share button that hands its file to
// the share sheet and a bin that removes it at a second tap within two seconds, one that begins
// with no other finger down (so a palm never removes a photo). An empty album shows a picture
// saying so. Home and the back key go home.
#include <memory>
#include <string>
#include <vector>

#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "photos/PhotoAlbum.h"
#include "scenebase/GameScene.h"

class AlbumScreen : public GameScene<AlbumScreen> {
  public:
    explicit AlbumScreen(SceneChanger& scenes);
    bool init() override;
    void touchesBegan(const eng::TouchSet& touches) override;
    void touchesEnded(const eng::TouchSet& touches) override;
    void touchesCancelled(const eng::TouchSet& touches) override;
    void keyBackClicked() override;
    static std::vector<std::string> Pictures();

    static constexpr int kPageThumbs = 6;
    // The bin's second tap must come within this long of the first.
    static constexpr float kBinSeconds = 2.0f;

  private:
    eng::Vec2 at(float x, float y) const { return {x * Scale_X, y * Scale_Y}; }
    void HomeAction(eng::ImageButton* sender);
    int pageCount() const;
    // Fills the grid with the small copies of the page's photos; a photo that has none and
    // does not decode is skipped (left out of the album's list, with a line) and the next one
    // takes its slot.
    void showPage(int page);
    // Scales the sprite to show its picture over that many design points.
    void fitTo(eng::Sprite* sprite, eng::Size points) const;
    void Show_Large(int slot);
    void Close_Large();
    void Share_Action();
    // alone: no other finger was down as this touch began, so it may confirm.
    void Bin_Action(bool alone);
    void Disarm_Bin();
    // The shown photo left the folder (another copy of the game removed it): says so and shows
    // the page as the folder is now.
    void Photo_Gone(const std::string& name);
    void Lift_Touches(const eng::TouchSet& touches);

    std::unique_ptr<PhotoAlbum> Album;
    std::vector<std::string> Photos;
    // The ids of the touches on the layer that have begun and not yet ended.
    std::vector<int> Down_Touches;

    eng::Vec2 Touch_Point;
    int Photo_Count = 0;
    int Album_Page = 1;
    int Shown_Photo = -1;  // the photo shown large, by its place newest first; -1 for none
    int Bin_Armed = 0;

    eng::Sprite* Background_Sprite = nullptr;
    eng::Menu* Home_Menu = nullptr;
    eng::ImageButton* Home_Button = nullptr;
    eng::Sprite* Photo_Frame[kPageThumbs] = {};
    eng::Sprite* Photo_Thumb[kPageThumbs] = {};
    // The photo each slot shows, by its place newest first; -1 for an empty slot.
    int Slot_Photo[kPageThumbs] = {-1, -1, -1, -1, -1, -1};
    eng::Sprite* Up_Arrow = nullptr;
    eng::Sprite* Down_Arrow = nullptr;
    eng::Sprite* Empty_Sprite = nullptr;
    eng::Sprite* Large_Frame = nullptr;
    eng::Sprite* Large_Photo = nullptr;
    eng::Sprite* Share_Button = nullptr;
    eng::Sprite* Bin_Button = nullptr;
};
