/*
 * Builds the character selection screen and turns a touch into a change of scene. init() places
 * the background, the Home button and one card per row of the character table, puts Level_Maintain
 * back to 0 and schedules AnimationStart(). It stores the cards from left to right, and
 * touchesBegan() walks them in that order, so the order made at start-up decides which card
 * answers. The touch handlers share Touch_Point, and Home and the back key take the same way out.
 */
#include "scenes/LevelScreen.h"

#include <algorithm>

#include "engine/Log.h"
#include "makeover/CharacterTable.h"
#include "makeover/MakeoverSession.h"
#include "platform/demoClass.h"
#include "scenebase/Placement.h"

LevelScreen::LevelScreen(MakeoverSession& session, SceneChanger& scenes)
    : GameScene("LevelScreen", ScreenReport::Sent, scenes), Session(session) {
    State.add("Touch_Point", Touch_Point);
    State.add("Frame_Toggle", Frame_Toggle);
}

bool LevelScreen::init() {
    if (!GameLayer::init()) return false;
    demoClass::AISPromotion_ShowHomeScreenPopup(false);
    demoClass::AISPromotion_ShowMoreButton();
    demoClass::ShowFullScreenAd();
    setKeypadEnabled(true);
    setTouchEnabled(true);

    Background_Sprite = placeSprite(*this, "Background-2.png", "Background_Sprite",
                                    {Win_Size.width / 2, Win_Size.height / 2}, Scale_X, Scale_Y);
    Home_Menu = placeMenu(*this, "Home_Menu");
    Home_Button = placeButton(*Home_Menu, "Home.png", "Home_Button", {240, 280}, Scale_X, Scale_Y,
                              [this](eng::ImageButton* b) { HomeAction(b); });
    // Pointers are sorted, so the table keeps its own order. Cards holds on to them after init(),
    // so the table's rows must stay in place as long as the screen lives.
    std::vector<const CharacterDef*> byPlace;
    for (const CharacterDef& character : characterTable()) byPlace.push_back(&character);
    // touchesBegan() takes the first card hit, so this order is what lets the left card win. Cards
    // at x 700 and 300 are stored as 300, 700; equal x keeps the table's order.
    std::stable_sort(
        byPlace.begin(), byPlace.end(),
        [](const CharacterDef* a, const CharacterDef* b) { return a->card.at.x < b->card.at.x; });
    for (const CharacterDef* character : byPlace) {
        const SelectionCard& card = character->card;
        Cards.push_back(
            {character, placeSprite(*this, card.picture, card.name,
                                    {card.at.x * Scale_X, card.at.y * Scale_Y}, Scale_X, Scale_Y)});
    }

    // Every entry starts a new play-through: the salon and dress-up start fresh.
    Session.Level_Maintain = 0;

    AnimationStart();
    schedule("AnimationStart", 1.0f, [this](float) { AnimationStart(); });
    return true;
}

void LevelScreen::AnimationStart() {
    for (const Card& card : Cards) card.sprite->setTexture(card.character->card.picture);
    // Frame_Toggle starts at 1, so the direct call in init() makes it 0 and the next call makes it
    // 1 again.
    Frame_Toggle = Frame_Toggle == 1 ? 0 : 1;
}

void LevelScreen::touchesBegan(const eng::TouchSet& touches) {
    if (touches.empty()) return;
    Touch_Point = touchPoint(touches);
    // The debug line tells the point on the window; the scene acts on the point in its space.
    const eng::Vec2 window = windowPoint(touches);
    eng::log("Began --->  X : %f  Y : %f", window.x, window.y);
    // Where two cards overlap the left one wins. The left card, Character-1.png, opens
    // Character2_bath (the character table): kept as the design has it.
    for (const Card& card : Cards) {
        if (!card.sprite->boundingBox().containsPoint(Touch_Point)) continue;
        demoClass::AISPromotion_HideMoreButton();
        // The return below ends the walk at the first hit, so one touch asks for one bath at most.
        goToScene(SceneKind::Bath, card.character->number);
        return;
    }
}

void LevelScreen::touchesMoved(const eng::TouchSet& touches) {
    if (touches.empty()) return;
    Touch_Point = touchPoint(touches);
    const eng::Vec2 window = windowPoint(touches);
    eng::log("Moved --->  X : %f  Y : %f", window.x, window.y);
}

void LevelScreen::touchesEnded(const eng::TouchSet& touches) {
    if (touches.empty()) return;
    Touch_Point = touchPoint(touches);
    const eng::Vec2 window = windowPoint(touches);
    eng::log("Ended --->  X : %f  Y : %f", window.x, window.y);
}

void LevelScreen::HomeAction(eng::ImageButton*) {
    goToScene(SceneKind::Home);
}

void LevelScreen::keyBackClicked() {
    goToScene(SceneKind::Home);
}
