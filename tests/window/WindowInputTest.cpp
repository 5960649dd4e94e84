// The window's input: mouse, fingers, keys and lifecycle events as the game receives them.
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/Runtime.h"
#include "engine/WindowInput.h"
#include "engine/WindowView.h"
#include "tests/support/TestRuntimeOptions.h"

namespace {

// SDL's offscreen video for the whole program: the windows the tests make are never shown.
class HeadlessEnvironment : public ::testing::Environment {
  public:
    // Runs once before the first test and starts the one runtime that all tests here share. Its
    // options come from the shared helper, so the design space is 1024 x 768, the size the
    // expected touch points below are worked out in.
    void SetUp() override {
        eng::RuntimeOptions options = testRuntimeOptions();
        options.headless = true;
        options.resourcesDir = FANGCOIF_RESOURCES_DIR;
        options.writableDir = std::string(FANGCOIF_TEST_TMP) + "/window-writable";
        runtime_ = std::make_unique<eng::Runtime>(options);
        ASSERT_TRUE(runtime_->start());
    }
    // The director is emptied while the runtime still exists; the runtime goes last, so nothing
    // the director holds outlives it.
    void TearDown() override {
        eng::Director::instance().reset();
        runtime_.reset();
    }

  private:
    std::unique_ptr<eng::Runtime> runtime_;
};

// The initialiser registers the environment before main runs the tests. GoogleTest takes ownership
// of the object and deletes it, so the pointer must not be freed here; nothing reads it, hence
// maybe_unused.
[[maybe_unused]] ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new HeadlessEnvironment);

// One touch as the layer received it, already converted from view coordinates, so tests can
// compare it directly with design points.
struct Delivered {
    eng::TouchPhase phase;
    int id;
    eng::Vec2 at;  // design points
};

// Stands in for a game scene's layer: it keeps the touches in arrival order and counts back key
// presses, and does nothing else with them.
class RecordingLayer : public eng::Layer {
  public:
    void touchesBegan(const eng::TouchSet& t) override { record(eng::TouchPhase::Began, t); }
    void touchesMoved(const eng::TouchSet& t) override { record(eng::TouchPhase::Moved, t); }
    void touchesEnded(const eng::TouchSet& t) override { record(eng::TouchPhase::Ended, t); }
    void keyBackClicked() override { ++backKeys; }
    std::vector<Delivered> touches;
    int backKeys = 0;

  private:
    // A set may carry several touches; each becomes an entry of its own under the same phase. The
    // conversion turns the y axis over: view y grows downwards, design y upwards, so view y 192 of
    // 768 is recorded as 576.
    void record(eng::TouchPhase phase, const eng::TouchSet& set) {
        for (const eng::Touch& t : set)
            touches.push_back(
                {phase, t.id, eng::Director::instance().convertToGL(t.locationInView)});
    }
};

// Counts the lifecycle calls, so a test can tell one call from a repeated one.
class CountingApp : public eng::Application {
  public:
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override { ++background; }
    void applicationWillEnterForeground() override { ++foreground; }
    int background = 0;
    int foreground = 0;
};

// Each test gets a hidden window, a running scene with a recording layer, and a fresh input
// object. The helpers below build SDL events by hand and pass them straight to handle(), so the
// SDL event queue is not involved and the order is exactly the order of the calls.
class WindowInputTest : public ::testing::Test {
  protected:
    void SetUp() override {
        eng::Director& director = eng::Director::instance();
        // The director is a single object shared by the tests, so what an earlier test left in it
        // is dropped first.
        director.reset();
        // Half the design size, so the stretch from window pixels to design points shows.
        window_ = SDL_CreateWindow("input", 0, 0, 512, 384, SDL_WINDOW_HIDDEN);
        ASSERT_NE(window_, nullptr) << SDL_GetError();
        director.setViewSize(eng::windowViewSize(window_));
        auto scene = std::make_unique<eng::Scene>();
        auto layer = std::make_unique<RecordingLayer>();
        layer->init();
        layer->setTouchEnabled(true);
        layer->setKeypadEnabled(true);
        // The scene owns the layer; layer_ only borrows it and is valid until the director is
        // reset in TearDown.
        layer_ = scene->add(std::move(layer));
        director.runWithScene(std::move(scene));
        // One frame passes before the first event, so the scene is already running when input
        // arrives.
        director.tick();
        // Made last, once the window, the view size and the scene are there. The callback captures
        // this and appends to heard_, which gives a second record of the input beside the layer's
        // own.
        input_ = std::make_unique<eng::WindowInput>(
            app_, [this](const eng::InputEvent& e) { heard_.push_back(e); }, window_);
    }
    // Runs even when SetUp stopped at a failed assertion, so window_ may be null here. The input
    // goes first because it was given the window and the app.
    void TearDown() override {
        input_.reset();
        eng::Director::instance().reset();
        if (window_) SDL_DestroyWindow(window_);
    }

    // SDL_Event is a union, so motion and button events must fill different members. A motion's
    // button state stays zero even during a drag: the input has to remember the press itself. The
    // last argument is the mouse's id, which is how a copy made from a finger is marked.
    void mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
            e.motion.which = which;
        } else {
            e.button.x = x;
            e.button.y = y;
            e.button.button = button;
            e.button.which = which;
        }
        input_->handle(e);
    }
    // SDL gives finger positions as fractions of the window from 0 to 1, not as pixels: (0.25,
    // 0.5) is design point (256, 384) whatever the window's size.
    void finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        input_->handle(e);
    }
    // Only the scancode is filled in; the key symbol stays zero, so the tests rely on recognition
    // by scancode. No key release is ever sent.
    void key(SDL_Scancode code, bool repeat = false) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.scancode = code;
        e.key.repeat = repeat ? 1 : 0;
        input_->handle(e);
    }
    void windowEvent(Uint8 which) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = which;
        input_->handle(e);
    }
    void appEvent(Uint32 type) {
        SDL_Event e{};
        e.type = type;
        input_->handle(e);
    }

    SDL_Window* window_ = nullptr;
    RecordingLayer* layer_ = nullptr;
    CountingApp app_;
    std::vector<eng::InputEvent> heard_;
    // Declared after app_ and heard_, which it uses, so it would also be destroyed before them.
    std::unique_ptr<eng::WindowInput> input_;
};

TEST_F(WindowInputTest, LeftMouseButtonIsTouchZeroStretchedToTheDesignSpace) {
    mouse(SDL_MOUSEMOTION, 10, 10);  // no button held: no touch
    // The window is half the design size: pixel (256, 96) doubles to (512, 192), and with y turned
    // over that is (512, 768 - 192) = (512, 576).
    mouse(SDL_MOUSEBUTTONDOWN, 256, 96);
    mouse(SDL_MOUSEMOTION, 128, 192);
    mouse(SDL_MOUSEBUTTONUP, 0, 384);
    // The right button makes no touch, so three of the five events are expected to arrive.
    mouse(SDL_MOUSEBUTTONDOWN, 100, 100, SDL_BUTTON_RIGHT);

    ASSERT_EQ(layer_->touches.size(), 3u);
    const Delivered expected[] = {{eng::TouchPhase::Began, 0, {512, 576}},
                                  {eng::TouchPhase::Moved, 0, {256, 384}},
                                  {eng::TouchPhase::Ended, 0, {0, 0}}};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(layer_->touches[i].phase, expected[i].phase) << i;
        EXPECT_EQ(layer_->touches[i].id, 0) << i;
        EXPECT_FLOAT_EQ(layer_->touches[i].at.x, expected[i].at.x) << i;
        EXPECT_FLOAT_EQ(layer_->touches[i].at.y, expected[i].at.y) << i;
    }
    // The recorder hears the same, in design points.
    ASSERT_EQ(heard_.size(), 3u);
    EXPECT_FLOAT_EQ(heard_[0].x, 512);
    EXPECT_FLOAT_EQ(heard_[0].y, 576);
}

TEST_F(WindowInputTest, FingersGetTouchesOfTheirOwnAndTheirMouseCopiesAreIgnored) {
    finger(SDL_FINGERDOWN, 7001, 0.25f, 0.5f);
    // SDL_TOUCH_MOUSEID marks a mouse event that SDL made from a finger. Were it taken as well,
    // the same press would arrive twice, as finger touch 1 and as mouse touch 0.
    mouse(SDL_MOUSEBUTTONDOWN, 128, 192, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID);
    finger(SDL_FINGERDOWN, 9002, 0.75f, 0.5f);
    finger(SDL_FINGERMOTION, 9002, 0.5f, 0.25f);
    finger(SDL_FINGERUP, 7001, 0.25f, 0.5f);
    mouse(SDL_MOUSEBUTTONUP, 128, 192, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID);
    finger(SDL_FINGERDOWN, 5003, 0.5f, 0.5f);  // takes the id the first finger gave back

    struct Want {
        eng::TouchPhase phase;
        int id;
        float x, y;
    };
    // Seven events give five touches, since the two mouse copies drop out. Finger ids start at 1,
    // leaving 0 to the mouse, and the large SDL ids never reach the layer: 7001 becomes 1, 9002
    // becomes 2, and 5003 gets 1 again.
    const Want want[] = {{eng::TouchPhase::Began, 1, 256, 384},
                         {eng::TouchPhase::Began, 2, 768, 384},
                         {eng::TouchPhase::Moved, 2, 512, 576},
                         {eng::TouchPhase::Ended, 1, 256, 384},
                         {eng::TouchPhase::Began, 1, 512, 384}};
    ASSERT_EQ(layer_->touches.size(), std::size(want));
    for (size_t i = 0; i < std::size(want); ++i) {
        EXPECT_EQ(layer_->touches[i].phase, want[i].phase) << i;
        EXPECT_EQ(layer_->touches[i].id, want[i].id) << i;
        EXPECT_FLOAT_EQ(layer_->touches[i].at.x, want[i].x) << i;
        EXPECT_FLOAT_EQ(layer_->touches[i].at.y, want[i].y) << i;
    }
}

TEST_F(WindowInputTest, EscapeBackspaceAndTheAndroidBackKeyAreTheBackKey) {
    struct Case {
        SDL_Scancode code;
        bool repeat;
        int backKeys;
    };
    const Case cases[] = {{SDL_SCANCODE_ESCAPE, false, 1},
                          {SDL_SCANCODE_BACKSPACE, false, 1},
                          {SDL_SCANCODE_AC_BACK, false, 1},
                          {SDL_SCANCODE_ESCAPE, true, 0},  // a held key counts once
                          {SDL_SCANCODE_SPACE, false, 0}};
    for (const Case& c : cases) {
        // The counter runs on through all the cases, so each one is judged by its increase.
        const int before = layer_->backKeys;
        key(c.code, c.repeat);
        EXPECT_EQ(layer_->backKeys - before, c.backKeys) << SDL_GetScancodeName(c.code);
    }
}

TEST_F(WindowInputTest, F12HoldsAndF11ReleasesOnlyWithTheHoldKeysOn) {
    key(SDL_SCANCODE_F12);
    EXPECT_FALSE(input_->held()) << "plain play has no hold key";
    input_->enableHoldKey(true);
    key(SDL_SCANCODE_F12);
    EXPECT_TRUE(input_->held());
    // F12 is not a toggle: if it were, this second press would release the hold.
    key(SDL_SCANCODE_F12);
    EXPECT_TRUE(input_->held()) << "a second press, or a doubled one, keeps the hold";
    key(SDL_SCANCODE_F11);
    EXPECT_FALSE(input_->held());
    key(SDL_SCANCODE_F11);
    EXPECT_FALSE(input_->held()) << "a second release keeps play going";
    EXPECT_EQ(layer_->backKeys, 0);
    EXPECT_TRUE(heard_.empty()) << "the hold itself is not the game's input";
}

// A busy game may take a release and the next hold in one batch of events, with no frame
// between them: that is still a new hold, whose frame is shown and reported anew.
TEST_F(WindowInputTest, EveryHoldAfterAReleaseCountsEvenWithNoFrameBetween) {
    // holds() counts the changes from released to held, so two holds can be told apart even when
    // held() reads true before and after.
    input_->enableHoldKey(true);
    EXPECT_EQ(input_->holds(), 0u);
    key(SDL_SCANCODE_F12);
    key(SDL_SCANCODE_F12);
    EXPECT_EQ(input_->holds(), 1u) << "a doubled press is one hold";
    key(SDL_SCANCODE_F11);
    key(SDL_SCANCODE_F12);
    EXPECT_TRUE(input_->held());
    EXPECT_EQ(input_->holds(), 2u);
    key(SDL_SCANCODE_F11);
    key(SDL_SCANCODE_F11);
    EXPECT_EQ(input_->holds(), 2u) << "a release begins no hold";
}

TEST_F(WindowInputTest, LeavingAndComingBackCallTheAppOnceEach) {
    // One departure can be announced by several events, here three; the first moves the app to the
    // background and the others find it there already.
    windowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    windowEvent(SDL_WINDOWEVENT_MINIMIZED);
    appEvent(SDL_APP_DIDENTERBACKGROUND);
    EXPECT_EQ(app_.background, 1);
    EXPECT_TRUE(input_->inBackground());
    windowEvent(SDL_WINDOWEVENT_RESTORED);
    windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    EXPECT_EQ(app_.foreground, 1);
    // The other event of each pair is used this time, and each is enough alone to count as a
    // leaving or a return.
    appEvent(SDL_APP_WILLENTERBACKGROUND);
    appEvent(SDL_APP_DIDENTERFOREGROUND);
    EXPECT_EQ(app_.background, 2);
    EXPECT_EQ(app_.foreground, 2);
    EXPECT_FALSE(input_->inBackground());
    // Two departures and two returns are heard; the repeated events are not passed on to the
    // recorder either.
    ASSERT_EQ(heard_.size(), 4u);
    EXPECT_EQ(heard_[0].kind, eng::InputEvent::Kind::Background);
    EXPECT_EQ(heard_[1].kind, eng::InputEvent::Kind::Foreground);
}

TEST_F(WindowInputTest, AMessageBoxTakesTheTouchThatDismissesIt) {
    eng::Director::instance().showMessageBox("Title", "Text");
    EXPECT_TRUE(input_->overlayShown());
    mouse(SDL_MOUSEBUTTONDOWN, 256, 192);
    // The release belongs to the press that the box took, so it must not reach the layer as an
    // Ended without a Began.
    mouse(SDL_MOUSEBUTTONUP, 256, 192);
    EXPECT_FALSE(input_->overlayShown());
    EXPECT_TRUE(layer_->touches.empty());
    // With the box gone, the next press is an ordinary touch again.
    mouse(SDL_MOUSEBUTTONDOWN, 256, 192);
    EXPECT_EQ(layer_->touches.size(), 1u);
}

TEST_F(WindowInputTest, QuitEndsTheLoop) {
    EXPECT_TRUE(input_->running());
    appEvent(SDL_QUIT);
    EXPECT_FALSE(input_->running());
}

}  // namespace

// Full screen keeps the design's 4:3 shape centred between bars on every screen shape; a
// window, and a screen of that very shape, show the whole surface.
TEST(WindowViewTest, FullScreenIsTheLargestCentredBoxOfTheDesignsShape) {
    // With letterbox on, the tighter side sets the scale and the rest is split into two bars: 1920
    // x 1080 allows 1080 * 4 / 3 = 1440 of width, leaving 480, so the box starts at 240. At 800 x
    // 1280 the width decides instead: height 600, bars of 340. The 5 x 3 case leaves a single
    // pixel, whose half is dropped so that the box starts at 0.
    struct Case {
        float w, h;
        bool letterbox;
        eng::Rect box;
    } cases[] = {
        {1920, 1080, true, {240, 0, 1440, 1080}},
        {1280, 1024, true, {0, 32, 1280, 960}},
        {1600, 1200, true, {0, 0, 1600, 1200}},
        {1366, 768, true, {171, 0, 1024, 768}},
        {800, 1280, true, {0, 340, 800, 600}},
        {1920, 1080, false, {0, 0, 1920, 1080}},
        {5, 3, true, {0, 0, 4, 3}},
    };
    for (const Case& c : cases) {
        const eng::Rect box = eng::viewBoxFor({c.w, c.h}, {1024, 768}, c.letterbox);
        // Compared exactly, without tolerance: the box must lie on whole pixels.
        EXPECT_EQ(box.minX(), c.box.minX()) << c.w << "x" << c.h;
        EXPECT_EQ(box.minY(), c.box.minY()) << c.w << "x" << c.h;
        EXPECT_EQ(box.size.width, c.box.size.width) << c.w << "x" << c.h;
        EXPECT_EQ(box.size.height, c.box.size.height) << c.w << "x" << c.h;
    }
}
