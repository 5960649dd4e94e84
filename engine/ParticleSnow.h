#pragma once
// A falling-snow particle emitter: particles start along a line at the emitter and fall
// under gravity; the emitter removes itself when its duration and its particles are over.
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "Node.h"
#include "Texture.h"

namespace eng {

struct SnowDef {
    int totalParticles = 50;
    std::string texture;          // package picture of one particle
    Vec2 gravity{0.0f, -10.0f};   // points per second squared
    float duration = -1.0f;       // seconds of emission; -1 emits forever
    float startSize = 20.0f;      // points
    float startSizeVar = 5.0f;
    float life = 3.0f;            // seconds a particle lives
    float lifeVar = 1.0f;
    float speed = 5.0f;           // initial speed, points per second, downwards
    float speedVar = 1.0f;
    Vec2 positionVar{512.0f, 0.0f};
    float emissionRate = 10.0f;   // particles per second
    bool autoRemove = true;
    unsigned seed = 1;            // particles are seeded: runs replay the same
};

class ParticleSnow : public Node {
public:
    static std::unique_ptr<ParticleSnow> create(const SnowDef& def);
    NodeKind kind() const override { return NodeKind::Emitter; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    bool isActive() const { return active_; }
    const SnowDef& def() const { return def_; }
    const std::string& textureName() const { return def_.texture; }

protected:
    ParticleSnow() = default;
    void updateSelf(float dt) override;
    void draw(Renderer& renderer, const Affine& worldTransform, float opacity) override;

private:
    struct Particle {
        Vec2 pos, vel;
        float size, life, age;
    };
    SnowDef def_;
    std::shared_ptr<Texture> texture_;
    std::vector<Particle> particles_;
    std::mt19937 rng_;
    float elapsed_ = 0.0f;
    float emitCarry_ = 0.0f;
    bool active_ = true;
};

}  // namespace eng
