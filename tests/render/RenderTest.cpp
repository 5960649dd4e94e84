/*
 * Runs one headless engine runtime for the whole test program, hands tests a renderer of the kind
 * they ask for, and builds, fills and compares small RGBA pictures. GoogleTest starts the runtime
 * before the first test and drops it after the last, so the runtime and renderer helpers work only
 * between those points. The renderer stays in the director from test to test, so a setting changed
 * on it carries over until a switch of kind replaces it.
 */
#include "RenderTest.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "tests/support/TestRuntimeOptions.h"

namespace rendertest {

namespace {

Backend currentBackend = Backend::Gl;

// Starts the headless runtime before the first test and stops it (and SDL) after the last.
class RenderEnvironment : public ::testing::Environment {
  public:
    void SetUp() override {
        eng::RuntimeOptions options = testRuntimeOptions();
        options.headless = true;
        options.resourcesDir = FANGCOIF_RESOURCES_DIR;
        options.writableDir = freshDir("render-writable");
        runtime_ = std::make_unique<eng::Runtime>(options);
        // A failed start returns from here, before the renderer is dereferenced below.
        ASSERT_TRUE(runtime_->start());
        std::printf("headless renderer: %s\n",
                    eng::Director::instance().renderer()->backendName().c_str());
    }
    void TearDown() override {
        eng::Director::instance().reset();
        runtime_.reset();
    }
    std::unique_ptr<eng::Runtime> runtime_;
};

// Registered during static initialisation, so it is in place before the tests run. GoogleTest owns
// and deletes the object; this pointer only borrows it.
RenderEnvironment* environment =
    static_cast<RenderEnvironment*>(::testing::AddGlobalTestEnvironment(new RenderEnvironment));

}  // namespace

eng::Runtime& runtime() {
    return *environment->runtime_;
}

const char* backendLabel(Backend backend) {
    switch (backend) {
        case Backend::Gl:
            return "Gl";
        case Backend::GlCpuErase:
            return "GlCpuErase";
        case Backend::Software:
            return "Software";
    }
    return "?";
}

eng::Renderer& useRenderer(Backend backend) {
    eng::Director& director = eng::Director::instance();
    const bool wantSoftware = backend == Backend::Software;
    const bool haveSoftware = currentBackend == Backend::Software;
    // Gl and GlCpuErase share one renderer: going between them leaves both flags false, and only
    // the erase setting below changes.
    if (!director.renderer() || wantSoftware != haveSoftware) {
        director.setRenderer(wantSoftware ? eng::Renderer::createSoftware(1024, 768)
                                          : eng::Renderer::create(nullptr));
    }
    currentBackend = backend;
    // Set on every call, so asking for Gl after GlCpuErase turns the setting off again.
    director.renderer()->setForceCpuErase(backend == Backend::GlCpuErase);
    return *director.renderer();
}

std::string freshDir(const std::string& name) {
    const std::filesystem::path dir = std::filesystem::path(FANGCOIF_TEST_TMP) / name;
    std::error_code ec;
    // A test that stopped midway may have left the folder read-only, which would keep its entries
    // from being removed. The error code also covers a folder that does not exist yet.
    std::filesystem::permissions(dir, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(dir, ec);
    std::filesystem::create_directories(dir);
    return dir.string();
}

eng::Image solidImage(int w, int h, eng::Color4B c) {
    eng::Image image(w, h);
    fillRect(image, 0, 0, w, h, c);
    return image;
}

void fillRect(eng::Image& image, int x, int y, int w, int h, eng::Color4B c) {
    for (int row = y; row < y + h; ++row) {
        for (int col = x; col < x + w; ++col) {
            // Four bytes per pixel, row by row: in a picture 5 wide, (4, 2) starts at byte (2 * 5
            // + 4) * 4 = 56. Nothing is clipped, so the rectangle must lie inside the picture.
            uint8_t* p = &image.pixels()[(size_t(row) * image.width() + col) * 4];
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
            p[3] = c.a;
        }
    }
}

eng::Color4B pixelAt(const eng::Image& image, int x, int y) {
    const uint32_t v = image.pixelRGBA(x, y);
    // Red is in the top byte and alpha in the lowest: 0xFF000080 is red at alpha 128.
    return {uint8_t(v >> 24), uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v)};
}

std::unique_ptr<eng::Sprite> spriteOf(const eng::Image& image, const std::string& name) {
    return eng::Sprite::createWithTexture(eng::Texture::fromImage(image, name));
}

::testing::AssertionResult colorNear(eng::Color4B a, eng::Color4B e, int tolerance) {
    const int d[4] = {a.r - e.r, a.g - e.g, a.b - e.b, a.a - e.a};
    for (int v : d) {
        // The limit is inclusive: with tolerance 2, 253 matches 255 and 252 does not.
        if (std::abs(v) > tolerance) {
            return ::testing::AssertionFailure()
                   << "got (" << int(a.r) << ", " << int(a.g) << ", " << int(a.b) << ", "
                   << int(a.a) << "), expected (" << int(e.r) << ", " << int(e.g) << ", "
                   << int(e.b) << ", " << int(e.a) << ") within " << tolerance;
        }
    }
    return ::testing::AssertionSuccess();
}

}  // namespace rendertest
