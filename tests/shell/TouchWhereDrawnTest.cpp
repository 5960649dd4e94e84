// A touch acts on what is drawn under the finger, whatever the view's scale: after the platform
// side shrinks the view for its banner, every scene takes the finger where its pictures are
// shown, not where they would be at full height.
#include <cmath>
#include <cstdio>
#include <iomanip>
#include <sstream>
#include <string>
#include <vector>

#include "ShellTest.h"
#include "engine/Director.h"

namespace shell_test {
namespace {

enum class Where { Splash, Home, Selection, Bath, Salon, Dressup };

struct TargetCase {
    const char* name;
    Where where;
    // The node that the finger touches, a child of the scene's layer.
    const char* target;
    // What shows that the touch acted on it, read from the dump after the tap.
    const char* key;  // a scene name ("scene"), a state member, or a node's texture
    json expected;
    // A node that the scene puts at the touch point, "" for none: it must be drawn under the
    // finger too (the salon's brush cuts and colours there, the bath's brush stamps the cream).
    const char* follower = "";
};

const TargetCase kCases[] = {
    {"SplashPlay", Where::Splash, "Play_Sprite", "scene", "HelloWorld"},
    {"HomeSoundIcon", Where::Home, "Sound_Icon", "texture:Sound_Icon", "set_4.png"},
    {"SelectionRightCard", Where::Selection, "Right_Character", "scene", "Character1_bath"},
    {"SelectionLeftCard", Where::Selection, "Left_Character", "scene", "Character2_bath"},
    {"BathValve", Where::Bath, "Valve_Sprite", "state:Shower_On", 1, "Brush_Sprite"},
    {"SalonScissors", Where::Salon, "Tool_Icon[2]", "state:Tool_Selected",
     json::array({0, 0, 1, 0, 0, 0}), "Brush_Dot"},
    {"SalonSwatch", Where::Salon, "Color_Swatch[6]", "state:Color_Selected",
     json::array({0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}), "Blower_Dot"},
    {"DressupHat", Where::Dressup, "Hat_Thumb[2]", "state:Hat_Count", 1},
};

const int kScales[] = {100, 80, 51};

class TouchWhereDrawnTest : public ShellTest {
  protected:
    void enter(Where where) {
        switch (where) {
            case Where::Splash:
                break;
            case Where::Home:
                goHome();
                break;
            case Where::Selection:
                goSelection();
                break;
            case Where::Bath:
                goToScene(SceneKind::Bath, 1);
                run("frames 1\n");
                break;
            case Where::Salon:
                goToScene(SceneKind::Salon, 1);
                run("frames 1\n");
                break;
            case Where::Dressup:
                goToScene(SceneKind::Dressup, 1);
                run("frames 1\n");
                break;
        }
    }
    static eng::Layer& layer() { return *eng::Director::instance().runningScene()->mainLayer(); }
    // Where a point of the layer is drawn on the window (design points), through the scene's
    // scale and anchor.
    static eng::Vec2 drawnAt(eng::Vec2 layerPoint) {
        return layer().convertToWorldSpace(layerPoint);
    }
    json acted(const std::string& key) const {
        if (key == "scene") return scene();
        if (key.rfind("state:", 0) == 0) return state()["state"][key.substr(6)];
        return node(key.substr(8))["texture"];
    }
};

TEST_F(TouchWhereDrawnTest, ATapActsOnWhatIsDrawnUnderTheFingerAtEveryViewScale) {
    for (int percent : kScales) {
        for (const TargetCase& c : kCases) {
            SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(percent) + " %");
            relaunch(freshFolder("_" + std::string(c.name) + "_" + std::to_string(percent)));
            enter(c.where);
            run("platform ScaleMyView " + std::to_string(percent) + "\nwait 0.6\n");
            ASSERT_NEAR(eng::Director::instance().runningScene()->scaleY(), percent / 100.0f,
                        1e-4f);

            eng::Node* target = layer().childByName(c.target);
            ASSERT_NE(target, nullptr);
            ASSERT_EQ(target->parent(), &layer());
            // Well inside the picture, in its upper part: the squeeze draws everything higher
            // than its place in the layer, so a point taken unconverted leaves the picture
            // through its top soonest.
            const eng::Rect box = target->boundingBox();
            const eng::Vec2 finger =
                drawnAt({box.origin.x + box.size.width / 2, box.origin.y + box.size.height * 0.7f});
            std::ostringstream tap;
            tap << std::setprecision(9) << "tap " << finger.x << " " << finger.y << "\nframes 1\n";
            run(tap.str());
            EXPECT_EQ(acted(c.key), c.expected) << "tapped at " << finger.x << ", " << finger.y;

            if (*c.follower) {
                const eng::Node* follower = layer().childByName(c.follower);
                ASSERT_NE(follower, nullptr);
                const eng::Vec2 shown = drawnAt(follower->position());
                EXPECT_NEAR(shown.x, finger.x, 1e-3) << c.follower;
                EXPECT_NEAR(shown.y, finger.y, 1e-3) << c.follower;
            }
        }
    }
}

// The debug lines go on telling what they told: the home and the character selection the point
// on the window, the bath and the splash the point in their own space.
TEST_F(TouchWhereDrawnTest, DebugLinesTellTheWindowPointOrTheScenePointAsBefore) {
    struct LineCase {
        Where where;
        const char* format;
        bool windowPoint;
    };
    const LineCase cases[] = {
        {Where::Home, "Began --->  X : %f  Y : %f", true},
        {Where::Home, "Ended --->  X : %f  Y : %f", true},
        {Where::Selection, "Began --->  X : %f  Y : %f", true},
        {Where::Selection, "Ended --->  X : %f  Y : %f", true},
        {Where::Bath, "Ended --->  X : %f  Y : %f", false},
        {Where::Splash, "ccp(POSX*%2.0f,POSY*%2.0f)", false},
    };
    // A point on nothing that acts, in the view shrunk to 51 %.
    const eng::Vec2 finger{900, 700};
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.format);
        relaunch(freshFolder("_" + std::to_string(static_cast<int>(c.where))));
        enter(c.where);
        run("platform ScaleMyView 51\nwait 0.6\n");
        const eng::Vec2 inScene = layer().convertToNodeSpace(finger);
        ASSERT_GT(std::abs(inScene.y - finger.y), 1.0f) << "the two points must differ";
        const eng::Vec2 p = c.windowPoint ? finger : inScene;
        char line[96];
        std::snprintf(line, sizeof line, c.format, p.x, p.y);
        run("tap 900 700\n");
        EXPECT_EQ(countLog(state(), line), 1) << line;
    }
}

}  // namespace
}  // namespace shell_test
