#pragma once
// The camera of a scene: a button that takes a photo of the scene's content without its
// buttons and panels, a white flash, the shutter, and a small copy of the photo flying to the
// album's place beside it, where a tap opens the album once it holds a photo. A photo that
// cannot be kept plays a sad shutter instead. Its nodes are extras of the scene (SceneExtras).
#include <memory>
#include <string>
#include <vector>

#include "engine/Image.h"
#include "engine/Layer.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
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

    // What a tap on the camera does: false when it was resting or the photo was not kept.
    bool Take_Photo();
    // The scene's content as the photo shows it.
    eng::Image capture();

  private:
    PhotoCamera(eng::Layer& content, std::vector<eng::Node*> leftOut, SceneChanger& scenes);
    void build(Places places);
    void Album_Action();

    eng::Layer& Content;
    std::vector<eng::Node*> Left_Out;
    SceneChanger& Scenes;
    eng::Vec2 Album_At;
    bool Camera_Ready = true;

    eng::Menu* Camera_Menu = nullptr;
    eng::ImageButton* Camera_Button = nullptr;
    eng::ImageButton* Album_Button = nullptr;
    eng::Sprite* Flash_Sprite = nullptr;
    eng::Sprite* Flying_Photo = nullptr;
};
