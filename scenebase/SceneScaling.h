#pragma once
// The game's two rules for the engine's scene handling: every scene is anchored at its top
// centre, and every scene change applies the vertical scale stored under "Scale_Ratio".

namespace eng {
class Scene;
}

// What happens at every scene change (outgoing is null for the first scene).
void applySceneChange(eng::Scene* outgoing, eng::Scene* incoming);
// Installs applySceneChange as the director's scene-change hook.
void installSceneScaling();
