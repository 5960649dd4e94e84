// The blow dryer: the hair turns away from the nozzle and flutters while the finger is down,
// and is dried straight when it lifts.
#include <optional>

#include "engine/Director.h"
#include "salon/Character_haircut.h"

namespace {

// One direction for the whole hair when the nozzle is off the head, by where it is (design
// points, strict comparisons; the first row that holds wins).
struct Region {
    // Bounds that do not apply are open.
    float minX, maxX, minY, maxY;
    float angle;
};

constexpr float kOpen = 1e30f;

constexpr Region kRegions[] = {
    {384, 640, -kOpen, 384, 0.0f},     {384, 640, 384, kOpen, 180.0f},
    {-kOpen, 512, 288, 480, 90.0f},    {512, kOpen, 288, 480, 270.0f},
    {192, 384, -kOpen, 144, 22.5f},    {-kOpen, 192, 144, 240, 67.5f},
    {-kOpen, 192, 480, 624, 112.5f},   {192, 384, 624, kOpen, 157.5f},
    {640, 832, 624, kOpen, 202.5f},    {832, kOpen, 480, 624, 247.5f},
    {832, kOpen, 144, 288, 292.5f},    {640, 832, -kOpen, 144, 337.5f},
    {-kOpen, 384, -kOpen, 288, 45.0f}, {-kOpen, 384, 480, kOpen, 135.0f},
    {640, kOpen, 480, kOpen, 225.0f},  {640, kOpen, -kOpen, 288, 315.0f},
};

// An open bound holds for every point; a closed one is scaled with the design factor.
bool above(float v, float bound, float scale) {
    return bound == -kOpen || v > bound * scale;
}
bool below(float v, float bound, float scale) {
    return bound == kOpen || v < bound * scale;
}

std::optional<float> regionAngle(eng::Vec2 nozzle, float scaleX, float scaleY) {
    for (const Region& r : kRegions)
        if (above(nozzle.x, r.minX, scaleX) && below(nozzle.x, r.maxX, scaleX) &&
            above(nozzle.y, r.minY, scaleY) && below(nozzle.y, r.maxY, scaleY))
            return r.angle;
    return std::nullopt;
}

// Over the head each strand points away from the nozzle; a nozzle level with a root or
// straight above or below it leaves that strand alone.
std::optional<float> strandAngle(eng::Vec2 nozzle, eng::Vec2 root) {
    if (nozzle.x < root.x && nozzle.y < root.y) return 45.0f;
    if (nozzle.x < root.x && nozzle.y > root.y) return 135.0f;
    if (nozzle.x > root.x && nozzle.y > root.y) return 225.0f;
    if (nozzle.x > root.x && nozzle.y < root.y) return 315.0f;
    return std::nullopt;
}

}  // namespace

bool Character_haircut::nozzleOverHead() const {
    return Blower_Dot->boundingBox().intersectsRect(Head_Area->boundingBox());
}

void Character_haircut::setStrandAngle(int i, float angle) {
    Long_Strand[i]->setRotation(angle);
    Strand_LastAngle[i] = angle;
    Strand_Angle[i] = angle;
}

void Character_haircut::blowPerStrand() {
    for (int i = 0; i < kHairStrands; ++i)
        if (auto a = strandAngle(Blower_Dot->position(), Long_Strand[i]->position()))
            setStrandAngle(i, *a);
}

void Character_haircut::fanUnderNozzle(float step) {
    // The strands right under the nozzle spread out; only their pictures turn.
    float a = 0.0f;
    for (eng::Sprite* strand : Long_Strand) {
        if (!strand->boundingBox().intersectsRect(Blower_Dot->boundingBox())) continue;
        strand->setRotation(a);
        a += step;
    }
}

void Character_haircut::Dryer_TouchBegan(const Tool& tool, const ToolTouch&) {
    eng::Director::instance().soundPlayer().stopAllEffects();
    playToolSound(tool, true);
    reactOnce(Blow_Once, &Character_haircut::BlowAnimation);

    for (int i = 0; i < kHairStrands; ++i) {
        eng::Animation flutter;
        flutter.delayPerUnit = 0.03f;
        for (int frame = 1; frame <= 4; ++frame)
            if (hasHairPictures(Strand_Color[i]))
                flutter.frames.push_back(blowFramePicture(Strand_Color[i], frame));
        Blow_Loop[i] = eng::repeatForever(eng::animate(flutter));
    }
    // A strand flutters with one loop at a time, even after a cancelled touch left the last
    // one running.
    auto flutter = [this](int i) {
        Long_Strand[i]->stopAllActions();
        Long_Strand[i]->runAction(Blow_Loop[i]->clone());
    };

    if (nozzleOverHead()) {
        for (int i = 0; i < kHairStrands; ++i) {
            auto a = strandAngle(Blower_Dot->position(), Long_Strand[i]->position());
            if (!a) continue;
            setStrandAngle(i, *a);
            flutter(i);
        }
        fanUnderNozzle(45.0f);
    } else if (auto a = regionAngle(Blower_Dot->position(), Scale_X, Scale_Y)) {
        for (int i = 0; i < kHairStrands; ++i) {
            setStrandAngle(i, *a);
            flutter(i);
        }
    }
}

void Character_haircut::Dryer_TouchMoved(const Tool& tool, const ToolTouch&) {
    eng::Director::instance().soundPlayer().stopAllEffects();
    playToolSound(tool);
    if (nozzleOverHead()) {
        blowPerStrand();
        fanUnderNozzle(22.5f);
    } else if (auto a = regionAngle(Blower_Dot->position(), Scale_X, Scale_Y)) {
        for (int i = 0; i < kHairStrands; ++i) setStrandAngle(i, *a);
    }
}

void Character_haircut::Dryer_TouchEnded(const Tool&, const ToolTouch&) {
    reactOnce(Happy_Once, &Character_haircut::HappyAnimation);
    // Drying straightens every curl on the head; the strands keep their blown directions.
    for (int i = 0; i < kHairStrands; ++i) {
        if (hasHairPictures(Strand_Color[i]))
            Long_Strand[i]->setTexture(longStrandPicture(0, Strand_Color[i]));
        Strand_Style[i] = 0;
    }
}
