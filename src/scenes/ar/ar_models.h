// The 3D models of the AR scenes, built from the mesh primitives and the app's pictures:
// farm animals, the farm's fence, barn and trees, the fridge, planets, the robot, and the
// labels that face the camera.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/engine_all.h"
#include "platform/engine/rendering/mesh_renderer.h"

namespace rubo::scenes::ar_models {

// A primitive part of a model.
engine::GameObject* Part(engine::Transform* parent, const std::string& name,
                         engine::PrimitiveType type, engine::Color color, engine::Vector3 position,
                         engine::Vector3 scale, engine::Vector3 euler = {});

struct AnimalLook {
    const char* name;     // the Arabic word, also the object's name (its spoken clip)
    const char* picture;  // the emoji shown on its label
    engine::Color body, head, legs;
    float size;  // body length in world units
};

// An animal that walks on physics: a body with a box collider and a rigidbody that stays
// upright on the ground, its parts, and a label (emoji and name) above it facing `camera`.
engine::GameObject* Animal(engine::Transform* parent, const AnimalLook& look,
                           engine::Transform* camera);

// The farm's animals: cow, sheep, chicken, horse, duck.
const std::vector<AnimalLook>& FarmAnimals();

// The grass of a farm and its four fence sides, `side` wide, around the origin of `parent`.
void FencedGround(engine::Transform* parent, float side);

// A fence side or a farm building: a static box tagged "Obs" that turns the animals.
engine::GameObject* Obstacle(engine::Transform* parent, const std::string& name,
                             engine::Vector3 position, engine::Vector3 size, engine::Color color);
engine::GameObject* Tree(engine::Transform* parent, const std::string& name,
                         engine::Vector3 position);
engine::GameObject* Barn(engine::Transform* parent, engine::Vector3 position);

// A label that turns to face `camera`: a card with `picture` (may be empty) and `title`;
// when `fullText` is not empty a plus button opens it under the card.
engine::GameObject* Label(engine::Transform* parent, const std::string& name,
                          const std::string& title, const std::string& picture,
                          const std::string& fullText, engine::Vector3 position,
                          engine::Transform* camera);

// A planet's surface: `bands` horizontal stripes between two colours with a little noise.
std::shared_ptr<engine::Texture2D> PlanetTexture(const std::string& name, engine::Color a,
                                                 engine::Color b, int bands);
// The Earth: oceans with green lands and white poles.
std::shared_ptr<engine::Texture2D> EarthTexture();

// The fridge body (cube with door, handle and feet); the object holding its mesh renderer
// and box collider is the returned one.
engine::GameObject* Fridge(engine::Transform* parent, engine::Vector3 position);

// Rubo standing: "Body", "Head" (with the mascot's face), "LeftArm" and "RightArm" pivots
// at the shoulders, legs and antenna.
engine::GameObject* Robot(engine::Transform* parent, engine::Vector3 position);

}  // namespace rubo::scenes::ar_models
