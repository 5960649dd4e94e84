/*
 * Turns a tap on the camera button into a kept photo and the show that follows it. The tap draws
 * the scene into an image, makes a texture of it and hands the pixels to Keeping. The outcome is
 * there at once or is fetched by a scheduled update; either way it ends in Photo_Kept, which plays
 * the flash, shutter and flight, or the sad sound. Camera_Ready and Keeping.busy() together hold
 * off a second tap, so Taken_Texture belongs to one photo at a time.
 */
#include "photos/PhotoCamera.h"

#include <utility>

#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/Log.h"
#include "engine/RenderTexture.h"
#include "engine/Texture.h"
#include "photos/PhotoAlbum.h"
#include "scenebase/Placement.h"

namespace {

// The flash is a small picture scaled over the whole window.
constexpr float kFlashSide = 64.0f;
constexpr float kFlashSeconds = 0.4f;
// The copy lands at the album's place this small.
constexpr float kLandedScale = 0.06f;

}  // namespace

PhotoCamera::PhotoCamera(eng::Layer& content, std::vector<eng::Node*> leftOut, SceneChanger& scenes)
    : Content(content),
      Left_Out(std::move(leftOut)),
      Scenes(scenes),
      Keeping(eng::Director::instance().fileUtils().writablePath()) {}

// content owns the camera from the add onwards; the pointer returned is only borrowed.
PhotoCamera* PhotoCamera::addTo(eng::Layer& content, std::vector<eng::Node*> leftOut, Places places,
                                SceneChanger& scenes) {
    std::unique_ptr<PhotoCamera> camera(new PhotoCamera(content, std::move(leftOut), scenes));
    camera->setName("Photo_Camera");
    PhotoCamera* kept = content.add(std::move(camera), kDepth);
    kept->build(places);
    return kept;
}

void PhotoCamera::build(Places places) {
    const eng::Size win = eng::Director::instance().winSize();
    // Places come in 1024 x 768 design points: in a 2048 x 1536 window both factors are 2, so a
    // button at (100, 50) lands at (200, 100).
    const float sx = win.width / 1024.0f, sy = win.height / 768.0f;
    Album_At = {places.album.x * sx, places.album.y * sy};
    Camera_Menu = placeMenu(*this, "Camera_Menu");
    const eng::Vec2 centre{win.width / 2, win.height / 2};
    // The menu's buttons are given as offsets from the window's centre, while Album_At stays in
    // window points because the flying copy moves to it.
    Camera_Button = placeButton(*Camera_Menu, "camera_button.png", "Camera_Button",
                                eng::Vec2{places.camera.x * sx, places.camera.y * sy} - centre, sx,
                                sy, [this](eng::ImageButton*) { Take_Photo(); });
    Album_Button = placeButton(*Camera_Menu, "album_button.png", "Album_Button", Album_At - centre,
                               sx, sy, [this](eng::ImageButton*) { Album_Action(); });
    const bool hasPhotos =
        !PhotoAlbum(eng::Director::instance().fileUtils().writablePath()).photos().empty();
    Album_Button->setVisible(hasPhotos);
    Album_Button->setEnabled(hasPhotos);

    Flying_Photo = placeSprite(*this, "album_button.png", "Flying_Photo", Album_At, sx, sy);
    Flying_Photo->setVisible(false);
    // Five per cent over the window: at a width of 1024 the scale is 1024 / 64 * 1.05 = 16.8,
    // which covers 1075.2.
    Flash_Sprite = placeSprite(*this, "camera_flash.png", "Flash_Sprite", centre,
                               win.width / kFlashSide * 1.05f, win.height / kFlashSide * 1.05f);
    Flash_Sprite->setOpacity(0);
    Flash_Sprite->setVisible(false);
}

// Changes the live scene, draws it once and puts everything back. A return added between the
// hiding and the restoring would leave nodes hidden and the scene at the wrong scale.
eng::Image PhotoCamera::capture() {
    std::vector<std::pair<eng::Node*, bool>> shown;
    // The camera joins the list for this loop only; without the pop below the list would grow with
    // every photo.
    Left_Out.push_back(this);
    for (eng::Node* node : Left_Out) {
        // The old visibility is noted so that a panel that was already hidden stays hidden
        // afterwards.
        shown.push_back({node, node->visible()});
        node->setVisible(false);
    }
    Left_Out.pop_back();
    // The scene the content is in, minus what was hidden above, as drawn at full scale: a
    // banner's shrinking of the view is the window's business, not the photo's.
    eng::Node* scene = Content.parent() ? Content.parent() : &Content;
    const float scaleX = scene->scaleX(), scaleY = scene->scaleY();
    scene->setScale(1.0f, 1.0f);
    const eng::Size win = eng::Director::instance().winSize();
    auto target =
        eng::RenderTexture::create(static_cast<int>(win.width), static_cast<int>(win.height));
    target->setPosition(win.width / 2, win.height / 2);
    target->clear(0, 0, 0, 1);
    target->begin();
    target->drawNode(scene);
    target->end();
    eng::Image photo = target->readPixels();
    scene->setScale(scaleX, scaleY);
    for (const auto& [node, visible] : shown) node->setVisible(visible);
    return photo;
}

bool PhotoCamera::Take_Photo() {
    if (!Camera_Ready || Keeping.busy()) return false;
    // Cleared before the capture, so a failed photo also costs the rest. A photo that takes longer
    // than the rest still blocks the next tap through busy().
    Camera_Ready = false;
    scheduleOnce("Camera_Ready", kRestSeconds, [this] { Camera_Ready = true; });

    eng::Director& director = eng::Director::instance();
    eng::Image photo = capture();
    if (photo.width() == 0) {
        Photo_Kept({false, ""});
        return false;
    }
    // What the child sees fly is the scene at the tap, however long the keeping takes.
    Taken_Texture = eng::Texture::fromImage(photo, "Flying_Photo");
    // The texture has to be made first, since the pixels are moved away here.
    Keeping.keep(std::move(photo), director.clockMs(), PhotoKeeping::defaultTiming());
    if (std::optional<PhotoKeeping::Outcome> outcome = Keeping.take()) {
        Photo_Kept(*outcome);
        return outcome->kept;
    }
    // Polling is needed because take() is also what lands a finished write and frees Keeping for
    // the next photo. Until then true means only that the photo is on its way.
    scheduleUpdate("Photo_Keeping", [this](float) {
        if (std::optional<PhotoKeeping::Outcome> outcome = Keeping.take()) {
            unschedule("Photo_Keeping");
            Photo_Kept(*outcome);
        }
    });
    return true;
}

void PhotoCamera::Photo_Kept(const PhotoKeeping::Outcome& outcome) {
    eng::Director& director = eng::Director::instance();
    // Moved out first, so the member is empty again whether the photo was kept or not.
    std::shared_ptr<eng::Texture> texture = std::move(Taken_Texture);
    if (!outcome.kept) {
        eng::log("No photo: it could not be kept");
        director.soundPlayer().playEffect("Camera Sad.mp3", false);
        return;
    }
    eng::log("Photo %s taken", outcome.name.c_str());
    director.soundPlayer().playEffect("Camera Shutter.mp3", false);

    // A late outcome can bring two shows closer together than the rest between taps; the old fade
    // is stopped so that its end cannot hide the new flash.
    Flash_Sprite->stopAllActions();
    Flash_Sprite->setVisible(true);
    Flash_Sprite->setOpacity(255);
    Flash_Sprite->runAction(eng::sequence(eng::fadeTo(kFlashSeconds, 0), eng::callFunction([this] {
                                              Flash_Sprite->setVisible(false);
                                          })));

    const eng::Size win = director.winSize();
    Flying_Photo->stopAllActions();
    Flying_Photo->setDisplayFrame(texture);
    Flying_Photo->setPosition(win.width / 2, win.height / 2);
    Flying_Photo->setScale(0.5f, 0.5f);
    Flying_Photo->setVisible(true);
    Flying_Photo->runAction(eng::moveTo(kFlightSeconds, Album_At));
    // Runs beside the move and for the same time, so the copy shrinks from 0.5 to 0.06 as it
    // arrives. The album button of a first photo appears only on landing.
    Flying_Photo->runAction(
        eng::sequence(eng::scaleTo(kFlightSeconds, kLandedScale), eng::callFunction([this] {
                          Flying_Photo->setVisible(false);
                          Album_Button->setVisible(true);
                          Album_Button->setEnabled(true);
                      })));
}

void PhotoCamera::Album_Action() {
    Scenes.goToScene(SceneKind::Album);
}
