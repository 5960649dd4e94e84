#pragma once
// The camera of a scene: a button that takes a photo of the scene's content without its
// buttons and panels, a white flash, the shutter, and a small copy of the photo flying to the
// album's place beside it, where a tap opens the album once it holds a photo. The photo is
// taken (flash, shutter, copy) only once it is kept (PhotoKeeping: on the disk, and in a browser
// in its storage); one that cannot be kept plays a sad shutter instead. Its nodes are extras of
// the scene (SceneExtras).
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Image.h"
#include "engine/Layer.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "photos/PhotoKeeping.h"
#include "scenebase/SceneChanger.h"
#include "scenebase/SceneExtras.h"

class PhotoCamera : public SceneExtras {
  public:
    struct Places {
        eng::Vec2 camera;  // design points, as the scene places its own buttons
        eng::Vec2 album;
    };
    // content is the scene's layer; leftOut the nodes the photo leaves out (the camera's own
    // always are). The camera is added to content over everything else and returned.
    static PhotoCamera* addTo(eng::Layer& content, std::vector<eng::Node*> leftOut, Places places,
                              SceneChanger& scenes);

    // Another photo is taken at most this long after one.
    static constexpr float kRestSeconds = 1.0f;
    static constexpr float kFlightSeconds = 0.6f;

    // What a tap on the camera does: the scene is captured at once and kept; false when it was
    // resting, a photo was still on its way, or the photo could not be kept at once.
    bool Take_Photo();
    // The scene's content as the photo shows it.
    eng::Image capture();

  private:
    PhotoCamera(eng::Layer& content, std::vector<eng::Node*> leftOut, SceneChanger& scenes);
    void build(Places places);
    void Album_Action();
    void Photo_Kept(const PhotoKeeping::Outcome& outcome);

    eng::Layer& Content;
    std::vector<eng::Node*> Left_Out;
    SceneChanger& Scenes;
    eng::Vec2 Album_At;
    bool Camera_Ready = true;
    PhotoKeeping Keeping;
    std::shared_ptr<eng::Texture> Taken_Texture;

    eng::Menu* Camera_Menu = nullptr;
    eng::ImageButton* Camera_Button = nullptr;
    eng::ImageButton* Album_Button = nullptr;
    eng::Sprite* Flash_Sprite = nullptr;
    eng::Sprite* Flying_Photo = nullptr;
};
