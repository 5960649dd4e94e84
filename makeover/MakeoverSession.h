#pragma once
// What a make-over carries from scene to scene: the salon's hand-over flag, the hair model and
// the dress state. The app owns one session and the router hands it to every scene it makes;
// the start values are the members' own.
#include <memory>

#include "makeover/DressState.h"
#include "makeover/HairModel.h"
#include "scenebase/StateTable.h"

struct KeptMakeover;

class MakeoverSession {
  public:
    MakeoverSession();
    MakeoverSession(const MakeoverSession&) = delete;
    MakeoverSession& operator=(const MakeoverSession&) = delete;

    // 1 once the salon has handed over to the dress-up scene, until a clearing scene change.
    int Level_Maintain = 0;
    HairModel hair;
    DressState dress;

    // The make-over kept in the writable folder, which home's card continues; null for none.
    std::shared_ptr<const KeptMakeover> kept;
    // Whether the make-over under way may replace the kept one: set once a bath is entered from
    // the character selection or the kept one is continued, so a Start that goes no further
    // keeps the card.
    bool replacesKept = false;

    // The design's globals under their own names, as the state dump shows them: the session's
    // and the process-wide sound switch and view height.
    const StateTable& globals() const { return Globals; }

  private:
    StateTable Globals;
};
