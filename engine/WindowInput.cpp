#include "WindowInput.h"

#include <SDL.h>

#include <algorithm>

#include "Director.h"
#include "WindowView.h"

namespace eng {

Size windowViewSize(SDL_Window* window) {
    return windowViewBox(window).size;
}

WindowInput::WindowInput(Application& app, std::function<void(const InputEvent&)> observer,
                         SDL_Window* window)
    : app_(app),
      observer_(std::move(observer)),
      window_(window),
      boxesSeen_(Director::instance().messageBoxCount()) {}

bool WindowInput::overlayShown() const {
    return boxesSeen_ < Director::instance().messageBoxCount();
}

// Mouse positions come in window points; the view's units are pixels of its box.
Vec2 WindowInput::mouseToView(int x, int y) const {
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    return surfaceToView(x / float(std::max(1, ww)), y / float(std::max(1, wh)));
}

// A point of the window, 0 to 1 across and down, in the view's box.
Vec2 WindowInput::surfaceToView(float x, float y) const {
    const Size surface = windowSurfaceSize(window_);
    const Rect box = windowViewBox(window_);
    return {x * surface.width - box.minX(), y * surface.height - box.minY()};
}

// A touch begins only inside the view: the bars around a letterboxed view take none.
bool WindowInput::inView(Vec2 view) const {
    const Size size = Director::instance().viewSize();
    return view.x >= 0 && view.y >= 0 && view.x < size.width && view.y < size.height;
}

void WindowInput::notify(InputEvent::Kind kind, TouchPhase phase, int id, Vec2 view) {
    if (!observer_) return;
    InputEvent e;
    e.kind = kind;
    e.phase = phase;
    e.touchId = id;
    const Vec2 gl = Director::instance().convertToGL(view);
    e.x = gl.x;
    e.y = gl.y;
    e.frame = Director::instance().frames();
    observer_(e);
}

void WindowInput::deliverTouch(TouchPhase phase, int id, Vec2 view) {
    // A message box takes the touch that dismisses it, from its start to its end.
    if (phase == TouchPhase::Began && overlayShown()) {
        boxesSeen_ = Director::instance().messageBoxCount();
        overlayTouchDown_ = true;
        return;
    }
    if (overlayTouchDown_) {
        if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) overlayTouchDown_ = false;
        return;
    }
    Director::instance().dispatchTouches(phase, TouchSet{Touch{id, view}});
    notify(InputEvent::Kind::Touch, phase, id, view);
}

void WindowInput::goBackground() {
    if (background_) return;
    background_ = true;
    app_.applicationDidEnterBackground();
    notify(InputEvent::Kind::Background);
}

void WindowInput::goForeground() {
    if (!background_) return;
    background_ = false;
    app_.applicationWillEnterForeground();
    notify(InputEvent::Kind::Foreground);
}

int WindowInput::fingerTouchId(int64_t finger, bool began) {
    auto found = fingers_.find(finger);
    if (found != fingers_.end()) return found->second;
    if (!began) return -1;
    // The lowest id from 1 up that no finger holds: the mouse keeps 0.
    int id = 1;
    for (bool taken = true; taken; ++id) {
        taken = false;
        for (const auto& f : fingers_) taken = taken || f.second == id;
        if (!taken) break;
    }
    fingers_[finger] = id;
    return id;
}

void WindowInput::handle(const SDL_Event& e) {
    Director& director = Director::instance();
    switch (e.type) {
        case SDL_QUIT:
            running_ = false;
            break;
        // Real fingers also arrive as mouse events with SDL_TOUCH_MOUSEID: counted once, as
        // fingers.
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            if (!inView(mouseToView(e.button.x, e.button.y))) break;
            mouseDown_ = true;
            deliverTouch(TouchPhase::Began, 0, mouseToView(e.button.x, e.button.y));
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
            deliverTouch(TouchPhase::Moved, 0, mouseToView(e.motion.x, e.motion.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT ||
                !mouseDown_)
                break;
            mouseDown_ = false;
            deliverTouch(TouchPhase::Ended, 0, mouseToView(e.button.x, e.button.y));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const bool began = e.type == SDL_FINGERDOWN;
            const Vec2 at = surfaceToView(e.tfinger.x, e.tfinger.y);
            // A finger that began on a bar stays off the game until it lifts.
            if (began && !inView(at)) break;
            const int id = fingerTouchId(e.tfinger.fingerId, began);
            if (id < 0) break;
            const TouchPhase phase = began                        ? TouchPhase::Began
                                     : e.type == SDL_FINGERMOTION ? TouchPhase::Moved
                                                                  : TouchPhase::Ended;
            if (e.type == SDL_FINGERUP) fingers_.erase(e.tfinger.fingerId);
            deliverTouch(phase, id, at);
            break;
        }
        case SDL_KEYDOWN:
            if (e.key.repeat) break;
            // Two keys, not one toggle: a key press lost or doubled on a busy machine cannot
            // leave the picture held when play was asked for, or the other way round.
            if (holdKey_ && e.key.keysym.scancode == SDL_SCANCODE_F12) {
                if (!held_) ++holds_;
                held_ = true;
                break;
            }
            if (holdKey_ && e.key.keysym.scancode == SDL_SCANCODE_F11) {
                held_ = false;
                break;
            }
            if (e.key.keysym.scancode == SDL_SCANCODE_F ||
                (e.key.keysym.scancode == SDL_SCANCODE_RETURN && (e.key.keysym.mod & KMOD_ALT))) {
                toggleFullscreen(window_);
                break;
            }
            if (e.key.keysym.scancode == SDL_SCANCODE_ESCAPE ||
                e.key.keysym.scancode == SDL_SCANCODE_BACKSPACE ||
                e.key.keysym.scancode == SDL_SCANCODE_AC_BACK) {
                director.dispatchBackKey();
                notify(InputEvent::Kind::BackKey);
            }
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    goBackground();
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    goForeground();
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    showWindowView(window_);
                    break;
                default:
                    break;
            }
            break;
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND:
            goBackground();
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            goForeground();
            break;
        default:
            break;
    }
}

}  // namespace eng
