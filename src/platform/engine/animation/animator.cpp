/*
 * Plays keyframe clips through a state machine and writes the results into scene objects. A
 * controller holds the states, parameters and transitions, while each animator keeps its own
 * parameter values, current state and time. Once a frame UpdateAll advances the live animators:
 * time moves on, the events passed are sent, at most one transition is taken, and the pose is
 * sampled. That order matters, since an event may itself play another state or set a parameter
 * that a transition tests. Entering a state resolves the object paths of its clip once, and
 * sampling then reuses those references.
 */
#include "platform/engine/animation/animator.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/graphic.h"

namespace engine {

namespace {

// Limits the state names each animator remembers for HasPlayed.
constexpr size_t kHistory = 1000;

// Shared by the animators of the whole program. The references do not keep an animator alive; they
// test false once it is gone.
struct AnimatorRegistry {
    bool systemAdded = false;
    std::vector<Ref<Animator>> animators;
};

AnimatorRegistry& R() {
    static AnimatorRegistry r;
    return r;
}

void UpdateAll() {
    std::erase_if(R().animators, [](const Ref<Animator>& a) { return !a; });
    auto animators = R().animators;  // an event may add animators
    for (auto& ref : animators) {
        Animator* a = ref.get();
        // Checked again here, as an event sent by an earlier animator may have destroyed or
        // disabled this one.
        if (!a || !a->isActiveAndEnabled() || !Engine::Get().IsLive(a->gameObject())) continue;
        float dt = a->updateMode == Animator::UpdateMode::UnscaledTime ? Time::unscaledDeltaTime()
                                                                       : Time::deltaTime();
        // Multiplies with the speed of the state in Advance: an animator speed of 2 and a state
        // speed of 0.5 cancel out.
        a->Advance(dt * a->speed);
    }
}

float Ease(float t, Interpolation interp) {
    switch (interp) {
        case Interpolation::Linear:
            return t;
        case Interpolation::EaseInOut:
            return t * t * (3 - 2 * t);
        case Interpolation::Constant:
            return 0;
    }
    return t;
}

bool IsTrigger(const AnimatorController::Parameter* p) {
    return p && p->type == AnimatorController::ParameterType::Trigger;
}

}  // namespace

// ---- clips ----

float AnimationTrack::Evaluate(float time) const {
    // Needs keys sorted by time, as Track leaves them. Outside their range the nearest end value
    // holds, and no keys at all give 0.
    if (keys.empty()) return 0;
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // Finds the first key later than `time`. The two checks above ensure that it exists and has a
    // key before it.
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& b = *next;
    const Keyframe& a = *(next - 1);
    float span = b.time - a.time;
    float t = span > 0 ? (time - a.time) / span : 1;
    // With keys of 10 at time 0 and 20 at time 2, time 0.5 gives t = 0.25: 12.5 when linear,
    // 11.5625 with EaseInOut.
    return a.value + (b.value - a.value) * Ease(t, interpolation);
}

AnimationClip& AnimationClip::Track(const std::string& path, AnimProperty property,
                                    std::vector<Keyframe> keys, Interpolation interp) {
    // Stable, so two keys at the same time keep their given order and can form a jump.
    std::stable_sort(keys.begin(), keys.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    // An on/off value must not be blended: from 0 to 1 it would pass the 0.5 threshold in Sample
    // between the keys instead of at the later one.
    if (property == AnimProperty::Active) interp = Interpolation::Constant;
    tracks.push_back({path, property, std::move(keys), interp});
    return *this;
}

// Gives the three axes the same keys, so the object scales evenly.
AnimationClip& AnimationClip::Scale(const std::string& path, std::vector<Keyframe> keys,
                                    Interpolation interp) {
    for (AnimProperty p :
         {AnimProperty::LocalScaleX, AnimProperty::LocalScaleY, AnimProperty::LocalScaleZ})
        Track(path, p, keys, interp);
    return *this;
}

// Two keys per axis: the position stays at `from` before `start` and at `to` after `end`.
AnimationClip& AnimationClip::AnchoredPosition(const std::string& path, Vector2 from, Vector2 to,
                                               float start, float end, Interpolation interp) {
    Track(path, AnimProperty::AnchoredPositionX, {{start, from.x}, {end, to.x}}, interp);
    return Track(path, AnimProperty::AnchoredPositionY, {{start, from.y}, {end, to.y}}, interp);
}

AnimationClip& AnimationClip::Alpha(const std::string& path, std::vector<Keyframe> keys,
                                    Interpolation interp) {
    return Track(path, AnimProperty::Alpha, std::move(keys), interp);
}

AnimationClip& AnimationClip::Active(const std::string& path,
                                     std::vector<std::pair<float, bool>> keys) {
    std::vector<Keyframe> k;
    // Stored as 1 and 0 so that the track is like any other; Sample turns it back into a flag.
    for (auto& [t, on] : keys) k.push_back({t, on ? 1.0f : 0.0f});
    return Track(path, AnimProperty::Active, std::move(k), Interpolation::Constant);
}

AnimationClip& AnimationClip::AddEvent(float time, const std::string& function) {
    events.push_back({time, function, {}, false});
    return *this;
}

AnimationClip& AnimationClip::AddEvent(float time, const std::string& function,
                                       const std::string& argument) {
    // The flag tells an event with an empty argument from one without an argument, which is sent
    // by a different SendMessage call.
    events.push_back({time, function, argument, true});
    return *this;
}

// ---- controller ----

AnimatorState& AnimatorController::AddState(const std::string& n,
                                            std::shared_ptr<AnimationClip> clip, float speed) {
    // The first state added becomes the default unless one was set before.
    if (defaultState.empty()) defaultState = n;
    states.push_back({n, std::move(clip), speed, {}});
    return states.back();
}

AnimatorController& AnimatorController::AddParameter(const std::string& n, ParameterType type,
                                                     float defaultValue) {
    // Adding a name again replaces its type and default.
    parameters[n] = {type, defaultValue};
    return *this;
}

// The order of adding is the priority: TryTransitions takes the first that fits. The reference
// lets the caller set further fields, such as the exit time.
AnimatorTransition& AnimatorController::AddTransition(const std::string& from,
                                                      const std::string& to,
                                                      std::vector<AnimatorCondition> conditions) {
    AnimatorTransition t;
    t.from = from;
    t.to = to;
    t.conditions = std::move(conditions);
    transitions.push_back(std::move(t));
    return transitions.back();
}

AnimatorTransition& AnimatorController::AddAnyStateTransition(
    const std::string& to, std::vector<AnimatorCondition> conditions) {
    // An empty source name marks a transition that may start from any state.
    return AddTransition({}, to, std::move(conditions));
}

const AnimatorState* AnimatorController::FindState(const std::string& n) const {
    // Returns the first match, so a later state of the same name is never found.
    for (auto& s : states)
        if (s.name == n) return &s;
    return nullptr;
}

// ---- Animator ----

void Animator::OnAttached() {
    // The first animator registers the one update that serves them all.
    if (!R().systemAdded) {
        R().systemAdded = true;
        Engine::Get().AddSystem(EnginePhase::PostUpdate, UpdateAll, 0,
                                [] { R().animators.clear(); });
    }
    R().animators.emplace_back(this);
}

void Animator::Awake() {
    EnsureStarted();
}

void Animator::EnsureStarted() {
    // May be called repeatedly. Without a controller nothing is marked as started, so one assigned
    // later is still picked up by the next Play, parameter change or frame.
    if (started_ || !controller) return;
    started_ = true;
    // Copies the defaults, so that animators using the same controller do not change each other's
    // values.
    for (auto& [n, p] : controller->parameters) values_[n] = p.defaultValue;
    if (const AnimatorState* s = controller->FindState(controller->defaultState)) Enter(*s, 0);
}

static std::string Where(const Animator& a) {
    return a.transform() ? a.transform()->Path() : std::string("?");
}

// A negative time means that no start was asked for: a state already playing goes on, and another
// one starts at 0. Otherwise the state restarts at that share of its length, so 0.5 of a 2 second
// clip starts at 1 second.
void Animator::Play(const std::string& stateName, int, float normalizedTime) {
    if (!controller) {
        Debug::LogWarning("animator on '" + Where(*this) + "' has no controller to play '" +
                          stateName + "'");
        return;
    }
    EnsureStarted();
    const AnimatorState* s = controller->FindState(stateName);
    if (!s) {
        Debug::LogWarning("animator on '" + Where(*this) + "': no state named '" + stateName + "'");
        return;
    }
    if (normalizedTime < 0 && state_ == stateName) return;
    Enter(*s, std::max(0.0f, normalizedTime));
}

bool Animator::HasState(int, const std::string& stateName) const {
    return controller && controller->FindState(stateName);
}

void Animator::Enter(const AnimatorState& s, float normalizedTime) {
    state_ = s.name;
    // StateLength looks up state_, so the name must be set first.
    time_ = normalizedTime * StateLength();
    // Lets the next Advance include events that lie exactly at the start time.
    fresh_ = true;
    played_.push_back(s.name);
    if (played_.size() > kHistory) played_.pop_front();
    bound_.clear();
    if (!s.clip) return;
    for (auto& track : s.clip->tracks) {
        Transform* t = track.path.empty() ? transform() : transform()->Find(track.path);
        if (!t)
            Debug::LogWarning("animator on '" + Where(*this) + "': state '" + s.name +
                              "' animates missing object '" + track.path + "'");
        // Adds an entry even when the object is missing, because Sample pairs bound_ and the
        // tracks by index. Paths are resolved only here, so an object created later is found when
        // the state is next entered.
        bound_.emplace_back(t);
    }
}

float Animator::StateLength() const {
    const AnimatorState* s = controller ? controller->FindState(state_) : nullptr;
    // A state without a clip counts as 1 second long, so its exit times are in seconds.
    if (!s || !s->clip) return 1;
    return std::max(0.0f, s->clip->length);
}

bool Animator::HasPlayed(const std::string& state) const {
    // Looks at the last 1000 entered states at most; older ones are forgotten.
    return std::find(played_.begin(), played_.end(), state) != played_.end();
}

// ---- parameters ----

const AnimatorController::Parameter* Animator::Param(const std::string& n,
                                                     AnimatorController::ParameterType type) const {
    const AnimatorController::Parameter* p = nullptr;
    if (controller)
        if (auto it = controller->parameters.find(n); it != controller->parameters.end())
            p = &it->second;
    // An unknown name gives null, and Set then drops the value.
    if (!p) {
        Debug::LogWarning("animator on '" + Where(*this) + "': parameter '" + n +
                          "' does not exist");
        return nullptr;
    }
    bool boolish = type == AnimatorController::ParameterType::Bool ||
                   type == AnimatorController::ParameterType::Trigger;
    bool pBoolish = p->type == AnimatorController::ParameterType::Bool ||
                    p->type == AnimatorController::ParameterType::Trigger;
    // Bool and Trigger are interchangeable, and so are Int and Float. Any other mix is only warned
    // about, and the value is still stored.
    if (boolish != pBoolish)
        Debug::LogWarning("animator on '" + Where(*this) + "': parameter '" + n +
                          "' is of another type");
    return p;
}

void Animator::Set(const std::string& n, AnimatorController::ParameterType type, float v) {
    EnsureStarted();
    // Values of all types are kept as float: flags as 1 or 0, and integers exactly up to 16777216.
    if (Param(n, type)) values_[n] = v;
}

float Animator::Value(const std::string& n) const {
    auto it = values_.find(n);
    // Before the start there are no own values yet, so the controller's default answers. An
    // unknown name gives 0 without a warning.
    if (it != values_.end()) return it->second;
    if (controller)
        if (auto p = controller->parameters.find(n); p != controller->parameters.end())
            return p->second.defaultValue;
    return 0;
}

void Animator::SetTrigger(const std::string& n) {
    Set(n, AnimatorController::ParameterType::Trigger, 1);
}
void Animator::ResetTrigger(const std::string& n) {
    Set(n, AnimatorController::ParameterType::Trigger, 0);
}
void Animator::SetBool(const std::string& n, bool v) {
    Set(n, AnimatorController::ParameterType::Bool, v ? 1.0f : 0.0f);
}
void Animator::SetInteger(const std::string& n, int v) {
    Set(n, AnimatorController::ParameterType::Int, static_cast<float>(v));
}
void Animator::SetFloat(const std::string& n, float v) {
    Set(n, AnimatorController::ParameterType::Float, v);
}
bool Animator::GetBool(const std::string& n) const {
    return Value(n) != 0;
}
int Animator::GetInteger(const std::string& n) const {
    // Rounds instead of cutting off: 2.9 reads as 3.
    return static_cast<int>(std::lround(Value(n)));
}
float Animator::GetFloat(const std::string& n) const {
    return Value(n);
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int) const {
    AnimatorStateInfo info;
    const AnimatorState* s = controller ? controller->FindState(state_) : nullptr;
    if (!s) return info;
    info.name = s->name;
    info.tag = s->tag;
    info.speed = s->speed;
    info.length = StateLength();
    info.loop = s->clip && s->clip->loop;
    // Not wrapped: a looping 2 second clip is at 2.5 after 5 seconds. A clip of length 0 counts as
    // finished.
    info.normalizedTime = info.length > 0 ? time_ / info.length : 1;
    return info;
}

// ---- frame ----

bool Animator::ConditionsHold(const AnimatorTransition& t) {
    // The conditions must all hold, and an empty list holds, which leaves the decision to the exit
    // time. A parameter that the controller lacks makes its condition fail.
    for (auto& c : t.conditions) {
        const AnimatorController::Parameter* p = nullptr;
        if (auto it = controller->parameters.find(c.parameter); it != controller->parameters.end())
            p = &it->second;
        if (!p) return false;
        float v = Value(c.parameter);
        bool ok = false;
        switch (c.mode) {
            case AnimatorCondition::Mode::If:
                ok = v != 0;
                break;
            case AnimatorCondition::Mode::IfNot:
                ok = v == 0;
                break;
            case AnimatorCondition::Mode::Greater:
                ok = v > c.threshold;
                break;
            case AnimatorCondition::Mode::Less:
                ok = v < c.threshold;
                break;
            case AnimatorCondition::Mode::Equals:
                ok = v == c.threshold;
                break;
            case AnimatorCondition::Mode::NotEqual:
                ok = v != c.threshold;
                break;
        }
        if (!ok) return false;
    }
    return true;
}

bool Animator::TryTransitions() {
    float normalized = GetCurrentAnimatorStateInfo(0).normalizedTime;
    // Any-state transitions come first, as they interrupt whatever plays.
    for (int pass = 0; pass < 2; ++pass) {
        for (auto& t : controller->transitions) {
            bool any = t.from.empty();
            // Pass 0 looks at the transitions without a source, pass 1 at those that leave the
            // current state.
            if (any != (pass == 0)) continue;
            if (!any && t.from != state_) continue;
            if (any && t.to == state_ && !t.canTransitionToSelf) continue;
            // As the time is not wrapped, an exit time of 0.75 on a 2 second clip is met from 1.5
            // seconds on, in later cycles of a loop too.
            if (t.hasExitTime && normalized < t.exitTime) continue;
            if (t.conditions.empty() && !t.hasExitTime) continue;  // would fire every frame
            if (!ConditionsHold(t)) continue;
            const AnimatorState* target = controller->FindState(t.to);
            if (!target) {
                Debug::LogWarning("animator on '" + Where(*this) +
                                  "': transition to missing state '" + t.to + "'");
                continue;
            }
            // Resets only the triggers of the transition being taken. A trigger that nothing could
            // use yet stays set for a later frame.
            for (auto& c : t.conditions) {
                auto p = controller->parameters.find(c.parameter);
                if (p != controller->parameters.end() && IsTrigger(&p->second))
                    values_[c.parameter] = 0;
            }
            Enter(*target, 0);
            return true;
        }
    }
    return false;
}

// Sends the events after `from` up to and including `to`, so that consecutive frames neither miss
// nor repeat one. `includeFrom` adds those exactly at `from`, for a state that has just started.
void Animator::FireEvents(float from, float to, bool includeFrom) {
    const AnimatorState* s = controller->FindState(state_);
    if (!s || !s->clip || s->clip->events.empty()) return;
    float len = s->clip->length;
    std::string state = state_;
    auto fire = [&](const AnimationEvent& e) {
        if (e.hasArgument)
            gameObject()->SendMessage(e.function, e.argument);
        else
            gameObject()->SendMessage(e.function);
    };
    auto events = s->clip->events;  // a message may switch the state
    if (!s->clip->loop || len <= 0) {
        for (auto& e : events)
            if ((e.time > from || (includeFrom && e.time >= from)) && e.time <= to) fire(e);
        return;
    }
    // Looping: every cycle the interval crosses.
    for (float cycle = std::floor(from / len) * len; cycle <= to; cycle += len)
        for (auto& e : events) {
            // Converts clip time to running time. In a 1 second loop, going from 0.9 to 1.3 checks
            // the cycles at 0 and 1, and an event at 0.2 fires once, at 1.2. Events at or past the
            // clip's length are left out of loops.
            float at = cycle + e.time;
            if ((at > from || (includeFrom && at >= from)) && at <= to && e.time < len) fire(e);
        }
}

void Animator::Advance(float dt) {
    EnsureStarted();
    if (!controller || state_.empty()) return;
    const AnimatorState* s = controller->FindState(state_);
    if (!s) return;
    float before = time_;
    // Time never runs backwards: a negative speed holds the state where it is.
    time_ += std::max(0.0f, dt * s->speed);
    bool includeFrom = fresh_;
    // Cleared before the events are sent, because a message that plays a state sets it again for
    // the next frame.
    fresh_ = false;
    std::string playing = state_;
    FireEvents(before, time_, includeFrom);
    // A message that played another state has decided for this frame.
    if (state_ == playing && TryTransitions()) {
        fresh_ = false;
        // The new state starts at 0 with nothing carried over from this frame. Its events at time
        // 0 are sent now, which is why fresh_ was cleared: the next frame would send them again.
        FireEvents(0, time_ = 0, true);
    }
    // Comes last, so the pose written belongs to the state that events and transitions have
    // settled on.
    Sample();
}

void Animator::Sample() {
    const AnimatorState* s = controller->FindState(state_);
    if (!s || !s->clip) return;
    float len = s->clip->length;
    float t = time_;
    // A loop wraps, so 2.5 seconds in a 2 second clip samples 0.5; other clips hold their last
    // moment.
    if (len > 0) t = s->clip->loop ? Mathf::Repeat(time_, len) : std::min(time_, len);
    const auto& tracks = s->clip->tracks;
    // bound_ dates from when the state was entered, so tracks added to the clip since then have no
    // target and are skipped.
    for (size_t i = 0; i < tracks.size() && i < bound_.size(); ++i) {
        Transform* target = bound_[i].get();
        if (!target) continue;
        float v = tracks[i].Evaluate(t);
        // Null for a plain transform, whose anchored position tracks are then ignored.
        auto* rt = dynamic_cast<RectTransform*>(target);
        switch (tracks[i].property) {
            case AnimProperty::LocalPositionX:
            case AnimProperty::LocalPositionY:
            case AnimProperty::LocalPositionZ: {
                // Reads the whole vector and changes one axis, so the axes without a track keep
                // their values. Scale and rotation below do the same.
                Vector3 p = target->localPosition();
                (tracks[i].property == AnimProperty::LocalPositionX   ? p.x
                 : tracks[i].property == AnimProperty::LocalPositionY ? p.y
                                                                      : p.z) = v;
                target->SetLocalPosition(p);
                break;
            }
            case AnimProperty::AnchoredPositionX:
                if (rt) rt->anchoredPosition.x = v;
                break;
            case AnimProperty::AnchoredPositionY:
                if (rt) rt->anchoredPosition.y = v;
                break;
            case AnimProperty::LocalScaleX:
            case AnimProperty::LocalScaleY:
            case AnimProperty::LocalScaleZ: {
                Vector3 sc = target->localScale();
                (tracks[i].property == AnimProperty::LocalScaleX   ? sc.x
                 : tracks[i].property == AnimProperty::LocalScaleY ? sc.y
                                                                   : sc.z) = v;
                target->SetLocalScale(sc);
                break;
            }
            case AnimProperty::LocalRotationZ: {
                Vector3 e = target->localEulerAngles();
                e.z = v;
                target->SetLocalEulerAngles(e);
                break;
            }
            case AnimProperty::Alpha:
                // A CanvasGroup takes precedence; the alpha of a Graphic is set only when the
                // object has no group.
                if (auto* g = target->GetComponent<CanvasGroup>())
                    g->alpha = v;
                else if (auto* gr = target->GetComponent<Graphic>())
                    gr->color.a = v;
                break;
            case AnimProperty::ColorR:
            case AnimProperty::ColorG:
            case AnimProperty::ColorB:
                if (auto* gr = target->GetComponent<Graphic>())
                    (tracks[i].property == AnimProperty::ColorR   ? gr->color.r
                     : tracks[i].property == AnimProperty::ColorG ? gr->color.g
                                                                  : gr->color.b) = v;
                break;
            case AnimProperty::Active:
                // Calls SetActive only on a change, not again each frame.
                if (target->gameObject()->activeSelf() != (v >= 0.5f))
                    target->gameObject()->SetActive(v >= 0.5f);
                break;
        }
    }
}

}  // namespace engine
