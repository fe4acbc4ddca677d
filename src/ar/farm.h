// The farm on its picture target: one animal shown at a time, changed every 10 s and at once
// when the target is found; animals that walk on 3D physics and turn at obstacles; a pen that
// shows all its animals in a random order.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/coroutine.h"
#include "platform/engine/physics/physics3d.h"
#include "platform/engine/transform.h"
#include "platform/kits/ar/trackable.h"

namespace rubo::ar {

class FarmTrackingScript : public engine::Behaviour, public kits::ar::ITrackableEventHandler {
public:
    static constexpr float CHANGE_ANIMAL_SECONDS = 10.0f;

    engine::Ref<engine::Transform> animals;
    std::vector<engine::Ref<engine::GameObject>> animalList;
    bool canShowRandomAnimal = true;
    engine::Ref<kits::ar::TrackableBehaviour> mTrackableBehaviour;
    int16_t amountOfRandomShowenAnimals = 0;

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnTrackableStateChanged(kits::ar::Status previousStatus,
                                 kits::ar::Status newStatus) override;

    void OnTrackingFound();
    void OnTrackingLost();
    void showRandomAnimals();
    // The animal shown now (null when none).
    engine::GameObject* shownAnimal() const;

private:
    engine::Routine AllowNextAnimal();
};

class AnimalMoving : public engine::Behaviour {
public:
    // 1 unit per second, while the animal's collider is on (its target in view).
    static constexpr float WALK_SPEED = 1.0f;
    static constexpr float TURN_DEGREES_PER_SECOND = 250.0f;
    static inline const std::string OBSTACLE_TAG = "Obs";

    engine::Ref<engine::Rigidbody> myRig;

    void Start() override;
    void Update() override;
    void OnCollisionEnter(engine::Collision& collision) override;
    void OnCollisionStay(engine::Collision& collision) override;

    // Starts a turn toward a random heading (a turn under way is replaced).
    void StartTurn();
    bool turning() const { return !turn_.isDone(); }

private:
    void Walk();
    engine::Routine Turn(float heading);
    engine::Coroutine turn_;
};

class ShowingRandomAnimals : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> animalsTransform;
    std::vector<engine::Ref<engine::GameObject>> animalsChilds;
    int16_t animalsCountToBeShowen = 0;
    // The order in which the animals appeared (by child index).
    std::vector<int> shownOrder;

    void Start() override;
};

}  // namespace rubo::ar
