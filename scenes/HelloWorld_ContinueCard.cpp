// Home's card of the kept make-over: a frame of our own beside Start holding the small picture
// the make-over was kept with; a tap goes back to it.
#include <algorithm>

#include "engine/Director.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Texture.h"
#include "scenebase/KeptPicture.h"
#include "scenebase/Placement.h"
#include "scenes/HelloWorld.h"

namespace {

// Above Start, clear of the title's letters and the characters.
const eng::Vec2 kCardAt{822, 385};
// The part of the frame the picture fills, in the frame's own points.
const eng::Size kPictureArea{176, 132};
const eng::Vec2 kPictureAt{108, 88};

}  // namespace

void HelloWorld::create_ContinueCard() {
    if (!Kept) return;
    Continue_Card = placeSprite(*this, "continue_card.png", "Continue_Card",
                                {kCardAt.x * Scale_X, kCardAt.y * Scale_Y}, Scale_X, Scale_Y);
    // A picture that is not the size the game keeps is not shown, however it decodes: the card
    // keeps its frame.
    int width = 0, height = 0;
    eng::Image picture;
    if (!Kept->picture.size(&width, &height) || width != kKeptPictureWidth ||
        height != kKeptPictureHeight ||
        !Kept->picture.pixels("the kept make-over's picture", &picture))
        return;
    auto shown =
        eng::Sprite::createWithTexture(eng::Texture::fromImage(picture, "Continue_Picture"));
    shown->setName("Continue_Picture");
    shown->setPosition(kPictureAt);
    shown->setScale(
        std::min(kPictureArea.width / kKeptPictureWidth, kPictureArea.height / kKeptPictureHeight));
    Continue_Picture = Continue_Card->add(std::move(shown), 1);
}

void HelloWorld::Continue_Action() {
    eng::log("Continue the kept make-over");
    eng::Director::instance().soundPlayer().playEffect("other button.mp3", false);
    if (Continue_Kept) Continue_Kept();
}
