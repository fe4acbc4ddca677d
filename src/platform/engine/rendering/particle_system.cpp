/*
 * Simulates short-lived squares and draws them as one command. Emit adds particles at the object's
 * position, Update moves them and erases the expired, and Draw projects the rest as squares facing
 * the screen. Positions are in world space, so moving the object later does not drag along
 * particles already out.
 */
#include "platform/engine/rendering/particle_system.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/random.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"

namespace engine {

void ParticleSystem::Emit(int count) {
    Vector3 origin = transform()->position();
    for (int i = 0; i < count; ++i) {
        // Directions cover the full circle in the xy plane; z speed starts at 0.
        float angle = Random::Range(0.0f, 2 * Mathf::PI);
        float speed = Random::Range(startSpeedMin, startSpeedMax);
        Color c = colors.empty() ? Color::white()
                                 : colors[Random::Range(0, static_cast<int>(colors.size()))];
        particles_.push_back({origin, {std::cos(angle) * speed, std::sin(angle) * speed, 0}, c});
    }
}

void ParticleSystem::OnEnable() {
    if (burstCount > 0) Emit(burstCount);
}

void ParticleSystem::Update() {
    float dt = Time::deltaTime();
    for (Particle& p : particles_) {
        p.age += dt;
        // Velocity changes before position: from rest, gravity -4 and a step of 0.5 give speed -2
        // and a move of -1.
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
    }
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                    [&](const Particle& p) { return p.age >= startLifetime; }),
                     particles_.end());
}

void ParticleSystem::Draw(WorldView& view) {
    if (particles_.empty()) return;
    DrawCommand cmd;
    cmd.source = SourceName();
    float depthSum = 0;
    for (const Particle& p : particles_) {
        auto s = view.Project(p.position);
        if (!s.inFront) continue;
        float half = 0.5f * startSize * view.PixelsPerUnit(p.position);
        Color c = p.color;
        if (fadeOut && startLifetime > 0) c.a *= 1.0f - p.age / startLifetime;
        Vector2 q[4] = {s.screen + Vector2{-half, -half}, s.screen + Vector2{-half, half},
                        s.screen + Vector2{half, half}, s.screen + Vector2{half, -half}};
        DrawCommand one = DrawList::MakeQuad(q, c, nullptr, {0, 0, 1, 1}, {});
        cmd.vertices.insert(cmd.vertices.end(), one.vertices.begin(), one.vertices.end());
        depthSum += s.depth;
    }
    if (cmd.vertices.empty()) return;
    // Each square has six vertices, so this divides by the number of squares drawn, not counting
    // particles skipped above.
    float depth = depthSum / static_cast<float>(cmd.vertices.size() / 6);
    view.Add(sortingOrder, depth, std::move(cmd));
}

}  // namespace engine
