/*
 * Keeps a Bullet world matched to the scene's 3D rigidbodies and colliders, steps it, and reports
 * contacts and ray hits in terms of engine components. Components register when attached; each
 * fixed step syncs the Bullet objects, hands over saved forces, advances the simulation, writes
 * poses back to the transforms, then gathers contacts for the tracker, which calls Send. Ray
 * queries run the same sync first, so they see transforms moved since the last step. An object is
 * rebuilt when its key, a list of floats describing what it was built from, differs from the one
 * just computed. Bullet objects lead back to their Body3D through the user pointer, and the child
 * index then picks the collider.
 */
#include "platform/engine/physics/physics3d.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <unordered_map>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/physics/contacts.h"
#include "platform/engine/physics/world_pointer.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"

namespace engine {

using physics_detail::Body3D;
using physics_detail::ContactEvent;

namespace physics_detail {
// One Bullet object: a rigidbody's body with its solid colliders, or a collider of its own
// (static solid colliders and every trigger). Shapes are always compounds so that collider
// offsets and child colliders need no special case; contacts name the child by index.
struct Body3D {
    // Declared before `object` so that it is destroyed after it, since the Bullet object holds a
    // raw pointer to the shape. A compound does not own its children either, hence the separate
    // list.
    std::unique_ptr<btCompoundShape> shape;
    std::vector<std::unique_ptr<btCollisionShape>> children;
    std::unique_ptr<btCollisionObject> object;
    std::vector<Collider*> colliders;  // compound child index -> collider
    Rigidbody* rigidbody = nullptr;    // the body's component (null for a collider's own)
    int layer = 0;
    bool pairs = true;  // takes part in solid collisions
    std::vector<float> key;
    // The pose last exchanged with the transform. Follow takes any difference from it as a move
    // made by code.
    Vector3 lastPosition;
    Quaternion lastRotation;
    // Valid only when `rigidbody` is set; a collider's own object is a plain btCollisionObject,
    // not a btRigidBody.
    btRigidBody* rb() const { return static_cast<btRigidBody*>(object.get()); }
};
}  // namespace physics_detail

namespace {

btVector3 B(Vector3 v) {
    return {v.x, v.y, v.z};
}
Vector3 V(const btVector3& v) {
    return {static_cast<float>(v.x()), static_cast<float>(v.y()), static_cast<float>(v.z())};
}
btQuaternion B(Quaternion q) {
    return {q.x, q.y, q.z, q.w};
}
Quaternion Q(const btQuaternion& q) {
    return {static_cast<float>(q.x()), static_cast<float>(q.y()), static_cast<float>(q.z()),
            static_cast<float>(q.w())};
}
btTransform Pose(Vector3 p, Quaternion q) {
    return btTransform(B(q), B(p));
}

// Drops the sign of a mirrored scale, so a scale of -2 gives the same shape as 2.
Vector3 Abs(Vector3 v) {
    return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}

constexpr int kPairGroup = 1;
constexpr int kLoneGroup = 8;  // triggers and shape-less bodies: found by queries only

// One touching pair on its way from collection to Send. For a trigger contact `a` is the trigger
// that found `b`, and the velocity and points stay empty.
struct Payload3D {
    Collider* a = nullptr;
    Collider* b = nullptr;
    bool trigger = false;
    Vector3 relativeVelocity;          // b's minus a's
    std::vector<ContactPoint> points;  // normals point from b toward a
};

// Order of the two sides of a contact (see contacts.h): triggers first, then static before
// kinematic before dynamic.
const physics_detail::Handlers<Collider> kTriggerHandlers{
    &Behaviour::OnTriggerEnter,
    &Behaviour::OnTriggerStay,
    &Behaviour::OnTriggerExit,
    {"OnTriggerEnter", "OnTriggerStay", "OnTriggerExit"}};
const physics_detail::Handlers<Collision> kCollisionHandlers{
    &Behaviour::OnCollisionEnter,
    &Behaviour::OnCollisionStay,
    &Behaviour::OnCollisionExit,
    {"OnCollisionEnter", "OnCollisionStay", "OnCollisionExit"}};

// The offset of 3 is larger than the highest body value, 2, so every trigger ranks below every
// solid collider: a dynamic trigger gives 2, a static solid one 3, a dynamic solid one 5.
int Rank(const Collider& c) {
    Rigidbody* rb = c.attachedRigidbody();
    int body = !rb ? 0 : rb->isKinematic() ? 1 : 2;
    return (c.isTrigger ? 0 : 3) + body;
}

Body3D* OwnerOf(const btCollisionObject* o) {
    return static_cast<Body3D*>(o->getUserPointer());
}

Collider* ChildOf(const Body3D* b, int index) {
    if (b->colliders.empty()) return nullptr;
    if (b->colliders.size() == 1) return b->colliders[0];
    if (index < 0 || static_cast<size_t>(index) >= b->colliders.size()) return nullptr;
    return b->colliders[static_cast<size_t>(index)];
}

}  // namespace

struct World3D {
    std::unique_ptr<btDefaultCollisionConfiguration> config;
    std::unique_ptr<btCollisionDispatcher> dispatcher;
    std::unique_ptr<btDbvtBroadphase> broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
    std::unique_ptr<btDiscreteDynamicsWorld> world;
    std::vector<Rigidbody*> bodies;
    std::vector<Collider*> colliders;
    physics_detail::ContactTracker<Collider, Payload3D> tracker;
    physics_detail::ReceiverCache receivers;
    physics_detail::LayerMatrix layers;
    // Part of every key, so raising it makes the next sync rebuild all objects.
    int generation = 0;

    struct PairFilter : btOverlapFilterCallback {
        // Bullet asks this when two bounding boxes start to overlap and keeps the pair afterwards,
        // so a later change of layers is not noticed for a pair that already exists. At least one
        // side must be a non-kinematic rigidbody; kinematic against static is dropped here.
        bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
            if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
                !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
                return false;
            auto* a = OwnerOf(static_cast<btCollisionObject*>(p0->m_clientObject));
            auto* b = OwnerOf(static_cast<btCollisionObject*>(p1->m_clientObject));
            if (!a || !b) return false;
            bool aDyn = a->rigidbody && !a->rigidbody->isKinematic();
            bool bDyn = b->rigidbody && !b->rigidbody->isKinematic();
            return (aDyn || bDyn) && Get().LayersMeet(a->layer, b->layer);
        }
    } pairFilter;

    // Never destroyed: components freed during exit may still leave it.
    static World3D& Get() {
        static World3D* w = new World3D();
        return *w;
    }

    bool LayersMeet(int la, int lb) const { return layers.Meet(la, lb); }

    // Called from each attach but registers once. ResetAll leaves the flag set, so the callbacks
    // are not added again after a reset.
    static void EnsureSystem() {
        static bool registered = false;
        if (registered) return;
        registered = true;
        Engine::Get().AddSystem(
            EnginePhase::FixedStep, [] { Get().Step(); }, 1, [] { Get().ResetAll(); });
        WorldPointer::EnsureRegistered();
    }

    // Builds the world on the first sync, and again on the first one after ResetAll has freed it.
    btDiscreteDynamicsWorld& EnsureWorld() {
        if (!world) {
            config = std::make_unique<btDefaultCollisionConfiguration>();
            dispatcher = std::make_unique<btCollisionDispatcher>(config.get());
            broadphase = std::make_unique<btDbvtBroadphase>();
            solver = std::make_unique<btSequentialImpulseConstraintSolver>();
            world = std::make_unique<btDiscreteDynamicsWorld>(dispatcher.get(), broadphase.get(),
                                                              solver.get(), config.get());
            world->getPairCache()->setOverlapFilterCallback(&pairFilter);
            world->setGravity(btVector3(0, 0, 0));  // per body, see SyncBody
        }
        return *world;
    }

    // Takes an object out of the world and frees it; a null pointer is accepted. The owner's
    // pointer is null afterwards, which makes the next sync build a new object if one is still
    // wanted.
    void Release(std::unique_ptr<Body3D>& b) {
        if (!b) return;
        if (Rigidbody* rb = b->rigidbody) {  // a rebuilt body carries on at the same speed
            rb->velocity_ = V(b->rb()->getLinearVelocity());
            rb->angularVelocity_ = V(b->rb()->getAngularVelocity());
        }
        // Must come before the object is freed, because the world keeps a raw pointer to it.
        if (world && b->object) {
            if (b->rigidbody)
                world->removeRigidBody(b->rb());
            else
                world->removeCollisionObject(b->object.get());
        }
        // A collider may have moved to another body that was synced earlier in the same pass. Its
        // `in_` then points to the new Body3D and has to be left alone.
        for (Collider* c : b->colliders)
            if (c->in_ == b.get()) c->in_ = nullptr;
        b.reset();
    }

    // Objects are released while the world still exists, as Release has to remove them from it.
    // The components themselves may live on.
    void ResetAll() {
        for (Collider* c : colliders) {
            Release(c->own_);
            c->in_ = nullptr;
            // SIZE_MAX marks the component as unregistered, so its destructor will not try to
            // leave the emptied list.
            c->registryIndex_ = SIZE_MAX;
        }
        for (Rigidbody* rb : bodies) {
            Release(rb->body_);
            rb->registryIndex_ = SIZE_MAX;
        }
        colliders.clear();
        bodies.clear();
        tracker.Clear();
        receivers.Clear();
        // Freed in reverse order of creation: the world refers to all the others, and the
        // dispatcher to the configuration.
        world.reset();
        solver.reset();
        broadphase.reset();
        dispatcher.reset();
        config.reset();
        layers.Clear();
        Physics::gravity = {0, -9.81f, 0};
        Physics::queriesHitTriggers = true;
    }

    template <class T>
    static void Add(std::vector<T*>& list, T* item) {
        physics_detail::Register(list, item, [](T* t) -> size_t& { return t->registryIndex_; });
    }
    template <class T>
    static void Remove(std::vector<T*>& list, T* item) {
        physics_detail::Unregister(list, item, [](T* t) -> size_t& { return t->registryIndex_; });
    }

    // Adds a collider's shape to `shape` at `local` (body space) and records it.
    static void AddChild(Body3D& body, Collider* c, const btTransform& local, Vector3 scale) {
        // CreateShape returns void*, so its overrides convert to btCollisionShape* before
        // returning. Casting back to any other type here would be undefined.
        auto* s = static_cast<btCollisionShape*>(c->CreateShape(scale));
        body.children.emplace_back(s);
        body.shape->addChildShape(local, s);
        // Has to grow in step with the compound's children, because contacts and ray hits name the
        // collider by child index.
        body.colliders.push_back(c);
        c->in_ = &body;
    }

    // The instance ID ties the key to particular colliders and not just to equal sizes.
    static void AppendCommonKey(std::vector<float>& key, const Collider* c, Vector3 scale) {
        key.insert(key.end(), {static_cast<float>(c->GetInstanceID()), scale.x, scale.y, scale.z,
                               c->center.x, c->center.y, c->center.z});
        c->AppendShapeKey(key);
    }

    // Creates the Bullet object for a finished shape and adds it to the world. All children must
    // be in the compound by now, since the inertia is computed from them. `mass` only matters for
    // a dynamic body.
    void Build(Body3D& b, bool dynamicBody, float mass, const btTransform& pose) {
        b.shape->recalculateLocalAabb();
        if (b.rigidbody) {
            btVector3 inertia(0, 0, 0);
            if (dynamicBody && b.shape->getNumChildShapes() > 0)
                b.shape->calculateLocalInertia(mass, inertia);
            // Zero inertia would leave the body unable to turn. A mass of 2 gets 0.2 about each
            // axis. The negated test also catches NaN.
            if (dynamicBody && !(inertia.length2() > 0)) inertia = btVector3(1, 1, 1) * mass * 0.1f;
            // Bullet takes mass 0 as immovable; the kinematic flag is added below.
            btRigidBody::btRigidBodyConstructionInfo info(dynamicBody ? mass : 0, nullptr,
                                                          b.shape.get(), inertia);
            info.m_startWorldTransform = pose;
            auto* body = new btRigidBody(info);
            // Without this flag Bullet would put the world's zero gravity on the body when it is
            // added.
            body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
            if (!dynamicBody)
                body->setCollisionFlags(body->getCollisionFlags() |
                                        btCollisionObject::CF_KINEMATIC_OBJECT);
            // Bodies never fall asleep, so a new velocity, force or gravity takes effect without a
            // wake-up call.
            body->setActivationState(DISABLE_DEACTIVATION);
            b.object.reset(body);
        } else {
            auto* obj = new btCollisionObject();
            obj->setCollisionShape(b.shape.get());
            obj->setWorldTransform(pose);
            // A trigger is still found by contact tests but pushes nothing.
            if (!b.pairs)
                obj->setCollisionFlags(obj->getCollisionFlags() |
                                       btCollisionObject::CF_NO_CONTACT_RESPONSE);
            b.object.reset(obj);
        }
        // Set before the object enters the world, because PairFilter reads it during the add. The
        // address stays valid as each Body3D is held by a unique_ptr and is not moved.
        b.object->setUserPointer(&b);
        int group = b.pairs ? kPairGroup : kLoneGroup;
        // Mask 0 fails the test in PairFilter whichever object comes first, so lone objects form
        // no pairs; -1 accepts all groups.
        int mask = b.pairs ? -1 : 0;
        if (b.rigidbody)
            EnsureWorld().addRigidBody(b.rb(), group, mask);
        else
            EnsureWorld().addCollisionObject(b.object.get(), group, mask);
    }

    // Collects the shape data and key first, rebuilds only on a difference, then applies the
    // settings Bullet can change in place. `solids` must come in a stable order, as the key
    // follows it.
    void SyncBody(Rigidbody* rb, const std::vector<Collider*>& solids) {
        Transform* t = rb->transform();
        Vector3 p = t->position();
        Quaternion q = t->rotation();
        Quaternion inv = Quaternion::Inverse(q);
        // Mass, body type and layer are here because a change in them needs a rebuild. Gravity,
        // drag and constraints are left out, being written on every sync below.
        std::vector<float> key{static_cast<float>(generation), rb->mass_,
                               rb->isKinematic_ ? 1.0f : 0.0f,
                               static_cast<float>(rb->gameObject()->layer())};
        struct Child {
            Collider* c;
            btTransform local;
            Vector3 scale;
        };
        std::vector<Child> kids;
        for (Collider* c : solids) {
            Transform* ct = c->transform();
            Vector3 scale = Abs(ct->lossyScale());
            Quaternion rel = inv * ct->rotation();
            // Collider pose in body space, with the centre turned along with the collider. For an
            // unrotated body at x = 1 and a collider at x = 3 with scale 2 and centre x = 0.5, the
            // offset is 2 + 1 = 3.
            Vector3 off = inv * (ct->position() - p) + rel * Vector3::Scale(c->center, scale);
            kids.push_back({c, Pose(off, rel), scale});
            AppendCommonKey(key, c, scale);
            // `off` and `rel` are not put in the key themselves: they are recomputed from world
            // poses, so rounding would change them as the body turns and force needless rebuilds.
            physics_detail::AppendChainKey(key, ct, t);
        }
        if (!rb->body_ || rb->body_->key != key) {
            Release(rb->body_);
            rb->body_ = std::make_unique<Body3D>();
            Body3D& b = *rb->body_;
            b.shape = std::make_unique<btCompoundShape>();
            b.rigidbody = rb;
            b.layer = rb->gameObject()->layer();
            b.key = key;
            for (auto& k : kids) AddChild(b, k.c, k.local, k.scale);
            if (kids.empty()) {
                // A body with only triggers still moves; give it a point to carry, no pairs.
                b.children.emplace_back(new btSphereShape(0.01f));
                b.shape->addChildShape(btTransform::getIdentity(), b.children.back().get());
                b.pairs = false;
            }
            Build(b, !rb->isKinematic_, rb->mass_, Pose(p, q));
            // A dynamic body carries on with the speed Release has just saved, or with the one set
            // before its first sync. A kinematic body starts at rest.
            b.rb()->setLinearVelocity(B(rb->isKinematic_ ? Vector3{} : rb->velocity_));
            b.rb()->setAngularVelocity(B(rb->isKinematic_ ? Vector3{} : rb->angularVelocity_));
            b.lastPosition = p;
            b.lastRotation = q;
        }
        Body3D& b = *rb->body_;
        btRigidBody* body = b.rb();
        // Written on each sync, so a change to Physics::gravity or to the body's gravity switch
        // works without a rebuild.
        body->setGravity(rb->useGravity_ ? B(Physics::gravity) : btVector3(0, 0, 0));
        // Bullet's damping is the share of speed lost per second: 0.5 leaves half after one
        // second. Values above 1 have no meaning there, so a drag of 3 acts as 1.
        body->setDamping(std::clamp(rb->drag_, 0.0f, 1.0f),
                         std::clamp(rb->angularDrag_, 0.0f, 1.0f));
        // Bullet multiplies motion by these factors per axis. Freezing only y gives (1, 0, 1).
        auto factor = [&](RigidbodyConstraints x, RigidbodyConstraints y, RigidbodyConstraints z) {
            return btVector3(HasFlag(rb->constraints_, x) ? 0 : 1,
                             HasFlag(rb->constraints_, y) ? 0 : 1,
                             HasFlag(rb->constraints_, z) ? 0 : 1);
        };
        body->setLinearFactor(factor(RigidbodyConstraints::FreezePositionX,
                                     RigidbodyConstraints::FreezePositionY,
                                     RigidbodyConstraints::FreezePositionZ));
        body->setAngularFactor(factor(RigidbodyConstraints::FreezeRotationX,
                                      RigidbodyConstraints::FreezeRotationY,
                                      RigidbodyConstraints::FreezeRotationZ));
        Follow(b, t, rb->isKinematic_);
    }

    // Teleports an object whose transform was moved since the world last wrote it.
    void Follow(Body3D& b, const Transform* t, bool always) {
        // The comparison is exact, which works because the last pose is always stored as read from
        // the transform.
        Vector3 p = t->position();
        Quaternion q = t->rotation();
        if (!always && p == b.lastPosition && q == b.lastRotation) return;
        btTransform pose = Pose(p, q);
        b.object->setWorldTransform(pose);
        b.object->setInterpolationWorldTransform(pose);
        // Refreshes the bounding box at once; a ray or contact test made before the next step
        // would otherwise search at the old place.
        if (world) world->updateSingleAabb(b.object.get());
        b.lastPosition = p;
        b.lastRotation = q;
    }

    // Handles colliders with an object of their own: solid ones without a rigidbody, and every
    // trigger, even one under a rigidbody.
    void SyncLone(Collider* c) {
        Transform* t = c->transform();
        Vector3 scale = Abs(t->lossyScale());
        std::vector<float> key{static_cast<float>(generation), c->isTrigger ? 1.0f : 0.0f,
                               static_cast<float>(c->gameObject()->layer())};
        AppendCommonKey(key, c, scale);
        if (!c->own_ || c->own_->key != key) {
            Release(c->own_);
            c->own_ = std::make_unique<Body3D>();
            Body3D& b = *c->own_;
            b.shape = std::make_unique<btCompoundShape>();
            b.layer = c->gameObject()->layer();
            b.pairs = !c->isTrigger;
            b.key = key;
            // The centre goes into the child's offset, so the object's pose is simply the
            // transform's pose and Follow can copy it unchanged.
            AddChild(b, c, Pose(Vector3::Scale(c->center, scale), Quaternion::identity()), scale);
            Build(b, false, 0, Pose(t->position(), t->rotation()));
            b.lastPosition = t->position();
            b.lastRotation = t->rotation();
        }
        Follow(*c->own_, t, false);
    }

    // Decides where each collider belongs, then updates bodies and lone colliders. Must run before
    // anything reads the world, as it also creates it.
    void Sync() {
        EnsureWorld();
        std::unordered_map<Rigidbody*, std::vector<Collider*>> solids;
        std::vector<Collider*> lone;
        for (Collider* c : colliders) {
            bool want = physics_detail::Live(c) && c->isActiveAndEnabled();
            Rigidbody* rb = want ? c->FindBody() : nullptr;
            // A collider whose rigidbody is not live stays out of the world; it does not become
            // static.
            if (rb && !physics_detail::Live(rb)) want = false;
            c->attached_ = want ? rb : nullptr;
            if (!want) {
                Release(c->own_);
                // The body that held this collider still lists it, but since it is missing from
                // `solids` the body's key changes and it is rebuilt below.
                c->in_ = nullptr;
                continue;
            }
            if (rb && !c->isTrigger) {
                // Drops the object left from a time when the collider was a trigger or had no
                // rigidbody.
                Release(c->own_);
                solids[rb].push_back(c);
            } else {
                lone.push_back(c);
            }
        }
        for (Rigidbody* rb : bodies) {
            if (!physics_detail::Live(rb)) {
                Release(rb->body_);
                continue;
            }
            auto& list = solids[rb];
            // The key lists colliders in this order. Sorting keeps a mere change in registry order
            // from looking like a changed body.
            std::sort(list.begin(), list.end(), [](Collider* a, Collider* b) {
                return a->GetInstanceID() < b->GetInstanceID();
            });
            SyncBody(rb, list);
        }
        for (Collider* c : lone) SyncLone(c);
    }

    // Forces wait in the component until here because the body may not exist yet, or may be
    // rebuilt by a sync, when they are added.
    void BeforeStep() {
        for (Rigidbody* rb : bodies) {
            if (!rb->body_) continue;
            btRigidBody* body = rb->body_->rb();
            // Taken before the solver changes it, so that Enter reports the speed of impact: a
            // ball landing at 5 downwards reports 5, not the speed left after the hit.
            rb->stepStartVelocity_ = V(body->getLinearVelocity());
            if (rb->isKinematic_) continue;
            if (rb->pendingForce_.sqrMagnitude() > 0) body->applyCentralForce(B(rb->pendingForce_));
            if (rb->pendingTorque_.sqrMagnitude() > 0) body->applyTorque(B(rb->pendingTorque_));
            // Bullet clears its own forces after the step, and clearing these too makes each force
            // act for one step.
            rb->pendingForce_ = rb->pendingTorque_ = {};
        }
    }

    // Kinematic bodies are skipped because for them the transform leads and the Bullet body
    // follows.
    void WriteBack() {
        for (Rigidbody* rb : bodies) {
            if (!rb->body_ || rb->isKinematic_) continue;
            Body3D& b = *rb->body_;
            const btTransform& pose = b.object->getWorldTransform();
            Vector3 p = V(pose.getOrigin());
            Quaternion q = Q(pose.getRotation()).normalized();
            Transform* t = rb->transform();
            t->SetPosition(p);
            if (!rb->freezeRotation()) t->SetRotation(q);
            // Read back and not copied from `p` and `q`: the transform may round what it is given,
            // and Follow would then take the difference for a move and teleport the body on each
            // sync.
            b.lastPosition = t->position();
            b.lastRotation = t->rotation();
        }
        // Triggers and static colliders under moving bodies follow them for the contact pass.
        for (Collider* c : colliders)
            if (c->own_) Follow(*c->own_, c->transform(), false);
    }

    static Vector3 VelocityOf(Collider* c) {
        Rigidbody* rb = c->attachedRigidbody();
        return rb ? rb->velocity() : Vector3{};
    }
    static Vector3 StartVelocityOf(Collider* c) {
        Rigidbody* rb = c->attachedRigidbody();
        return rb && rb->body_ ? rb->stepStartVelocity_ : Vector3{};
    }

    // Adds one payload per touching collider pair and gathers that pair's contact points in it.
    // Two compound bodies can share several pairs, so points are sorted by child and not by body.
    void CollectSolid(std::vector<Payload3D>& out) {
        std::map<std::pair<Collider*, Collider*>, size_t> index;
        int n = dispatcher->getNumManifolds();
        for (int i = 0; i < n; ++i) {
            btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
            Body3D* oa = OwnerOf(m->getBody0());
            Body3D* ob = OwnerOf(m->getBody1());
            if (!oa || !ob || !oa->pairs || !ob->pairs) continue;
            for (int j = 0; j < m->getNumContacts(); ++j) {
                const btManifoldPoint& pt = m->getContactPoint(j);
                // Bullet keeps points that are close but not touching, with a positive distance. A
                // gap of 0.004 still counts as contact, one of 0.02 does not.
                if (pt.getDistance() > 0.005f) continue;
                Collider* a = ChildOf(oa, pt.m_index0);
                Collider* b = ChildOf(ob, pt.m_index1);
                if (!a || !b) continue;
                // Maps a pair to its slot in `out`. The first point of a pair claims the next free
                // slot, later ones find it again, and `fresh` is true only the first time.
                auto [it, fresh] = index.try_emplace({a, b}, out.size());
                if (fresh) {
                    Payload3D p;
                    p.a = a;
                    p.b = b;
                    p.relativeVelocity = StartVelocityOf(b) - StartVelocityOf(a);
                    out.push_back(std::move(p));
                }
                out[it->second].points.push_back({V(pt.getPositionWorldOnB()),
                                                  V(pt.m_normalWorldOnB),
                                                  static_cast<float>(pt.getDistance())});
            }
        }
    }

    // Triggers form no pairs in the broadphase, so each one is tested against the world here. Two
    // overlapping triggers can be found from both sides and then appear twice, as (t1, t2) and
    // (t2, t1).
    void CollectTriggers(std::vector<Payload3D>& out) {
        struct Callback : btCollisionWorld::ContactResultCallback {
            Collider* self;
            Rigidbody* mine;
            const btCollisionObject* selfObject;
            std::vector<Collider*> found;
            // Pairs that could never report are dropped before the narrow phase.
            bool needsCollision(btBroadphaseProxy* proxy) const override {
                auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
                Body3D* owner = OwnerOf(o);
                if (o == selfObject || !owner || owner->colliders.empty()) return false;
                Rigidbody* theirs =
                    owner->rigidbody ? owner->rigidbody : owner->colliders[0]->attached_;
                // A trigger with a rigidbody skips parts of that same body; one without skips
                // everything else that has none. So a static trigger ignores a static wall, while
                // a trigger on a kinematic body reports it.
                if (mine ? mine == theirs : !theirs) return false;
                return Get().LayersMeet(self->gameObject()->layer(), owner->layer);
            }
            btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int,
                                     int index0, const btCollisionObjectWrapper* w1, int,
                                     int index1) override {
                if (cp.getDistance() > 0.001f) return 0;
                bool selfIs0 = w0->getCollisionObject() == selfObject;
                const btCollisionObject* other =
                    selfIs0 ? w1->getCollisionObject() : w0->getCollisionObject();
                Collider* c = ChildOf(OwnerOf(other), selfIs0 ? index1 : index0);
                // Several contact points with one collider count once.
                if (c && std::find(found.begin(), found.end(), c) == found.end())
                    found.push_back(c);
                return 0;
            }
        };
        for (Collider* c : colliders) {
            if (!c->isTrigger || !c->own_) continue;
            Callback cb;
            cb.self = c;
            cb.mine = c->attached_;
            cb.selfObject = c->own_->object.get();
            world->contactTest(c->own_->object.get(), cb);
            for (Collider* other : cb.found) {
                Payload3D p;
                p.a = c;
                p.b = other;
                p.trigger = true;
                out.push_back(std::move(p));
            }
        }
    }

    // Delivers one side's view of a contact. Payloads store velocity as b minus a and normals from
    // b toward a, which suits `a`; the sign turns both round for `b`.
    static void Send(ContactEvent event, Collider& self, Collider& other, const Payload3D& p,
                     bool selfIsA) {
        Rigidbody* selfBody = self.attachedRigidbody();
        const auto& receivers = Get().receivers.For(
            self.gameObject(), selfBody ? selfBody->gameObject() : self.gameObject());
        if (p.trigger) {
            physics_detail::Deliver(receivers, event, kTriggerHandlers, other);
            return;
        }
        Collision col;
        col.collider = &other;
        col.rigidbody = other.attachedRigidbody();
        col.gameObject = other.gameObject();
        col.transform = other.transform();
        float sign = selfIsA ? 1.0f : -1.0f;
        // With a floor as `a` and a ball as `b` falling at y = -5, the floor receives -5 and the
        // ball +5. Later events use current velocities, as the stored one belongs to the first
        // touch.
        col.relativeVelocity = event == ContactEvent::Enter
                                   ? p.relativeVelocity * sign
                                   : VelocityOf(&other) - VelocityOf(&self);
        // Exit messages carry no contact points.
        if (event != ContactEvent::Exit)
            for (const ContactPoint& cp : p.points)
                col.contacts.push_back({cp.point, cp.normal * sign, cp.separation});
        physics_detail::Deliver(receivers, event, kCollisionHandlers, col);
    }

    void Step() {
        // Also keeps Bullet's world from being created in a scene without 3D physics.
        if (bodies.empty() && colliders.empty()) return;
        Sync();
        BeforeStep();
        // With 0 substeps Bullet advances by exactly the given time in one go. Otherwise it would
        // run its own clock and interpolate poses.
        world->stepSimulation(Time::fixedDeltaTime(), 0);
        // Comes before the contact pass so that triggers are tested where the bodies ended up.
        WriteBack();
        std::vector<Payload3D> touching;
        CollectSolid(touching);
        CollectTriggers(touching);
        // The cached receiver lists must be dropped before Update, which calls Send, since
        // components may have come or gone since the last step.
        receivers.Clear();
        tracker.Update(touching, Rank, Send);
    }
};

// ---- colliders ----

Collider::Collider() = default;
// World fields are not copied, so a copy starts unregistered and without a Bullet object.
Collider::Collider(const Collider& o) : Behaviour(o), isTrigger(o.isTrigger), center(o.center) {}
// Components of a prefab are freed without being detached; they leave the registry here.
Collider::~Collider() {
    // SIZE_MAX means there is nothing to leave: the collider was never attached, or ResetAll has
    // already dropped it.
    if (registryIndex_ != SIZE_MAX) Collider::OnDetached();
}

void Collider::OnAttached() {
    World3D::EnsureSystem();
    World3D::Add(World3D::Get().colliders, this);
}

// Cleans up at once and does not wait for a sync, because Body3D holds raw pointers to this
// collider.
void Collider::OnDetached() {
    auto& w = World3D::Get();
    w.Release(own_);
    // A collider inside a body's shape: rebuild that body without it.
    if (in_ && in_->rigidbody) w.Release(in_->rigidbody->body_);
    in_ = nullptr;
    World3D::Remove(w.colliders, this);
}

Rigidbody* Collider::FindBody() const {
    return gameObject() ? gameObject()->GetComponentInParent<Rigidbody>() : nullptr;
}

Rigidbody* Collider::attachedRigidbody() const {
    // In the world this is the body found by the last sync, in agreement with the contacts.
    // Outside it the parents are searched anew.
    return isInWorld() ? attached_ : FindBody();
}

bool Collider::isInWorld() const {
    return in_ != nullptr;
}

int Collider::contactCount() const {
    return World3D::Get().tracker.CountFor(this);
}

void BoxCollider::AppendShapeKey(std::vector<float>& key) const {
    // The leading 1 marks a box and the 2 below a sphere, so shapes of different kinds cannot
    // share a key.
    key.insert(key.end(), {1, size.x, size.y, size.z});
}

void* BoxCollider::CreateShape(Vector3 scale) const {
    // Bullet wants half extents: size 1 at scale 2 gives 1.
    Vector3 h = Abs(Vector3::Scale(size, scale)) * 0.5f;
    auto* s = new btBoxShape(B(h));
    // The margin must stay within the box. A plate with a half height of 0.02 gets 0.01 in place
    // of 0.04.
    s->setMargin(std::min({0.04f, h.x * 0.5f, h.y * 0.5f, h.z * 0.5f}));
    return static_cast<btCollisionShape*>(s);
}

void SphereCollider::AppendShapeKey(std::vector<float>& key) const {
    key.insert(key.end(), {2, radius});
}

void* SphereCollider::CreateShape(Vector3 scale) const {
    // The largest axis decides, as the shape has to stay a sphere: radius 0.5 at scale (1, 3, 2)
    // gives 1.5. The lower bound keeps a zero radius from making an empty shape.
    float r = std::fabs(radius) * std::max({scale.x, scale.y, scale.z});
    return static_cast<btCollisionShape*>(new btSphereShape(std::max(r, 1e-3f)));
}

// ---- rigidbody ----

Rigidbody::Rigidbody() = default;

// Reads speeds through the accessors, so a copy of a moving body gets its live speed and not the
// stored value, which may be old.
Rigidbody::Rigidbody(const Rigidbody& o)
    : Component(o),
      mass_(o.mass_),
      useGravity_(o.useGravity_),
      isKinematic_(o.isKinematic_),
      drag_(o.drag_),
      angularDrag_(o.angularDrag_),
      constraints_(o.constraints_),
      velocity_(o.velocity()),
      angularVelocity_(o.angularVelocity()) {}

Rigidbody::~Rigidbody() {
    if (registryIndex_ != SIZE_MAX) Rigidbody::OnDetached();
}

void Rigidbody::OnAttached() {
    World3D::EnsureSystem();
    World3D::Add(World3D::Get().bodies, this);
}

void Rigidbody::OnDetached() {
    auto& w = World3D::Get();
    w.Release(body_);
    // Triggers keep their own objects when the body goes, so their pointer to it has to be cleared
    // here; the next sync would come too late.
    for (Collider* c : w.colliders)
        if (c->attached_ == this) c->attached_ = nullptr;
    World3D::Remove(w.bodies, this);
}

bool Rigidbody::isInWorld() const {
    return body_ != nullptr;
}

void Rigidbody::SetMass(float m) {
    // Keeps the divisions by mass in AddForce and AddTorque finite. The new mass reaches Bullet at
    // the next sync, through the key.
    mass_ = std::max(m, 1e-4f);
}
void Rigidbody::SetUseGravity(bool use) {
    useGravity_ = use;
}

void Rigidbody::SetIsKinematic(bool k) {
    if (k == isKinematic_) return;
    if (k) {
        // Done while `isKinematic_` is still false, because SetVelocity writes to the Bullet body
        // only then. Otherwise Release would read the old speed back at the rebuild.
        SetVelocity({});
        SetAngularVelocity({});
        pendingForce_ = pendingTorque_ = {};
    }
    isKinematic_ = k;  // the body is rebuilt with the new type at the next sync
}

void Rigidbody::SetDrag(float d) {
    drag_ = std::max(d, 0.0f);
}
void Rigidbody::SetAngularDrag(float d) {
    angularDrag_ = std::max(d, 0.0f);
}
void Rigidbody::SetConstraints(RigidbodyConstraints c) {
    constraints_ = c;
}

void Rigidbody::SetFreezeRotation(bool freeze) {
    unsigned rot = static_cast<unsigned>(RigidbodyConstraints::FreezeRotation);
    // Clears the rotation bits first, so position freezes keep their state either way.
    unsigned bits = static_cast<unsigned>(constraints_) & ~rot;
    constraints_ = static_cast<RigidbodyConstraints>(bits | (freeze ? rot : 0u));
}

Vector3 Rigidbody::velocity() const {
    // While a body exists Bullet holds the true speed; `velocity_` serves before the first sync
    // and between a release and the rebuild.
    return body_ ? V(body_->rb()->getLinearVelocity()) : velocity_;
}

void Rigidbody::SetVelocity(Vector3 v) {
    velocity_ = v;
    if (body_ && !isKinematic_) body_->rb()->setLinearVelocity(B(v));
}

Vector3 Rigidbody::angularVelocity() const {
    return body_ ? V(body_->rb()->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::SetAngularVelocity(Vector3 w) {
    angularVelocity_ = w;
    if (body_ && !isKinematic_) body_->rb()->setAngularVelocity(B(w));
}

Vector3 Rigidbody::position() const {
    return body_ ? V(body_->object->getWorldTransform().getOrigin()) : transform()->position();
}

void Rigidbody::AddForce(Vector3 f, ForceMode mode) {
    if (isKinematic_) return;
    switch (mode) {
        case ForceMode::Force:
            pendingForce_ += f;
            break;
        case ForceMode::Acceleration:
            // Multiplied by mass because the solver divides by it: 3 on a mass of 2 is stored as a
            // force of 6.
            pendingForce_ += f * mass_;
            break;
        case ForceMode::Impulse:
            // Starts from the current speed, so repeated impulses within a step add up. An impulse
            // of 6 on a mass of 2 adds 3.
            SetVelocity(velocity() + f / mass_);
            break;
        case ForceMode::VelocityChange:
            SetVelocity(velocity() + f);
            break;
    }
}

void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
    if (isKinematic_) return;
    if (mode == ForceMode::Force || mode == ForceMode::Acceleration) {
        pendingTorque_ += torque;
        return;
    }
    if (body_) {
        btRigidBody* b = body_->rb();
        b->applyTorqueImpulse(B(torque));
        angularVelocity_ = V(b->getAngularVelocity());
    } else {
        // No inertia has been computed without a Bullet body, so the mass is used: 4 on a mass of
        // 2 adds 2.
        angularVelocity_ += torque / mass_;
    }
}

// ---- queries ----

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
    // Every object is re-added at the next sync, so existing pairs are filtered again.
    if (World3D::Get().layers.Set(a, b, ignore)) ++World3D::Get().generation;
}

bool Physics::GetIgnoreLayerCollision(int a, int b) {
    return World3D::Get().layers.Ignored(a, b);
}

void Physics::SyncTransforms() {
    auto& w = World3D::Get();
    if (w.bodies.empty() && w.colliders.empty()) return;
    w.Sync();
}

int Physics::objectCount() {
    auto& w = World3D::Get();
    return w.world ? w.world->getNumCollisionObjects() : 0;
}

// Returns the nearest accepted hit. `hit` is cleared first, so after a miss it holds nothing from
// an earlier call.
bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask) {
    hit = {};
    SyncTransforms();
    auto& w = World3D::Get();
    Vector3 dir = ray.direction.normalized();
    // Rejects a zero direction and a distance that is zero, negative or NaN.
    if (!w.world || dir.sqrMagnitude() == 0 || !(maxDistance > 0)) return false;
    // Bullet needs an end point, so an infinite ray is cut at 1e5.
    float reach = std::isfinite(maxDistance) ? maxDistance : 1e5f;
    btVector3 from = B(ray.origin), to = B(ray.origin + dir * reach);
    struct Callback : btCollisionWorld::ClosestRayResultCallback {
        Callback(const btVector3& f, const btVector3& t) : ClosestRayResultCallback(f, t) {}
        int mask = ~0;
        Collider* best = nullptr;
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            Body3D* owner = OwnerOf(static_cast<btCollisionObject*>(proxy->m_clientObject));
            return owner && !owner->colliders.empty();
        }
        btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
            // For a compound Bullet puts the child index in this field.
            int index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : 0;
            Collider* c = ChildOf(OwnerOf(r.m_collisionObject), index);
            // Returning the present closest fraction leaves the ray's length as it was, so a
            // refused collider does not hide those behind it. Layer 3 passes when bit 8 is set in
            // the mask.
            if (!c || (c->isTrigger && !Physics::queriesHitTriggers) ||
                !(mask & (1 << (c->gameObject()->layer() & 31))))
                return m_closestHitFraction;
            best = c;
            return ClosestRayResultCallback::addSingleResult(r, normalInWorld);
        }
    } cb(from, to);
    cb.mask = layerMask;
    w.world->rayTest(from, to, cb);
    if (!cb.best) return false;
    hit.collider = cb.best;
    hit.rigidbody = cb.best->attachedRigidbody();
    hit.transform = cb.best->transform();
    hit.point = V(cb.m_hitPointWorld);
    hit.normal = V(cb.m_hitNormalWorld);
    // The fraction runs from 0 to 1 along the ray: 0.25 of a reach of 40 is a distance of 10.
    hit.distance = static_cast<float>(cb.m_closestHitFraction) * reach;
    return true;
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance,
                      int layerMask) {
    return Raycast(Ray{origin, direction.normalized()}, hit, maxDistance, layerMask);
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask) {
    RaycastHit hit;
    return Raycast(origin, direction, hit, maxDistance, layerMask);
}

}  // namespace engine
