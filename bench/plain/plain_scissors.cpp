// The salon's long scissors drag, as a plain SDL program draws it. Once every strand under the
// sweep is as short as the scissors make it, what the drag changes is the falling pieces (one
// for each strand under the brush at every move), the face's two pictures taking turns every
// second and the bouncing scissors icon. Everything under the pieces (background, bar, body,
// face, the 190 strand pictures) is cached once with each face, the buttons over them once;
// the pieces come from one atlas in one call. A frame copies back the box the pieces covered
// and now cover (and the face's and the icon's when they move) and draws the pieces there.
// The dump lists each piece's emitter, not where its piece is: the pieces fall from their
// emitters' places by this program's own reckoning, so its frame differs from the game's
// where they are.
#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "Bounce.h"
#include "FingerPaths.h"
#include "PlainAtlas.h"
#include "PlainRun.h"

namespace {

constexpr float kFaceSeconds = 1.0f;
const char* const kFaces[2] = {"Hairsalon_Characters_warred_1.png",
                               "Hairsalon_Characters_warred_2.png"};
// A piece: the strand picture shrunk to 40 points (about what the game's shot shows),
// starting down at 5 points a second, for 3 s at most, under the gravity the strand's root
// gives it.
constexpr float kPieceSize = 40.0f, kPieceSpeed = 5.0f;
constexpr int kPieceFrames = 180;
// The brush's box is hide_dot.png's, 36 points, round the finger.
constexpr float kBrush = 36.0f;

struct Piece {
    float x, y, gx, gy;  // design points (y up) and points a second squared
    int born;            // the move that dropped it
    std::string file;
};

class Scissors : public plain::Program {
  public:
    void prepare(plain::Context& c) override {
        size_t shortFirst, shortEnd, longFirst, longEnd;
        if (!plain::spanOf(c.scene, "Short_Strand", &shortFirst, &shortEnd) ||
            !plain::spanOf(c.scene, "Long_Strand", &longFirst, &longEnd))
            throw std::runtime_error("the dump shows no hair");
        for (size_t i = longFirst; i < longEnd; ++i) strands_.push_back(c.scene.sprites[i]);
        size_t face = 0, icon = 0;
        while (face < shortFirst && c.scene.sprites[face].name != "Face_Sprite") ++face;
        while (icon < shortFirst && c.scene.sprites[icon].name != "Tool_Icon[2]") ++icon;
        if (face == shortFirst || icon == shortFirst)
            throw std::runtime_error("the dump shows no face or no scissors icon");
        faceStart_ = c.scene.sprites[face].file == kFaces[1] ? 1 : 0;
        faceBox_ = plain::boundsOf(c.scene.sprites[face]);
        // The scissors' icon stands at (86, 414).
        icon_ = std::make_unique<plain::Bounce>(c.scene.sprites[icon], 86, 414);
        iconBox_ = plain::boundsOf(c.scene.sprites[icon]);
        for (int f = 0; f < 2; ++f) {
            std::vector<plain::Sprite> under = plain::slice(c.scene, 0, longEnd);
            under[face].file = kFaces[f];
            under.erase(under.begin() + std::ptrdiff_t(icon));
            under_[f] = std::make_unique<plain::Layer>(c, under, true);
        }
        over_ = std::make_unique<plain::Layer>(
            c, plain::slice(c.scene, longEnd, c.scene.sprites.size()), false);
        std::vector<std::string> files;
        for (const auto& o : c.scene.others)
            if (o.kind == "emitter") files.push_back(o.file);
        if (files.empty()) throw std::runtime_error("the dump shows no falling piece");
        atlas_ = std::make_unique<plain::Atlas>(c.renderer, *c.pictures, files);
        pieceFile_ = files.back();
        placeDumpedPieces(c.scene.others);
        shownFace_ = faceStart_;
        draw(c, 0, {0, 0, plain::kWidth, plain::kHeight});
    }
    void step(plain::Context& c, int i) override {
        const int move = paths::kScissorsMovesBefore + i;
        for (size_t s : strandsUnder(paths::scissorsAt(move)))
            pieces_.push_back(pieceOf(s, paths::scissorsAt(move), move, pieceFile_));
        SDL_Rect box{};
        const int face = faceOf(i);
        if (face != shownFace_) box = faceBox_;
        shownFace_ = face;
        draw(c, i, box);
    }

  private:
    int faceOf(int i) const { return (faceStart_ + int(float(i) / (60.0f * kFaceSeconds))) % 2; }

    std::vector<size_t> strandsUnder(paths::Point p) const {
        const SDL_Rect brush{int(std::floor(p.x - kBrush / 2)),
                             int(std::floor(float(plain::kHeight) - p.y - kBrush / 2)), int(kBrush),
                             int(kBrush)};
        std::vector<size_t> under;
        for (size_t s = 0; s < strands_.size(); ++s) {
            const SDL_Rect box = plain::boundsOf(strands_[s]);
            if (SDL_HasIntersection(&brush, &box)) under.push_back(s);
        }
        return under;
    }

    // Pieces cut on the left of the head fly off to the left, the others to the right.
    Piece pieceOf(size_t strand, paths::Point at, int move, const std::string& file) const {
        const float rx = strands_[strand].x, ry = float(plain::kHeight) - strands_[strand].y;
        return {at.x, at.y, rx < 462 ? -rx : rx, -ry, move, file};
    }

    // The dump lists the emitters in the order the moves made them, each at the brush: the
    // newest come from the last move, and so on back, as long as their pieces can live.
    void placeDumpedPieces(const std::vector<plain::Sprite>& others) {
        std::vector<const plain::Sprite*> emitters;
        for (const auto& o : others)
            if (o.kind == "emitter") emitters.push_back(&o);
        int move = paths::kScissorsMovesBefore;
        size_t e = emitters.size();
        while (e > 0 && paths::kScissorsMovesBefore - move < kPieceFrames) {
            const paths::Point p = paths::scissorsAt(move);
            const std::vector<size_t> under = strandsUnder(p);
            size_t k = under.size();
            while (k > 0 && e > 0 && std::fabs(emitters[e - 1]->x - p.x) < 0.5f) {
                pieces_.push_back(pieceOf(under[--k], p, move, emitters[e - 1]->file));
                --e;
            }
            --move;
        }
    }

    void draw(plain::Context& c, int i, SDL_Rect box) {
        const int now = paths::kScissorsMovesBefore + i;
        pieces_.erase(std::remove_if(pieces_.begin(), pieces_.end(),
                                     [&](const Piece& p) { return now - p.born > kPieceFrames; }),
                      pieces_.end());
        SDL_Rect covered{};
        for (const Piece& p : pieces_) {
            const float t = float(now - p.born) / 60.0f;
            plain::Sprite s;
            s.file = p.file;
            s.w = s.h = kPieceSize;
            s.x = p.x + 0.5f * p.gx * t * t;
            s.y = float(plain::kHeight) - (p.y - kPieceSpeed * t + 0.5f * p.gy * t * t);
            const SDL_Rect b = plain::boundsOf(s);
            if (b.x >= plain::kWidth || b.y >= plain::kHeight || b.x + b.w <= 0 || b.y + b.h <= 0)
                continue;
            covered = plain::unite(covered, b);
            atlas_->add(s);
        }
        box = plain::unite(plain::unite(box, covered), piecesBox_);
        piecesBox_ = covered;
        under_[faceOf(i)]->copy(c, box);
        atlas_->draw(c.renderer);
        over_->copy(c, box);
        const plain::Sprite icon = icon_->at(i);
        const SDL_Rect iconNow = plain::boundsOf(icon), iconBox = plain::unite(iconBox_, iconNow);
        under_[faceOf(i)]->copy(c, iconBox);
        plain::draw(c.renderer, c.pictures->get(icon.file), icon);
        over_->copy(c, iconBox);
        iconBox_ = iconNow;
    }

    std::vector<plain::Sprite> strands_;
    std::vector<Piece> pieces_;
    std::string pieceFile_;
    std::unique_ptr<plain::Atlas> atlas_;
    std::unique_ptr<plain::Bounce> icon_;
    std::unique_ptr<plain::Layer> under_[2];
    std::unique_ptr<plain::Layer> over_;
    SDL_Rect faceBox_{}, iconBox_{}, piecesBox_{};
    int faceStart_ = 0, shownFace_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
    return plain::run(argc, argv, [] { return std::make_unique<Scissors>(); });
}
