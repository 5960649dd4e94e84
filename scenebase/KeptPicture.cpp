/*
 * Hides the unwanted nodes, briefly gives the live scene a small transform to draw it into an
 * off-screen target, then puts transform and visibility back before returning the pixels.
 */
#include "scenebase/KeptPicture.h"

#include <utility>

#include "engine/Director.h"
#include "engine/RenderTexture.h"

eng::Image keptPicture(eng::Layer& content, const std::vector<eng::Node*>& leftOut) {
    // Each node's visibility is noted before hiding, so one already hidden stays hidden
    // afterwards. List a node once: a second entry would note false and, restored last, leave it
    // hidden.
    std::vector<std::pair<eng::Node*, bool>> shown;
    for (eng::Node* node : leftOut) {
        if (!node) continue;
        shown.push_back({node, node->visible()});
        node->setVisible(false);
    }
    // Drawn from its corner at the picture's scale, whatever a banner did to the view.
    eng::Node* scene = content.parent() ? content.parent() : &content;
    // Both scales are kept because applySceneChange can shrink the vertical one alone.
    const float scaleX = scene->scaleX(), scaleY = scene->scaleY();
    const eng::Vec2 anchor = scene->anchor(), at = scene->position();
    const eng::Size win = eng::Director::instance().winSize();
    scene->setAnchor({0, 0});
    scene->setPosition(0, 0);
    // A 1024 x 768 window gives 256 / 1024 = 0.25 on both axes.
    scene->setScale(kKeptPictureWidth / win.width, kKeptPictureHeight / win.height);
    auto target = eng::RenderTexture::create(kKeptPictureWidth, kKeptPictureHeight);
    target->setPosition(kKeptPictureWidth / 2.0f, kKeptPictureHeight / 2.0f);
    target->clear(0, 0, 0, 1);
    target->begin();
    target->drawNode(scene);
    target->end();
    eng::Image picture = target->readPixels();
    scene->setScale(scaleX, scaleY);
    scene->setPosition(at);
    scene->setAnchor(anchor);
    for (const auto& [node, visible] : shown) node->setVisible(visible);
    return picture;
}
