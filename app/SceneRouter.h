#pragma once
// Every scene change goes through here: a scene kind and a character give a new scene, built
// with the app's make-over session and carrying the pictures of the scenes that can follow it.
#include <memory>
#include <string>
#include <vector>

#include "scenebase/SceneChanger.h"

class MakeoverSession;
struct KeptMakeover;

class SceneRouter : public SceneChanger {
  public:
    explicit SceneRouter(MakeoverSession& session) : session_(session) {}
    std::unique_ptr<eng::Scene> newScene(SceneKind kind, int character) override;
    // What a scene of that kind waits for on a streaming page: the pictures it shows from its
    // start and the sounds it has ready (its later pictures show once they are in).
    std::vector<std::string> packageFiles(SceneKind kind, int character) const override;
    // What home's card does: the session takes the kept make-over's hair model, dress state and
    // hand-over flag, and its scene is built as designed and then given what was kept (applied
    // at the start of a frame, as every scene change). Nothing happens without a kept one.
    void continueKept();

    // The pictures a scene of that kind shows from its start (see each scene's Pictures()).
    std::vector<std::string> scenePictures(SceneKind kind, int character) const;
    // Those its build asks for but that show only once it has run a while.
    std::vector<std::string> laterPictures(SceneKind kind) const;
    // Those of the scene, its later ones, and then the starting pictures of every scene that one
    // touch can lead to from it, the likely next first: the engine decodes and uploads them
    // ahead while the scene runs. Choosing a character leaves the other characters' scenes out.
    std::vector<std::string> comingPictures(SceneKind kind, int character) const;
    // The sounds a scene of that kind has ready from its build (see each scene's Sounds()).
    std::vector<std::string> sceneSounds(SceneKind kind, int character) const;
    // Those of every scene that one touch can lead to from it: decoded ahead while it runs.
    std::vector<std::string> comingSounds(SceneKind kind, int character) const;

  private:
    std::unique_ptr<eng::Scene> makeScene(SceneKind kind, int character);
    std::unique_ptr<eng::Scene> keptScene(const KeptMakeover& kept);
    // A bath built from the character selection begins the make-over that replaces the kept
    // one.
    void noteBuilt(SceneKind kind);
    SceneKind built_ = SceneKind::Splash;
    MakeoverSession& session_;
};
