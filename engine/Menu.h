#pragma once
// Image buttons grouped in menus. A touch that begins on an enabled button of an enabled,
// visible menu is taken by the menu (the layer never sees it) and activates the button
// when it ends on it.
#include <functional>
#include <memory>
#include <string>

#include "Node.h"
#include "Sprite.h"
#include "Touch.h"

namespace eng {

class ImageButton : public Node {
public:
    using Handler = std::function<void(ImageButton*)>;
    static std::unique_ptr<ImageButton> create(const std::string& normal, const std::string& pressed,
                                               Handler handler);
    NodeKind kind() const override { return NodeKind::Button; }

    void setEnabled(bool on) { enabled_ = on; }
    bool isEnabled() const { return enabled_; }
    // Replaces the normal picture (the content size follows the new picture).
    void setNormalImage(const std::string& fileName);
    std::string normalImageName() const;
    std::string pressedImageName() const;
    void setSelected(bool on);
    bool isSelected() const { return selected_; }
    void activate();

protected:
    ImageButton() = default;
    void draw(Renderer& renderer, const Affine& worldTransform, float opacity) override;

private:
    std::shared_ptr<Texture> normal_;
    std::shared_ptr<Texture> pressed_;
    Handler handler_;
    bool enabled_ = true;
    bool selected_ = false;
};

class Menu : public Node {
public:
    // A menu at the window centre, its buttons placed by offsets from there.
    static std::unique_ptr<Menu> create();
    NodeKind kind() const override { return NodeKind::Menu; }
    ImageButton* addButton(std::unique_ptr<ImageButton> button, int z = 0);

    void setEnabled(bool on) { enabled_ = on; }
    bool isEnabled() const { return enabled_; }

    // Touch routing, called by the director: began returns true when the menu takes the touch.
    bool touchBegan(const Touch& touch);
    void touchMoved(const Touch& touch);
    void touchEnded(const Touch& touch);
    void touchCancelled(const Touch& touch);

protected:
    Menu() = default;

private:
    ImageButton* buttonAt(Vec2 worldPoint) const;
    bool enabled_ = true;
    int trackedTouch_ = -1;
    ImageButton* selected_ = nullptr;
};

}  // namespace eng
