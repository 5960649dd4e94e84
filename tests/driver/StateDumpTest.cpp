// The state dump: every key of the automation contract with its type, and the node fields.
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "DriverTestSupport.h"
#include "engine/Director.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"

using nlohmann::json;

namespace {

// Int is the stricter form of Number, for keys whose value must not turn into a float in the dump.
// MusicOrNull covers a key that has two valid shapes.
enum class Kind { Int, Number, String, Bool, Array, Object, MusicOrNull };

// Number accepts integers and floats alike. MusicOrNull takes null, for no music, or an object
// with both "file" and "loop", whose own types are not looked at here.
bool hasKind(const json& v, Kind kind) {
    switch (kind) {
        case Kind::Int:
            return v.is_number_integer();
        case Kind::Number:
            return v.is_number();
        case Kind::String:
            return v.is_string();
        case Kind::Bool:
            return v.is_boolean();
        case Kind::Array:
            return v.is_array();
        case Kind::Object:
            return v.is_object();
        case Kind::MusicOrNull:
            return v.is_null() || (v.is_object() && v.contains("file") && v.contains("loop"));
    }
    // Reached only with a value outside the enum, since the switch returns for each of its names.
    return false;
}

// Gives each test a Driver of its own on a fresh folder, so neither settings on disk nor the state
// of one run reach the next. Tests act through driver() or straight on the Director instance, and
// then compare what driver().state() reports.
class StateDumpTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The test's name goes into the folder name, so two tests of this fixture never share one.
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        driver_ = std::make_unique<Driver>(driver_test::optionsFor(
            driver_test::freshFolder(std::string("state-") + info->name())));
    }
    Driver& driver() { return *driver_; }

  private:
    // Held by pointer because a Driver needs its options at construction, and those depend on the
    // test's name. It is released with the fixture, after each test.
    std::unique_ptr<Driver> driver_;
};

TEST_F(StateDumpTest, EveryTopLevelKeyHasItsType) {
    // The key is a JSON pointer, so one table reaches nested objects and array elements alike:
    // "/scene_scale/1" is the second element of "scene_scale".
    struct Key {
        const char* pointer;
        Kind kind;
    };
    const Key keys[] = {
        {"/frame", Kind::Int},
        {"/scene", Kind::String},
        {"/scene_scale/0", Kind::Number},
        {"/scene_scale/1", Kind::Number},
        {"/scene_anchor/0", Kind::Number},
        {"/scene_anchor/1", Kind::Number},
        {"/scene_actions", Kind::Int},
        {"/globals/sound_On_Off", Kind::Int},
        {"/globals/Level_Maintain", Kind::Int},
        {"/globals/ScalePixels", Kind::Number},
        {"/globals/Character_HairStyle", Kind::Array},
        {"/globals/Character_HairColor", Kind::Array},
        {"/globals/Character_HairRotate", Kind::Array},
        {"/globals/Character_HairScaleX", Kind::Array},
        {"/globals/Character_HairScaleY", Kind::Array},
        {"/globals/cat_dressup_dress", Kind::Int},
        {"/globals/cat_dressup_sunglass", Kind::Int},
        {"/globals/cat_dressup_background", Kind::Int},
        {"/globals/cat_dressup_toy", Kind::Int},
        {"/globals/cat_dressup_scaf", Kind::Int},
        {"/globals/cat_dressup_shoes", Kind::Int},
        {"/settings", Kind::Object},
        {"/settings/Scale_Ratio", Kind::Number},
        {"/settings/Ad_Gravity_Bottom", Kind::Bool},
        {"/settings_writes", Kind::Int},
        {"/audio/music", Kind::MusicOrNull},
        {"/audio/music_volume", Kind::Number},
        {"/audio/effects_volume", Kind::Number},
        {"/audio/events", Kind::Array},
        {"/platform", Kind::Array},
        {"/message_boxes", Kind::Array},
        {"/log", Kind::Array},
        {"/state", Kind::Object},
        {"/nodes", Kind::Array},
    };
    const json state = driver().state();
    for (const Key& key : keys) {
        const json::json_pointer p(key.pointer);
        // An ASSERT, because at() throws for a pointer that leads nowhere.
        ASSERT_TRUE(state.contains(p)) << key.pointer << " is missing";
        EXPECT_TRUE(hasKind(state.at(p), key.kind)) << key.pointer << " = " << state.at(p);
    }
    // The table shows only that these are arrays. Here their length of 95 and the type of their
    // elements are checked, integers for style and color, any number for rotation and scale.
    for (const char* name : {"Character_HairStyle", "Character_HairColor"}) {
        ASSERT_EQ(state["globals"][name].size(), 95u) << name;
        for (const json& v : state["globals"][name]) EXPECT_TRUE(v.is_number_integer()) << name;
    }
    for (const char* name :
         {"Character_HairRotate", "Character_HairScaleX", "Character_HairScaleY"}) {
        ASSERT_EQ(state["globals"][name].size(), 95u) << name;
        for (const json& v : state["globals"][name]) EXPECT_TRUE(v.is_number()) << name;
    }
    // Checks the shape of whatever entries there are, and passes when there are none. Arguments
    // are dumped as strings even where they stand for numbers.
    for (const json& call : state["platform"]) {
        ASSERT_TRUE(call["method"].is_string()) << call;
        ASSERT_TRUE(call["args"].is_array()) << call;
        for (const json& a : call["args"]) EXPECT_TRUE(a.is_string()) << call;
    }
    for (const json& line : state["log"]) {
        EXPECT_TRUE(line["tag"].is_string()) << line;
        EXPECT_TRUE(line["text"].is_string()) << line;
    }
}

// Values before any frame has run. A script or a test that assumes a starting point relies on
// these, so a change here changes what existing scripts do.
TEST_F(StateDumpTest, StartOfRunValues) {
    const json state = driver().state();
    EXPECT_EQ(state["frame"], 0);
    EXPECT_EQ(state["scene"], "SplashActivity");
    EXPECT_EQ(state["globals"]["sound_On_Off"], 1);
    EXPECT_EQ(state["globals"]["Level_Maintain"], 0);
    EXPECT_DOUBLE_EQ(state["globals"]["ScalePixels"].get<double>(), 100.0);
    // Null and not an empty object, the other half of what MusicOrNull allows.
    EXPECT_TRUE(state["audio"]["music"].is_null());
    EXPECT_DOUBLE_EQ(state["audio"]["music_volume"].get<double>(), 1.0);
    EXPECT_DOUBLE_EQ(state["audio"]["effects_volume"].get<double>(), 1.0);
    EXPECT_TRUE(state["message_boxes"].empty());
}

TEST_F(StateDumpTest, SoundEventsCarryExactlyTheKeysOfTheirOperation) {
    eng::SoundPlayer& sound = eng::Director::instance().soundPlayer();
    // Drops whatever the start of the run has recorded, so that the list below can be compared as
    // a whole.
    sound.clearEvents();
    sound.preloadEffect("Shower.m4a");
    // The id is chosen by the player, so it is kept here and spliced into the expected JSON
    // instead of being written as a number.
    const uint32_t id = sound.playEffect("Shower.m4a", true);
    sound.stopEffect(id);
    sound.stopAllEffects();
    sound.playBackgroundMusic("MainScreen Sound.mp3", true);
    // Ten is far above the usual full volume of 1. It has to show up unchanged in both the event
    // and the current volume, so no clamping takes place on the way.
    sound.setBackgroundMusicVolume(10.0f);
    sound.setEffectsVolume(0.0f);

    const json audio = driver().state()["audio"];
    // Comparing the whole array checks the order of the events and also that none has a key too
    // many: "stop" has no file, "stop_all" has nothing but its op.
    const json expected = json::parse(R"([
        {"op": "preload", "file": "Shower.m4a"},
        {"op": "play", "file": "Shower.m4a", "loop": true, "id": )" +
                                      std::to_string(id) + R"(},
        {"op": "stop", "id": )" + std::to_string(id) +
                                      R"(},
        {"op": "stop_all"},
        {"op": "music", "file": "MainScreen Sound.mp3", "loop": true},
        {"op": "music_volume", "value": 10.0},
        {"op": "effects_volume", "value": 0.0}
    ])");
    EXPECT_EQ(audio["events"], expected);
    // Stopping all effects came before the music started, and the volume calls after it, so the
    // music is still the current one.
    EXPECT_EQ(audio["music"], json::parse(R"({"file": "MainScreen Sound.mp3", "loop": true})"));
    EXPECT_DOUBLE_EQ(audio["music_volume"].get<double>(), 10.0);
    EXPECT_DOUBLE_EQ(audio["effects_volume"].get<double>(), 0.0);
}

TEST_F(StateDumpTest, SettingsAreTyped) {
    // Values are set directly in the store because the script commands have no general way to
    // write a setting.
    eng::SettingsStore& store = eng::Director::instance().settings();
    store.setInt("An_Int", 3);
    store.setFloat("A_Float", 0.75f);
    store.setString("A_Text", "x");
    // This one line has two effects checked below: it stores a bool setting and it opens a message
    // box.
    ASSERT_TRUE(driver().runLine("platform isAdColonyAdAvailable"));
    const json state = driver().state();
    const json& settings = state["settings"];
    EXPECT_EQ(settings["isAdColonyAdAvailable"], true);
    EXPECT_TRUE(settings["An_Int"].is_number_integer());
    EXPECT_EQ(settings["An_Int"], 3);
    // The type is tested apart from the value, because JSON numbers compare equal across integer
    // and float. 0.75 is exact in binary, so going from float to double does not change it.
    EXPECT_TRUE(settings["A_Float"].is_number_float());
    EXPECT_DOUBLE_EQ(settings["A_Float"].get<double>(), 0.75);
    EXPECT_EQ(settings["A_Text"], "x");
    EXPECT_EQ(state["message_boxes"], json::parse(R"([
        {"title": "AdColony ad Available", "text": "AdColony ad Available"}])"));
}

// A small tree under the running layer: a parent moved and scaled, a sprite in it, a menu and
// its button beside it.
struct Fixture {
    // Plain pointers that own nothing. The nodes belong to the tree, so these are valid only as
    // long as the nodes stay in it.
    eng::Node* group = nullptr;
    eng::Sprite* sprite = nullptr;
    eng::Menu* menu = nullptr;
    eng::ImageButton* button = nullptr;
};

// Ownership of each node moves into the tree with add or addButton, which return the plain pointer
// kept in the fixture. The local unique_ptr is empty after that, so names, positions and the like
// are set before the move.
Fixture addFixture(eng::Layer& layer) {
    Fixture f;
    auto group = std::make_unique<eng::Node>();
    group->setName("Test_Group");
    // Size, position and scale are chosen for easy sums: at scale 2 the group covers 200 by 100,
    // and centered on (200, 100) its bottom-left corner is (100, 50). The box and world checks are
    // built on this.
    group->setContentSize({100.0f, 50.0f});
    group->setPosition(200.0f, 100.0f);
    group->setScale(2.0f);
    f.group = layer.add(std::move(group), 7);
    auto sprite = eng::Sprite::create("play_portrait.png");
    // The brackets in the name check that a name with an index is dumped as it is.
    sprite->setName("Test_Sprite[3]");
    sprite->setPosition(10.0f, 20.0f);
    sprite->setTag(42);
    sprite->setFlipX(true);
    f.sprite = f.group->add(std::move(sprite), 2);
    auto menu = eng::Menu::create();
    menu->setName("Test_Menu");
    f.menu = layer.add(std::move(menu), 8);
    auto button = eng::ImageButton::create("play_portrait.png", "play_portrait.png", nullptr);
    button->setName("Test_Button");
    // Disabled while its menu stays enabled, so the dump must report each node's own flag.
    button->setEnabled(false);
    f.button = f.menu->addButton(std::move(button));
    return f;
}

// Gives the first node of that name, or null. The pointer leads into the array passed in, so that
// array must outlive it and stay unchanged.
const json* findNode(const json& nodes, const std::string& name) {
    for (const json& n : nodes)
        if (n["name"] == name) return &n;
    return nullptr;
}

TEST_F(StateDumpTest, NodesAreCompleteAndInTreeOrder) {
    eng::Layer* layer = eng::Director::instance().runningScene()->mainLayer();
    ASSERT_NE(layer, nullptr);
    // The returned pointers are not needed: the nodes are looked up by name in the dump, as a
    // reader of the dump would do.
    addFixture(*layer);
    const json nodes = driver().state()["nodes"];
    ASSERT_FALSE(nodes.empty());

    // The fields each node must have. A node may carry more, as "enabled" on menus and buttons
    // shows.
    const std::set<std::string> fields = {
        "name",     "kind",    "texture", "x",       "y",      "world",  "z",
        "rotation", "scale_x", "scale_y", "anchor",  "width",  "height", "box",
        "opacity",  "visible", "tag",     "actions", "flip_x", "flip_y", "parent"};
    for (const json& n : nodes) {
        for (const std::string& field : fields)
            EXPECT_TRUE(n.contains(field)) << field << " in " << n;
        const std::string kind = n["kind"];
        // Compares two bools, so it fails both when a button or menu lacks the field and when
        // another kind has it.
        EXPECT_EQ(n.contains("enabled"), kind == "button" || kind == "menu") << n;
        EXPECT_TRUE(n["texture"].is_null() || n["texture"].is_string()) << n;
        EXPECT_EQ(n["world"].size(), 2u);
        EXPECT_EQ(n["anchor"].size(), 2u);
        EXPECT_EQ(n["box"].size(), 4u);
        EXPECT_TRUE(n["z"].is_number_integer() && n["tag"].is_number_integer() &&
                    n["opacity"].is_number_integer() && n["actions"].is_number_integer())
            << n;
        EXPECT_TRUE(n["visible"].is_boolean() && n["flip_x"].is_boolean() &&
                    n["flip_y"].is_boolean())
            << n;
    }

    // The layer itself comes first; every node's parent appears before it (depth-first).
    EXPECT_EQ(nodes[0]["kind"], "layer");
    EXPECT_EQ(nodes[0]["parent"], "");
    std::vector<std::string> seen;
    // Starts at 1 because the layer's parent is the empty string, which is no node's name. Parents
    // are matched by name alone, so an earlier node with the same name would satisfy the check
    // too.
    for (size_t i = 1; i < nodes.size(); ++i) {
        const std::string parent = nodes[i]["parent"];
        bool before = false;
        for (size_t j = 0; j < i; ++j) before = before || nodes[j]["name"] == parent;
        EXPECT_TRUE(before) << nodes[i]["name"] << " comes before its parent " << parent;
    }

    const json* group = findNode(nodes, "Test_Group");
    const json* sprite = findNode(nodes, "Test_Sprite[3]");
    const json* menu = findNode(nodes, "Test_Menu");
    const json* button = findNode(nodes, "Test_Button");
    // Must stop the test here, since all four pointers are used without a check below.
    ASSERT_TRUE(group && sprite && menu && button);
    // The elements of a JSON array lie next to each other, so the difference of two pointers is
    // the difference of their places in the dump.
    EXPECT_EQ(sprite - group, 1) << "a child follows its parent at once";
    EXPECT_EQ(button - menu, 1);

    EXPECT_EQ((*group)["kind"], "node");
    EXPECT_TRUE((*group)["texture"].is_null());
    EXPECT_EQ((*group)["z"], 7);
    // The first node is the layer, to which the group was added directly.
    EXPECT_EQ((*group)["parent"], (*nodes.begin())["name"]);
    // The box is left, bottom, width and height in the parent's space, with the scale applied: 200
    // - 200 / 2 = 100, 100 - 100 / 2 = 50, then 100 * 2 and 50 * 2.
    EXPECT_EQ((*group)["box"], json::parse("[100.0, 50.0, 200.0, 100.0]"));

    EXPECT_EQ((*sprite)["kind"], "sprite");
    EXPECT_EQ((*sprite)["texture"], "play_portrait.png");
    EXPECT_EQ((*sprite)["parent"], "Test_Group");
    EXPECT_EQ((*sprite)["tag"], 42);
    EXPECT_EQ((*sprite)["z"], 2);
    EXPECT_EQ((*sprite)["flip_x"], true);
    // Position is dumped as set, relative to the parent. The world values below are the ones that
    // include the group's transform.
    EXPECT_DOUBLE_EQ((*sprite)["x"].get<double>(), 10.0);
    EXPECT_DOUBLE_EQ((*sprite)["y"].get<double>(), 20.0);
    // The size comes from the picture, so it is only required to be positive and the test does not
    // depend on the artwork.
    EXPECT_GT((*sprite)["width"].get<double>(), 0.0);
    // The sprite's anchor point (its position) through the group's transform: the group's
    // bottom-left corner is (100, 50) in the layer and it is scaled by 2.
    EXPECT_NEAR((*sprite)["world"][0].get<double>(), 100.0 + 2.0 * 10.0, 1e-3);
    EXPECT_NEAR((*sprite)["world"][1].get<double>(), 50.0 + 2.0 * 20.0, 1e-3);

    EXPECT_EQ((*menu)["kind"], "menu");
    EXPECT_EQ((*menu)["enabled"], true);
    EXPECT_EQ((*button)["kind"], "button");
    EXPECT_EQ((*button)["texture"], "play_portrait.png");
    EXPECT_EQ((*button)["enabled"], false);
    EXPECT_EQ((*button)["parent"], "Test_Menu");
}

TEST_F(StateDumpTest, DumpToFileWritesTheState) {
    const std::string path = driver_test::freshFolder("state-dump-file") + "/state.json";
    // Moves the run off frame 0, so that the file is seen to hold the present state and not the
    // one at the start.
    ASSERT_TRUE(driver().runLine("frames 3"));
    std::string error;
    ASSERT_TRUE(driver().runLine("dump " + path, &error)) << error;
    const json written = json::parse(driver_test::readFile(path));
    // No frame runs between the dump and this call, so the two must match in full. That also means
    // the dump command leaves no trace of itself in the state.
    EXPECT_EQ(written, driver().state());
    EXPECT_EQ(written["frame"], 3);

    // A dump that cannot be written makes the line fail with a reason, so a script does not go on
    // as if the file were there.
    EXPECT_FALSE(driver().runLine("dump /nonexistent-folder/state.json", &error));
    EXPECT_NE(error.find("cannot write"), std::string::npos) << error;
}

}  // namespace
