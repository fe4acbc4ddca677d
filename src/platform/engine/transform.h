// Transform: position, rotation and scale of a game object relative to its parent, and the
// hierarchy seen from the transform. RectTransform: the layout rectangle of a user-interface
// object, placed by anchors in its parent's rectangle.
#pragma once

#include <string>

#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace engine {

class RectTransform;

class Transform : public Component {
public:
    Transform() = default;
    Transform(const Transform& o)
        : Component(o),
          localPosition_(o.localPosition_),
          localRotation_(o.localRotation_),
          localScale_(o.localScale_) {}

    // Local pose.
    virtual Vector3 localPosition() const { return localPosition_; }
    virtual void SetLocalPosition(Vector3 p) { localPosition_ = p; }
    Quaternion localRotation() const { return localRotation_; }
    void SetLocalRotation(Quaternion q) { localRotation_ = q.normalized(); }
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void SetLocalEulerAngles(Vector3 e) { localRotation_ = Quaternion::Euler(e); }
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(Vector3 s) { localScale_ = s; }

    // World pose.
    Vector3 position() const;
    void SetPosition(Vector3 p);
    Quaternion rotation() const;
    void SetRotation(Quaternion q);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
    Vector3 lossyScale() const;

    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }
    Vector3 forward() const { return rotation() * Vector3::forward(); }

    Vector3 TransformPoint(Vector3 local) const;
    // TransformPoint for several points at once: the chain of parents is resolved once.
    void TransformPoints(Vector3* points, size_t count) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 TransformDirection(Vector3 local) const { return rotation() * local; }
    Vector3 InverseTransformDirection(Vector3 world) const {
        return Quaternion::Inverse(rotation()) * world;
    }

    void Translate(Vector3 delta, bool relativeToSelf = true);
    void Rotate(Vector3 eulerDegrees, bool relativeToSelf = true);
    void RotateAround(Vector3 point, Vector3 axis, float degrees);
    void LookAt(Vector3 worldTarget, Vector3 up = Vector3::up());

    // Hierarchy.
    Transform* parent() const;
    Transform* root() const;
    // Keeps the world pose when worldPositionStays is true (the default), else the local pose.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const;
    Transform* GetChild(int index) const;
    // Finds a descendant by a slash path of child names ("Panel/OkBtn"), or nullptr.
    Transform* Find(const std::string& path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const Transform* ancestor) const;
    void DetachChildren();

    // The path of names from the scene root ("Canvas/AlertPanel/OkBtn").
    std::string Path() const;

protected:
    Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localScale_ = Vector3::one();
};

class RectTransform : public Transform {
public:
    RectTransform() = default;
    RectTransform(const RectTransform&) = default;

    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition;
    Vector2 sizeDelta{100, 100};

    // The rectangle in local space (relative to the pivot), resolved against the parent.
    Rect rect() const;
    Vector2 size() const { return rect().size(); }
    // Sets the size along one axis keeping the anchors (sizeDelta absorbs the difference).
    void SetSizeWithCurrentAnchors(int axis, float size);
    void SetSize(Vector2 size) {
        SetSizeWithCurrentAnchors(0, size.x);
        SetSizeWithCurrentAnchors(1, size.y);
    }
    // Stretches to fill the parent (anchors 0..1, no offsets).
    void StretchToParent();

    Vector3 localPosition() const override;
    void SetLocalPosition(Vector3 p) override;

    // World-space rectangle corners: bottom-left, top-left, top-right, bottom-right.
    void GetWorldCorners(Vector3 corners[4]) const;
    // Axis-aligned bounds of the world corners, in world units (= screen pixels for an
    // overlay canvas).
    Rect WorldRect() const;

    // The parent's rect in the parent's local space; a root (no RectTransform parent) uses
    // `rootSize` centred on the pivot, which a Canvas sets to the screen.
    Rect ParentRect() const;
    Vector2 rootSize{0, 0};
    bool hasRootSize = false;
    // rect() for a given parent rect: a caller that has the parent's rect at hand (a layout
    // group placing its children) spares the walk up to the root.
    Rect RectIn(const Rect& parentRect) const;

private:
    friend class Transform;
    Vector2 PivotInParent() const;
    // The pivot's place for a given parent rect (what ParentRect() returns).
    Vector2 PivotIn(const Rect& parentRect) const;
};

}  // namespace engine
