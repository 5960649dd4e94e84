/*
 * Turns a scene kind and a character number into a finished scene and works out what to load ahead
 * of it. newScene records the kind, has makeScene build the scene, then hangs on it the picture
 * and sound lists, both gathered by walking the table in nextScenes. continueKept takes another
 * way in: it hands keptScene to the director, which fills the session first, goes through newScene
 * like any other change and then restores the layer. The session is shared with the scenes, so its
 * values have to be right before a build starts.
 */
#include "app/SceneRouter.h"

#include <utility>

#include "bath/Character_bath.h"
#include "dressup/Character_dressup.h"
#include "engine/Director.h"
#include "engine/Layer.h"
#include "makeover/CharacterTable.h"
#include "makeover/KeptMakeover.h"
#include "makeover/MakeoverSession.h"
#include "salon/Character_haircut.h"
#include "scenes/AlbumScreen.h"
#include "scenes/HelloWorld.h"
#include "scenes/LevelScreen.h"
#include "scenes/SplashActivity.h"

namespace {

using Step = std::pair<SceneKind, int>;

// The scenes a scene's buttons, cards and back key lead to, the one a make-over goes on to
// first.
std::vector<Step> nextScenes(SceneKind kind, int character) {
    // A step to a scene without a character of its own carries 1, because the lookups done for
    // each step fetch a character row whatever the kind. From the bath on, the steps keep the
    // character: the bath of 2 gives salon 2, dress-up 2 and selection 1.
    switch (kind) {
        case SceneKind::Splash:
            return {{SceneKind::Home, 1}};
        case SceneKind::Home: {
            // The character selection is passed in a moment: its baths come ahead from home,
            // whose title stays long enough to bring them up.
            std::vector<Step> next{{SceneKind::CharacterSelection, 1}, {SceneKind::Album, 1}};
            for (const CharacterDef& c : characterTable())
                next.push_back({SceneKind::Bath, c.number});
            return next;
        }
        case SceneKind::CharacterSelection: {
            std::vector<Step> next;
            for (const CharacterDef& c : characterTable())
                next.push_back({SceneKind::Bath, c.number});
            next.push_back({SceneKind::Home, 1});
            return next;
        }
        case SceneKind::Bath:
            return {{SceneKind::Salon, character},
                    {SceneKind::Dressup, character},
                    {SceneKind::CharacterSelection, 1}};
        case SceneKind::Salon:
            return {{SceneKind::Dressup, character},
                    {SceneKind::Bath, character},
                    {SceneKind::CharacterSelection, 1}};
        case SceneKind::Dressup:
            return {{SceneKind::CharacterSelection, 1},
                    {SceneKind::Salon, character},
                    {SceneKind::Bath, character}};
        case SceneKind::Album:
            return {{SceneKind::Home, 1}};
    }
    return {};
}

}  // namespace

std::unique_ptr<eng::Scene> SceneRouter::newScene(SceneKind kind, int character) {
    // Comes before the build, so the session already says whether this make-over replaces the kept
    // one when the scene's factory receives it.
    noteBuilt(kind);
    std::unique_ptr<eng::Scene> scene = makeScene(kind, character);
    scene->setComingPictures(comingPictures(kind, character));
    scene->setComingSounds(comingSounds(kind, character));
    return scene;
}

std::unique_ptr<eng::Scene> SceneRouter::makeScene(SceneKind kind, int character) {
    switch (kind) {
        case SceneKind::Splash:
            return SplashActivity::scene(*this);
        case SceneKind::Home:
            // The callback holds this router, which must therefore outlive the home scene.
            // continueKept reads the session's kept make-over again when it is called.
            return HelloWorld::scene(*this, session_.kept, [this] { continueKept(); });
        case SceneKind::CharacterSelection:
            return LevelScreen::scene(session_, *this);
        case SceneKind::Bath:
            return Character_bath::scene(characterNumbered(character), session_, *this);
        case SceneKind::Salon:
            return Character_haircut::scene(characterNumbered(character), session_, *this);
        case SceneKind::Dressup:
            return Character_dressup::scene(characterNumbered(character), session_, *this);
        case SceneKind::Album:
            return AlbumScreen::scene(*this);
    }
    // Reached only by a value outside the enum: the player lands on the character selection.
    return LevelScreen::scene(session_, *this);
}

void SceneRouter::noteBuilt(SceneKind kind) {
    // Compares with the scene built before this one, so built_ is overwritten afterwards.
    // Selection then bath raises the flag; salon back to bath leaves it as it was, since the same
    // make-over goes on.
    if (kind == SceneKind::Bath && built_ == SceneKind::CharacterSelection)
        session_.replacesKept = true;
    built_ = kind;
}

void SceneRouter::continueKept() {
    // This copy shares ownership, and the lambda below takes it along: the make-over stays alive
    // until the change happens, even if a newer keep replaces the session's pointer meanwhile.
    std::shared_ptr<const KeptMakeover> kept = session_.kept;
    if (!kept) return;
    // Only these three kinds have a restoreFrom in keptScene. Any other kind is turned down here,
    // before the session is touched.
    if (kept->scene != SceneKind::Bath && kept->scene != SceneKind::Salon &&
        kept->scene != SceneKind::Dressup)
        return;
    eng::Director::instance().replaceSceneWhenReady([this, kept] { return keptScene(*kept); });
}

std::unique_ptr<eng::Scene> SceneRouter::keptScene(const KeptMakeover& kept) {
    // The session is filled before newScene because the build and the lists read it: for a kept
    // salon, the dress-up pictures to load ahead are chosen by the kept dress.
    session_.hair = kept.hair;
    session_.dress = kept.dress;
    session_.Level_Maintain = kept.Level_Maintain;
    // Set by hand, as noteBuilt raises it just for a bath that follows the selection, and a kept
    // make-over is continued from home.
    session_.replacesKept = true;
    std::unique_ptr<eng::Scene> scene = newScene(kept.scene, kept.character);
    eng::Layer* layer = scene->mainLayer();
    // Restoring needs the built layer, so it follows newScene. If the layer is null, each cast
    // gives null and the scene is returned unrestored.
    if (auto* bath = dynamic_cast<Character_bath*>(layer))
        bath->restoreFrom(kept);
    else if (auto* salon = dynamic_cast<Character_haircut*>(layer))
        salon->restoreFrom(kept);
    else if (auto* dressup = dynamic_cast<Character_dressup*>(layer))
        dressup->restoreFrom(kept);
    return scene;
}

std::vector<std::string> SceneRouter::scenePictures(SceneKind kind, int character) const {
    const CharacterDef& row = characterNumbered(character);
    switch (kind) {
        case SceneKind::Splash:
            return SplashActivity::Pictures();
        case SceneKind::Home:
            return HelloWorld::Pictures();
        case SceneKind::CharacterSelection:
            return LevelScreen::Pictures();
        case SceneKind::Bath:
            return Character_bath::Pictures(row);
        case SceneKind::Salon:
            return Character_haircut::Pictures(row);
        case SceneKind::Dressup:
            // Depends on the dress at the moment of the call; a list already handed to a scene
            // does not follow later changes.
            return Character_dressup::Pictures(row, session_.dress);
        case SceneKind::Album:
            return AlbumScreen::Pictures();
    }
    return {};
}

std::vector<std::string> SceneRouter::laterPictures(SceneKind kind) const {
    return kind == SceneKind::Bath ? Character_bath::LaterPictures() : std::vector<std::string>();
}

std::vector<std::string> SceneRouter::comingPictures(SceneKind kind, int character) const {
    std::vector<std::string> names = scenePictures(kind, character);
    const std::vector<std::string> later = laterPictures(kind);
    names.insert(names.end(), later.begin(), later.end());
    // Appending keeps the order of nextScenes, which is the loading priority. Names are not
    // merged, so a picture used by two scenes can appear twice.
    for (const Step& next : nextScenes(kind, character)) {
        std::vector<std::string> more = scenePictures(next.first, next.second);
        names.insert(names.end(), more.begin(), more.end());
    }
    return names;
}

std::vector<std::string> SceneRouter::sceneSounds(SceneKind kind, int character) const {
    const CharacterDef& row = characterNumbered(character);
    switch (kind) {
        case SceneKind::Bath:
            return Character_bath::Sounds(row);
        case SceneKind::Salon:
            return Character_haircut::Sounds(row);
        case SceneKind::Dressup:
            return Character_dressup::Sounds();
        // Kinds without sounds are named instead of falling under a default, so a compiler that
        // checks enum switches can point out a new kind.
        case SceneKind::Splash:
        case SceneKind::Home:
        case SceneKind::CharacterSelection:
        case SceneKind::Album:
            break;
    }
    return {};
}

std::vector<std::string> SceneRouter::comingSounds(SceneKind kind, int character) const {
    std::vector<std::string> names;
    // Unlike comingPictures, this leaves out the scene's own sounds. From home, the selection and
    // the album add nothing and the baths supply the whole list.
    for (const Step& next : nextScenes(kind, character)) {
        std::vector<std::string> more = sceneSounds(next.first, next.second);
        names.insert(names.end(), more.begin(), more.end());
    }
    return names;
}

std::vector<std::string> SceneRouter::packageFiles(SceneKind kind, int character) const {
    std::vector<std::string> names = scenePictures(kind, character);
    const std::vector<std::string> sounds = sceneSounds(kind, character);
    names.insert(names.end(), sounds.begin(), sounds.end());
    return names;
}
