#pragma once
// Shared set-up of the drawing tests: SDL's offscreen video and a headless GL renderer, started
// once for the program, plus small picture helpers.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/Director.h"
#include "engine/Image.h"
#include "engine/Renderer.h"
#include "engine/Runtime.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"

namespace rendertest {

// Plain colours that no filtering mixes up.
inline constexpr eng::Color4B kBlack{0, 0, 0, 255};
inline constexpr eng::Color4B kRed{255, 0, 0, 255};
inline constexpr eng::Color4B kGreen{0, 255, 0, 255};
inline constexpr eng::Color4B kBlue{0, 0, 255, 255};

// The process's runtime (headless), alive for the whole test program.
eng::Runtime& runtime();

enum class Backend { Gl, GlCpuErase, Software };
const char* backendLabel(Backend backend);
// Gives the director a renderer of that kind (a new one when the kind changes) and returns it.
eng::Renderer& useRenderer(Backend backend);

// A scratch folder of its own for one test, emptied first.
std::string freshDir(const std::string& name);

// A picture of one colour.
eng::Image solidImage(int w, int h, eng::Color4B c);
void fillRect(eng::Image& image, int x, int y, int w, int h, eng::Color4B c);
eng::Color4B pixelAt(const eng::Image& image, int x, int y);
std::unique_ptr<eng::Sprite> spriteOf(const eng::Image& image, const std::string& name);

// Channels equal within tolerance (filtering and rounding differ a little between back ends).
::testing::AssertionResult colorNear(eng::Color4B actual, eng::Color4B expected, int tolerance);

}  // namespace rendertest
