#pragma once
// The application object: launch, background and foreground handlers, the make-over session,
// the kept make-over and the router that makes every scene with them.
#include "app/SceneRouter.h"
#include "engine/Application.h"
#include "makeover/MakeoverKeeper.h"
#include "makeover/MakeoverSession.h"

namespace eng {
class Scene;
}

class GameApp : public eng::Application {
  public:
    // How the kept make-over is written; the default is a worker thread where there are
    // threads, else spread over frames (a page).
    explicit GameApp(MakeoverKeeper::Writes keptWrites = defaultKeptWrites());
    // Lets go of the director's scene-change hook and of the running scene's keeping.
    ~GameApp() override;
    GameApp(const GameApp&) = delete;
    GameApp& operator=(const GameApp&) = delete;

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
    // The window closes: the running make-over is kept, and written before this returns.
    void applicationWillTerminate();
    // A make-over starts being kept (see MakeoverKeeper::startKeeping); the router does the
    // same through MakeoverSession::replacesKept.
    void startKeeping() {
        session_.replacesKept = true;
        keeper_.startKeeping();
    }

    SceneRouter& router() { return router_; }
    MakeoverSession& session() { return session_; }
    MakeoverKeeper& keeper() { return keeper_; }
    const MakeoverKeeper& keeper() const { return keeper_; }

    // Seconds of play between two keeps of a make-over scene; the writer leaves the file alone
    // when nothing changed.
    static constexpr float kKeepInterval = 10.0f;
    static MakeoverKeeper::Writes defaultKeptWrites();

  private:
    void sceneChanged(eng::Scene* outgoing, eng::Scene* incoming);
    // Keeps what scene shows when it is a make-over scene; false when it is none.
    bool keepScene(eng::Scene* scene, bool urgent);

    MakeoverKeeper::Writes keptWrites_;
    // FANGCOIF_KEEP_MAKEOVER=0 turns the keeping off; the kept make-over is still read.
    bool keepingOn_ = true;
    MakeoverSession session_;
    MakeoverKeeper keeper_;
    SceneRouter router_{session_};
};
