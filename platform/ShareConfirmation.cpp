/*
 * Puts one sprite over the running scene and lets a single action chain animate it and finally
 * detach it, so no caller has to clean up.
 */
#include "platform/ShareConfirmation.h"

#include <memory>

#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/Sprite.h"

namespace {

// Above everything a scene puts on its layers.
constexpr int kAboveTheScene = 100000;
constexpr float kPopSeconds = 0.2f;
constexpr float kSettleSeconds = 0.1f;
constexpr float kFadeSeconds = 0.5f;
// The hold is what the other phases leave of the total: 1.6 - 0.2 - 0.1 - 0.5 = 0.8 seconds.
// Lengthening a phase shortens it.
constexpr float kHoldSeconds =
    kShareConfirmationSeconds - kPopSeconds - kSettleSeconds - kFadeSeconds;

}  // namespace

void showShareConfirmation() {
    eng::Director& director = eng::Director::instance();
    eng::Scene* scene = director.runningScene();
    if (!scene) return;
    if (eng::Node* old = scene->childByName(kShareConfirmationName)) old->removeFromParent();
    std::unique_ptr<eng::Sprite> sprite = eng::Sprite::create("share_copied.png");
    sprite->setName(kShareConfirmationName);
    const eng::Size design = director.winSize();
    sprite->setPosition(design.width / 2, design.height / 2);
    sprite->setScale(0.3f);
    eng::Sprite* shown = scene->add(std::move(sprite), kAboveTheScene);
    if (!shown) return;
    // Grows from 0.3 past full size to 1.15, then settles at 1.0. The fade to 255 keeps the
    // picture opaque and serves as the hold.
    shown->runAction(eng::sequence(eng::scaleTo(kPopSeconds, 1.15f),
                                   eng::scaleTo(kSettleSeconds, 1.0f),
                                   eng::fadeTo(kHoldSeconds, 255), eng::fadeTo(kFadeSeconds, 0),
                                   eng::callFunction([shown] { shown->removeFromParent(); })));
}
