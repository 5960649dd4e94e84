#pragma once
// The director: the running scene, deferred scene replacement, the fixed 1/60 s frame step,
// input routing and the engine's services. It is the engine's one global.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "FileUtils.h"
#include "Geometry.h"
#include "Layer.h"
#include "Log.h"
#include "NativeRegistry.h"
#include "SettingsStore.h"
#include "SoundPlayer.h"
#include "TextureCache.h"
#include "Touch.h"

namespace eng {

class Renderer;

class Director {
  public:
    static Director& instance();
    // Drops the scene and every service's state (tests and a new run start from here).
    void reset();

    static constexpr float kFrameStep = 1.0f / 60.0f;
    // The design space in points (exact fit), as the game gives it; a reset keeps it.
    void setDesignSize(Size s);
    Size winSize() const { return designSize_; }
    // The view in its own units (window pixels); touches arrive in these.
    void setViewSize(Size s) { viewSize_ = s; }
    Size viewSize() const { return viewSize_; }
    // View coordinates (y down) to design space (y up).
    Vec2 convertToGL(Vec2 viewPoint) const;
    // Design space to view coordinates: what the platform would deliver for that point.
    Vec2 convertToView(Vec2 glPoint) const;

    // --- scenes -----------------------------------------------------------
    void runWithScene(std::unique_ptr<Scene> scene);
    // Takes effect at the start of the next frame; the old scene is dropped then.
    void replaceScene(std::unique_ptr<Scene> scene);
    // A scene whose files may still be on their way (a web page streams its package): built
    // and replaced at once while the package gate is open (always, without a gate), else at the
    // start of the first frame after it opens. Meanwhile the running scene plays on but takes
    // no input. A later scene change wins, as with replaceScene.
    // files names what the scene needs of the package; none means all of it.
    using SceneBuild = std::function<std::unique_ptr<Scene>()>;
    void replaceSceneWhenReady(SceneBuild build, std::vector<std::string> files = {});
    // Tells whether the package files named have arrived (all of the package for none); no
    // gate (the default, and after reset()) means they have.
    using PackageGate = std::function<bool(const std::vector<std::string>& files)>;
    void setPackageGate(PackageGate ready) { gate_ = std::move(ready); }
    // A gate that knows only the whole package.
    void setPackageGate(std::function<bool()> ready) {
        gate_ = [ready = std::move(ready)](const std::vector<std::string>&) { return ready(); };
    }
    // A scene build waits for the package.
    bool sceneWaiting() const { return waiting_ != nullptr; }
    Scene* runningScene() const { return running_.get(); }
    bool hasPendingScene() const { return pending_ != nullptr; }
    // Run for every scene the game starts or replaces (outgoing is null at launch).
    using SceneChangeHook = std::function<void(Scene* outgoing, Scene* incoming)>;
    void setSceneChangeHook(SceneChangeHook hook) { hook_ = std::move(hook); }

    // --- frames -----------------------------------------------------------
    // One frame: apply a pending scene, step actions and callbacks by 1/60 s (unless paused),
    // then free what was removed during the frame.
    void tick();
    unsigned long long frames() const { return frames_; }
    // Milliseconds since 1970, for names that sort by time (the album's photos). A run that
    // must replay to the same state (the headless driver) fixes where it starts: the time is
    // then that start and the frames played since, the same in every replay.
    int64_t clockMs() const;
    void setReplayableClock(int64_t startMs) { replayableStartMs_ = startMs; }
    // True in such a run: what it does must land at the same frame in every replay.
    bool replayable() const { return replayableStartMs_ >= 0; }
    // Counts the scenes that have started running in this run: a new scene may sit at the
    // address of the one it replaced, so this, not the pointer, tells that the scene changed.
    unsigned long long scenesStarted() const { return scenesStarted_; }
    void pause() { paused_ = true; }
    void resume() { paused_ = false; }
    bool isPaused() const { return paused_; }
    // Serial number of the frame step in progress, 0 outside one: what is started during a step
    // advances from the next one.
    unsigned long long currentStep() const { return inStep_ ? stepSerial_ : 0; }
    // Keeps a removed node alive until the end of the frame.
    void retire(std::unique_ptr<class Node> node);
    // A fresh id for an action run. Counted for the whole process (reset() leaves it alone), so
    // an id a scene kept never names a later run.
    ActionId nextActionId() { return ++lastActionId_; }
    // The next seed of the run's sequence for emitters that ask for one: the same script gives
    // the same seeds, and reset() starts the sequence again.
    uint32_t nextParticleSeed();

    // --- input --------------------------------------------------------------
    // Menus under the running scene get the touch first (topmost first); what they do not take
    // goes to the touch-enabled layers.
    void dispatchTouches(TouchPhase phase, const TouchSet& touches);
    void dispatchBackKey();

    // --- drawing ------------------------------------------------------------
    void setRenderer(std::unique_ptr<Renderer> renderer);
    Renderer* renderer() const { return renderer_.get(); }
    // Draws the running scene into the frame (no present) and returns true when it could.
    bool drawScene();

    // --- services -----------------------------------------------------------
    TextureCache& textureCache() { return textures_; }
    SoundPlayer& soundPlayer() { return sound_; }
    SettingsStore& settings() { return settings_; }
    FileUtils& fileUtils() { return files_; }
    NativeRegistry& nativeRegistry() { return natives_; }
    Log& debugLog() { return log_; }
    // The debug lines, sound requests and message boxes are kept for the state dump of a script
    // run; windowed play and the monkey turn this off so hours of play cost no memory. reset()
    // turns it back on.
    void setKeepRecords(bool on);
    // Makes dir the only folder the game writes to and opens its settings store. When the
    // folder cannot be used, the store lives in memory only and one line says so; writes into
    // the folder then fail (and are reported) instead of landing anywhere else.
    void useWritableDir(const std::string& dir, const std::string& settingsFileName);

    // A message box of the platform side. It never blocks the frame loop: it is recorded (the
    // state dump shows it) and printed; a window shows it as an overlay until dismissed.
    struct MessageBox {
        std::string title;
        std::string text;
    };
    void showMessageBox(const std::string& title, const std::string& text);
    // The boxes shown while records are kept (see setKeepRecords).
    const std::vector<MessageBox>& messageBoxes() const { return messageBoxes_; }
    // Every box shown in this run, kept or not.
    unsigned long long messageBoxCount() const { return messageBoxCount_; }

  private:
    Director() = default;
    ~Director();
    void applyPendingScene();
    bool packageReady() const { return !gate_ || gate_(waitingFiles_); }

    std::unique_ptr<Scene> running_;
    std::unique_ptr<Scene> pending_;
    SceneBuild waiting_;
    std::vector<std::string> waitingFiles_;  // what the waiting build needs of the package
    PackageGate gate_;
    std::vector<std::unique_ptr<Node>> retired_;
    SceneChangeHook hook_;
    Size designSize_;
    Size viewSize_;
    unsigned long long frames_ = 0;
    int64_t replayableStartMs_ = -1;  // -1: the system's clock
    unsigned long long scenesStarted_ = 0;
    bool paused_ = false;
    bool inStep_ = false;
    unsigned long long stepSerial_ = 0;
    ActionId lastActionId_ = 0;
    uint32_t particleSeeds_ = 0;
    std::unique_ptr<Renderer> renderer_;
    TextureCache textures_;
    SoundPlayer sound_;
    SettingsStore settings_;
    FileUtils files_;
    NativeRegistry natives_;
    Log log_;
    std::vector<MessageBox> messageBoxes_;
    unsigned long long messageBoxCount_ = 0;
    bool keepRecords_ = true;
    struct TouchClaim {
        int touchId;
        class Menu* menu;
    };
    std::vector<TouchClaim> claims_;
};

}  // namespace eng
