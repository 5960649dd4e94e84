// The sounds each scene lists are what the scene before it has decoded ahead: a sound its build
// preloads that the list misses would be decoded, or waited for, in the scene's first frame.
#include <set>

#include "ShellTest.h"
#include "engine/Director.h"

namespace {

using shell_test::characterTestName;
using shell_test::freshFolder;
using shell_test::launch;

const SceneKind kKinds[] = {SceneKind::Splash, SceneKind::Home,  SceneKind::CharacterSelection,
                            SceneKind::Bath,   SceneKind::Salon, SceneKind::Dressup,
                            SceneKind::Album};

// Drops order and repeats, so a sound preloaded twice counts the same as one preloaded once.
std::set<std::string> setOf(const std::vector<std::string>& names) {
    return std::set<std::string>(names.begin(), names.end());
}

// True for an empty list, so a caller that needs real proof has to check first that there is
// something to look for.
bool holds(const std::set<std::string>& all, const std::vector<std::string>& some) {
    for (const std::string& name : some)
        if (!all.count(name)) return false;
    return true;
}

// The parameter is a character number from the character table.
class SceneSounds : public ::testing::TestWithParam<int> {};

TEST_P(SceneSounds, ASceneBuildPreloadsExactlyTheSoundsItLists) {
    auto driver = launch(freshFolder());
    SceneRouter& router = driver->app().router();
    eng::SoundPlayer& sound = eng::Director::instance().soundPlayer();
    for (SceneKind kind : kKinds) {
        SCOPED_TRACE(static_cast<int>(kind));
        // Forgets the events of the launch and of the previous kind, so that what is read below
        // comes from this build alone.
        sound.clearEvents();
        auto scene = router.newScene(kind, GetParam());
        std::vector<std::string> preloaded;
        for (const eng::SoundEvent& e : sound.events())
            if (e.op == "preload") preloaded.push_back(e.file);
        // Equality works both ways: a preload missing from the list fails, and so does a listed
        // sound that the build never preloads.
        EXPECT_EQ(setOf(preloaded), setOf(router.sceneSounds(kind, GetParam())));
    }
}

TEST_P(SceneSounds, EachSceneBringsTheSoundsOfTheScenesAfterIt) {
    auto driver = launch(freshFolder());
    SceneRouter& router = driver->app().router();
    const int c = GetParam();
    // Always asks for the character under test, even for home and the selection.
    const auto coming = [&](SceneKind kind) { return setOf(router.comingSounds(kind, c)); };
    // Before a character is chosen any bath can come next, so both scenes must bring the bath
    // sounds of every row, not just those of c.
    for (const CharacterDef& character : characterTable()) {
        const std::vector<std::string> bath = router.sceneSounds(SceneKind::Bath, character.number);
        ASSERT_FALSE(bath.empty());
        EXPECT_TRUE(holds(coming(SceneKind::Home), bath)) << character.number;
        EXPECT_TRUE(holds(coming(SceneKind::CharacterSelection), bath)) << character.number;
    }
    // From here on the character is fixed. These are subset checks, so a scene may bring more than
    // the sounds named.
    EXPECT_TRUE(holds(coming(SceneKind::Bath), router.sceneSounds(SceneKind::Salon, c)));
    EXPECT_TRUE(holds(coming(SceneKind::Bath), router.sceneSounds(SceneKind::Dressup, c)));
    EXPECT_TRUE(holds(coming(SceneKind::Salon), router.sceneSounds(SceneKind::Dressup, c)));
    auto scene = router.newScene(SceneKind::Bath, c);
    // A built scene must report the same set as the router does for its kind and character.
    EXPECT_EQ(setOf(scene->comingSounds()), coming(SceneKind::Bath));
}

// The name function builds test names such as character1 from the numbers; the test library needs
// them to be unique, so no two table rows may share a number.
INSTANTIATE_TEST_SUITE_P(EachCharacter, SceneSounds,
                         ::testing::ValuesIn(shell_test::characterNumbers()), characterTestName);

}  // namespace
