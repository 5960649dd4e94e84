// Touch routing: menus take the touches that begin on their buttons, layers get the rest.
#include "EngineTest.h"
#include "engine/Menu.h"

using eng::TouchPhase;
using enginetest::EngineTest;
using enginetest::RecordingLayer;

// Sets up one menu with one button on a recording layer, so a test can tell who got a touch: the
// button's counter or the layer's list of calls.
class MenuTouchTest : public EngineTest {
  protected:
    // The base set-up must run first, since it resets the director and writes the pictures the
    // button loads. One test calls this again to start over; pressed_ is not set back here.
    void SetUp() override {
        EngineTest::SetUp();
        layer_ = startScene();
        menu_ = layer_->add(eng::Menu::create());
        // Offset (310, -160) from the window centre: the button shows at (822, 224), 100 x 60.
        button_ = addButton(menu_, {310, -160}, &pressed_);
    }
    // The click handler keeps the counter's address, so the counter must live as long as the
    // button can be pressed. The menu takes over the button, and the pointer returned is only
    // borrowed.
    eng::ImageButton* addButton(eng::Menu* menu, eng::Vec2 offset, int* counter) {
        auto b = eng::ImageButton::create("button.png", "button_pressed.png",
                                          [counter](eng::ImageButton*) { ++*counter; });
        b->setPosition(offset);
        return menu->addButton(std::move(b));
    }
    void send(TouchPhase phase, std::initializer_list<eng::Touch> touches) {
        eng::Director::instance().dispatchTouches(phase, eng::TouchSet(touches));
    }
    // Both steps use touch id 0 at the same point, so a tap that misses the menu leaves two calls
    // in the layer.
    void tap(float x, float y) {
        send(TouchPhase::Began, {touchAt(0, x, y)});
        send(TouchPhase::Ended, {touchAt(0, x, y)});
    }

    // These pointers do not own anything. The nodes belong to the running scene, so the pointers
    // go stale when their node is freed or the director is reset.
    RecordingLayer* layer_ = nullptr;
    eng::Menu* menu_ = nullptr;
    eng::ImageButton* button_ = nullptr;
    int pressed_ = 0;
};

TEST_F(MenuTouchTest, MenuButtonsArePlacedByOffsetsFromTheWindowCentre) {
    // The window centre is (512, 384), so the offset leads to 512 + 310 = 822 and 384 - 160 = 224.
    const eng::Vec2 centre = menu_->convertToWorldSpace(button_->position());
    EXPECT_FLOAT_EQ(centre.x, 822);
    EXPECT_FLOAT_EQ(centre.y, 224);
    EXPECT_EQ(button_->contentSize(), eng::Size(100, 60));
}

TEST_F(MenuTouchTest, TouchOnAnEnabledButtonIsSwallowed) {
    // The button reaches 50 to each side and 30 up and down from (822, 224), so x 772 to 872 and y
    // 194 to 254 are inside. 771 and 255 miss it by a single unit.
    struct Case {
        float x, y;
        bool onButton;
    } cases[] = {
        {822, 224, true},  {772, 194, true},
        {872, 254, true},  // centre and corners (edges inside)
        {771, 224, false}, {822, 255, false},
        {100, 100, false},
    };
    for (const Case& c : cases) {
        layer_->calls.clear();
        pressed_ = 0;
        tap(c.x, c.y);
        EXPECT_EQ(pressed_, c.onButton ? 1 : 0) << c.x << ", " << c.y;
        EXPECT_EQ(layer_->calls.size(), c.onButton ? 0u : 2u)
            << "the layer sees exactly the touches that missed the button, at " << c.x << ", "
            << c.y;
    }
}

TEST_F(MenuTouchTest, ActivatesOnlyWhenTheTouchEndsOnTheSameButton) {
    int otherPressed = 0;
    addButton(menu_, {0, 0}, &otherPressed);  // at the window centre
    send(TouchPhase::Began, {touchAt(0, 822, 224)});
    EXPECT_TRUE(button_->isSelected());
    EXPECT_EQ(pressed_, 0) << "nothing happens before the finger is lifted";

    // This point lies on neither button.
    send(TouchPhase::Moved, {touchAt(0, 600, 300)});
    EXPECT_FALSE(button_->isSelected()) << "moving off shows the normal picture";
    send(TouchPhase::Moved, {touchAt(0, 830, 230)});
    EXPECT_TRUE(button_->isSelected()) << "moving back shows the pressed picture again";
    // The finger now rests on the other button and is lifted there, which must press neither of
    // the two.
    send(TouchPhase::Moved, {touchAt(0, 512, 384)});
    send(TouchPhase::Ended, {touchAt(0, 512, 384)});
    EXPECT_EQ(pressed_, 0);
    EXPECT_EQ(otherPressed, 0) << "a touch that began elsewhere never activates a button";
    EXPECT_FALSE(button_->isSelected());
    EXPECT_TRUE(layer_->calls.empty()) << "the whole touch stays with the menu";

    send(TouchPhase::Began, {touchAt(0, 822, 224)});
    send(TouchPhase::Moved, {touchAt(0, 600, 300)});
    // (850, 210) is another point of the same button: the end need not be where the touch began,
    // and having left the button in between does no harm.
    send(TouchPhase::Moved, {touchAt(0, 850, 210)});
    send(TouchPhase::Ended, {touchAt(0, 850, 210)});
    EXPECT_EQ(pressed_, 1);
}

TEST_F(MenuTouchTest, CancelledTouchActivatesNothing) {
    send(TouchPhase::Began, {touchAt(0, 822, 224)});
    send(TouchPhase::Cancelled, {touchAt(0, 822, 224)});
    EXPECT_EQ(pressed_, 0);
    EXPECT_FALSE(button_->isSelected());
    EXPECT_TRUE(layer_->calls.empty());
    // The claim is gone: the next touch elsewhere reaches the layer.
    tap(100, 100);
    EXPECT_EQ(layer_->calls.size(), 2u);
}

TEST_F(MenuTouchTest, TouchThatBeginsAgainWithoutAnEndReleasesTheMenu) {
    send(TouchPhase::Began, {touchAt(0, 822, 224)});
    send(TouchPhase::Began, {touchAt(0, 822, 224)});  // the end of the first one was lost
    // One end answers two begins, so exactly one press may be counted. The tap that follows shows
    // that no stale claim is left in the menu.
    send(TouchPhase::Ended, {touchAt(0, 822, 224)});
    EXPECT_EQ(pressed_, 1);
    tap(822, 224);
    EXPECT_EQ(pressed_, 2);
    EXPECT_TRUE(layer_->calls.empty());
}

// A cancelled touch is no release: a layer that does not handle cancellation sees nothing.
TEST_F(MenuTouchTest, CancelledLayerTouchIsNotAnEndedOne) {
    send(TouchPhase::Began, {touchAt(3, 100, 100)});
    send(TouchPhase::Cancelled, {touchAt(3, 100, 100)});
    // RecordingLayer overrides no handler for cancellation, so a cancel passed on as an end would
    // show up here as a second call.
    ASSERT_EQ(layer_->calls.size(), 1u);
    EXPECT_EQ(layer_->calls[0].phase, TouchPhase::Began);
}

TEST_F(MenuTouchTest, ButtonsThatCannotBeTouchedLetTheTouchThrough) {
    struct Case {
        const char* what;
        std::function<void()> apply;
    } cases[] = {
        {"disabled button", [this] { button_->setEnabled(false); }},
        {"invisible button", [this] { button_->setVisible(false); }},
        {"disabled menu", [this] { menu_->setEnabled(false); }},
        {"invisible menu", [this] { menu_->setVisible(false); }},
        {"invisible ancestor", [this] { layer_->setVisible(false); }},
        {"parked button", [this] { button_->setPosition(10000, 10000); }},
    };
    for (const Case& c : cases) {
        // Each case starts from a new scene, otherwise one disabled part would hide the effect of
        // the next. The lambdas reach button_, menu_ and layer_ through this, so they act on the
        // nodes just made.
        SetUp();
        c.apply();
        tap(822, 224);
        EXPECT_EQ(pressed_, 0) << c.what;
        // This holds for the invisible ancestor too, where the hidden node is the layer itself:
        // hiding it stops its menu but not its own touches.
        EXPECT_EQ(layer_->calls.size(), 2u) << c.what << ": the layer gets the touch";
    }
}

TEST_F(MenuTouchTest, TopmostMenuTakesTheTouch) {
    int upperPressed = 0;
    // Layer order 1 puts this menu above the first, and its button lies exactly over the other
    // one, so only the order decides who is pressed.
    eng::Menu* upper = layer_->add(eng::Menu::create(), 1);
    addButton(upper, {310, -160}, &upperPressed);
    // The lower menu is re-layered above it afterwards.
    tap(822, 224);
    EXPECT_EQ(upperPressed, 1);
    EXPECT_EQ(pressed_, 0);
    // Both menus now have order 1. Among equals the one placed last is on top, so the touch goes
    // to the lower menu of before.
    layer_->reorderChild(menu_, 1);
    tap(822, 224);
    EXPECT_EQ(pressed_, 1);
    EXPECT_EQ(upperPressed, 1);
}

TEST_F(MenuTouchTest, MultiTouchSplitsBetweenMenuAndLayer) {
    // Touch 1 begins on the button and is claimed by the menu; the other two miss it and reach the
    // layer together in one call.
    send(TouchPhase::Began, {touchAt(1, 822, 224), touchAt(2, 100, 100), touchAt(3, 200, 100)});
    ASSERT_EQ(layer_->calls.size(), 1u);
    EXPECT_EQ(layer_->calls[0].ids, (std::vector<int>{2, 3})) << "one set, without the menu's";
    // Touch 3 did not move and is not in this set, so the layer hears of touch 2 alone.
    send(TouchPhase::Moved, {touchAt(1, 830, 224), touchAt(2, 110, 100)});
    ASSERT_EQ(layer_->calls.size(), 2u);
    EXPECT_EQ(layer_->calls[1].ids, (std::vector<int>{2}));
    send(TouchPhase::Ended, {touchAt(1, 830, 224)});
    EXPECT_EQ(layer_->calls.size(), 2u) << "no call for an empty set";
    EXPECT_EQ(pressed_, 1);
}

TEST_F(MenuTouchTest, ButtonHandlerMayRemoveItsOwnMenu) {
    int removed = 0;
    auto b = eng::ImageButton::create("button.png", "", [&](eng::ImageButton* self) {
        ++removed;
        // The menu is removed while the handler of its own button is still running. Removal
        // therefore may not free the nodes at once, or the code that called the handler would
        // return into a dead button.
        self->parent()->removeFromParent();
    });
    b->setPosition(-300, 0);
    menu_->addButton(std::move(b));
    tap(212, 384);
    EXPECT_EQ(removed, 1);
    frames(1);  // the menu is freed here
    // The button is gone, so this tap falls through to the layer and makes the two calls counted
    // below. From here on menu_ and button_ must not be used.
    tap(212, 384);
    EXPECT_EQ(removed, 1);
    EXPECT_EQ(layer_->calls.size(), 2u);
}

TEST_F(MenuTouchTest, ButtonPicturesFollowSelectionAndSwaps) {
    EXPECT_EQ(button_->normalImageName(), "button.png");
    EXPECT_EQ(button_->pressedImageName(), "button_pressed.png");
    button_->setNormalImage("wide.png");
    EXPECT_EQ(button_->normalImageName(), "wide.png");
    // The content size is taken from the new normal picture, which is 200 x 50 in the test
    // package.
    EXPECT_EQ(button_->contentSize(), eng::Size(200, 50));
}

TEST_F(MenuTouchTest, BackKeyGoesToTheKeypadEnabledMainLayer) {
    // The keypad is off until it is asked for, so the first back key must leave the count at 0.
    eng::Director::instance().dispatchBackKey();
    EXPECT_EQ(layer_->backKeys, 0);
    layer_->setKeypadEnabled(true);
    eng::Director::instance().dispatchBackKey();
    EXPECT_EQ(layer_->backKeys, 1);
}

TEST_F(MenuTouchTest, ViewAndDesignCoordinatesConvertBothWays) {
    eng::Director& d = eng::Director::instance();
    // View y runs down from the top and design y runs up from the bottom, with each axis scaled by
    // itself. In the 2048 x 1536 view (1644, 1088) gives x = 1644 / 2 = 822 and y = (1536 - 1088)
    // / 2 = 224.
    struct Case {
        eng::Size view;
        eng::Vec2 inView, design;
    } cases[] = {
        {{1024, 768}, {0, 0}, {0, 768}},          {{1024, 768}, {822, 544}, {822, 224}},
        {{2048, 1536}, {1644, 1088}, {822, 224}}, {{800, 600}, {400, 0}, {512, 768}},
        {{800, 300}, {0, 300}, {0, 0}},  // stretched: x and y scale differently
    };
    for (const Case& c : cases) {
        d.setViewSize(c.view);
        const eng::Vec2 gl = d.convertToGL(c.inView);
        EXPECT_NEAR(gl.x, c.design.x, 1e-3) << c.view.width << "x" << c.view.height;
        EXPECT_NEAR(gl.y, c.design.y, 1e-3) << c.view.width << "x" << c.view.height;
        const eng::Vec2 back = d.convertToView(c.design);
        EXPECT_NEAR(back.x, c.inView.x, 1e-3);
        EXPECT_NEAR(back.y, c.inView.y, 1e-3);
    }
    // Touches in a larger view still hit the button.
    d.setViewSize({2048, 1536});
    // The view point is written out instead of using touchAt, so the hit depends on the director's
    // conversion alone and not on a round trip through it.
    send(TouchPhase::Began, {{0, {1644, 1088}}});
    send(TouchPhase::Ended, {{0, {1644, 1088}}});
    EXPECT_EQ(pressed_, 1);
}
