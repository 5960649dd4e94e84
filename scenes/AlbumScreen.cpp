/*
 * Shows the album one page at a time from a list of names taken from the folder, and switches
 * between that grid and one large photo. Shown_Photo picks the mode: at -1 a touch goes to the
 * arrows and thumbnails, otherwise to the share button, the bin and the photo. Whatever changes
 * the list also updates Photo_Count, then goes back through Close_Large to showPage, which
 * rebuilds slots, arrows and the empty picture. The list can fall behind the folder, so opening
 * and removing a photo check the file again.
 */
#include "scenes/AlbumScreen.h"

#include <algorithm>

#include "engine/Director.h"
#include "engine/Folder.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Texture.h"
#include "platform/demoClass.h"
#include "scenebase/Placement.h"

namespace {

// The grid's slots, left to right and top to bottom, and the size a photo shows in one.
constexpr float kSlotX[3] = {190, 460, 730};
// The y axis points up, so 500 is the upper row.
constexpr float kSlotY[2] = {500, 260};
constexpr float kThumbScale = 0.234375f;  // 1024 x 768 to 240 x 180
constexpr float kLargeScale = 0.72f;
const eng::Size kThumbSize{240, 180};
const eng::Size kLargeSize{kLargeScale * 1024, kLargeScale * 768};
const eng::Vec2 kLargeAt{460, 384};
const eng::Vec2 kUpArrowAt{945, 600};
const eng::Vec2 kDownArrowAt{945, 170};
const eng::Vec2 kShareAt{945, 470};
const eng::Vec2 kBinAt{945, 300};
// Far outside the design area. The arrows are hit-tested by their box alone, so parking one here
// is what keeps it from being touched.
const eng::Vec2 kParked{10000, 10000};
constexpr float kArmedScale = 1.4f;

std::string indexed(const char* name, int i) {
    return std::string(name) + "[" + std::to_string(i) + "]";
}

bool touched(const eng::Sprite* sprite, eng::Vec2 p) {
    return sprite->visible() && sprite->boundingBox().containsPoint(p);
}

}  // namespace

AlbumScreen::AlbumScreen(SceneChanger& scenes)
    : GameScene("AlbumScreen", ScreenReport::Sent, scenes) {
    // The album tests read several of these values back by name, so a renamed entry must change
    // there too.
    State.add("Touch_Point", Touch_Point);
    State.add("Photo_Count", Photo_Count);
    State.add("Album_Page", Album_Page);
    State.add("Shown_Photo", Shown_Photo);
    State.add("Bin_Armed", Bin_Armed);
    State.add("Slot_Photo", Slot_Photo);
}

std::vector<std::string> AlbumScreen::Pictures() {
    return {"album_background.png",   "album_frame.png",     "album_empty.png",
            "dressup_home_ipad.png",  "dressup_up_ipad.png", "dressup_down_ipad.png",
            "dressup_share_ipad.png", "ClipArt_delete.png"};
}

bool AlbumScreen::init() {
    if (!GameLayer::init()) return false;
    setKeypadEnabled(true);
    setTouchEnabled(true);
    demoClass::AISPromotion_ShowHomeScreenPopup(false);

    Album = std::make_unique<PhotoAlbum>(eng::Director::instance().fileUtils().writablePath());
    Photos = Album->photos();
    Photo_Count = static_cast<int>(Photos.size());

    Background_Sprite = placeSprite(*this, "album_background.png", "Background_Sprite",
                                    at(512, 384), Scale_X, Scale_Y);
    for (int slot = 0; slot < kPageThumbs; ++slot) {
        // The remainder gives the column and the quotient the row: slot 4 is column 1, row 1, at
        // 460, 260.
        const eng::Vec2 place = at(kSlotX[slot % 3], kSlotY[slot / 3]);
        Photo_Frame[slot] = placeSprite(*this, "album_frame.png", indexed("Photo_Frame", slot),
                                        place, Scale_X, Scale_Y);
        // Shows the frame's picture until a photo is put in.
        Photo_Thumb[slot] = placeSprite(*this, "album_frame.png", indexed("Photo_Thumb", slot),
                                        place, kThumbScale * Scale_X, kThumbScale * Scale_Y);
    }
    Up_Arrow = placeSprite(*this, "dressup_up_ipad.png", "Up_Arrow", kParked, Scale_X, Scale_Y);
    Down_Arrow =
        placeSprite(*this, "dressup_down_ipad.png", "Down_Arrow", kParked, Scale_X, Scale_Y);
    Empty_Sprite =
        placeSprite(*this, "album_empty.png", "Empty_Sprite", at(512, 384), Scale_X, Scale_Y);
    // Stretches the 240 x 180 frame to the large photo's size: 0.72 * 1024 / 240 and 0.72 * 768 /
    // 180 both come to 3.072.
    Large_Frame =
        placeSprite(*this, "album_frame.png", "Large_Frame", kParked,
                    kLargeScale * 1024 / 240 * Scale_X, kLargeScale * 768 / 180 * Scale_Y);
    // The frame's picture only fills in until Show_Large sets a photo and rescales the sprite.
    Large_Photo = placeSprite(*this, "album_frame.png", "Large_Photo", kParked,
                              kLargeScale * Scale_X, kLargeScale * Scale_Y);
    Share_Button =
        placeSprite(*this, "dressup_share_ipad.png", "Share_Button", kParked, Scale_X, Scale_Y);
    Bin_Button = placeSprite(*this, "ClipArt_delete.png", "Bin_Button", kParked, Scale_X, Scale_Y);

    Home_Menu = placeMenu(*this, "Home_Menu", 100);
    Home_Button = placeButton(*Home_Menu, "dressup_home_ipad.png", "Home_Button", {-450, 330},
                              Scale_X, Scale_Y, [this](eng::ImageButton* b) { HomeAction(b); });
    // Comes last because showPage uses the album, the list, the slots' sprites, both arrows and
    // the empty picture.
    showPage(1);
    return true;
}

int AlbumScreen::pageCount() const {
    // Rounds up, with at least one page for an empty album: 6 photos give 11 / 6 = 1, 8 give 13 /
    // 6 = 2, and none give 0, raised to 1.
    return std::max(1, (Photo_Count + kPageThumbs - 1) / kPageThumbs);
}

void AlbumScreen::showPage(int page) {
    // Any page may be asked for: the clamp also brings the view back when the last photo of the
    // last page has been removed.
    Album_Page = std::clamp(page, 1, pageCount());
    int next = (Album_Page - 1) * kPageThumbs;
    for (int slot = 0; slot < kPageThumbs; ++slot) {
        // Cleared first, so a slot that stays empty keeps no index from the page before and
        // ignores touches.
        Slot_Photo[slot] = -1;
        // The page shows each photo's small copy: six full photos would hold up the turn.
        eng::Image pixels;
        // Erasing moves the following photo to the same index, so next stays put until one loads
        // or the list ends.
        while (next < Photo_Count && !Album->loadThumbnail(Photos[next], &pixels)) {
            Photos.erase(Photos.begin() + next);
            Photo_Count = static_cast<int>(Photos.size());
        }
        const bool filled = next < Photo_Count;
        Photo_Frame[slot]->setVisible(filled);
        Photo_Thumb[slot]->setVisible(filled);
        if (!filled) continue;
        Photo_Thumb[slot]->setDisplayFrame(eng::Texture::fromImage(pixels, Photos[next]));
        fitTo(Photo_Thumb[slot], kThumbSize);
        Slot_Photo[slot] = next++;
    }
    // Skipped photos may have shortened the album.
    if (Album_Page > pageCount()) return showPage(pageCount());
    Up_Arrow->setPosition(Album_Page > 1 ? at(kUpArrowAt.x, kUpArrowAt.y) : kParked);
    Down_Arrow->setPosition(Album_Page < pageCount() ? at(kDownArrowAt.x, kDownArrowAt.y)
                                                     : kParked);
    Empty_Sprite->setVisible(Photo_Count == 0);
}

void AlbumScreen::fitTo(eng::Sprite* sprite, eng::Size points) const {
    // Measures the picture the sprite has now, so call this after setDisplayFrame. A picture 1024
    // wide shown over 240 points gets 240 / 1024 = 0.234375, times Scale_X.
    const eng::Size size = sprite->contentSize();
    sprite->setScale(points.width / size.width * Scale_X, points.height / size.height * Scale_Y);
}

void AlbumScreen::touchesBegan(const eng::TouchSet& touches) {
    if (touches.empty()) return;
    // A touch id that begins again lost its end on the way: it no longer holds a finger down.
    Lift_Touches(touches);
    // Must be worked out before the new ids are added, or a touch would count itself as another
    // finger.
    const bool alone = Down_Touches.empty() && touches.size() == 1;
    for (const eng::Touch& t : touches) Down_Touches.push_back(t.id);
    Touch_Point = touchPoint(touches);
    if (Shown_Photo >= 0) {
        if (touched(Share_Button, Touch_Point))
            Share_Action();
        else if (touched(Bin_Button, Touch_Point))
            Bin_Action(alone);
        else if (touched(Large_Photo, Touch_Point))
            Close_Large();
        // Returns even when nothing was hit: the arrows are hidden but not parked in the large
        // view, and their test below ignores visibility.
        return;
    }
    if (Up_Arrow->boundingBox().containsPoint(Touch_Point)) {
        showPage(Album_Page - 1);
        return;
    }
    if (Down_Arrow->boundingBox().containsPoint(Touch_Point)) {
        showPage(Album_Page + 1);
        return;
    }
    for (int slot = 0; slot < kPageThumbs; ++slot) {
        if (Slot_Photo[slot] >= 0 && touched(Photo_Thumb[slot], Touch_Point)) {
            Show_Large(slot);
            return;
        }
    }
}

void AlbumScreen::touchesEnded(const eng::TouchSet& touches) {
    Lift_Touches(touches);
}

void AlbumScreen::touchesCancelled(const eng::TouchSet& touches) {
    // A cancelled touch gets no end, so its id has to leave the list here or the bin would go on
    // counting that finger.
    Lift_Touches(touches);
}

void AlbumScreen::Lift_Touches(const eng::TouchSet& touches) {
    for (const eng::Touch& t : touches)
        Down_Touches.erase(std::remove(Down_Touches.begin(), Down_Touches.end(), t.id),
                           Down_Touches.end());
}

void AlbumScreen::Show_Large(int slot) {
    const std::string& name = Photos[Slot_Photo[slot]];
    // The large view shows the photo itself, not its small copy.
    eng::Image pixels;
    // Loads before anything on screen changes, so a failure leaves the grid as it was.
    if (!Album->load(name, &pixels)) {
        // The line says why; a photo that is gone takes the page back to the folder as it is.
        if (!eng::isRegularFileIn(Album->folder(), name)) Photo_Gone(name);
        return;
    }
    eng::Director::instance().soundPlayer().playEffect("other button.mp3", false);
    // Keeps the place in the whole list, not the slot: slot 1 of page 2 is photo 7.
    Shown_Photo = Slot_Photo[slot];
    for (int s = 0; s < kPageThumbs; ++s) {
        Photo_Frame[s]->setVisible(false);
        Photo_Thumb[s]->setVisible(false);
    }
    Up_Arrow->setVisible(false);
    Down_Arrow->setVisible(false);
    Large_Photo->setDisplayFrame(eng::Texture::fromImage(pixels, name));
    fitTo(Large_Photo, kLargeSize);
    Large_Photo->setPosition(at(kLargeAt.x, kLargeAt.y));
    Large_Frame->setPosition(at(kLargeAt.x, kLargeAt.y));
    Share_Button->setPosition(at(kShareAt.x, kShareAt.y));
    Bin_Button->setPosition(at(kBinAt.x, kBinAt.y));
}

void AlbumScreen::Close_Large() {
    // Also stops the bin's timer, so the next photo opens with a bin that has not asked yet.
    Disarm_Bin();
    Shown_Photo = -1;
    for (eng::Sprite* sprite : {Large_Photo, Large_Frame, Share_Button, Bin_Button})
        sprite->setPosition(kParked);
    Up_Arrow->setVisible(true);
    Down_Arrow->setVisible(true);
    // Brings back the thumbnails and places the arrows anew, from the list as it now is.
    showPage(Album_Page);
}

void AlbumScreen::Share_Action() {
    eng::Director::instance().soundPlayer().playEffect("other button.mp3", false);
    demoClass::Open_Share_Sheet(PhotoAlbum::writableName(Photos[Shown_Photo]));
}

void AlbumScreen::Bin_Action(bool alone) {
    const std::string name = Photos[Shown_Photo];
    // Checked before the bin's state, so a photo that has vanished ends the large view at the
    // first tap as well as at the second.
    if (!eng::isRegularFileIn(Album->folder(), name)) return Photo_Gone(name);
    if (Bin_Armed == 0) {
        // A first touch only asks: the bin grows and waits for a second one.
        Bin_Armed = 1;
        Bin_Button->setScale(kArmedScale * Scale_X, kArmedScale * Scale_Y);
        eng::Director::instance().soundPlayer().playEffect("other button.mp3", false);
        scheduleOnce("Disarm_Bin", kBinSeconds, [this] { Disarm_Bin(); });
        return;
    }
    // The asking finger, or any other, still down: a palm or two fingers, not a second tap.
    if (!alone) return;
    if (!Album->remove(name)) {
        if (!eng::isRegularFileIn(Album->folder(), name)) return Photo_Gone(name);
        // The line says why; the photo stays, and the bin asks again from the start.
        Disarm_Bin();
        return;
    }
    eng::log("Photo %s removed from the album", name.c_str());
    Photos.erase(Photos.begin() + Shown_Photo);
    // Has to be updated before Close_Large, as showPage uses the count as its bound when it
    // indexes Photos.
    Photo_Count = static_cast<int>(Photos.size());
    Close_Large();
}

void AlbumScreen::Photo_Gone(const std::string& name) {
    // Logged before the list is replaced: Show_Large passes a reference to an entry of Photos,
    // which does not outlive the assignment below.
    eng::log("The photo %s is gone from the album", name.c_str());
    Photos = Album->photos();
    Photo_Count = static_cast<int>(Photos.size());
    Close_Large();
}

void AlbumScreen::Disarm_Bin() {
    // Without this an old timer could cut a later request short: armed at 0 s, closed, then armed
    // on another photo at 1.5 s, the bin would be reset at 2 s.
    unschedule("Disarm_Bin");
    Bin_Armed = 0;
    Bin_Button->setScale(Scale_X, Scale_Y);
}

void AlbumScreen::HomeAction(eng::ImageButton*) {
    goToScene(SceneKind::Home);
}

void AlbumScreen::keyBackClicked() {
    goToScene(SceneKind::Home);
}
