/*
 * Draws picture buttons and turns a touch into a button press. A menu follows one touch at a time:
 * a touch that begins on a usable button is remembered with that button, moves switch its pressed
 * look, and the end or a cancel clears both. The button's handler runs only if the touch ends on
 * it. The remembered button is a plain pointer, so it is looked up among the menu's children
 * before each use.
 */
#include "Menu.h"

#include <algorithm>

#include "Director.h"
#include "Renderer.h"

namespace eng {

// --- ImageButton ----------------------------------------------------------------------------

std::unique_ptr<ImageButton> ImageButton::create(const std::string& normal,
                                                 const std::string& pressed, Handler handler) {
    std::unique_ptr<ImageButton> b(new ImageButton());
    TextureCache& cache = Director::instance().textureCache();
    b->normal_ = cache.addImage(normal);
    // An empty name means no pressed picture; drawing then stays with the normal one.
    if (!pressed.empty()) b->pressed_ = cache.addImage(pressed);
    if (b->normal_) b->setContentSize(b->normal_->size());
    b->handler_ = std::move(handler);
    return b;
}

void ImageButton::setNormalImage(const std::string& fileName) {
    // If no picture comes back, the button keeps its previous content size.
    normal_ = Director::instance().textureCache().addImage(fileName);
    if (normal_) setContentSize(normal_->size());
}

std::string ImageButton::normalImageName() const {
    return normal_ ? normal_->name() : "";
}
std::string ImageButton::pressedImageName() const {
    return pressed_ ? pressed_->name() : "";
}

void ImageButton::setSelected(bool on) {
    selected_ = on;
}

void ImageButton::activate() {
    if (!enabled_ || !handler_) return;
    // A copy: the handler may replace this button's handler or remove the button.
    Handler h = handler_;
    // The call comes last, so no member is read after the handler has run.
    h(this);
}

void ImageButton::draw(Renderer& renderer, const Affine& worldTransform, float opacity) {
    Texture* tex = (selected_ && pressed_) ? pressed_.get() : normal_.get();
    if (!tex) return;
    const Size s = contentSize();
    // The corners run round from the origin. Their size is the content size, which follows the
    // normal picture, so a pressed picture of another size is fitted to the same area.
    const Vec2 corners[4] = {
        worldTransform.apply({0.0f, 0.0f}), worldTransform.apply({s.width, 0.0f}),
        worldTransform.apply({s.width, s.height}), worldTransform.apply({0.0f, s.height})};
    renderer.drawQuad(*tex, corners, opacity, BlendFunc{}, flipX(), flipY());
}

// --- Menu -----------------------------------------------------------------------------------

std::unique_ptr<Menu> Menu::create() {
    std::unique_ptr<Menu> m(new Menu());
    const Size win = Director::instance().winSize();
    // The node's origin sits at the window centre, so buttons are placed by offsets from it.
    m->setContentSize(win);
    m->setAnchor({0.5f, 0.5f});
    m->setIgnoreAnchorForPosition(true);
    // In an 800 by 480 window the origin is at (400, 240), so a button at offset (-100, 0) sits at
    // (300, 240).
    m->setPosition(win.width / 2.0f, win.height / 2.0f);
    return m;
}

ImageButton* Menu::addButton(std::unique_ptr<ImageButton> button, int z) {
    return add(std::move(button), z);
}

ImageButton* Menu::buttonAt(Vec2 worldPoint) const {
    const Vec2 local = convertToNodeSpace(worldPoint);
    const std::vector<Node*>& kids = children();
    // Topmost first.
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
        auto* b = dynamic_cast<ImageButton*>(*it);
        // A hidden or disabled button does not block the search: a usable one beneath it can still
        // take the touch.
        if (b && b->visible() && b->isEnabled() && b->boundingBox().containsPoint(local)) return b;
    }
    return nullptr;
}

bool Menu::touchBegan(const Touch& touch) {
    // An id of -1 means no touch is tracked. While one is, a second finger is refused, even on
    // another button.
    if (!enabled_ || !visible() || trackedTouch_ != -1) return false;
    ImageButton* b = buttonAt(Director::instance().convertToGL(touch.locationInView));
    if (!b) return false;
    trackedTouch_ = touch.id;
    selected_ = b;
    b->setSelected(true);
    return true;
}

namespace {

// The tracked button may have been removed while the finger was down.
bool isChild(const Node& parent, const Node* child) {
    // Compares addresses without following the child pointer, so a button already destroyed can be
    // asked about. Null gives false.
    const auto& kids = parent.children();
    return child && std::find(kids.begin(), kids.end(), child) != kids.end();
}

bool containsTouch(const ImageButton& b, const Touch& touch) {
    // Needs a button that has a parent; the callers check that it is still a child of the menu.
    // Bounding boxes are in the parent's space, so the point is converted to that.
    const Node* menu = b.parent();
    const Vec2 local =
        menu->convertToNodeSpace(Director::instance().convertToGL(touch.locationInView));
    return b.boundingBox().containsPoint(local);
}

}  // namespace

void Menu::touchMoved(const Touch& touch) {
    if (touch.id != trackedTouch_ || !isChild(*this, selected_)) return;
    // Off the button it shows normal, back on it pressed again.
    selected_->setSelected(containsTouch(*selected_, touch));
}

void Menu::touchEnded(const Touch& touch) {
    if (touch.id != trackedTouch_) return;
    // Tracking is cleared even when the button is gone, or the menu would refuse every later
    // touch. It is also cleared before the handler runs, so the handler finds the menu ready for a
    // new touch.
    ImageButton* b = isChild(*this, selected_) ? selected_ : nullptr;
    trackedTouch_ = -1;
    selected_ = nullptr;
    if (!b) return;
    b->setSelected(false);
    // Checked again, because the button may have been hidden or disabled while the finger was
    // down. Nothing here uses the menu or the button after activation.
    if (b->visible() && b->isEnabled() && containsTouch(*b, touch)) b->activate();
}

void Menu::touchCancelled(const Touch& touch) {
    if (touch.id != trackedTouch_) return;
    if (isChild(*this, selected_)) selected_->setSelected(false);
    trackedTouch_ = -1;
    selected_ = nullptr;
}

}  // namespace eng
