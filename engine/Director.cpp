/*
 * Runs the game frame by frame and routes input to the running scene. A change of a running scene
 * is parked in pending_, or in waiting_ while its files are on their way, and takes effect at the
 * start of tick(), which then steps the scene and finally frees the retired nodes. That late
 * freeing lets handlers remove nodes while raw pointers to them are still in use. Touches are
 * offered to menus first, and a menu that takes one keeps it through claims_ until it ends; the
 * others go to the layers. Drawing is a separate call that does not advance anything.
 */
#include "Director.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>

#include "LeftoverFiles.h"
#include "Menu.h"
#include "Renderer.h"
#include "Utf8.h"

namespace eng {

namespace {

// Menus that can take a touch now, in drawing order: visible with every ancestor, enabled.
void collectMenus(Node* node, std::vector<Menu*>& out) {
    // A hidden node takes its whole subtree out, whatever the children's own flags say.
    if (!node->visible()) return;
    const std::vector<Node*> kids = node->children();
    size_t i = 0;
    // Children below zero come before the node itself and the others after it: z of -1, 0 and 2
    // gives the first child, the node, then the other two. This relies on children() being sorted
    // by z, as the loop stops at the first child that is not negative.
    for (; i < kids.size() && kids[i]->z() < 0; ++i) collectMenus(kids[i], out);
    if (auto* m = dynamic_cast<Menu*>(node); m && m->isEnabled()) out.push_back(m);
    for (; i < kids.size(); ++i) collectMenus(kids[i], out);
}

// Takes hidden and disabled menus too, so a menu that is hidden during a touch still hears how
// that touch ends.
void collectAllMenus(Node* node, std::vector<Menu*>& out) {
    if (auto* m = dynamic_cast<Menu*>(node)) out.push_back(m);
    for (Node* c : node->children()) collectAllMenus(c, out);
}

void collectLayers(Node* node, std::vector<Layer*>& out) {
    if (auto* l = dynamic_cast<Layer*>(node)) out.push_back(l);
    for (Node* c : node->children()) collectLayers(c, out);
}

// Tells whether a node is still attached: a removed one may be alive in retired_ but no longer
// leads up to the scene. A node counts as under itself.
bool isUnder(const Node* node, const Node* root) {
    for (const Node* n = node; n; n = n->parent())
        if (n == root) return true;
    return false;
}

}  // namespace

Director& Director::instance() {
    static Director director;
    return director;
}

Director::~Director() {
    // Scenes first, while the texture cache and the renderer still exist.
    running_.reset();
    pending_.reset();
    retired_.clear();
    textures_.setComingPictures({});
    textures_.removeAllTextures();
}

// With a fixed start the time comes from the frame count, multiplied before the division so that
// rounding does not add up: frames 1, 2 and 3 are 16, 33 and 50 ms after the start.
int64_t Director::clockMs() const {
    if (replayableStartMs_ >= 0)
        return replayableStartMs_ + static_cast<int64_t>(frames_) * 1000 / 60;
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// The renderer, the file folders and the action ids are left as they are. The settings store is
// replaced by a new one, so useWritableDir has to run again to open the saved settings.
void Director::reset() {
    running_.reset();
    pending_.reset();
    waiting_ = nullptr;
    gate_ = nullptr;
    waitingFiles_.clear();
    hook_ = nullptr;
    claims_.clear();
    retired_.clear();
    textures_.removeAllTextures();
    textures_.setComingPictures({});
    textures_.setFileComing(nullptr);
    textures_.stopPrefetch();
    sound_.reset();
    settings_ = SettingsStore();
    natives_.clear();
    log_.clear();
    log_.setKeepLines(true);
    messageBoxes_.clear();
    messageBoxCount_ = 0;
    keepRecords_ = true;
    frames_ = 0;
    replayableStartMs_ = -1;
    scenesStarted_ = 0;
    paused_ = false;
    inStep_ = false;
    stepSerial_ = 0;
    particleSeeds_ = 0;
    viewSize_ = designSize_;
}

// Also overwrites the view size, so setViewSize has to come after this call.
void Director::setDesignSize(Size s) {
    designSize_ = s;
    viewSize_ = s;
}

uint32_t Director::nextParticleSeed() {
    // Consecutive emitters get unrelated seeds (a multiplicative hash of the count), never 0.
    const uint32_t seed = ++particleSeeds_ * 2654435761u;
    // The multiplier is odd, so different counts give different seeds modulo 2^32, and 0 comes up
    // only when the count itself wraps to 0.
    return seed != 0 ? seed : 1u;
}

// With a 480x320 design and a 960x640 view, view point (96, 64) becomes (48, 288). Both sides of
// the view must be non-zero.
Vec2 Director::convertToGL(Vec2 viewPoint) const {
    const Size win = winSize();
    return {viewPoint.x * win.width / viewSize_.width,
            (viewSize_.height - viewPoint.y) * win.height / viewSize_.height};
}

// The inverse of convertToGL: (48, 288) goes back to (96, 64) with the same sizes.
Vec2 Director::convertToView(Vec2 glPoint) const {
    const Size win = winSize();
    return {glPoint.x * viewSize_.width / win.width,
            viewSize_.height - glPoint.y * viewSize_.height / win.height};
}

// --- scenes -------------------------------------------------------------------------------

void Director::runWithScene(std::unique_ptr<Scene> scene) {
    if (!scene) {
        warn("runWithScene: the scene is null");
        return;
    }
    if (running_) {
        // A scene already runs (or is being stepped): starting another one is a replacement.
        replaceScene(std::move(scene));
        return;
    }
    // The first scene starts right here instead of waiting for the next tick.
    running_ = std::move(scene);
    ++scenesStarted_;
    textures_.setComingPictures(running_->comingPictures());
    soundPlayer().bringAhead(running_->comingSounds());
    if (hook_) hook_(nullptr, running_.get());
}

void Director::replaceScene(std::unique_ptr<Scene> scene) {
    if (!scene) {
        warn("replaceScene: the scene is null");
        return;
    }
    // Drops a build still waiting for its files, which would otherwise replace this newer scene
    // later. A null scene returns above and leaves earlier requests standing.
    waiting_ = nullptr;
    pending_ = std::move(scene);  // a later request before the next frame wins
}

void Director::replaceSceneWhenReady(SceneBuild build, std::vector<std::string> files) {
    if (!build) {
        warn("replaceSceneWhenReady: the build is empty");
        return;
    }
    // Stored before the test, because packageReady() passes waitingFiles_ to the gate.
    waitingFiles_ = std::move(files);
    if (packageReady()) {
        replaceScene(build());
        return;
    }
    // An earlier replacement not yet applied is given up, so the running scene stays until the
    // build can run.
    pending_.reset();
    waiting_ = std::move(build);
}

void Director::applyPendingScene() {
    if (!pending_) return;
    // Held in a local so that both scenes are alive when the hook runs. It is null if no scene was
    // running.
    std::unique_ptr<Scene> outgoing = std::move(running_);
    running_ = std::move(pending_);
    ++scenesStarted_;
    // The claims point to menus of the outgoing scene, which is about to be freed.
    claims_.clear();
    textures_.setComingPictures(running_->comingPictures());
    soundPlayer().bringAhead(running_->comingSounds());
    if (hook_) hook_(outgoing.get(), running_.get());
    // Dropped at the end of the frame, like any removed node.
    if (outgoing) retired_.push_back(std::move(outgoing));
}

// --- frames -------------------------------------------------------------------------------

void Director::tick() {
    if (waiting_ && packageReady()) {
        // The build is moved out before it runs, so nothing it asks of the director can destroy
        // the function being executed. A moved-from std::function has no defined content, hence
        // the explicit null.
        SceneBuild build = std::move(waiting_);
        waiting_ = nullptr;
        replaceScene(build());
    }
    // Comes before the step, so a new scene gets its first step in the same tick.
    applyPendingScene();
    if (!paused_ && running_) {
        inStep_ = true;
        // Raised before the step, so the first one is number 1 and 0 is left to mean outside a
        // step.
        ++stepSerial_;
        running_->stepTree(kFrameStep);
        inStep_ = false;
    }
    // Counts paused frames as well, so a replayable clock runs on through a pause.
    ++frames_;
    // Destructors may retire further nodes; keep freeing until nothing is left.
    while (!retired_.empty()) {
        std::vector<std::unique_ptr<Node>> dead;
        // The list is emptied into a local first: destructors that call retire() then add to
        // retired_ and not to the vector being cleared.
        dead.swap(retired_);
        dead.clear();
    }
}

void Director::retire(std::unique_ptr<Node> node) {
    if (node) retired_.push_back(std::move(node));
}

// --- input --------------------------------------------------------------------------------

void Director::dispatchTouches(TouchPhase phase, const TouchSet& touches) {
    // The scene the child asked for is on its way: the one it leaves takes nothing more.
    if (!running_ || touches.empty() || waiting_) return;
    Scene* scene = running_.get();
    TouchSet rest;

    if (phase == TouchPhase::Began) {
        std::vector<Menu*> menus;
        collectMenus(scene, menus);
        for (const Touch& t : touches) {
            // A touch id that begins again lost its end on the way: its old menu lets it go, so
            // the menu does not wait for it for ever.
            auto old = std::find_if(claims_.begin(), claims_.end(),
                                    [&](const TouchClaim& c) { return c.touchId == t.id; });
            if (old != claims_.end()) {
                // Copied out because the erase invalidates the iterator. The pointer is only
                // compared with the live menus before use, as the claim may have outlasted its
                // menu.
                Menu* menu = old->menu;
                claims_.erase(old);
                std::vector<Menu*> live;
                collectAllMenus(scene, live);
                if (std::find(live.begin(), live.end(), menu) != live.end())
                    menu->touchCancelled(t);
            }
            Menu* taker = nullptr;
            // Runs backwards through the drawing order, so the menu on top is asked first. isUnder
            // is tested for each touch because the handler of an earlier one may have removed a
            // menu from the scene.
            for (auto it = menus.rbegin(); it != menus.rend() && !taker; ++it) {
                if (isUnder(*it, scene) && (*it)->touchBegan(t)) taker = *it;
            }
            if (taker)
                claims_.push_back({t.id, taker});
            else
                rest.push_back(t);
        }
    } else {
        std::vector<Menu*> live;
        collectAllMenus(scene, live);
        for (const Touch& t : touches) {
            auto claim = std::find_if(claims_.begin(), claims_.end(),
                                      [&](const TouchClaim& c) { return c.touchId == t.id; });
            if (claim == claims_.end()) {
                rest.push_back(t);
                continue;
            }
            Menu* menu = claim->menu;
            const bool alive = std::find(live.begin(), live.end(), menu) != live.end();
            // A move keeps the claim; an end or a cancel drops it. This is done before the menu is
            // called, since its handler may change claims_ and leave the iterator invalid.
            if (phase != TouchPhase::Moved) claims_.erase(claim);
            // A claimed touch whose menu is gone is swallowed all the same.
            if (!alive) continue;
            if (phase == TouchPhase::Moved)
                menu->touchMoved(t);
            else if (phase == TouchPhase::Ended)
                menu->touchEnded(t);
            else
                menu->touchCancelled(t);
        }
    }

    if (rest.empty()) return;
    std::vector<Layer*> layers;
    collectLayers(scene, layers);
    // Every enabled layer gets the same set of unclaimed touches; no layer takes them away from
    // the next.
    for (Layer* layer : layers) {
        // A handler may have removed a later layer; removed nodes live until the frame ends.
        if (!layer->isTouchEnabled() || !isUnder(layer, scene)) continue;
        switch (phase) {
            case TouchPhase::Began:
                layer->touchesBegan(rest);
                break;
            case TouchPhase::Moved:
                layer->touchesMoved(rest);
                break;
            case TouchPhase::Ended:
                layer->touchesEnded(rest);
                break;
            case TouchPhase::Cancelled:
                layer->touchesCancelled(rest);
                break;
        }
    }
}

// Only the scene's main layer hears the key, and the press is dropped, not kept, while a scene
// build waits.
void Director::dispatchBackKey() {
    if (!running_ || waiting_) return;
    Layer* layer = running_->mainLayer();
    if (layer && layer->isKeypadEnabled()) layer->keyBackClicked();
}

// --- drawing ------------------------------------------------------------------------------

void Director::setRenderer(std::unique_ptr<Renderer> renderer) {
    renderer_ = std::move(renderer);
}

// Without a scene the frame is still cleared to black and the result is true; only a missing
// renderer gives false.
bool Director::drawScene() {
    if (!renderer_) return false;
    renderer_->beginFrame({0, 0, 0, 255});
    if (running_) running_->visit(*renderer_, Affine::identity(), 1.0f);
    return true;
}

// --- services -----------------------------------------------------------------------------

void Director::setKeepRecords(bool on) {
    // Boxes recorded earlier stay in messageBoxes_; turning records off only stops new ones from
    // being added.
    keepRecords_ = on;
    log_.setKeepLines(on);
    sound_.setKeepEvents(on);
}

void Director::useWritableDir(const std::string& dir, const std::string& settingsFileName) {
    if (files_.setWritableDir(dir)) {
        // A launch runs this on its folder thread, beside the window's start.
        const int removed = removeLeftoverTemporaries(files_.writablePath(), std::time(nullptr));
        if (removed > 0)
            warn("removed %d temporary file%s left by an unfinished write in %s", removed,
                 removed == 1 ? "" : "s", files_.writablePath().c_str());
        // The name is appended as it stands, so the path has to end with a slash, which
        // setWritableDir adds.
        settings_.open(files_.writablePath() + settingsFileName);
    } else {
        settings_.openInMemory();
        warn("no usable writable folder: settings are kept in memory and nothing is saved");
    }
}

void Director::showMessageBox(const std::string& rawTitle, const std::string& rawText) {
    // Cleaned once at the start, so the record and the printed line hold the same valid text.
    const std::string title = validUtf8(rawTitle), text = validUtf8(rawText);
    ++messageBoxCount_;
    if (keepRecords_) messageBoxes_.push_back({title, text});
    std::fprintf(stderr, "[MessageBox] %s: %s\n", title.c_str(), text.c_str());
    std::fflush(stderr);
}

}  // namespace eng
