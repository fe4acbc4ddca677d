// A small physics scene for the front ends: balls that fall and bounce off a ground, and a
// box that changes colour and hops when tapped.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace engine {
class Scene;
}

namespace physics_demo {

// Gives its body an upward impulse each time it lands on an object tagged "Ground".
class Bouncer : public engine::Behaviour {
public:
    float impulse = 4;
    int bounces = 0;
    void OnCollisionEnter2D(engine::Collision2D& collision) override;
};

// Cycles through a few colours and hops on each tap.
class TapColour : public engine::Behaviour {
public:
    engine::Color color = engine::Color::white();
    int taps = 0;
    void OnMouseDown() override;
};

// Builds the scene: camera "Main Camera", "Ground", "Ball 0".."Ball 2" and "Tap Box".
void BuildScene(engine::Scene& scene);

}  // namespace physics_demo
