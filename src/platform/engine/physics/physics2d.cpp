/*
 * Mirrors 2D collider and rigidbody components into a Box2D world and carries the results back to
 * their transforms and behaviours. Components only register when attached; bodies and fixtures
 * come into being in the next Sync, which runs at the start of each fixed step and before each
 * spatial query. A step then goes on to clear frozen velocities, run Box2D, write poses back and
 * send contact events, in that order. Setters change the component's own field and, where a body
 * exists, the body too, so a component keeps its state while it has no body. Everything shares the
 * single World2D.
 */
#include "platform/engine/physics/physics2d.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/physics/contacts.h"
#include "platform/engine/physics/world_pointer.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"

namespace engine {

using physics_detail::ContactEvent;

// What SyncCollider hands to BuildShapes: the target body, the settings common to all fixtures of
// one collider, and the mapping from collider space to body space.
struct Collider2D::ShapeContext {
    b2Body* body;
    b2FixtureDef def;                 // shared material and filter settings
    b2Transform local;                // collider frame in body space (offset not applied)
    Vector2 scale;                    // absolute x, y scale of the collider object
    // Scale comes before the rotation in local because it acts along the collider's own axes. With
    // scale (2, 1) and an identity frame, (0.5, 0.5) becomes (1, 0.5).
    Vector2 Point(Vector2 p) const {  // a shape point in collider space -> body space
        b2Vec2 v = b2Mul(local, b2Vec2(p.x * scale.x, p.y * scale.y));
        return {v.x, v.y};
    }
    // Works on a copy of def, so one context can add many fixtures. Box2D clones the shape while
    // creating the fixture, so callers may pass a shape that lives on the stack.
    b2Fixture* Add(const b2Shape& shape) const {
        b2FixtureDef d = def;
        d.shape = &shape;
        return body->CreateFixture(&d);
    }
};

namespace {

b2Vec2 B(Vector2 v) {
    return {v.x, v.y};
}
Vector2 V(b2Vec2 v) {
    return {v.x, v.y};
}

// Rotation of a transform about z, in radians.
float AngleOf(const Transform* t) {
    // Uses the right axis as seen in the xy plane, so the result lies between -pi and pi and does
    // not count full turns.
    Vector3 r = t->right();
    return std::atan2(r.y, r.x);
}

// Collects the fixtures whose boxes overlap a query box.
struct FixtureQuery : b2QueryCallback {
    // A query appends here without clearing, so a reused object must be emptied by its caller
    // first.
    std::vector<b2Fixture*> found;
    bool ReportFixture(b2Fixture* f) override {
        found.push_back(f);
        // True tells Box2D to go on with the query; false would end it after the first fixture.
        return true;
    }
};

// One touching pair found in one step. A trigger pair fills in just a, b and the trigger flag; a
// solid pair also carries velocity, normal and contact points.
struct Payload2D {
    Collider2D* a = nullptr;
    Collider2D* b = nullptr;
    bool trigger = false;
    Vector2 relativeVelocity;  // b's velocity minus a's
    Vector2 normal;            // from a toward b
    std::vector<Vector2> points;
    std::vector<float> separations;
};

// Order of the two sides of a contact (see contacts.h): triggers first, then static before
// kinematic before dynamic.
const physics_detail::Handlers<Collider2D> kTriggerHandlers{
    &Behaviour::OnTriggerEnter2D,
    &Behaviour::OnTriggerStay2D,
    &Behaviour::OnTriggerExit2D,
    {"OnTriggerEnter2D", "OnTriggerStay2D", "OnTriggerExit2D"}};
const physics_detail::Handlers<Collision2D> kCollisionHandlers{
    &Behaviour::OnCollisionEnter2D,
    &Behaviour::OnCollisionStay2D,
    &Behaviour::OnCollisionExit2D,
    {"OnCollisionEnter2D", "OnCollisionStay2D", "OnCollisionExit2D"}};

// A collider without a rigidbody counts as static. A trigger without a rigidbody gets 0 + 0 = 0,
// and a solid collider on a dynamic body gets 3 + 2 = 5, so any trigger ranks below any solid
// collider.
int Rank(const Collider2D& c) {
    Rigidbody2D* rb = c.attachedRigidbody();
    int body = !rb ? 0 : rb->isKinematic() ? 1 : 2;
    return (c.isTrigger ? 0 : 3) + body;
}

}  // namespace

// Owns the Box2D world and the registries of components that feed it. The component pointers are
// not owned: each component takes itself out when it is detached or destroyed.
struct World2D {
    // Null until the first EnsureWorld and again after ResetAll, so code reached outside Sync has
    // to test it.
    std::unique_ptr<b2World> world;
    std::vector<Rigidbody2D*> bodies;
    std::vector<Collider2D*> colliders;
    physics_detail::ContactTracker<Collider2D, Payload2D> tracker;
    physics_detail::ReceiverCache receivers;
    physics_detail::LayerMatrix layers;
    // Velocities at the moment a solid contact began, keyed by fixture pair.
    std::map<std::pair<b2Fixture*, b2Fixture*>, Vector2> beginVelocity;
    // Kept between calls so that building a key for each collider on each Sync does not allocate
    // every time.
    std::vector<float> scratchKey;

    struct Filter : b2ContactFilter {
        bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
            // Triggers are found by the world's own overlap pass (Box2D reports no sensor
            // contacts between kinematic and static bodies).
            if (a->IsSensor() || b->IsSensor()) return false;
            // This replaces Box2D's own category and group filter, so the layer matrix alone
            // decides whether two solid fixtures may meet.
            return Get().LayersMeet(Owner(a), Owner(b));
        }
    } filter;
    struct Listener : b2ContactListener {
        // Box2D calls this before it resolves the new contact, so the approach speed is still
        // there to record. By the time CollectSolid runs, the step has already stopped or bounced
        // the bodies.
        void BeginContact(b2Contact* c) override {
            b2Fixture* a = c->GetFixtureA();
            b2Fixture* b = c->GetFixtureB();
            Get().beginVelocity[{a, b}] =
                V(b->GetBody()->GetLinearVelocity() - a->GetBody()->GetLinearVelocity());
        }
        // Box2D also calls this when a touching fixture or body is destroyed, which keeps freed
        // fixture pointers from staying behind as keys.
        void EndContact(b2Contact* c) override {
            Get().beginVelocity.erase({c->GetFixtureA(), c->GetFixtureB()});
        }
    } listener;

    // Never destroyed: components freed during exit may still leave it.
    static World2D& Get() {
        static World2D* w = new World2D();
        return *w;
    }
    // SyncCollider stores the collider in the user data of every fixture it makes, so the cast
    // holds for all fixtures in this world.
    static Collider2D* Owner(b2Fixture* f) {
        return reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
    }

    bool LayersMeet(const Collider2D* a, const Collider2D* b) const {
        return layers.Meet(a->gameObject()->layer(), b->gameObject()->layer());
    }

    // Called from each OnAttached, but registers once per process. ResetAll leaves the flag set,
    // so the step is not registered twice after a reset.
    static void EnsureSystem() {
        static bool registered = false;
        if (registered) return;
        registered = true;
        Engine::Get().AddSystem(
            EnginePhase::FixedStep, [] { Get().Step(); }, 0, [] { Get().ResetAll(); });
        WorldPointer::EnsureRegistered();
    }

    // Box2D keeps plain pointers to the filter and the listener; both are members of World2D,
    // which outlives the world.
    b2World& EnsureWorld() {
        if (!world) {
            world = std::make_unique<b2World>(B(Physics2D::gravity));
            world->SetContactFilter(&filter);
            world->SetContactListener(&listener);
        }
        return *world;
    }

    // Forgets every Box2D pointer without destroying objects one by one, since world.reset() frees
    // them all together. The component loops must run before the lists are cleared.
    void ResetAll() {
        for (Collider2D* c : colliders) {
            c->fixtures_.clear();
            c->ownBody_ = c->fixtureBody_ = nullptr;
            c->key_.clear();
            // SIZE_MAX marks a component as unregistered, so its destructor will not try to leave
            // a registry that has already been emptied.
            c->registryIndex_ = SIZE_MAX;
        }
        for (Rigidbody2D* rb : bodies) {
            rb->body_ = nullptr;
            rb->registryIndex_ = SIZE_MAX;
        }
        colliders.clear();
        bodies.clear();
        tracker.Clear();
        receivers.Clear();
        world.reset();
        // Destroying a whole world sends no EndContact, so the recorded velocities have to be
        // dropped by hand.
        beginVelocity.clear();
        layers.Clear();
        Physics2D::gravity = {0, -9.81f};
        Physics2D::queriesHitTriggers = true;
    }

    // The accessor gives the shared registry helper access to the item's registryIndex_, which is
    // how one pair of helpers serves both component lists.
    template <class T>
    static void Add(std::vector<T*>& list, T* item) {
        physics_detail::Register(list, item, [](T* t) -> size_t& { return t->registryIndex_; });
    }
    template <class T>
    static void Remove(std::vector<T*>& list, T* item) {
        physics_detail::Unregister(list, item, [](T* t) -> size_t& { return t->registryIndex_; });
    }

    // If fixtures_ is not empty, fixtureBody_ must still be alive. Clearing the body and the key
    // makes the next SyncCollider build the fixtures again.
    void RemoveFixtures(Collider2D* c) {
        for (b2Fixture* f : c->fixtures_) c->fixtureBody_->DestroyFixture(f);
        // Box2D recomputes a body's mass from the remaining densities when a fixture goes, which
        // overwrites the mass set on the rigidbody. The dirty flag has FixMass restore it.
        if (!c->fixtures_.empty() && c->fixtureBody_ != c->ownBody_)
            if (auto* rb = reinterpret_cast<Rigidbody2D*>(c->fixtureBody_->GetUserData().pointer))
                rb->massDirty_ = true;
        c->fixtures_.clear();
        c->fixtureBody_ = nullptr;
        c->key_.clear();
    }
    // Fixtures go first, because destroying the body would free them and leave fixtures_ dangling.
    void RemoveCollider(Collider2D* c) {
        RemoveFixtures(c);
        if (c->ownBody_) world->DestroyBody(c->ownBody_);
        c->ownBody_ = nullptr;
    }
    void RemoveBody(Rigidbody2D* rb) {
        if (!rb->body_) return;
        // Saves the motion, with the spin in degrees, so that CreateBody can resume it if the
        // component is simulated or attached again.
        rb->velocity_ = V(rb->body_->GetLinearVelocity());
        rb->angularVelocity_ = rb->body_->GetAngularVelocity() * Mathf::Rad2Deg;
        // Destroying the body frees its fixtures, so every collider that has one here must forget
        // it beforehand. A collider with several fixtures is simply cleared several times.
        for (b2Fixture* f = rb->body_->GetFixtureList(); f; f = f->GetNext()) {
            Collider2D* c = Owner(f);
            c->fixtures_.clear();
            c->fixtureBody_ = nullptr;
            c->key_.clear();
        }
        world->DestroyBody(rb->body_);
        rb->body_ = nullptr;
    }

    static b2BodyType TypeOf(RigidbodyType2D t) {
        switch (t) {
            case RigidbodyType2D::Kinematic:
                return b2_kinematicBody;
            case RigidbodyType2D::Static:
                return b2_staticBody;
            default:
                return b2_dynamicBody;
        }
    }

    // Brings an existing body in line with the component; SyncBodies runs it for every simulated
    // body on each Sync.
    void ApplySettings(Rigidbody2D* rb) {
        b2Body* b = rb->body_;
        // Changing the type or the fixed rotation makes Box2D recompute the mass. Comparing first
        // keeps massDirty_ from being set on every Sync.
        if (b->GetType() != TypeOf(rb->bodyType_)) {
            b->SetType(TypeOf(rb->bodyType_));
            rb->massDirty_ = true;
        }
        b->SetGravityScale(rb->gravityScale_);
        b->SetLinearDamping(rb->drag_);
        b->SetAngularDamping(rb->angularDrag_);
        bool fixedRot = rb->freezeRotation();
        if (b->IsFixedRotation() != fixedRot) {
            b->SetFixedRotation(fixedRot);
            rb->massDirty_ = true;
        }
    }

    // Starts the body at the transform's pose with the stored velocities, converting the spin from
    // degrees to radians.
    void CreateBody(Rigidbody2D* rb) {
        Transform* t = rb->transform();
        b2BodyDef def;
        def.type = TypeOf(rb->bodyType_);
        def.position = B(t->position().xy());
        def.angle = AngleOf(t);
        def.linearVelocity = B(rb->velocity_);
        def.angularVelocity = rb->angularVelocity_ * Mathf::Deg2Rad;
        def.userData.pointer = reinterpret_cast<uintptr_t>(rb);
        rb->body_ = EnsureWorld().CreateBody(&def);
        // Recording the starting pose makes the FollowTransform call that follows in SyncBodies
        // see no movement.
        rb->lastPosition_ = V(def.position);
        rb->lastAngle_ = def.angle;
        rb->massDirty_ = true;
        ApplySettings(rb);
    }

    // Forces and impulses given before the body joined the world; applied once its mass is
    // known (a new Box2D body has none until its fixtures are made).
    static void ApplyPending(Rigidbody2D* rb) {
        b2Body* b = rb->body_;
        // Without a body the pending values stay stored, so forces given to an unsimulated
        // rigidbody wait for it.
        if (!b) return;
        if (rb->pendingImpulse_.sqrMagnitude() > 0)
            b->ApplyLinearImpulseToCenter(B(rb->pendingImpulse_), true);
        if (rb->pendingForce_.sqrMagnitude() > 0) b->ApplyForceToCenter(B(rb->pendingForce_), true);
        if (rb->pendingTorque_ != 0) b->ApplyTorque(rb->pendingTorque_, true);
        if (rb->pendingAngularImpulse_ != 0)
            b->ApplyAngularImpulse(rb->pendingAngularImpulse_, true);
        // Clearing makes each request count once, even when several queries run Sync between two
        // steps. Box2D itself holds the applied force until its next step.
        rb->pendingForce_ = rb->pendingImpulse_ = {};
        rb->pendingTorque_ = rb->pendingAngularImpulse_ = 0;
    }

    // Teleports a body whose transform was moved by code since the world last wrote it.
    static void FollowTransform(b2Body* b, const Transform* t, Vector2& lastPos, float& lastAngle) {
        Vector2 p = t->position().xy();
        float a = AngleOf(t);
        // The position limit is on the squared length, so moves shorter than about 1e-6 units
        // count as rounding and leave the body alone.
        if ((p - lastPos).sqrMagnitude() < 1e-12f && std::fabs(a - lastAngle) < 1e-6f) return;
        b->SetTransform(B(p), a);
        // Box2D's SetTransform does not wake a sleeping body, which would otherwise hang in its
        // new place.
        b->SetAwake(true);
        lastPos = p;
        lastAngle = a;
    }

    // An unwanted rigidbody loses its body but stays in the registry, so it can come back on a
    // later Sync.
    void SyncBodies() {
        for (size_t i = 0; i < bodies.size(); ++i) {
            Rigidbody2D* rb = bodies[i];
            bool want = physics_detail::Live(rb) && rb->simulated_;
            if (!want) {
                RemoveBody(rb);
                continue;
            }
            if (!rb->body_) CreateBody(rb);
            ApplySettings(rb);
            FollowTransform(rb->body_, rb->transform(), rb->lastPosition_, rb->lastAngle_);
        }
    }

    // Decides which body carries the collider, works out its frame in that body and rebuilds the
    // fixtures only if something they depend on has changed. SyncBodies must have run first,
    // because this reads rb->body_.
    void SyncCollider(Collider2D* c) {
        Rigidbody2D* rb =
            physics_detail::Live(c) && c->isActiveAndEnabled() ? c->FindBody() : nullptr;
        // A collider whose rigidbody has no body, for instance because it is not simulated, is
        // left out of the world and does not turn into a static obstacle.
        bool want = physics_detail::Live(c) && c->isActiveAndEnabled() && (!rb || rb->body_);
        if (!want) {
            RemoveCollider(c);
            return;
        }
        Transform* t = c->transform();
        b2Body* target = rb ? rb->body_ : nullptr;
        // With no rigidbody the collider gets a static body of its own, placed at its transform.
        if (!target) {
            if (!c->ownBody_) {
                b2BodyDef def;
                def.type = b2_staticBody;
                def.position = B(t->position().xy());
                def.angle = AngleOf(t);
                c->ownBody_ = EnsureWorld().CreateBody(&def);
            } else {
                // The body's current pose serves as the last known one, so the updated copies can
                // be thrown away. Moving the body carries its fixtures along without a rebuild.
                b2Vec2 p = c->ownBody_->GetPosition();
                Vector2 last = V(p);
                float lastA = c->ownBody_->GetAngle();
                FollowTransform(c->ownBody_, t, last, lastA);
            }
            target = c->ownBody_;
        } else if (c->ownBody_) {
            // The collider has come under a rigidbody, so its private static body has to go before
            // the fixtures are made on the new one.
            RemoveFixtures(c);
            world->DestroyBody(c->ownBody_);
            c->ownBody_ = nullptr;
        }

        // The collider's frame in body space.
        b2Transform local;
        // The private body already stands at the collider's pose, so nothing is left to offset.
        if (target == c->ownBody_) {
            local.SetIdentity();
        } else {
            Transform* bt = rb->transform();
            float ba = AngleOf(bt);
            b2Rot inv(-ba);
            // Turns the world offset back by the body's angle. For a body at (1, 0) turned 90
            // degrees and a collider at (1, 2), the offset (0, 2) becomes (2, 0) in body space.
            local.p = b2Mul(inv, B((t->position() - bt->position()).xy()));
            local.q.Set(AngleOf(t) - ba);
        }
        Vector3 s = t->lossyScale();
        // Negative scales count by their size alone.
        Vector2 scale{std::fabs(s.x), std::fabs(s.y)};

        // The key gathers the values the fixtures are made from. A new setting that affects
        // BuildShapes or the fixture definition must be added to it, or changing that setting will
        // not reach the world.
        auto& key = scratchKey;
        key.clear();
        if (rb) physics_detail::AppendChainKey(key, t, rb->transform());
        key.insert(key.end(), {scale.x, scale.y, c->isTrigger ? 1.0f : 0.0f, c->friction,
                               c->bounciness, c->density, c->offset.x, c->offset.y,
                               static_cast<float>(c->gameObject()->layer())});
        c->AppendShapeKey(key);
        // The body is compared as well, since a collider can move to another rigidbody while its
        // key stays the same.
        if (c->fixtureBody_ == target && key == c->key_) return;

        RemoveFixtures(c);
        Collider2D::ShapeContext ctx{target, {}, local, scale};
        ctx.def.friction = c->friction;
        ctx.def.restitution = c->bounciness;
        // The floor gives every shape with an area some mass, so FixMass has a mass and an inertia
        // to scale even when the density is zero.
        ctx.def.density = std::max(c->density, 1e-4f);
        ctx.def.isSensor = c->isTrigger;
        ctx.def.userData.pointer = reinterpret_cast<uintptr_t>(c);
        // May add nothing when the shape is degenerate. The key is stored all the same, so the
        // build is not tried again until some input changes.
        c->BuildShapes(ctx, c->fixtures_);
        c->fixtureBody_ = target;
        c->key_ = key;
        c->attached_ = rb;
        // Adding fixtures makes Box2D recompute the mass from density, so FixMass has to run
        // again.
        if (rb) rb->massDirty_ = true;
    }

    // Densities decide how the mass is spread over the shapes, while mass_ sets the total. Does
    // nothing until a body exists and its mass is marked dirty.
    void FixMass(Rigidbody2D* rb) {
        if (!rb->body_ || !rb->massDirty_) return;
        rb->massDirty_ = false;
        b2Body* b = rb->body_;
        if (b->GetType() != b2_dynamicBody) return;
        // Starts again from the densities, so that repeated calls do not scale an inertia that was
        // already scaled.
        b->ResetMassData();
        b2MassData md;
        b->GetMassData(&md);
        float m = std::max(rb->mass_, 1e-4f);
        // Inertia grows in proportion to mass: if the densities give mass 2 and inertia 3 and
        // mass_ is 4, the inertia becomes 3 * 4 / 2 = 6.
        if (md.mass > 0) md.I *= m / md.mass;
        md.mass = m;
        b->SetMassData(&md);
    }

    // The order matters: colliders need their rigidbody's body, the mass needs the finished
    // fixtures, and pending impulses need the right mass. Gravity is copied each time, so a change
    // to Physics2D::gravity takes effect here.
    void Sync() {
        EnsureWorld();
        world->SetGravity(B(Physics2D::gravity));
        SyncBodies();
        for (size_t i = 0; i < colliders.size(); ++i) SyncCollider(colliders[i]);
        for (Rigidbody2D* rb : bodies) {
            FixMass(rb);
            ApplyPending(rb);
        }
    }

    void WriteBack() {
        for (Rigidbody2D* rb : bodies) {
            b2Body* b = rb->body_;
            // The step does not move static bodies, so their transforms are left alone.
            if (!b || b->GetType() == b2_staticBody) continue;
            Transform* t = rb->transform();
            Vector2 p = V(b->GetPosition());
            // Frozen axes hold the position the step started from.
            if (HasFlag(rb->constraints_, RigidbodyConstraints2D::FreezePositionX))
                p.x = rb->lastPosition_.x;
            if (HasFlag(rb->constraints_, RigidbodyConstraints2D::FreezePositionY))
                p.y = rb->lastPosition_.y;
            float a = b->GetAngle();
            // Puts the body itself back on a frozen axis; otherwise it would part from its
            // transform.
            if (p.x != b->GetPosition().x || p.y != b->GetPosition().y) b->SetTransform(B(p), a);
            Vector3 old = t->position();
            // Box2D knows no depth, so the transform keeps its own z.
            t->SetPosition({p.x, p.y, old.z});
            // The body's angle winds on past a turn; the transform's is read back in (-pi, pi].
            float delta = std::remainder(a - rb->lastAngle_, 2 * Mathf::PI);
            // If the body has wound to 3.2 and the transform last read -3.1, the raw difference of
            // 6.3 comes down to about 0.017 radians, not a whole turn. Turning by the difference
            // about z keeps any tilt on the other axes.
            if (std::fabs(delta) > 1e-7f)
                t->SetRotation(Quaternion::AngleAxis(delta * Mathf::Rad2Deg, Vector3::forward()) *
                               t->rotation());
            // What the transform reads back (through its parents) is the mark for moves by code.
            rb->lastPosition_ = t->position().xy();
            rb->lastAngle_ = AngleOf(t);
        }
    }

    // Removes velocity along frozen axes before the step. Forces and contacts can still push the
    // body during the step, which is why WriteBack also holds the position.
    void BeforeStep() {
        for (Rigidbody2D* rb : bodies) {
            b2Body* b = rb->body_;
            if (!b) continue;
            b2Vec2 v = b->GetLinearVelocity();
            if (HasFlag(rb->constraints_, RigidbodyConstraints2D::FreezePositionX)) v.x = 0;
            if (HasFlag(rb->constraints_, RigidbodyConstraints2D::FreezePositionY)) v.y = 0;
            b->SetLinearVelocity(v);
        }
    }

    // Gives points in world space, with the normal running from fixture A to fixture B, which are
    // the payload's a and b.
    static void FillManifold(b2Contact* contact, Payload2D& p) {
        b2WorldManifold wm;
        contact->GetWorldManifold(&wm);
        p.normal = V(wm.normal);
        for (int i = 0; i < contact->GetManifold()->pointCount; ++i) {
            p.points.push_back(V(wm.points[i]));
            p.separations.push_back(wm.separations[i]);
        }
    }

    static bool SameBody(b2Fixture* a, b2Fixture* b) { return a->GetBody() == b->GetBody(); }
    // CreateBody stores the rigidbody in the body's user data, while a collider's private static
    // body leaves it at zero.
    static bool HasRigidbody(b2Fixture* f) { return f->GetBody()->GetUserData().pointer != 0; }

    void CollectSolid(std::vector<Payload2D>& out) {
        for (b2Contact* c = world->GetContactList(); c; c = c->GetNext()) {
            // Box2D also lists contacts whose boxes overlap while the shapes are still apart.
            if (!c->IsTouching()) continue;
            b2Fixture* fa = c->GetFixtureA();
            b2Fixture* fb = c->GetFixtureB();
            Payload2D p;
            p.a = Owner(fa);
            p.b = Owner(fb);
            // The pair is looked up in the same A, B order in which BeginContact stored it. If
            // there is no entry, the velocities after the step are used.
            auto it = beginVelocity.find({fa, fb});
            p.relativeVelocity =
                it != beginVelocity.end()
                    ? it->second
                    : V(fb->GetBody()->GetLinearVelocity() - fa->GetBody()->GetLinearVelocity());
            FillManifold(c, p);
            out.push_back(std::move(p));
        }
    }

    // Runs after the step, on poses that are already updated. Two overlapping triggers are found
    // once from each side, and a collider with several fixtures can add the same pair more than
    // once.
    void CollectTriggers(std::vector<Payload2D>& out) {
        FixtureQuery q;
        for (Collider2D* c : colliders) {
            if (!c->isTrigger) continue;
            for (b2Fixture* fa : c->fixtures_) {
                for (int ca = 0; ca < fa->GetShape()->GetChildCount(); ++ca) {
                    q.found.clear();
                    // Boxes only narrow down the candidates; b2TestOverlap below decides on the
                    // real shapes.
                    world->QueryAABB(&q, fa->GetAABB(ca));
                    for (b2Fixture* fb : q.found) {
                        Collider2D* other = Owner(fb);
                        if (other == c || SameBody(fa, fb)) continue;
                        // Two colliders that both lack a rigidbody raise no trigger events with
                        // each other.
                        if (!HasRigidbody(fa) && !HasRigidbody(fb)) continue;
                        if (!LayersMeet(c, other)) continue;
                        bool overlap = false;
                        for (int cb = 0; cb < fb->GetShape()->GetChildCount() && !overlap; ++cb)
                            overlap = b2TestOverlap(fa->GetShape(), ca, fb->GetShape(), cb,
                                                    fa->GetBody()->GetTransform(),
                                                    fb->GetBody()->GetTransform());
                        if (!overlap) continue;
                        Payload2D p;
                        p.a = c;
                        p.b = other;
                        p.trigger = true;
                        out.push_back(std::move(p));
                    }
                }
            }
        }
    }

    // Called once Box2D has finished its step and the transforms are written, so behaviours see
    // the new poses and the world is not locked while they run.
    void Dispatch() {
        std::vector<Payload2D> touching;
        CollectSolid(touching);
        CollectTriggers(touching);
        receivers.Clear();
        tracker.Update(touching, Rank, Send);
    }

    // Delivers one event to one side of a pair. The receivers come from the collider's own object
    // and from its rigidbody's object, which may be a parent.
    static void Send(ContactEvent event, Collider2D& self, Collider2D& other, const Payload2D& p,
                     bool selfIsA) {
        Rigidbody2D* selfBody = self.attachedRigidbody();
        Rigidbody2D* otherBody = other.attachedRigidbody();
        const auto& receivers = Get().receivers.For(
            self.gameObject(), selfBody ? selfBody->gameObject() : self.gameObject());
        if (p.trigger) {
            physics_detail::Deliver(receivers, event, kTriggerHandlers, other);
            return;
        }
        Collision2D col;
        // Seen from the receiver, collider is the other party and otherCollider is its own.
        col.collider = &other;
        col.otherCollider = &self;
        col.rigidbody = otherBody;
        col.otherRigidbody = selfBody;
        col.gameObject = other.gameObject();
        col.transform = other.transform();
        // The payload is stored from a toward b, so the sign flips it when the receiver is b.
        float sign = selfIsA ? 1.0f : -1.0f;
        if (event == ContactEvent::Enter) {
            // Both branches give the other side's velocity minus the receiver's: b minus a for a,
            // and the reverse for b.
            col.relativeVelocity = p.relativeVelocity * sign;
        } else {
            Vector2 vs = selfBody ? selfBody->velocity() : Vector2{};
            Vector2 vo = otherBody ? otherBody->velocity() : Vector2{};
            col.relativeVelocity = vo - vs;
        }
        // The normal is turned to point at the receiver. For a ball (b) resting on a floor (a) the
        // stored normal is (0, 1): the ball gets (0, 1) and the floor gets (0, -1). An exit
        // carries no points.
        if (event != ContactEvent::Exit)
            for (size_t i = 0; i < p.points.size(); ++i)
                col.contacts.push_back({p.points[i], p.normal * -sign, p.separations[i]});
        physics_detail::Deliver(receivers, event, kCollisionHandlers, col);
    }

    void Step() {
        // With nothing registered no world is created and no time is simulated.
        if (bodies.empty() && colliders.empty()) return;
        Sync();
        BeforeStep();
        world->Step(Time::fixedDeltaTime(), Physics2D::velocityIterations,
                    Physics2D::positionIterations);
        WriteBack();
        Dispatch();
    }

    // Makes Box2D ask ShouldCollide again for pairs it has already accepted or rejected. Triggers
    // need no such call, because CollectTriggers tests the layers each time.
    void Refilter() {
        if (!world) return;
        for (b2Body* b = world->GetBodyList(); b; b = b->GetNext())
            for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) f->Refilter();
    }
};

// ---- colliders ----

// Components of a prefab are freed without being detached; they leave the registry here.
Collider2D::~Collider2D() {
    if (registryIndex_ != SIZE_MAX) Collider2D::OnDetached();
}

void Collider2D::OnAttached() {
    World2D::EnsureSystem();
    World2D::Add(World2D::Get().colliders, this);
}

void Collider2D::OnDetached() {
    auto& w = World2D::Get();
    // The world may not exist yet if the collider leaves before the first Sync, and then there is
    // nothing to remove.
    if (w.world) w.RemoveCollider(this);
    World2D::Remove(w.colliders, this);
}

Rigidbody2D* Collider2D::FindBody() const {
    return gameObject() ? gameObject()->GetComponentInParent<Rigidbody2D>() : nullptr;
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    // In the world this returns the body chosen by the last Sync, so contact events agree with
    // what was simulated; otherwise the hierarchy is searched.
    return isInWorld() ? attached_ : FindBody();
}

// Tests the fixtures as they stood after the last Sync and does not sync by itself. Edge shapes
// have no inside, so Box2D reports false for them.
bool Collider2D::OverlapPoint(Vector2 p) const {
    for (b2Fixture* f : fixtures_)
        if (f->TestPoint(B(p))) return true;
    return false;
}

int Collider2D::contactCount() const {
    // Reflects the pairs from the last Dispatch, not any movement since.
    return World2D::Get().tracker.CountFor(this);
}

namespace {
void AppendPoints(const std::vector<Vector2>& points, std::vector<float>& key) {
    // The leading count keeps outlines of different lengths apart in the key.
    key.push_back(static_cast<float>(points.size()));
    for (Vector2 p : points) key.insert(key.end(), {p.x, p.y});
}

// Box2D aborts on a degenerate polygon (points it welds together, a line, no area), which a
// collider scaled to zero or an outline with repeated points would make; such shapes are
// left out of the world instead.
bool Usable(const b2Vec2* v, int n) {
    if (n < 3) return false;
    // Points closer than this count as one. A box scaled to zero width has four corners but only
    // two distinct ones, so it is turned down.
    const float weld = 0.5f * b2_linearSlop;
    int distinct = 0;
    for (int i = 0; i < n; ++i) {
        bool alone = true;
        for (int j = 0; j < i && alone; ++j) alone = b2DistanceSquared(v[i], v[j]) > weld * weld;
        distinct += alone ? 1 : 0;
    }
    if (distinct < 3) return false;
    float area = 0;
    // The cross products add up to twice the signed area, 2 for a unit square. The absolute value
    // below lets either winding pass.
    for (int i = 0; i < n; ++i) area += b2Cross(v[i], v[(i + 1) % n]);
    return std::fabs(area) * 0.5f > b2_linearSlop * b2_linearSlop;
}

// Adds a convex polygon when Box2D can take it.
void AddPolygon(const Collider2D::ShapeContext& ctx, const b2Vec2* v, int n,
                std::vector<b2Fixture*>& out) {
    // Callers must keep n within b2_maxPolygonVertices, the most that Set accepts.
    if (!Usable(v, n)) return;
    b2PolygonShape shape;
    shape.Set(v, n);
    out.push_back(ctx.Add(shape));
}
}  // namespace

void BoxCollider2D::AppendShapeKey(std::vector<float>& key) const {
    key.insert(key.end(), {size.x, size.y});
}

void BoxCollider2D::BuildShapes(const ShapeContext& ctx, std::vector<b2Fixture*>& out) const {
    b2Vec2 v[4];
    Vector2 h = size * 0.5f;
    Vector2 corners[4] = {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}};
    // The offset is added before Point, so it scales and turns with the collider. Size (2, 1) with
    // offset (1, 0) spans x from 0 to 2 and y from -0.5 to 0.5 before scaling.
    for (int i = 0; i < 4; ++i) v[i] = B(ctx.Point(corners[i] + offset));
    AddPolygon(ctx, v, 4, out);
}

void CircleCollider2D::AppendShapeKey(std::vector<float>& key) const {
    key.push_back(radius);
}

void CircleCollider2D::BuildShapes(const ShapeContext& ctx, std::vector<b2Fixture*>& out) const {
    b2CircleShape shape;
    shape.m_p = B(ctx.Point(offset));
    // The shape stays a circle under uneven scale by taking the larger axis: radius 0.5 with scale
    // (2, 1) gives 1. The lower limit keeps a circle scaled to zero as a tiny fixture.
    shape.m_radius = std::max(radius * std::max(ctx.scale.x, ctx.scale.y), b2_linearSlop);
    out.push_back(ctx.Add(shape));
}

void PolygonCollider2D::AppendShapeKey(std::vector<float>& key) const {
    AppendPoints(points, key);
}

void PolygonCollider2D::BuildShapes(const ShapeContext& ctx, std::vector<b2Fixture*>& out) const {
    std::vector<b2Vec2> v;
    for (Vector2 p : points) v.push_back(B(ctx.Point(p + offset)));
    int n = static_cast<int>(v.size());
    if (n <= b2_maxPolygonVertices) {
        AddPolygon(ctx, v.data(), n, out);
        return;
    }
    // Too many points for one Box2D polygon, so a fan from the first point covers the outline,
    // which fits a convex one. Nine points make seven triangles; degenerate ones are skipped by
    // AddPolygon.
    for (int i = 1; i + 1 < n; ++i) {
        b2Vec2 tri[3] = {v[0], v[i], v[i + 1]};
        AddPolygon(ctx, tri, 3, out);
    }
}

void EdgeCollider2D::AppendShapeKey(std::vector<float>& key) const {
    AppendPoints(points, key);
}

void EdgeCollider2D::BuildShapes(const ShapeContext& ctx, std::vector<b2Fixture*>& out) const {
    // The line stays open: four points give three edges and the last is not joined to the first.
    // Writing i + 1 on the left avoids wrapping below zero when points is empty.
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        b2Vec2 a = B(ctx.Point(points[i] + offset)), b = B(ctx.Point(points[i + 1] + offset));
        // Segments shorter than Box2D's slop are dropped, as they have no reliable direction.
        if (b2DistanceSquared(a, b) < b2_linearSlop * b2_linearSlop) continue;
        b2EdgeShape shape;
        shape.SetTwoSided(a, b);
        out.push_back(ctx.Add(shape));
    }
}

// ---- rigidbody ----

Rigidbody2D::Rigidbody2D(const Rigidbody2D& o)
    : Component(o),
      bodyType_(o.bodyType_),
      gravityScale_(o.gravityScale_),
      mass_(o.mass_),
      drag_(o.drag_),
      angularDrag_(o.angularDrag_),
      constraints_(o.constraints_),
      simulated_(o.simulated_),
      velocity_(o.velocity()),
      angularVelocity_(o.angularVelocity()) {}

Rigidbody2D::~Rigidbody2D() {
    // Covers a component freed without being detached. The index is SIZE_MAX once ResetAll has
    // dropped it, and then nothing is done.
    if (registryIndex_ != SIZE_MAX) Rigidbody2D::OnDetached();
}

void Rigidbody2D::OnAttached() {
    World2D::EnsureSystem();
    World2D::Add(World2D::Get().bodies, this);
}

void Rigidbody2D::OnDetached() {
    auto& w = World2D::Get();
    // RemoveBody also saves the velocities, so attaching the component again resumes its motion.
    if (w.world) w.RemoveBody(this);
    World2D::Remove(w.bodies, this);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    if (type == bodyType_) return;
    bodyType_ = type;
    // Leaving dynamic stops the body, so a velocity meant for a kinematic body must be set after
    // this call.
    if (type != RigidbodyType2D::Dynamic) {
        SetVelocity({});
        SetAngularVelocity(0);
    }
    if (body_) World2D::Get().ApplySettings(this);
    massDirty_ = true;
}

void Rigidbody2D::SetIsKinematic(bool kinematic) {
    // Passing false gives a dynamic body even if the type was static before.
    SetBodyType(kinematic ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic);
}

void Rigidbody2D::SetGravityScale(float s) {
    gravityScale_ = s;
    if (body_) body_->SetGravityScale(s);
}

void Rigidbody2D::SetMass(float m) {
    mass_ = std::max(m, 1e-4f);
    massDirty_ = true;
    // Applies the mass at once if there is a body; otherwise the dirty flag waits for Sync.
    World2D::Get().FixMass(this);
}

void Rigidbody2D::SetDrag(float d) {
    drag_ = std::max(d, 0.0f);
    if (body_) body_->SetLinearDamping(drag_);
}

void Rigidbody2D::SetAngularDrag(float d) {
    angularDrag_ = std::max(d, 0.0f);
    if (body_) body_->SetAngularDamping(angularDrag_);
}

void Rigidbody2D::SetConstraints(RigidbodyConstraints2D c) {
    constraints_ = c;
    if (body_) World2D::Get().ApplySettings(this);
}

void Rigidbody2D::SetFreezeRotation(bool freeze) {
    // Changes the rotation bit and leaves the others: constraints of 1 become 5 when freezing and
    // 1 again when released.
    unsigned bits = static_cast<unsigned>(constraints_) & ~4u;
    SetConstraints(static_cast<RigidbodyConstraints2D>(bits | (freeze ? 4u : 0u)));
}

void Rigidbody2D::SetSimulated(bool s) {
    // Takes effect at the next Sync, which creates or removes the body.
    simulated_ = s;
}

Vector2 Rigidbody2D::velocity() const {
    // While a body exists it holds the true velocity, and velocity_ may be out of date.
    return body_ ? V(body_->GetLinearVelocity()) : velocity_;
}

void Rigidbody2D::SetVelocity(Vector2 v) {
    velocity_ = v;
    if (body_) {
        body_->SetLinearVelocity(B(v));
        // A zero velocity does not wake a sleeping body, so stopping it again costs nothing.
        if (v.sqrMagnitude() > 0) body_->SetAwake(true);
    }
}

float Rigidbody2D::angularVelocity() const {
    return body_ ? body_->GetAngularVelocity() * Mathf::Rad2Deg : angularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float w) {
    angularVelocity_ = w;
    if (body_) {
        body_->SetAngularVelocity(w * Mathf::Deg2Rad);
        if (w != 0) body_->SetAwake(true);
    }
}

Vector2 Rigidbody2D::position() const {
    // With a body this is the simulated position; a transform moved by code shows up here after
    // the next Sync.
    return body_ ? V(body_->GetPosition()) : transform()->position().xy();
}

float Rigidbody2D::rotation() const {
    // With a body the angle is not wrapped, so it can pass 360 degrees after several turns.
    return (body_ ? body_->GetAngle() : AngleOf(transform())) * Mathf::Rad2Deg;
}

void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
    if (bodyType_ != RigidbodyType2D::Dynamic) return;
    // Without a body, requests add up by mode until ApplyPending hands them over.
    if (!body_) {
        (mode == ForceMode2D::Impulse ? pendingImpulse_ : pendingForce_) += force;
        return;
    }
    if (mode == ForceMode2D::Impulse)
        body_->ApplyLinearImpulseToCenter(B(force), true);
    else
        body_->ApplyForceToCenter(B(force), true);
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    // A frozen rotation drops the request outright, so it does not take effect once the rotation
    // is released.
    if (bodyType_ != RigidbodyType2D::Dynamic || freezeRotation()) return;
    if (!body_) {
        (mode == ForceMode2D::Impulse ? pendingAngularImpulse_ : pendingTorque_) += torque;
        return;
    }
    if (mode == ForceMode2D::Impulse)
        body_->ApplyAngularImpulse(torque, true);
    else
        body_->ApplyTorque(torque, true);
}

// ---- queries ----

void Physics2D::IgnoreLayerCollision(int a, int b, bool ignore) {
    // Refilter walks every fixture, so it runs only when Set returns true.
    if (World2D::Get().layers.Set(a, b, ignore)) World2D::Get().Refilter();
}

bool Physics2D::GetIgnoreLayerCollision(int a, int b) {
    return World2D::Get().layers.Ignored(a, b);
}

// Lets queries see transforms and settings changed since the last step, without advancing time. It
// does full Sync work, so pending forces are handed to the bodies here too.
void Physics2D::SyncTransforms() {
    auto& w = World2D::Get();
    if (w.bodies.empty() && w.colliders.empty()) return;
    w.Sync();
}

namespace {
bool Matches(const Collider2D* c, int layerMask) {
    if (!Physics2D::queriesHitTriggers && c->isTrigger) return false;
    // Layer 5 tests bit 32 of the mask. Masking with 31 keeps the shift within an int's 32 bits.
    return (layerMask & (1 << (c->gameObject()->layer() & 31))) != 0;
}

RaycastHit2D HitOf(Collider2D* c, Vector2 point, Vector2 normal, float distance, float fraction) {
    RaycastHit2D h;
    h.collider = c;
    h.rigidbody = c->attachedRigidbody();
    h.transform = c->transform();
    h.point = point;
    h.normal = normal;
    h.distance = distance;
    h.fraction = fraction;
    return h;
}
}  // namespace

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, int layerMask) {
    SyncTransforms();
    auto& w = World2D::Get();
    Vector2 dir = direction.normalized();
    // Written as a negated comparison so that a NaN distance is refused along with zero and
    // negative ones.
    if (!w.world || dir.sqrMagnitude() == 0 || !(distance > 0)) return {};
    // Box2D needs a finite end point, so an endless ray is cut at this length.
    float reach = std::isfinite(distance) ? distance : 1e6f;
    struct Callback : b2RayCastCallback {
        int mask;
        RaycastHit2D best;
        float reach;
        float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n,
                            float fraction) override {
            Collider2D* c = World2D::Owner(f);
            // Returning -1 makes Box2D go on as if this fixture were not there.
            if (!Matches(c, mask)) return -1;
            best = HitOf(c, V(p), V(n), fraction * reach, fraction);
            // Shortens the ray to this hit, so later reports can only be nearer and best ends up
            // as the closest. With reach 10, a fraction of 0.25 is a distance of 2.5.
            return fraction;
        }
    } cb;
    cb.mask = layerMask;
    cb.reach = reach;
    w.world->RayCast(&cb, B(origin), B(origin + dir * reach));
    return cb.best;
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 point, int layerMask) {
    SyncTransforms();
    auto& w = World2D::Get();
    std::vector<Collider2D*> out;
    if (!w.world) return out;
    FixtureQuery q;
    b2AABB box;
    // A tiny box around the point gathers candidates, and TestPoint then decides on the exact
    // shape.
    box.lowerBound = B(point) - b2Vec2(1e-4f, 1e-4f);
    box.upperBound = B(point) + b2Vec2(1e-4f, 1e-4f);
    w.world->QueryAABB(&q, box);
    for (b2Fixture* f : q.found) {
        Collider2D* c = World2D::Owner(f);
        if (!Matches(c, layerMask) || !f->TestPoint(B(point))) continue;
        // A collider made of several fixtures is listed once.
        if (std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
    }
    // Highest instance ID first, which is what OverlapPoint relies on when it takes the front.
    std::sort(out.begin(), out.end(),
              [](Collider2D* a, Collider2D* b) { return a->GetInstanceID() > b->GetInstanceID(); });
    return out;
}

Collider2D* Physics2D::OverlapPoint(Vector2 point, int layerMask) {
    auto all = OverlapPointAll(point, layerMask);
    return all.empty() ? nullptr : all.front();
}

// Treats each collider as flat at its transform's z and tests where the ray crosses that plane. A
// ray that runs along the planes hits nothing.
RaycastHit2D Physics2D::GetRayIntersection(const Ray& ray, float distance, int layerMask) {
    SyncTransforms();
    RaycastHit2D best;
    float bestT = distance;
    if (std::fabs(ray.direction.z) < 1e-6f) return {};
    for (Collider2D* c : World2D::Get().colliders) {
        if (!c->isInWorld() || !Matches(c, layerMask)) continue;
        // From z = -10 with direction z = 1, a collider at z = 0 gives t = 10. Negative values lie
        // behind the origin.
        float t = (c->transform()->position().z - ray.origin.z) / ray.direction.z;
        if (t < 0 || t > bestT) continue;
        Vector3 p = ray.GetPoint(t);
        // Ties at the same depth go to the collider created last (drawn on top).
        if (best && t == bestT && c->GetInstanceID() < best.collider->GetInstanceID()) continue;
        if (!c->OverlapPoint(p.xy())) continue;
        // The 2D shape gives no surface normal here, so it is zero; the fraction is 0 when the
        // distance is unlimited.
        best = HitOf(c, p.xy(), {0, 0}, t, std::isfinite(distance) ? t / distance : 0);
        bestT = t;
    }
    return best;
}

// Includes the private static bodies of colliders that have no rigidbody.
int Physics2D::bodyCount() {
    auto& w = World2D::Get();
    return w.world ? w.world->GetBodyCount() : 0;
}

// Counts Box2D fixtures, not colliders: an outline split into seven triangles adds seven, and a
// degenerate shape adds none.
int Physics2D::fixtureCount() {
    int n = 0;
    for (Collider2D* c : World2D::Get().colliders) n += static_cast<int>(c->fixtures_.size());
    return n;
}

}  // namespace engine
