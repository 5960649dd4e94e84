#pragma once
// The window's input turned into the game's: the left mouse button is touch 0, every real
// finger a touch of its own (1, 2, ...), Escape, Backspace and the Android back key the back
// key, minimising, focus loss and the app lifecycle events background and foreground. F and
// Alt+Enter switch between the window and full screen.
#include <cstdint>
#include <functional>
#include <map>

#include "Application.h"
#include "Geometry.h"
#include "Runtime.h"
#include "Touch.h"

struct SDL_Window;
union SDL_Event;

namespace eng {

class WindowInput {
  public:
    // The observer hears every event delivered to the game, in design points.
    WindowInput(Application& app, std::function<void(const InputEvent&)> observer,
                SDL_Window* window);
    void handle(const SDL_Event& event);
    bool running() const { return running_; }
    bool inBackground() const { return background_; }
    // A message box of the platform side waits for a touch that dismisses it.
    bool overlayShown() const;
    // With the hold keys on, F12 sets held() and F11 clears it: the loop runs no frames while
    // it is held.
    void enableHoldKey(bool on) { holdKey_ = on; }
    bool held() const { return held_; }
    // The holds begun so far. A release and the next hold handled in one batch of events leave
    // held() as it was, but count as a new hold: the loop shows and reports its frame.
    unsigned long long holds() const { return holds_; }

  private:
    void deliverTouch(TouchPhase phase, int id, Vec2 view);
    void goBackground();
    void goForeground();
    int fingerTouchId(int64_t finger, bool began);
    Vec2 mouseToView(int x, int y) const;
    Vec2 surfaceToView(float x, float y) const;
    bool inView(Vec2 view) const;
    void notify(InputEvent::Kind kind, TouchPhase phase = TouchPhase::Began, int id = 0,
                Vec2 view = {});

    Application& app_;
    std::function<void(const InputEvent&)> observer_;
    SDL_Window* window_;
    bool running_ = true;
    bool background_ = false;
    bool holdKey_ = false;
    bool held_ = false;
    unsigned long long holds_ = 0;
    bool mouseDown_ = false;
    std::map<int64_t, int> fingers_;    // SDL finger -> our touch id
    unsigned long long boxesSeen_ = 0;  // message boxes already dismissed
    bool overlayTouchDown_ = false;     // the touch that dismissed a box is not the game's
};

// The size of the window's view in pixels (the view's units): the whole drawing surface, or
// its 4:3 box in full screen.
Size windowViewSize(SDL_Window* window);

}  // namespace eng
