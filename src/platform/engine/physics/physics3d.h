// 3D physics on Bullet: rigidbodies, box and sphere colliders, contacts and ray casts.
//
// Same model as the 2D world (physics2d.h): stepped in the engine's fixed step, transforms
// moved by code teleport their bodies, simulated bodies write position and rotation back, a
// collider joins the nearest Rigidbody on its object or a parent and is static otherwise.
// Solid collisions need a dynamic body; triggers are reported for any body type as long as
// one side has a Rigidbody. Message order and destroyed objects: see contacts.h.
// A kinematic body follows its transform each step and pushes dynamic bodies out of the way
// without lending them its speed.
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "platform/engine/camera.h"
#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace engine {

class Rigidbody;
struct World3D;
namespace physics_detail {
struct Body3D;
}

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

enum class RigidbodyConstraints : unsigned {
    None = 0,
    FreezePositionX = 1 << 1,
    FreezePositionY = 1 << 2,
    FreezePositionZ = 1 << 3,
    FreezeRotationX = 1 << 4,
    FreezeRotationY = 1 << 5,
    FreezeRotationZ = 1 << 6,
    FreezePosition = (1 << 1) | (1 << 2) | (1 << 3),
    FreezeRotation = (1 << 4) | (1 << 5) | (1 << 6),
    FreezeAll = FreezePosition | FreezeRotation,
};
inline RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
inline bool HasFlag(RigidbodyConstraints set, RigidbodyConstraints flag) {
    return (static_cast<unsigned>(set) & static_cast<unsigned>(flag)) != 0;
}

class Collider : public Behaviour {
public:
    Collider();
    Collider(const Collider& o);
    ~Collider() override;

    bool isTrigger = false;
    Vector3 center;  // offset in the object's local space

    Rigidbody* attachedRigidbody() const;
    bool isInWorld() const;
    int contactCount() const;

    // Shape description for the world (internal): the numbers that define the shape, and
    // its Bullet shape at the given absolute scale.
    virtual void AppendShapeKey(std::vector<float>& key) const = 0;
    virtual void* CreateShape(Vector3 scale) const = 0;  // a new btCollisionShape

protected:
    void OnAttached() override;
    void OnDetached() override;

private:
    friend struct World3D;
    friend class Rigidbody;
    Rigidbody* FindBody() const;
    Rigidbody* attached_ = nullptr;  // set by each sync while the collider is in the world
    std::unique_ptr<physics_detail::Body3D> own_;  // static or trigger object of its own
    physics_detail::Body3D* in_ = nullptr;         // the object whose shape holds this collider
    size_t registryIndex_ = SIZE_MAX;
};

class BoxCollider : public Collider {
public:
    BoxCollider() = default;
    explicit BoxCollider(Vector3 size_) : size(size_) {}
    Vector3 size{1, 1, 1};
    void AppendShapeKey(std::vector<float>& key) const override;
    void* CreateShape(Vector3 scale) const override;
};

class SphereCollider : public Collider {
public:
    SphereCollider() = default;
    explicit SphereCollider(float radius_) : radius(radius_) {}
    float radius = 0.5f;  // scaled by the largest axis of the object's scale
    void AppendShapeKey(std::vector<float>& key) const override;
    void* CreateShape(Vector3 scale) const override;
};

class Rigidbody : public Component {
public:
    Rigidbody();
    Rigidbody(const Rigidbody& o);
    ~Rigidbody() override;

    float mass() const { return mass_; }
    void SetMass(float mass);
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool use);
    // A kinematic body moves only when its transform is moved; switching it on stops the body.
    bool isKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool kinematic);
    float drag() const { return drag_; }
    void SetDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);
    RigidbodyConstraints constraints() const { return constraints_; }
    void SetConstraints(RigidbodyConstraints c);
    bool freezeRotation() const {
        return (static_cast<unsigned>(constraints_) &
                static_cast<unsigned>(RigidbodyConstraints::FreezeRotation)) ==
               static_cast<unsigned>(RigidbodyConstraints::FreezeRotation);
    }
    void SetFreezeRotation(bool freeze);

    Vector3 velocity() const;
    void SetVelocity(Vector3 v);
    Vector3 angularVelocity() const;  // radians per second about each world axis
    void SetAngularVelocity(Vector3 w);
    Vector3 position() const;

    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);

    bool isInWorld() const;

protected:
    void OnAttached() override;
    void OnDetached() override;

private:
    friend struct World3D;
    friend class Collider;
    float mass_ = 1;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    float drag_ = 0;
    float angularDrag_ = 0.05f;
    RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
    Vector3 velocity_, angularVelocity_;
    Vector3 pendingForce_, pendingTorque_;  // accumulated over the coming step
    std::unique_ptr<physics_detail::Body3D> body_;
    Vector3 stepStartVelocity_;
    size_t registryIndex_ = SIZE_MAX;
};

struct ContactPoint {
    Vector3 point;
    Vector3 normal;  // points from the other collider toward the receiving one
    float separation = 0;
};

// One side's view of a solid contact; the pointers are valid during the message only.
class Collision {
public:
    Collider* collider = nullptr;  // the other object's collider
    Rigidbody* rigidbody = nullptr;
    GameObject* gameObject = nullptr;
    Transform* transform = nullptr;
    // The other body's velocity minus the receiver's (at the start of the step).
    Vector3 relativeVelocity;
    std::vector<ContactPoint> contacts;
    int contactCount() const { return static_cast<int>(contacts.size()); }
    ContactPoint GetContact(int i) const { return contacts.at(static_cast<size_t>(i)); }
};

struct RaycastHit {
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;
    Transform* transform = nullptr;
    Vector3 point;
    Vector3 normal;
    float distance = 0;
};

class Physics {
public:
    static constexpr int AllLayers = ~0;
    static inline Vector3 gravity{0, -9.81f, 0};
    static inline bool queriesHitTriggers = true;

    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);

    // The nearest collider along the ray within maxDistance; a collider the ray starts inside
    // is not hit.
    static bool Raycast(const Ray& ray, RaycastHit& hit,
                        float maxDistance = std::numeric_limits<float>::infinity(),
                        int layerMask = AllLayers);
    static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit,
                        float maxDistance = std::numeric_limits<float>::infinity(),
                        int layerMask = AllLayers);
    static bool Raycast(Vector3 origin, Vector3 direction,
                        float maxDistance = std::numeric_limits<float>::infinity(),
                        int layerMask = AllLayers);

    static void SyncTransforms();
    static int objectCount();
};

}  // namespace engine
