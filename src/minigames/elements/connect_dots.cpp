/*
 * Lets a finger drag a pen from dot to dot through up to three layers, drawn one after another.
 * The manager collects the dots, puts a pen on the first dot of the current layer and keeps a
 * target made of layer and index. A dot touched by the pen reports to the manager, which moves the
 * target only if that dot is the next one. A finished layer has its count replaced by
 * FINISHED_LAYER, and the game is won once each layer is finished or empty. A layer with a single
 * dot is pressed instead of drawn.
 */
#include "minigames/elements/connect_dots.h"

#include "minigames/elements/connect_dots_rules.h"
#include "platform/engine/camera.h"
#include "platform/engine/engine.h"
#include "platform/engine/input.h"
#include "platform/engine/log.h"
#include "platform/engine/time.h"

namespace rubo {

using namespace engine;

namespace {
// The first two are the hint hand's speeds out and back, in world units per second; the third is
// the distance at which it counts as arrived.
constexpr float kHandOut = 2, kHandBack = 7, kHandNear = 0.05f;

Vector2 Flat(Vector3 v) {
    return {v.x, v.y};
}
}  // namespace

Vector2 Pointer_In_World() {
    const Vector2 screen = Input::mousePosition();
    Camera* camera = Camera::main();
    // Without a main camera the result stays in screen coordinates.
    if (!camera) return screen;
    return Flat(camera->ScreenToWorldPoint({screen.x, screen.y, 10}));
}

// ---- the manager ----

int16_t& FM_Connect_Dots_Manager::Count_Of(int layer) {
    // Returns a reference, so callers also write the count through it. Any layer other than 0 or 1
    // gives layer 2, so callers keep the index between 0 and 2.
    return layer == 0 ? layer0DotsCount : layer == 1 ? layer1DotsCount : layer2DotsCount;
}

void FM_Connect_Dots_Manager::Start() {
    // Comes first because the layer check, the pen and the hint hand all read the dots and counts
    // it fills.
    Set_Dots();
    if (!Connect_Dots_Rules::Layers_Can_Be_Drawn(
            {layer0DotsCount, layer1DotsCount, layer2DotsCount})) {
        Debug::LogError(
            "connect the dots: layer 0 needs a dot and an empty layer may only "
            "follow the layers with dots");
        // Without canPlay the manager ignores dots and presses, and returning here means no pen
        // and no hint appear.
        canPlay = false;
        return;
    }
    Spawn_Point_Trail();
    StartCoroutine(Hint_Hand());
}

void FM_Connect_Dots_Manager::Set_Dots() {
    Transform* containers[] = {layer0Container.get(), layer1Container.get(), layer2Container.get()};
    for (int k = 0; k < 3; ++k) {
        dots[static_cast<size_t>(k)].clear();
        // The count starts over with the list and grows with it, so the two agree until the layer
        // is finished and the count becomes a marker.
        Count_Of(k) = 0;
        if (!containers[k]) continue;
        for (int i = 0; i < containers[k]->childCount(); ++i) {
            GameObject* child = containers[k]->GetChild(i)->gameObject();
            auto* dot = child->activeSelf() ? child->GetComponent<FM_Connect_Dots_Dot>() : nullptr;
            if (!dot) continue;
            // Matched by its place in the list, whatever inactive children stand before it.
            dot->Set_Me(static_cast<int>(dots[static_cast<size_t>(k)].size()), k, this);
            dots[static_cast<size_t>(k)].push_back(dot);
            ++Count_Of(k);
        }
    }
}

FM_Connect_Dots_Dot* FM_Connect_Dots_Manager::Target_Dot() const {
    if (targetDotLayer < 0 || targetDotLayer > 2) return nullptr;
    const auto& layer = dots[static_cast<size_t>(targetDotLayer)];
    // The index can lie past the end, for instance on an empty layer; callers take null as no
    // target.
    if (targetNextPointIndex < 0 || static_cast<size_t>(targetNextPointIndex) >= layer.size())
        return nullptr;
    return layer[static_cast<size_t>(targetNextPointIndex)].get();
}

void FM_Connect_Dots_Manager::Spawn_Point_Trail() {
    FM_Connect_Dots_Dot* first = Target_Dot();
    if (!first || !arrowGO) return;
    GameObject* pen = Instantiate(arrowGO, arrowContainer.get());
    const Vector2 at = first->Position();
    // Only x and y come from the dot; the pen keeps its own depth.
    pen->transform()->SetPosition({at.x, at.y, pen->transform()->position().z});
    pen->transform()->SetRotation(Quaternion::identity());
    arrow = pen->GetComponent<FM_Connect_Dots_Arrow>();
    if (!arrow) return;
    if (arrow->myTrail) {
        arrow->myTrail->startWidth = arrowTrailSizes[static_cast<size_t>(targetDotLayer)];
        arrow->myTrail->endWidth = arrowTrailSizes[static_cast<size_t>(targetDotLayer)];
        // Cleared after the move, so that no line leads from the place where the pen was created
        // to the first dot.
        arrow->myTrail->Clear();
    }
    // The order counts: the flag is set for the new layer first, then the dot under the pen is
    // passed over, and only then is the pen turned, so it points at the second dot.
    Point_Exception();
    Flow_Exception();
    Arrow_Pointing();
}

void FM_Connect_Dots_Manager::Point_Exception() {
    // The flag follows the layer being drawn: a layer after a single dot is drawn, not pressed.
    isOnePoint = Count_Of(targetDotLayer) == 1;
    if (isOnePoint && arrow && arrow->myImg) arrow->myImg->sprite = arrow->lastPointSprite;
}

void FM_Connect_Dots_Manager::Flow_Exception() {
    // The pen already stands on dot 0, so that dot counts as reached and the target moves to 1. A
    // single dot is left for the finger to press.
    if (Count_Of(targetDotLayer) >= 2) Right_Dot_Behavior();
}

void FM_Connect_Dots_Manager::Arrow_Pointing() {
    FM_Connect_Dots_Dot* target = Target_Dot();
    if (!arrow || !target) return;
    const float angle = Connect_Dots_Rules::Pen_Rotation(arrow->Position(), target->Position());
    arrow->transform()->SetRotation(Quaternion::Euler(0, 0, angle));
}

void FM_Connect_Dots_Manager::FixedUpdate() {
    if (!canPlay || !arrow) return;
    Arrow_Pointing();
    if (arrow->isPressed && !isTutorialPlayed) Remove_Tuorial();
    // A single dot has no second one to drag to, so pressing the pen is enough to finish the
    // layer.
    if (isOnePoint && arrow->isPressed) Right_Dot_Behavior();
}

bool FM_Connect_Dots_Manager::isMeNext(int dotIndex, int dotLayer) const {
    return dotIndex == targetNextPointIndex && dotLayer == targetDotLayer;
}

void FM_Connect_Dots_Manager::Dot_Reached(FM_Connect_Dots_Dot& dot) {
    // A dot counts once, and only while the finger holds the pen; one-dot layers are handled in
    // FixedUpdate instead.
    if (!canPlay || dot.isPressed || isOnePoint || !arrow || !arrow->isPressed) return;
    if (!isMeNext(dot.myIndex, dot.myLayer)) return;
    Right_Dot_Behavior();
    dot.isPressed = true;
}

void FM_Connect_Dots_Manager::Finish_Pen() {
    if (!arrow) return;
    // isOnePoint still describes the layer just drawn, so this has to run before
    // Spawn_Point_Trail, which replaces both the flag and the pen. A one-dot pen stays visible as
    // a checked point; any other vanishes.
    if (isOnePoint) {
        arrow->Change_My_Point_Color();
    } else {
        arrow->isPressed = false;
        arrow->Hide_Me();
    }
}

void FM_Connect_Dots_Manager::Right_Dot_Behavior() {
    if (!canPlay) return;
    const int n = targetNextPointIndex + 1;
    const int layer = targetDotLayer;
    int16_t& count = Count_Of(layer);
    const bool previousDone = layer == 0 || Count_Of(layer - 1) == FINISHED_LAYER;
    // With three dots, the pen's start moves the index to 1 and dot 1 moves it to 2; dot 2 gives n
    // = 3, which reaches the count and closes the layer.
    if (count > 0 && count != FINISHED_LAYER && n >= count && previousDone) {
        count = FINISHED_LAYER;
        targetNextPointIndex = 0;
        if (layer < 2) {
            targetDotLayer = layer + 1;
            // An empty next layer gets no pen. Start has refused tables with dots after a gap, so
            // the check below then finds everything done and puts the old pen away.
            if (Count_Of(targetDotLayer) > 0) {
                Finish_Pen();
                Spawn_Point_Trail();
            }
        }
    } else {
        targetNextPointIndex = n;
    }
    // Empty layers count as done, so a drawing may use fewer than three.
    auto done = [](int16_t c) { return c == FINISHED_LAYER || c == 0; };
    if (canPlay && done(layer0DotsCount) && done(layer1DotsCount) && done(layer2DotsCount)) {
        canPlay = false;
        Finish_Pen();
        Debug::Log(WIN_LOG);
        isWin = true;
    }
}

void FM_Connect_Dots_Manager::Remove_Tuorial() {
    isTutorialPlayed = true;
    if (fingerTutorial) fingerTutorial->SetActive(false);
}

Routine FM_Connect_Dots_Manager::Hint_Hand() {
    if (!fingerTutorial) co_return;
    Transform* hand = fingerTutorial->transform();
    if (FM_Connect_Dots_Dot* first = dots[static_cast<size_t>(targetDotLayer)].empty()
                                         ? nullptr
                                         : dots[static_cast<size_t>(targetDotLayer)][0].get()) {
        const Vector2 at = first->Position();
        hand->SetPosition({at.x, at.y, hand->position().z});
    }
    // The hand is placed on the first dot in any case, but it moves only when there is a second
    // dot to move to.
    if (dots[0].size() < 2 || isTutorialPlayed) co_return;
    const Vector2 point0 = dots[0][0]->Position(), point1 = dots[0][1]->Position();
    auto moveToward = [hand](Vector2 target, float speed) {
        const Vector2 p = Flat(hand->position());
        const Vector2 d = target - p;
        const float step = speed * Time::deltaTime();
        // Snaps to the target when less than one step remains, so the hand cannot overshoot. At
        // speed 2 and 0.02 seconds a frame, a step is 0.04.
        const Vector2 next = d.magnitude() <= step ? target : p + d.normalized() * step;
        hand->SetPosition({next.x, next.y, hand->position().z});
        return Vector2::Distance(next, target) > kHandNear;
    };
    while (true) {
        while (moveToward(point1, kHandOut)) co_await NextFrame();
        while (moveToward(point0, kHandBack)) co_await NextFrame();
        // Checked once per round trip; Remove_Tuorial has already hidden the hand by then.
        if (isTutorialPlayed) co_return;
    }
}

// ---- a dot ----

void FM_Connect_Dots_Dot::Start() {
    if (dotImg) dotImg->color = Color{1, 1, 1, 0.01f};
}

void FM_Connect_Dots_Dot::Set_Me(int index, int layer, FM_Connect_Dots_Manager* manager) {
    myIndex = index;
    myLayer = layer;
    dotsMan = manager;
}

void FM_Connect_Dots_Dot::OnTriggerEnter2D(Collider2D& other) {
    // The pen's own collider reaches dots; the wider area the finger presses does not.
    if (dotsMan && other.GetComponent<FM_Connect_Dots_Arrow>()) dotsMan->Dot_Reached(*this);
}

Vector2 FM_Connect_Dots_Dot::Position() const {
    return Flat(transform()->position());
}

// ---- the pen head ----

FM_Connect_Dots_Arrow* FM_Connect_Dots_Press_Area::Pen() const {
    // The press area is a child of the pen, so it looks for the pen on its parent and does nothing
    // when there is none.
    Transform* parent = transform()->parent();
    return parent ? parent->GetComponent<FM_Connect_Dots_Arrow>() : nullptr;
}

void FM_Connect_Dots_Press_Area::OnMouseDown() {
    if (FM_Connect_Dots_Arrow* pen = Pen()) pen->OnPointerDown();
}

void FM_Connect_Dots_Press_Area::OnMouseUp() {
    if (FM_Connect_Dots_Arrow* pen = Pen()) pen->OnPointerUp();
}

Vector2 FM_Connect_Dots_Arrow::Position() const {
    return Flat(transform()->position());
}

Vector2 FM_Connect_Dots_Arrow::Up() const {
    return Flat(transform()->up()).normalized();
}

void FM_Connect_Dots_Arrow::FixedUpdate() {
    Move_To_Mouse_Pos();
}

void FM_Connect_Dots_Arrow::OnPointerDown() {
    isPressed = true;
}

void FM_Connect_Dots_Arrow::OnPointerUp() {
    isPressed = false;
}

void FM_Connect_Dots_Arrow::Move_To_Mouse_Pos() {
    if (!myRig) return;
    if (!isPressed || isHidden) {
        // The body would otherwise keep its last velocity and drift on after the finger lifts.
        myRig->SetVelocity({});
        return;
    }
    // Read again at each physics step, so the pen steers toward where the finger is now, from its
    // current position and heading.
    mousePos = Pointer_In_World();
    myRig->SetVelocity(Connect_Dots_Rules::Pen_Velocity(Position(), Up(), mousePos));
}

void FM_Connect_Dots_Arrow::Change_My_Point_Color() {
    if (myImg) myImg->sprite = checkedPointSprite;
    if (myTrail) myTrail->emitting = false;
    // Here the flag only stops the pen from following the finger; the checked sprite stays in
    // view.
    isHidden = true;
    if (myRig) myRig->SetVelocity({});
}

void FM_Connect_Dots_Arrow::Hide_Me() {
    // Only the pen's image turns transparent. The trail is left alone, so the line drawn for this
    // layer is not cleared.
    if (myImg) myImg->color = Color{1, 1, 1, 0};
    isHidden = true;
    if (myRig) myRig->SetVelocity({});
}

}  // namespace rubo
