/*
 * Simulates falling particles in the emitter's own space, so moving or turning the node carries
 * its flakes along. create() copies the settings, seeds the generator and fetches the picture;
 * each updateSelf() then moves and ages the flakes, drops the expired ones and emits new ones, and
 * draw() turns each into a quad. The same seed with the same frame steps repeats the same snow.
 */
#include "ParticleSnow.h"

#include <algorithm>

#include "Director.h"
#include "Renderer.h"

namespace eng {

uint64_t ParticleSnow::Random::next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

float ParticleSnow::Random::spread() {
    // The top 24 bits: exactly representable in a float, so both ends can come out.
    return static_cast<float>(next() >> 40) / static_cast<float>((1u << 24) - 1u) * 2.0f - 1.0f;
}

std::unique_ptr<ParticleSnow> ParticleSnow::create(const SnowDef& def) {
    std::unique_ptr<ParticleSnow> p(new ParticleSnow());
    p->def_ = def;
    p->rng_.seed(def.seed != 0 ? def.seed : Director::instance().nextParticleSeed());
    if (!def.texture.empty())
        p->texture_ = Director::instance().textureCache().addImage(def.texture);
    // A negative total is raised to 0 first; cast to size_t it would ask for a huge block.
    p->particles_.reserve(static_cast<size_t>(std::max(def.totalParticles, 0)));
    return p;
}

void ParticleSnow::updateSelf(float dt) {
    for (Particle& q : particles_) {
        q.age += dt;
        // Velocity changes before position, so this step's gravity already counts in this step's
        // move.
        q.vel = q.vel + def_.gravity * dt;
        q.pos = q.pos + q.vel * dt;
    }
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                    [](const Particle& q) { return q.age >= q.life; }),
                     particles_.end());

    if (active_) {
        elapsed_ += dt;
        // The carry keeps fractions between steps: at 10 per second a step of 0.25 s adds 2.5,
        // which emits two and leaves 0.5.
        emitCarry_ += def_.emissionRate * dt;
        while (emitCarry_ >= 1.0f && particleCount() < def_.totalParticles) {
            emitCarry_ -= 1.0f;
            Particle q;
            // Braces evaluate left to right, so x takes the first random number and y the second;
            // reordering the draws changes every seed's pattern.
            q.pos = {def_.positionVar.x * rng_.spread(), def_.positionVar.y * rng_.spread()};
            q.vel = {0.0f, -std::max(0.0f, def_.speed + def_.speedVar * rng_.spread())};
            q.size = std::max(1.0f, def_.startSize + def_.startSizeVar * rng_.spread());
            // The lower bound also keeps draw() from dividing by a life of zero.
            q.life = std::max(0.05f, def_.life + def_.lifeVar * rng_.spread());
            q.age = 0.0f;
            particles_.push_back(q);
        }
        // A full emitter does not save up particles for later.
        emitCarry_ = std::min(emitCarry_, 1.0f);
        // Checked after emitting, so a duration of 0 still gets one step of emission.
        if (def_.duration >= 0.0f && elapsed_ >= def_.duration) active_ = false;
    }

    // Comes last because it detaches this node; the flakes already in the air finish falling
    // first.
    if (!active_ && particles_.empty() && def_.autoRemove && parent()) removeFromParent();
}

void ParticleSnow::draw(Renderer& renderer, const Affine& worldTransform, float opacity) {
    if (!texture_) return;
    for (const Particle& q : particles_) {
        const float h = q.size / 2.0f;
        // Flakes fade out over the last fifth of their life.
        const float left = (q.life - q.age) / q.life;
        // With a life of 3 s and an age of 2.7 s, a tenth is left and the flake draws at half
        // opacity.
        const float alpha = opacity * std::clamp(left * 5.0f, 0.0f, 1.0f);
        const Vec2 corners[4] = {worldTransform.apply({q.pos.x - h, q.pos.y - h}),
                                 worldTransform.apply({q.pos.x + h, q.pos.y - h}),
                                 worldTransform.apply({q.pos.x + h, q.pos.y + h}),
                                 worldTransform.apply({q.pos.x - h, q.pos.y + h})};
        renderer.drawQuad(*texture_, corners, alpha, BlendFunc{}, false, false);
    }
}

}  // namespace eng
