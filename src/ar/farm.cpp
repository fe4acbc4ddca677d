/*
 * Runs the animals of the farm in three separate behaviours. In FarmTrackingScript, target
 * findings and a repeating timer both lead to showRandomAnimals, which leaves one child of the
 * animals node active. AnimalMoving sets its velocity every frame, while collisions start a
 * coroutine that changes the heading this velocity follows. ShowingRandomAnimals does its work
 * once, in Start.
 */
#include "ar/farm.h"

#include "ar/ar_rules.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/random.h"
#include "platform/engine/time.h"
#include "platform/kits/ar/trackable_content.h"
#include "shell/sounds.h"
#include "shell/ui_sounds.h"

namespace rubo::ar {

using namespace engine;
using kits::ar::Status;

namespace {
// Keeps child order, so an index in the list is also the index for GetChild. showRandomAnimals
// relies on this when it compares the two.
std::vector<Ref<GameObject>> ChildrenOf(Transform* parent) {
    std::vector<Ref<GameObject>> out;
    if (!parent) return out;
    for (int i = 0; i < parent->childCount(); ++i)
        out.emplace_back(parent->GetChild(i)->gameObject());
    return out;
}
}  // namespace

// FarmTrackingScript

void FarmTrackingScript::Start() {
    mTrackableBehaviour = GetComponent<kits::ar::TrackableBehaviour>();
    if (mTrackableBehaviour) mTrackableBehaviour->RegisterTrackableEventHandler(this);
    animalList = ChildrenOf(animals);
}

void FarmTrackingScript::OnDestroy() {
    // The trackable was given a raw pointer to this object, which must not outlive it.
    if (mTrackableBehaviour) mTrackableBehaviour->UnregisterTrackableEventHandler(this);
}

void FarmTrackingScript::OnTrackableStateChanged(Status previousStatus, Status newStatus) {
    const std::string name = mTrackableBehaviour ? mTrackableBehaviour->TrackableName : "";
    const FarmReaction reaction = FarmReactionTo(previousStatus, newStatus);
    // Looks at the new status alone, so going from one found status to another also changes the
    // animal.
    if (reaction.found) {
        Debug::Log("Trackable " + name + " found");
        OnTrackingFound();
        showRandomAnimals();
        return;
    }
    if (reaction.logLost) Debug::Log("Trackable " + name + " lost");
    OnTrackingLost();
}

void FarmTrackingScript::OnTrackingFound() {
    kits::ar::SetContentEnabled(gameObject(), true);
}

void FarmTrackingScript::OnTrackingLost() {
    kits::ar::SetContentEnabled(gameObject(), false);
}

GameObject* FarmTrackingScript::shownAnimal() const {
    for (const auto& a : animalList)
        if (a && a->activeSelf()) return a.get();
    return nullptr;
}

void FarmTrackingScript::showRandomAnimals() {
    // The animal on show before, so the farm shows another one whenever it has another.
    int previous = -1;
    // If several animals are active, the last one counts as the previous.
    for (size_t i = 0; i < animalList.size(); ++i)
        if (animalList[i] && animalList[i]->activeSelf()) previous = static_cast<int>(i);
    for (auto& a : animalList)
        if (a) a->SetActive(false);
    const int count = animals ? animals->childCount() : 0;
    // With 4 animals and the third on show (index 2), the result is 0, 1 or 3. A single animal
    // comes back as itself, and no animals give -1.
    const int index =
        DrawIndexOtherThan(count, previous, [count] { return Random::Range(0, count); });
    if (index < 0) return;
    GameObject* animal = animals->GetChild(index)->gameObject();
    animal->SetActive(true);
    // A child who sees the new animal hears its name (the scene names each after its word).
    if (mTrackableBehaviour && kits::ar::IsFound(mTrackableBehaviour->CurrentStatus()))
        UI_Sounds::Say(SpeechFor(animal->name()));
}

void FarmTrackingScript::Update() {
    if (!canShowRandomAnimal) return;
    // Cleared before the wait starts, so one timer runs at a time. A finding does not restart it:
    // an animal shown by a finding at second 9 is changed again at about second 10.
    canShowRandomAnimal = false;
    showRandomAnimals();
    StartCoroutine(AllowNextAnimal());
}

Routine FarmTrackingScript::AllowNextAnimal() {
    co_await WaitForSeconds(CHANGE_ANIMAL_SECONDS);
    canShowRandomAnimal = true;
}

// AnimalMoving

void AnimalMoving::Start() {
    myRig = GetComponent<Rigidbody>();
    Walk();
}

void AnimalMoving::Update() {
    Walk();
}

void AnimalMoving::Walk() {
    if (!myRig) return;
    // Out of view the farm's colliders are off: an animal walking then would pass through
    // the fence and be far off its picture at the next finding, so it stands still.
    auto* collider = GetComponent<Collider>();
    const bool inView = !collider || collider->enabled();
    // Set anew each frame so that the walk follows the heading while Turn changes it. An animal
    // without a collider counts as in view.
    myRig->SetVelocity(inView ? transform()->forward() * WALK_SPEED : Vector3{});
}

void AnimalMoving::OnCollisionEnter(Collision& collision) {
    if (collision.gameObject && collision.gameObject->CompareTag(OBSTACLE_TAG)) StartTurn();
}

// Still touching an obstacle after the first contact, the animal gets a fresh heading and is put
// back in the middle, provided both parent levels exist.
void AnimalMoving::OnCollisionStay(Collision& collision) {
    if (!collision.gameObject || !collision.gameObject->CompareTag(OBSTACLE_TAG)) return;
    StartTurn();
    // Back to the middle of the farm: the animals' parent's parent.
    if (Transform* parent = transform()->parent())
        if (Transform* farm = parent->parent()) transform()->SetPosition(farm->position());
}

void AnimalMoving::StartTurn() {
    // Two turns running together would pull toward different headings, so the old one stops first.
    if (!turn_.isDone()) StopCoroutine(turn_);
    turn_ = StartCoroutine(Turn(static_cast<float>(Random::Range(0, 360))));
}

Routine AnimalMoving::Turn(float heading) {
    while (true) {
        // At 60 frames per second a step is at most about 4.17 degrees: from 10 to 18 it turns
        // 4.17, then 3.83, then ends. The direction follows the numbers, not the shorter way
        // round: from 350 to 10 it turns back through 340 degrees.
        const float step = TurnStep(transform()->eulerAngles().y, heading,
                                    TURN_DEGREES_PER_SECOND * Time::deltaTime());
        if (step == 0) co_return;
        transform()->Rotate({0, step, 0}, false);
        co_await WaitForEndOfFrame();
    }
}

// ShowingRandomAnimals

void ShowingRandomAnimals::Start() {
    animalsChilds = ChildrenOf(animalsTransform);
    animalsCountToBeShowen = static_cast<int16_t>(animalsChilds.size());
    // The loop below reads an active animal as already drawn, so they must start inactive.
    for (auto& a : animalsChilds)
        if (a) a->SetActive(false);
    shownOrder.clear();
    const int count = static_cast<int>(animalsChilds.size());
    for (int n = 0; n < animalsCountToBeShowen; ++n) {
        int index = Random::Range(0, count);
        // Draws again until it hits an animal not yet shown. One is left at each pass, since fewer
        // than count are active. With three animals, draws of 2, 2, 0, 1 give the order 2, 0, 1.
        while (animalsChilds[static_cast<size_t>(index)]->activeSelf())
            index = Random::Range(0, count);
        animalsChilds[static_cast<size_t>(index)]->SetActive(true);
        shownOrder.push_back(index);
    }
}

}  // namespace rubo::ar
