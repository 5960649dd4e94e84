/*
 * Makes a node, sets it up while the function still holds it, and then moves it into its parent.
 * The raw pointer handed back is for later use by the scene, not for deleting.
 */
#include "scenebase/Placement.h"

eng::Sprite* placeSprite(eng::Node& parent, const std::string& picture, const std::string& name,
                         eng::Vec2 at, float scaleX, float scaleY, int z) {
    auto sprite = eng::Sprite::create(picture);
    sprite->setName(name);
    sprite->setPosition(at);
    sprite->setScale(scaleX, scaleY);
    return parent.add(std::move(sprite), z);
}

eng::Menu* placeMenu(eng::Node& parent, const std::string& name, int z) {
    auto menu = eng::Menu::create();
    menu->setName(name);
    // The local is spent after this move, so the name has to be set before it.
    return parent.add(std::move(menu), z);
}

eng::ImageButton* placeButton(eng::Menu& menu, const std::string& picture, const std::string& name,
                              eng::Vec2 offset, float scaleX, float scaleY,
                              eng::ImageButton::Handler handler) {
    // The handler is moved on as well; the button calls it with itself as the argument.
    auto button = eng::ImageButton::create(picture, picture, std::move(handler));
    button->setName(name);
    button->setPosition(offset);
    button->setScale(scaleX, scaleY);
    return menu.addButton(std::move(button));
}
