// The pictures each scene lists are what the engine decodes and uploads ahead of it: a picture
// its build asks for that the list misses would be decoded in the frame that first shows the
// scene. Once a character is chosen, the other characters' pictures are not kept coming.
#include <set>

#include "ShellTest.h"
#include "engine/Director.h"

namespace {

using shell_test::characterNumbers;
using shell_test::characterTestName;
using shell_test::freshFolder;
using shell_test::launch;

const SceneKind kKinds[] = {SceneKind::Splash, SceneKind::Home,  SceneKind::CharacterSelection,
                            SceneKind::Bath,   SceneKind::Salon, SceneKind::Dressup};

const char* kindName(SceneKind kind) {
    const char* names[] = {"splash", "home", "selection", "bath", "salon", "dress-up"};
    return names[static_cast<int>(kind)];
}

// A session part-way through a make-over: dyed and curled hair, a dress, sunglasses and a
// background chosen, handed over from the salon.
void playSession(MakeoverSession& session) {
    session.Level_Maintain = 1;
    session.dress.cat_dressup_dress = 3;
    session.dress.cat_dressup_sunglass = 14;
    session.dress.cat_dressup_background = 5;
    for (int i = 0; i < kHairStrands; ++i) {
        session.hair.Character_HairColor[i] = i % kHairColors;
        session.hair.Character_HairStyle[i] = i % 2;
    }
}

class ScenePictures : public ::testing::TestWithParam<int> {};

TEST_P(ScenePictures, EveryPictureASceneBuildAsksForIsListed) {
    auto driver = launch(freshFolder());
    GameApp& app = driver->app();
    eng::TextureCache& cache = eng::Director::instance().textureCache();
    const std::vector<std::string>& package =
        eng::Director::instance().fileUtils().manifestPictures();
    for (bool played : {false, true}) {
        for (SceneKind kind : kKinds) {
            SCOPED_TRACE(std::string(kindName(kind)) + (played ? ", played session" : ""));
            if (played) playSession(app.session());
            std::vector<std::string> listed = app.router().scenePictures(kind, GetParam());
            const std::vector<std::string> later = app.router().laterPictures(kind);
            listed.insert(listed.end(), later.begin(), later.end());
            const std::set<std::string> names(listed.begin(), listed.end());
            cache.removeAllTextures();
            auto scene = app.router().newScene(kind, GetParam());
            ASSERT_NE(scene->mainLayer(), nullptr);
            size_t asked = 0;
            for (const std::string& picture : package) {
                if (!cache.contains(picture)) continue;
                ++asked;
                EXPECT_TRUE(names.count(picture)) << picture << " is asked for but not listed";
            }
            EXPECT_GT(asked, 0u);
        }
    }
}

TEST_P(ScenePictures, AChosenCharacterComesWithNoOtherCharactersPictures) {
    auto driver = launch(freshFolder());
    SceneRouter& router = driver->app().router();
    std::set<std::string> others, own;
    for (SceneKind kind : {SceneKind::Bath, SceneKind::Salon, SceneKind::Dressup}) {
        for (const CharacterDef& character : characterTable()) {
            std::set<std::string>& into = character.number == GetParam() ? own : others;
            for (const std::string& name : router.scenePictures(kind, character.number))
                into.insert(name);
        }
    }
    for (const std::string& name : own) others.erase(name);
    ASSERT_FALSE(others.empty());

    // The selection leads to every bath; home's title stays long enough to bring them too,
    // where the selection is passed in a moment.
    for (SceneKind before : {SceneKind::CharacterSelection, SceneKind::Home}) {
        SCOPED_TRACE(kindName(before));
        const std::vector<std::string> coming = router.comingPictures(before, 1);
        const std::set<std::string> names(coming.begin(), coming.end());
        for (const CharacterDef& character : characterTable())
            for (const std::string& name : router.scenePictures(SceneKind::Bath, character.number))
                EXPECT_TRUE(names.count(name)) << name;
    }

    for (SceneKind kind : {SceneKind::Bath, SceneKind::Salon, SceneKind::Dressup}) {
        SCOPED_TRACE(kindName(kind));
        const std::vector<std::string> coming = router.comingPictures(kind, GetParam());
        const std::set<std::string> comingNames(coming.begin(), coming.end());
        for (const std::string& name : others)
            EXPECT_FALSE(comingNames.count(name)) << name << " belongs to another character";
        // Each of the character's make-over scenes can follow the others.
        for (SceneKind next : {SceneKind::Bath, SceneKind::Salon, SceneKind::Dressup})
            for (const std::string& name : router.scenePictures(next, GetParam()))
                EXPECT_TRUE(comingNames.count(name)) << name;
    }
}

INSTANTIATE_TEST_SUITE_P(EachCharacter, ScenePictures, ::testing::ValuesIn(characterNumbers()),
                         characterTestName);

}  // namespace
