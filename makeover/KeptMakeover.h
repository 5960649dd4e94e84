#pragma once
// A make-over kept in the writable folder as it goes, so that a closed window, a reloaded page
// or a flat battery loses no work: what the running make-over scene shows, handed to the app to
// write, and read back for home's card. Plain data; the reader checks every field.
#include <map>
#include <string>
#include <vector>

#include "makeover/DressState.h"
#include "makeover/HairModel.h"
#include "makeover/KeptPng.h"
#include "scenebase/SceneChanger.h"

// A hat the dress-up scene has placed, as it stands now.
struct KeptHat {
    std::string picture;  // the hat's picture name, as the dress-up scene made it
    float x = 0, y = 0;   // its position in design points
    float rotation = 0;   // degrees, clockwise, as the sprite has it
    int tag = 0;          // the scene's tag of the hat
};

// What a kept make-over holds.
struct KeptMakeover {
    // The character table's row number (characterTable()[i].number); a number no row has
    // refuses the file.
    int character = 1;
    // The scene the make-over was in: Bath, Salon or Dressup; the card builds that scene.
    SceneKind scene = SceneKind::Bath;
    // The session's hand-over flag (MakeoverSession::Level_Maintain): 0 or 1.
    int Level_Maintain = 0;
    // The session's hair model, as the next scene would take it.
    HairModel hair;
    // The salon's strands as they are on screen, which it saves into the session's model only
    // on leaving; a kept salon takes these back. Set only by a salon.
    bool hasLiveStrands = false;
    HairModel liveStrands;
    // The session's dress state.
    DressState dress;
    // The dress-up's placed hats, in drawing order.
    std::vector<KeptHat> hats;
    // The bath's kept state members by name (the shower, the towel, the picks...), which the
    // bath gives back to itself after its build.
    std::map<std::string, double> bathState;
    // The bath's cream mask, or none.
    KeptPng creamMask;
    // The card's small picture of the character, or none.
    KeptPng picture;
};

// A scene that can be kept fills the kept make-over with what it shows: its character and
// kind, and its own members. The app has already put the session's hair model, dress state and
// Level_Maintain in it; a scene changes those only where it shows something else.
class KeepsMakeover {
  public:
    virtual ~KeepsMakeover() = default;
    // What the scene shows and the card's picture of it.
    void keepInto(KeptMakeover& kept) {
        keepState(kept);
        kept.picture = pictureForCard();
    }
    // Everything but the picture: cheap, so a keep can first tell whether anything changed.
    virtual void keepState(KeptMakeover& kept) = 0;
    // The scene drawn small for home's card, not yet encoded.
    virtual KeptPng pictureForCard() = 0;
};

// Where the kept make-over lives in the writable folder.
inline constexpr const char* kKeptMakeoverFile = "makeover.json";
