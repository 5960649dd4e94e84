#pragma once
// A falling-snow particle emitter: particles start along a line at the emitter and fall
// under gravity; the emitter removes itself when its duration and its particles are over.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Node.h"
#include "Texture.h"

namespace eng {

struct SnowDef {
    int totalParticles = 50;
    std::string texture;         // package picture of one particle
    Vec2 gravity{0.0f, -10.0f};  // points per second squared
    float duration = -1.0f;      // seconds of emission; -1 emits forever
    float startSize = 20.0f;     // points
    float startSizeVar = 5.0f;
    float life = 3.0f;  // seconds a particle lives
    float lifeVar = 1.0f;
    float speed = 5.0f;  // initial speed, points per second, downwards
    float speedVar = 1.0f;
    Vec2 positionVar{512.0f, 0.0f};
    float emissionRate = 10.0f;  // particles per second
    bool autoRemove = true;
    // Particles are seeded, so runs replay the same. 0 takes the next seed of the run's
    // sequence (emitters differ from each other, the same script gives the same snow); any
    // other value gives that one pattern every time.
    unsigned seed = 0;
};

class ParticleSnow : public Node {
  public:
    // Small and cheap: the picture comes through the texture cache (read from its file only
    // the first time), and room for exactly totalParticles is the only other allocation.
    static std::unique_ptr<ParticleSnow> create(const SnowDef& def);
    NodeKind kind() const override { return NodeKind::Emitter; }
    // Shows this picture for every particle (a picture the caller already holds).
    void setTexture(std::shared_ptr<Texture> texture) { texture_ = std::move(texture); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    bool isActive() const { return active_; }
    // The settings it was made with.
    const SnowDef& def() const { return def_; }
    // File name of the particles' picture ("" for none).
    const std::string& textureName() const { return texture_ ? texture_->name() : def_.texture; }

  protected:
    ParticleSnow() = default;
    void updateSelf(float dt) override;
    void draw(Renderer& renderer, const Affine& worldTransform, float opacity) override;

  private:
    struct Particle {
        Vec2 pos, vel;
        float size, life, age;
    };
    // splitmix64: eight bytes per emitter and the same numbers on every machine.
    class Random {
      public:
        void seed(uint64_t s) { state_ = s; }
        uint64_t next();
        // Uniform in [-1, 1].
        float spread();

      private:
        uint64_t state_ = 0;
    };
    SnowDef def_;
    std::shared_ptr<Texture> texture_;
    std::vector<Particle> particles_;
    Random rng_;
    float elapsed_ = 0.0f;
    float emitCarry_ = 0.0f;
    bool active_ = true;
};

}  // namespace eng
