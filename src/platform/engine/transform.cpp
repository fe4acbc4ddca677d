/*
 * Converts points, rotations and scales between local and world space, moves objects between
 * parents and scenes, and lays out rectangles from anchors. Parent links and child lists live in
 * GameObject, so transforms reach each other through it. World values are worked out on demand by
 * walking the parents, so a change to a parent shows in its descendants without any invalidation.
 * RectTransform derives its local position from its parent's rectangle instead of storing x and y.
 */
#include "platform/engine/transform.h"

#include <algorithm>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_manager.h"

namespace engine {

Transform* Transform::parent() const {
    GameObject* go = gameObject();
    return go && go->parent_ ? go->parent_->transform() : nullptr;
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->parent()) t = t->parent();
    return const_cast<Transform*>(t);
}

Vector3 Transform::position() const {
    Transform* p = parent();
    return p ? p->TransformPoint(localPosition()) : localPosition();
}

void Transform::SetPosition(Vector3 world) {
    Transform* p = parent();
    SetLocalPosition(p ? p->InverseTransformPoint(world) : world);
}

Quaternion Transform::rotation() const {
    Transform* p = parent();
    return p ? p->rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(Quaternion q) {
    Transform* p = parent();
    // World rotation is parent times local, so the parent's inverse goes on the left. Normalising
    // stops rounding error from building up over repeated sets.
    localRotation_ = (p ? Quaternion::Inverse(p->rotation()) * q : q).normalized();
}

Vector3 Transform::lossyScale() const {
    Transform* p = parent();
    // A per-axis product up the chain; skew caused by rotated children of unevenly scaled parents
    // is not represented.
    return p ? Vector3::Scale(p->lossyScale(), localScale_) : localScale_;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    TransformPoints(&local, 1);
    return local;
}

void Transform::TransformPoints(Vector3* points, size_t count) const {
    // The chain from this transform up to the root, with each level's local position. A rect
    // transform's position depends on its parent's rect, which depends on the grandparent's,
    // and so on: resolved from the root down once, instead of again at every level (which
    // made a point cost the square of its depth).
    struct Level {
        const Transform* t;
        Vector3 position;
    };
    std::vector<Level> chain;
    chain.reserve(16);
    for (const Transform* t = this; t; t = t->parent()) chain.push_back({t, {}});
    Rect parentRect{0, 0, 0, 0};  // what ParentRect() gives the level below
    // The chain runs from this transform to the root, so counting down visits parents first, and
    // each level finds its parent's rectangle ready.
    for (size_t i = chain.size(); i-- > 0;) {
        const Transform* t = chain[i].t;
        const GameObject* go = t->gameObject();
        if (const RectTransform* rt = go ? go->rectTransform() : nullptr) {
            const Vector2 p = rt->PivotIn(parentRect);
            chain[i].position = {p.x, p.y, rt->localPosition_.z};
            parentRect = rt->RectIn(parentRect);
        } else {
            chain[i].position = t->localPosition();
            // Matches ParentRect(): a rect transform directly under a plain transform sees a
            // zero-sized parent.
            parentRect = {0, 0, 0, 0};
        }
    }
    for (size_t k = 0; k < count; ++k) {
        Vector3 v = points[k];
        // Goes from this level out to the root, applying scale, rotation, then offset. With scale
        // 2, no rotation and position (5, 0, 0), the point (1, 0, 0) becomes (7, 0, 0), which is
        // the input for the parent's level.
        for (const Level& level : chain)
            v = level.t->localRotation_ * Vector3::Scale(level.t->localScale_, v) + level.position;
        points[k] = v;
    }
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    Transform* p = parent();
    Vector3 inParent = p ? p->InverseTransformPoint(world) : world;
    // Undoes TransformPoint in reverse order: the parents first, then offset, rotation and scale.
    Vector3 v = Quaternion::Inverse(localRotation_) * (inParent - localPosition());
    // An axis scaled to zero has no inverse; 0 is returned for it rather than an infinity or NaN.
    auto safeDiv = [](float a, float b) { return std::fabs(b) < 1e-12f ? 0.0f : a / b; };
    return {safeDiv(v.x, localScale_.x), safeDiv(v.y, localScale_.y), safeDiv(v.z, localScale_.z)};
}

void Transform::Translate(Vector3 delta, bool relativeToSelf) {
    if (relativeToSelf)
        SetPosition(position() + TransformDirection(delta));
    else
        SetPosition(position() + delta);
}

void Transform::Rotate(Vector3 e, bool relativeToSelf) {
    Quaternion q = Quaternion::Euler(e);
    // Multiplying on the right turns about the object's own axes; multiplying the world rotation
    // on the left turns about the world's.
    if (relativeToSelf)
        localRotation_ = (localRotation_ * q).normalized();
    else
        SetRotation(q * rotation());
}

void Transform::RotateAround(Vector3 point, Vector3 axis, float degrees) {
    Quaternion q = Quaternion::AngleAxis(degrees, axis);
    // Swings the offset from the pivot point: at (3, 0, 0), a half turn about the y axis through
    // (1, 0, 0) ends at (-1, 0, 0). The rotation below then turns the object by the same amount.
    SetPosition(point + q * (position() - point));
    SetRotation(q * rotation());
}

void Transform::LookAt(Vector3 target, Vector3 up) {
    SetRotation(Quaternion::LookRotation(target - position(), up));
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    GameObject* go = gameObject();
    GameObject* np = newParent ? newParent->gameObject() : nullptr;
    if (np == go->parent_) return;
    for (GameObject* a = np; a; a = a->parent_)
        if (a == go) return;  // would make a cycle

    // The world pose depends on the current parent, so it must be read before any link changes.
    Vector3 wp = position();
    Quaternion wr = rotation();
    Vector3 ws = lossyScale();

    // Holds a strong reference during the move, since the list the object is erased from may own
    // the last one.
    std::shared_ptr<GameObject> self;
    if (go->parent_) {
        auto& sibs = go->parent_->children_;
        auto it = std::find_if(sibs.begin(), sibs.end(), [&](auto& c) { return c.get() == go; });
        self = *it;
        sibs.erase(it);
    } else if (go->scene_) {
        self = go->scene_->RemoveRoot(go);
    } else {
        self = std::static_pointer_cast<GameObject>(go->shared_from_this());
    }

    Scene* oldScene = go->scene_;
    // The new parent decides the scene; without one the object stays in its scene, or joins the
    // active scene if it had none.
    Scene* newScene = np ? np->scene_ : (oldScene ? oldScene : &SceneManager::GetActiveScene());
    go->parent_ = np;
    if (np)
        np->children_.push_back(self);
    else
        newScene->AddRoot(self);
    // Descendants carry their own scene pointer, so the whole subtree is updated.
    if (newScene != oldScene) go->ForEachInTree([&](GameObject* g) { g->scene_ = newScene; });

    if (worldPositionStays) {
        SetPosition(wp);
        SetRotation(wr);
        Vector3 ps = newParent ? newParent->lossyScale() : Vector3::one();
        // A world scale of 6 under a parent scale of 2 gives a local 3. Under a parent scaled to
        // zero the world value is kept as it is, so the object does not collapse for good.
        auto safeDiv = [](float a, float b) { return std::fabs(b) < 1e-12f ? a : a / b; };
        localScale_ = {safeDiv(ws.x, ps.x), safeDiv(ws.y, ps.y), safeDiv(ws.z, ps.z)};
    }

    bool before = go->activeInHierarchy_;
    go->RefreshActiveInHierarchy(np ? np->activeInHierarchy_ : true);
    // Uses the scene from before the move. An object that becomes live through the move has its
    // whole tree activated; otherwise only a flip of its active state is reported.
    bool wasLive = oldScene && oldScene->isLoaded();
    if (!wasLive && Engine::Get().IsLive(go)) {
        Engine::Get().ActivateTree(go);
    } else if (before != go->activeInHierarchy_) {
        Engine::Get().OnActiveChanged(go);
    }
}

int Transform::childCount() const {
    return static_cast<int>(gameObject()->children_.size());
}

Transform* Transform::GetChild(int index) const {
    auto& ch = gameObject()->children_;
    if (index < 0 || index >= static_cast<int>(ch.size())) return nullptr;
    return ch[index]->transform();
}

Transform* Transform::Find(const std::string& path) const {
    const Transform* cur = this;
    size_t start = 0;
    // Empty parts are skipped, so "a//b" equals "a/b" and an empty path returns this transform.
    // The <= lets a trailing slash end in one last empty part.
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string part =
            path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (!part.empty()) {
            Transform* next = nullptr;
            // The first live child of that name wins; there is no backtracking to a later namesake
            // if the rest of the path fails.
            for (auto& ch : cur->gameObject()->children_)
                if (!ch->destroyed() && ch->name() == part) {
                    next = ch->transform();
                    break;
                }
            if (!next) return nullptr;
            cur = next;
        }
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<Transform*>(cur);
}

int Transform::GetSiblingIndex() const {
    GameObject* go = gameObject();
    if (go->parent_) {
        auto& s = go->parent_->children_;
        for (size_t i = 0; i < s.size(); ++i)
            if (s[i].get() == go) return static_cast<int>(i);
    } else if (go->scene_) {
        return go->scene_->RootIndex(go);
    }
    return 0;
}

void Transform::SetSiblingIndex(int index) {
    GameObject* go = gameObject();
    if (go->parent_) {
        auto& s = go->parent_->children_;
        auto it = std::find_if(s.begin(), s.end(), [&](auto& c) { return c.get() == go; });
        auto self = *it;
        s.erase(it);
        // Clamped after the removal, so the index is the final position: moving A to 2 in A, B, C
        // leaves B, C, then inserts A at the end.
        index = std::clamp(index, 0, static_cast<int>(s.size()));
        s.insert(s.begin() + index, self);
    } else if (go->scene_) {
        auto self = go->scene_->RemoveRoot(go);
        go->scene_->AddRoot(self, index);
    }
}

void Transform::SetAsLastSibling() {
    // For a parented object, the clamp in SetSiblingIndex brings this down to the end of the list.
    SetSiblingIndex(1 << 30);
}

bool Transform::IsChildOf(const Transform* ancestor) const {
    // Starts at the transform itself, so it counts as its own child; a null ancestor gives false.
    for (const Transform* t = this; t; t = t->parent())
        if (t == ancestor) return true;
    return false;
}

// Each SetParent call removes the child from the list, so index 0 is the next one until none are
// left.
void Transform::DetachChildren() {
    while (childCount() > 0) GetChild(0)->SetParent(nullptr, true);
}

std::string Transform::Path() const {
    std::string p = gameObject()->name();
    for (Transform* t = parent(); t; t = t->parent()) p = t->gameObject()->name() + "/" + p;
    return p;
}

// ---- RectTransform ----

Rect RectTransform::ParentRect() const {
    // The object's own cached rect transform: this is asked at every level of every layout.
    if (Transform* p = parent())
        if (RectTransform* rp = p->gameObject()->rectTransform()) return rp->rect();
    return {0, 0, 0, 0};
}

Rect RectTransform::rect() const {
    // An object with a root size ignores its parent's rectangle, so the walk up stops here.
    return RectIn(hasRootSize ? Rect{0, 0, 0, 0} : ParentRect());
}

Rect RectTransform::RectIn(const Rect& pr) const {
    Vector2 size;
    if (hasRootSize) {
        size = rootSize;
    } else {
        Vector2 aMin{pr.x + anchorMin.x * pr.width, pr.y + anchorMin.y * pr.height};
        Vector2 aMax{pr.x + anchorMax.x * pr.width, pr.y + anchorMax.y * pr.height};
        // With a parent width of 200 and anchors at 0.25 and 0.75 the span is 100; a sizeDelta of
        // -20 makes the width 80. The returned rectangle is relative to the pivot, so a pivot of
        // 0.5 puts its left edge at -40.
        size = (aMax - aMin) + sizeDelta;
    }
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Vector2 RectTransform::PivotInParent() const {
    return PivotIn(hasRootSize ? Rect{0, 0, 0, 0} : ParentRect());
}

Vector2 RectTransform::PivotIn(const Rect& pr) const {
    if (hasRootSize) return anchoredPosition;
    Vector2 aMin{pr.x + anchorMin.x * pr.width, pr.y + anchorMin.y * pr.height};
    Vector2 aMax{pr.x + anchorMax.x * pr.width, pr.y + anchorMax.y * pr.height};
    // The pivot picks the reference point between the anchors: for anchors at -50 and 50, pivot 0
    // gives -50, and an anchoredPosition of 10 puts the pivot at -40.
    Vector2 ref{aMin.x + (aMax.x - aMin.x) * pivot.x, aMin.y + (aMax.y - aMin.y) * pivot.y};
    return ref + anchoredPosition;
}

Vector3 RectTransform::localPosition() const {
    Vector2 p = PivotInParent();
    return {p.x, p.y, localPosition_.z};
}

void RectTransform::SetLocalPosition(Vector3 p) {
    Vector2 current = PivotInParent();
    // The pivot position moves one for one with anchoredPosition, so adding the difference lands
    // on p and leaves the anchors unchanged. Only z is stored directly.
    anchoredPosition += Vector2{p.x, p.y} - current;
    localPosition_.z = p.z;
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    Rect pr = ParentRect();
    if (hasRootSize) {
        (axis == 0 ? rootSize.x : rootSize.y) = size;
        return;
    }
    float parentLen = axis == 0 ? pr.width : pr.height;
    // sizeDelta is measured from the anchor span: with full-stretch anchors in a parent 200 wide,
    // asking for 150 stores -50.
    float anchorLen = axis == 0 ? (anchorMax.x - anchorMin.x) * parentLen
                                : (anchorMax.y - anchorMin.y) * parentLen;
    (axis == 0 ? sizeDelta.x : sizeDelta.y) = size - anchorLen;
}

void RectTransform::StretchToParent() {
    // With no offsets the rectangle covers the parent's whatever the pivot is, unless hasRootSize
    // is set.
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    sizeDelta = {0, 0};
    anchoredPosition = {0, 0};
}

void RectTransform::GetWorldCorners(Vector3 corners[4]) const {
    Rect r = rect();
    // Corners run from bottom left through top left and top right to bottom right. They are
    // transformed in one call so that the parent chain is resolved once.
    corners[0] = {r.xMin(), r.yMin(), 0};
    corners[1] = {r.xMin(), r.yMax(), 0};
    corners[2] = {r.xMax(), r.yMax(), 0};
    corners[3] = {r.xMax(), r.yMin(), 0};
    TransformPoints(corners, 4);
}

Rect RectTransform::WorldRect() const {
    Vector3 c[4];
    GetWorldCorners(c);
    // Gives the axis-aligned bounds, so a rotated box yields a larger rectangle: a square of side
    // 2 turned 45 degrees about z measures about 2.83 each way.
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (int i = 1; i < 4; ++i) {
        x0 = std::min(x0, c[i].x);
        x1 = std::max(x1, c[i].x);
        y0 = std::min(y0, c[i].y);
        y1 = std::max(y1, c[i].y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace engine
