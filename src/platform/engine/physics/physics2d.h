// 2D physics on Box2D: rigidbodies, colliders, contacts and queries in the x-y plane.
//
// Bodies live in one world stepped in the engine's fixed step (so nothing moves and no
// contact message is sent while the time scale is 0). Before each step every transform that
// code moved teleports its body; after the step simulated bodies write their x, y and their
// rotation about z back to the transform (z and the other rotation axes are kept).
//
// A collider joins the nearest Rigidbody2D on its object or a parent; a collider with none
// is static. Sizes follow the collider object's scale. Contacts need at least one
// rigidbody; solid collisions need one dynamic body, triggers are reported for any body type
// (a kinematic player touching a static pick-up trigger is reported). Messages go to every
// enabled behaviour on the collider's object and, for a collider on a child, on the body's
// object too; see contacts.h for their order and for destroyed objects.
//
// Units: metres, seconds, degrees (angles and angular velocity), mass in kilograms.
// Engine::Reset empties the world and restores gravity, the layer matrix and
// queriesHitTriggers.
#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include "platform/engine/camera.h"
#include "platform/engine/component.h"
#include "platform/engine/math.h"

class b2Body;
class b2Fixture;

namespace engine {

class Rigidbody2D;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
enum class ForceMode2D { Force, Impulse };

// Bit flags; combine with |.
enum class RigidbodyConstraints2D : unsigned {
    None = 0,
    FreezePositionX = 1,
    FreezePositionY = 2,
    FreezePosition = 3,
    FreezeRotation = 4,
    FreezeAll = 7,
};
inline RigidbodyConstraints2D operator|(RigidbodyConstraints2D a, RigidbodyConstraints2D b) {
    return static_cast<RigidbodyConstraints2D>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
inline bool HasFlag(RigidbodyConstraints2D set, RigidbodyConstraints2D flag) {
    return (static_cast<unsigned>(set) & static_cast<unsigned>(flag)) != 0;
}

class Collider2D : public Behaviour {
public:
    Collider2D() = default;
    Collider2D(const Collider2D& o)
        : Behaviour(o),
          isTrigger(o.isTrigger),
          offset(o.offset),
          friction(o.friction),
          bounciness(o.bounciness),
          density(o.density) {}
    ~Collider2D() override;

    bool isTrigger = false;
    Vector2 offset;
    float friction = 0.4f;
    float bounciness = 0;  // restitution, 0..1
    float density = 1;     // only shares the body's mass between its colliders

    // The body this collider moves with (null for a static collider).
    Rigidbody2D* attachedRigidbody() const;
    // Whether the collider takes part in the simulation (enabled, active, in a live scene,
    // and placed in the world by the last step or query).
    bool isInWorld() const { return !fixtures_.empty(); }
    bool OverlapPoint(Vector2 worldPoint) const;
    // Number of contacts (trigger or solid) touching this collider after the last step.
    int contactCount() const;

    // Shape description for the world: appends the numbers that define the shape, and
    // creates Box2D shapes in body space. Internal.
    struct ShapeContext;
    virtual void AppendShapeKey(std::vector<float>& key) const = 0;
    virtual void BuildShapes(const ShapeContext& ctx, std::vector<b2Fixture*>& out) const = 0;

protected:
    void OnAttached() override;
    void OnDetached() override;

private:
    friend struct World2D;
    friend class Physics2D;
    Rigidbody2D* FindBody() const;
    std::vector<b2Fixture*> fixtures_;
    Rigidbody2D* attached_ = nullptr;  // the body the fixtures are on (valid while in world)
    b2Body* ownBody_ = nullptr;        // static body of a collider without a rigidbody
    b2Body* fixtureBody_ = nullptr;
    std::vector<float> key_;
    size_t registryIndex_ = SIZE_MAX;
};

class BoxCollider2D : public Collider2D {
public:
    BoxCollider2D() = default;
    explicit BoxCollider2D(Vector2 size_) : size(size_) {}
    Vector2 size{1, 1};
    void AppendShapeKey(std::vector<float>& key) const override;
    void BuildShapes(const ShapeContext& ctx, std::vector<b2Fixture*>& out) const override;
};

class CircleCollider2D : public Collider2D {
public:
    CircleCollider2D() = default;
    explicit CircleCollider2D(float radius_) : radius(radius_) {}
    float radius = 0.5f;  // scaled by the larger of the object's x and y scale
    void AppendShapeKey(std::vector<float>& key) const override;
    void BuildShapes(const ShapeContext& ctx, std::vector<b2Fixture*>& out) const override;
};

// A convex outline. Up to 8 points make one convex hull; longer outlines are split into a
// fan of triangles from the first point, which is right for convex and star-shaped outlines.
class PolygonCollider2D : public Collider2D {
public:
    PolygonCollider2D() = default;
    explicit PolygonCollider2D(std::vector<Vector2> points_) : points(std::move(points_)) {}
    std::vector<Vector2> points;
    void AppendShapeKey(std::vector<float>& key) const override;
    void BuildShapes(const ShapeContext& ctx, std::vector<b2Fixture*>& out) const override;
};

// An open line strip (two-sided), for grounds and walls.
class EdgeCollider2D : public Collider2D {
public:
    EdgeCollider2D() = default;
    explicit EdgeCollider2D(std::vector<Vector2> points_) : points(std::move(points_)) {}
    std::vector<Vector2> points{{-0.5f, 0}, {0.5f, 0}};
    void AppendShapeKey(std::vector<float>& key) const override;
    void BuildShapes(const ShapeContext& ctx, std::vector<b2Fixture*>& out) const override;
};

class Rigidbody2D : public Component {
public:
    Rigidbody2D() = default;
    explicit Rigidbody2D(RigidbodyType2D type) : bodyType_(type) {}
    Rigidbody2D(const Rigidbody2D& o);
    ~Rigidbody2D() override;

    RigidbodyType2D bodyType() const { return bodyType_; }
    void SetBodyType(RigidbodyType2D type);
    bool isKinematic() const { return bodyType_ == RigidbodyType2D::Kinematic; }
    // Switching to kinematic stops the body where it is (velocities are cleared); switching
    // back to dynamic lets it fall again from rest.
    void SetIsKinematic(bool kinematic);

    float gravityScale() const { return gravityScale_; }
    void SetGravityScale(float scale);
    float mass() const { return mass_; }
    void SetMass(float mass);  // values <= 0 are taken as a tiny positive mass
    float drag() const { return drag_; }
    void SetDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);
    RigidbodyConstraints2D constraints() const { return constraints_; }
    void SetConstraints(RigidbodyConstraints2D c);
    bool freezeRotation() const {
        return HasFlag(constraints_, RigidbodyConstraints2D::FreezeRotation);
    }
    void SetFreezeRotation(bool freeze);
    // A body that is not simulated leaves the world with its colliders (no contacts).
    bool simulated() const { return simulated_; }
    void SetSimulated(bool simulated);

    Vector2 velocity() const;
    void SetVelocity(Vector2 v);
    float angularVelocity() const;  // degrees per second, counter-clockwise
    void SetAngularVelocity(float degreesPerSecond);
    Vector2 position() const;
    float rotation() const;  // degrees about z

    // Force: applied over the next step (newtons). Impulse: changes the velocity at once.
    void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
    // Torque in newton-metres; an impulse torque changes the angular velocity at once.
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

    bool isInWorld() const { return body_ != nullptr; }

protected:
    void OnAttached() override;
    void OnDetached() override;

private:
    friend struct World2D;
    RigidbodyType2D bodyType_ = RigidbodyType2D::Dynamic;
    float gravityScale_ = 1;
    float mass_ = 1;
    float drag_ = 0;
    float angularDrag_ = 0.05f;
    RigidbodyConstraints2D constraints_ = RigidbodyConstraints2D::None;
    bool simulated_ = true;
    // State kept while the body is not in the world (before its first step).
    Vector2 velocity_;
    float angularVelocity_ = 0;
    Vector2 pendingForce_, pendingImpulse_;
    float pendingTorque_ = 0, pendingAngularImpulse_ = 0;
    // World bookkeeping.
    b2Body* body_ = nullptr;
    bool massDirty_ = true;
    Vector2 lastPosition_;
    float lastAngle_ = 0;
    size_t registryIndex_ = SIZE_MAX;
};

struct ContactPoint2D {
    Vector2 point;
    Vector2 normal;  // points from the other collider toward the receiving one
    float separation = 0;
};

// One side's view of a solid contact; the pointers are valid during the message only.
class Collision2D {
public:
    Collider2D* collider = nullptr;       // the other object's collider
    Collider2D* otherCollider = nullptr;  // the receiving object's own collider
    Rigidbody2D* rigidbody = nullptr;     // the other's body (null when static)
    Rigidbody2D* otherRigidbody = nullptr;
    GameObject* gameObject = nullptr;  // the other object
    Transform* transform = nullptr;
    // The other body's velocity minus the receiver's, taken as the contact began (enter)
    // or at the step (stay, exit).
    Vector2 relativeVelocity;
    std::vector<ContactPoint2D> contacts;
    int contactCount() const { return static_cast<int>(contacts.size()); }
    ContactPoint2D GetContact(int i) const { return contacts.at(static_cast<size_t>(i)); }
};

struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Rigidbody2D* rigidbody = nullptr;
    Transform* transform = nullptr;
    Vector2 point;
    Vector2 normal;
    float distance = 0;
    float fraction = 0;
    explicit operator bool() const { return collider != nullptr; }
};

class Physics2D {
public:
    static constexpr int AllLayers = ~0;
    static inline Vector2 gravity{0, -9.81f};
    static inline bool queriesHitTriggers = true;
    static inline int velocityIterations = 8;
    static inline int positionIterations = 3;

    // Layers 0..31. Ignored pairs neither collide nor trigger.
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);

    // The nearest collider along the ray (from `origin`, `direction` need not be normalised).
    // A collider that contains the origin is not reported.
    static RaycastHit2D Raycast(Vector2 origin, Vector2 direction,
                                float distance = std::numeric_limits<float>::infinity(),
                                int layerMask = AllLayers);
    // A collider containing the point (the most recently created when several do).
    static Collider2D* OverlapPoint(Vector2 point, int layerMask = AllLayers);
    static std::vector<Collider2D*> OverlapPointAll(Vector2 point, int layerMask = AllLayers);
    // The 2D collider nearest along a 3D ray, each collider taken in the plane of its
    // object's z (what a perspective camera's tap reaches).
    static RaycastHit2D GetRayIntersection(const Ray& ray,
                                           float distance = std::numeric_limits<float>::infinity(),
                                           int layerMask = AllLayers);

    // Brings the world up to date with the scene without stepping (queries do it themselves).
    static void SyncTransforms();
    // Bodies and colliders in the world (tests, benchmarks).
    static int bodyCount();
    static int fixtureCount();
};

}  // namespace engine
