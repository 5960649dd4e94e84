// The renderer SDL_RENDER_DRIVER names is the one that draws; without it the game takes SDL's
// desktop OpenGL driver first.
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "RenderTest.h"

namespace {

// Sets (or, with a null value, removes) an environment variable for one scope.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedEnv() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

  private:
    const char* name_;
    std::optional<std::string> old_;
};

struct DriverCase {
    const char* hint;  // null: not set
    const char* backend;
};

TEST(RenderDriver, TheDriverTheEnvironmentNamesDraws) {
    const DriverCase cases[] = {
        {nullptr, "opengl"},      {"", "opengl"},       {"opengles2", "opengles2"},
        {"software", "software"}, {"opengl", "opengl"},
    };
    for (const DriverCase& c : cases) {
        SCOPED_TRACE(c.hint ? c.hint : "(not set)");
        const ScopedEnv env("SDL_RENDER_DRIVER", c.hint);
        std::unique_ptr<eng::Renderer> renderer = eng::Renderer::createOffscreen(64, 48);
        ASSERT_TRUE(renderer);
        EXPECT_EQ(renderer->backendName(), c.backend);
        // The renderer chosen is one that works: it draws a frame and reads it back.
        renderer->beginFrame(rendertest::kGreen);
        const eng::Image frame = renderer->readFrame();
        renderer->endFrame();
        ASSERT_EQ(frame.width(), 64);
        ASSERT_EQ(frame.height(), 48);
        EXPECT_TRUE(
            rendertest::colorNear(rendertest::pixelAt(frame, 32, 24), rendertest::kGreen, 0));
    }
}

}  // namespace
