// ParticleSystem: bursts of small coloured squares that fly out, fall and fade (stars,
// confetti). Simulated in Update with scaled time; random from the engine's seeded generator.
#pragma once

#include <vector>

#include "platform/engine/rendering/renderer.h"

namespace engine {

class ParticleSystem : public Renderer {
public:
    float startLifetime = 1.0f;  // seconds
    float startSpeedMin = 1.0f;  // world units per second
    float startSpeedMax = 3.0f;
    float startSize = 0.15f;                     // world units
    std::vector<Color> colors{Color::yellow()};  // each particle picks one
    Vector3 gravity{0, -4.0f, 0};
    int burstCount = 0;  // emitted on enable when > 0
    bool fadeOut = true;

    void Emit(int count);
    void Clear() { particles_.clear(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    bool isAlive() const { return !particles_.empty(); }

    void OnEnable() override;
    void Update() override;
    void Draw(WorldView& view) override;

private:
    struct Particle {
        Vector3 position, velocity;
        Color color;
        float age = 0;
    };
    std::vector<Particle> particles_;
};

}  // namespace engine
