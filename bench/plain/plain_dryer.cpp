// The salon with the dryer blowing the cat's hair, as a plain SDL program draws it: what lies
// under the hair is cached twice, once with each of the two pictures the face alternates
// between while it blows, and the buttons over the hair once; every strand's pictures (stub
// and the four blow frames it flutters through) share one atlas. A frame copies back the
// hair's box from the cached layer of the face it shows (and the face's box when the face
// changes), draws all 190 strand pictures in one call, and the buttons over them; and the
// dryer's icon, which bounces while it is selected, in its own small box.
#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "Bounce.h"
#include "PlainAtlas.h"
#include "PlainRun.h"

namespace {

// The blowing face alternates its two pictures every 0.1 s; a strand's four blow frames show
// 0.03 s each. Frames are 1/60 s.
constexpr float kFaceSeconds = 0.1f, kBlowFrameSeconds = 0.03f, kFrameSeconds = 1.0f / 60;
const char* const kFaces[2] = {"Hairsalon_Characters_blow1.png", "Hairsalon_Characters_blow2.png"};

// The blow frame a picture name shows (1 to 4), and the name of another one; 0 for none.
int blowFrameOf(const std::string& file) {
    const size_t at = file.find("Blow_Animation");
    if (at == std::string::npos) return 0;
    const char k = file[at + 14];
    return k >= '1' && k <= '4' ? k - '0' : 0;
}
std::string withBlowFrame(std::string file, int k) {
    file[file.find("Blow_Animation") + 14] = char('0' + k);
    return file;
}

class BlownHair : public plain::Program {
  public:
    void prepare(plain::Context& c) override {
        size_t shortFirst, shortEnd, longFirst, longEnd;
        if (!plain::spanOf(c.scene, "Short_Strand", &shortFirst, &shortEnd) ||
            !plain::spanOf(c.scene, "Long_Strand", &longFirst, &longEnd) || shortEnd > longFirst)
            throw std::runtime_error("the dump shows no hair");
        first_ = shortFirst;
        end_ = longEnd;
        face_ = 0;
        while (face_ < first_ && c.scene.sprites[face_].name != "Face_Sprite") ++face_;
        if (face_ + 1 != first_) throw std::runtime_error("the face is not under the hair");
        const std::string dumpedFace = c.scene.sprites[face_].file;
        faceStart_ = dumpedFace == kFaces[1] ? 1 : 0;
        if (dumpedFace != kFaces[faceStart_]) throw std::runtime_error("the face is not blowing");
        std::vector<std::string> files;
        for (size_t i = first_; i < end_; ++i) {
            const std::string& file = c.scene.sprites[i].file;
            const int k = blowFrameOf(file);
            starts_.push_back(k);
            if (k == 0) files.push_back(file);
            for (int f = 1; k && f <= 4; ++f) files.push_back(withBlowFrame(file, f));
        }
        atlas_ = std::make_unique<plain::Atlas>(c.renderer, *c.pictures, files);
        size_t iconAt = 0;
        while (iconAt < face_ && c.scene.sprites[iconAt].name != "Tool_Icon[1]") ++iconAt;
        if (iconAt == face_) throw std::runtime_error("the dump shows no dryer icon");
        // The dryer's icon stands at (71, 540).
        icon_ = std::make_unique<plain::Bounce>(c.scene.sprites[iconAt], 71, 540);
        iconBox_ = plain::boundsOf(c.scene.sprites[iconAt]);
        for (int f = 0; f < 2; ++f) {
            std::vector<plain::Sprite> under = plain::slice(c.scene, 0, face_ + 1);
            under.back().file = kFaces[f];
            under.erase(under.begin() + std::ptrdiff_t(iconAt));
            under_[f] = std::make_unique<plain::Layer>(c, under, true);
        }
        over_ = std::make_unique<plain::Layer>(
            c, plain::slice(c.scene, end_, c.scene.sprites.size()), false);
        faceBox_ = plain::boundsOf(c.scene.sprites[face_]);
        shown_ = faceStart_;
        draw(c, 0, {0, 0, plain::kWidth, plain::kHeight});
    }
    void step(plain::Context& c, int i) override {
        const int face = faceOf(i);
        draw(c, i, face != shown_ ? faceBox_ : SDL_Rect{});
        shown_ = face;
    }

  private:
    int faceOf(int i) const {
        return (faceStart_ + int(float(i) * kFrameSeconds / kFaceSeconds)) % 2;
    }

    void draw(plain::Context& c, int i, SDL_Rect box) {
        const int advance = int(float(i) * kFrameSeconds / kBlowFrameSeconds);
        for (size_t s = first_; s < end_; ++s) {
            plain::Sprite strand = c.scene.sprites[s];
            const int k = starts_[s - first_];
            if (k) strand.file = withBlowFrame(strand.file, (k - 1 + advance) % 4 + 1);
            box = plain::unite(box, plain::boundsOf(strand));
            atlas_->add(strand);
        }
        under_[faceOf(i)]->copy(c, box);
        atlas_->draw(c.renderer);
        over_->copy(c, box);
        // The icon, far from the hair.
        const plain::Sprite icon = icon_->at(i);
        const SDL_Rect now = plain::boundsOf(icon), iconBox = plain::unite(iconBox_, now);
        under_[faceOf(i)]->copy(c, iconBox);
        plain::draw(c.renderer, c.pictures->get(icon.file), icon);
        over_->copy(c, iconBox);
        iconBox_ = now;
    }

    size_t first_ = 0, end_ = 0, face_ = 0;
    int faceStart_ = 0, shown_ = 0;
    std::vector<int> starts_;  // each strand's blow frame in the dump, 0 for a stub
    std::unique_ptr<plain::Atlas> atlas_;
    std::unique_ptr<plain::Layer> under_[2];
    std::unique_ptr<plain::Layer> over_;
    SDL_Rect faceBox_{}, iconBox_{};
    std::unique_ptr<plain::Bounce> icon_;
};

}  // namespace

int main(int argc, char** argv) {
    return plain::run(argc, argv, [] { return std::make_unique<BlownHair>(); });
}
