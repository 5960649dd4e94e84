#include "scenebase/KeptPicture.h"

#include <utility>

#include "engine/Director.h"
#include "engine/ImageScale.h"
#include "engine/RenderTexture.h"

std::string keptPicture(eng::Layer& content, const std::vector<eng::Node*>& leftOut) {
    std::vector<std::pair<eng::Node*, bool>> shown;
    for (eng::Node* node : leftOut) {
        if (!node) continue;
        shown.push_back({node, node->visible()});
        node->setVisible(false);
    }
    // A banner's shrinking of the view belongs to the window, not to the picture.
    eng::Node* scene = content.parent() ? content.parent() : &content;
    const float scaleX = scene->scaleX(), scaleY = scene->scaleY();
    scene->setScale(1.0f, 1.0f);
    const eng::Size win = eng::Director::instance().winSize();
    auto target =
        eng::RenderTexture::create(static_cast<int>(win.width), static_cast<int>(win.height));
    target->setPosition(win.width / 2, win.height / 2);
    target->clear(0, 0, 0, 1);
    target->begin();
    target->drawNode(scene);
    target->end();
    const eng::Image full = target->readPixels();
    scene->setScale(scaleX, scaleY);
    for (const auto& [node, visible] : shown) node->setVisible(visible);
    const eng::Image small = eng::boxScaled(full, kKeptPictureWidth, kKeptPictureHeight);
    return small.width() > 0 ? small.encodePng() : std::string();
}
