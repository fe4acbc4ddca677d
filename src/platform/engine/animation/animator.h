// Animator: named states playing clips of property tracks, switched by Play or by
// transitions on parameters.
//
// A clip animates objects at child paths of the animator's object ("" is the object itself):
// local position, anchored position, scale, z rotation, alpha and colour of a graphic (alpha
// goes to a CanvasGroup when the target has one), and the active flag. Animation events call
// a named message on the animator's object (GameObject::SendMessage) when a state's time
// passes them. Controllers are scene data shared by every copy of an animator.
#pragma once

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"

namespace engine {

class Transform;

struct Keyframe {
    float time = 0;
    float value = 0;
};

enum class AnimProperty {
    LocalPositionX,
    LocalPositionY,
    LocalPositionZ,
    AnchoredPositionX,
    AnchoredPositionY,
    LocalScaleX,
    LocalScaleY,
    LocalScaleZ,
    LocalRotationZ,
    Alpha,
    ColorR,
    ColorG,
    ColorB,
    Active
};

enum class Interpolation { Linear, EaseInOut, Constant };

struct AnimationTrack {
    std::string path;
    AnimProperty property = AnimProperty::LocalScaleX;
    std::vector<Keyframe> keys;  // sorted by time
    Interpolation interpolation = Interpolation::Linear;
    float Evaluate(float time) const;
};

struct AnimationEvent {
    float time = 0;
    std::string function;
    std::string argument;
    bool hasArgument = false;
};

class AnimationClip {
public:
    explicit AnimationClip(std::string name = {}, float length = 1, bool loop = false)
        : name(std::move(name)), length(length), loop(loop) {}

    std::string name;
    float length;
    bool loop;
    std::vector<AnimationTrack> tracks;
    std::vector<AnimationEvent> events;

    AnimationClip& Track(const std::string& path, AnimProperty property, std::vector<Keyframe> keys,
                         Interpolation interp = Interpolation::Linear);
    // Uniform scale on x, y and z.
    AnimationClip& Scale(const std::string& path, std::vector<Keyframe> keys,
                         Interpolation interp = Interpolation::Linear);
    AnimationClip& AnchoredPosition(const std::string& path, Vector2 from, Vector2 to, float start,
                                    float end, Interpolation interp = Interpolation::EaseInOut);
    AnimationClip& Alpha(const std::string& path, std::vector<Keyframe> keys,
                         Interpolation interp = Interpolation::Linear);
    AnimationClip& Active(const std::string& path, std::vector<std::pair<float, bool>> keys);
    AnimationClip& AddEvent(float time, const std::string& function);
    AnimationClip& AddEvent(float time, const std::string& function, const std::string& argument);
};

struct AnimatorCondition {
    enum class Mode { If, IfNot, Greater, Less, Equals, NotEqual };
    std::string parameter;
    Mode mode = Mode::If;
    float threshold = 0;
};

struct AnimatorTransition {
    std::string from;  // empty: from any state
    std::string to;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;  // normalised time of `from` after which the transition may fire
    float duration = 0;  // transitions switch at once
    bool canTransitionToSelf = false;  // for any-state transitions
};

struct AnimatorState {
    std::string name;
    std::shared_ptr<AnimationClip> clip;  // empty: a one-second state that animates nothing
    float speed = 1;
    std::string tag;
};

class AnimatorController {
public:
    enum class ParameterType { Float, Int, Bool, Trigger };
    struct Parameter {
        ParameterType type = ParameterType::Bool;
        float defaultValue = 0;
    };

    std::string name;
    std::string defaultState;  // the first state added when empty
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    std::map<std::string, Parameter> parameters;

    AnimatorState& AddState(const std::string& name, std::shared_ptr<AnimationClip> clip = nullptr,
                            float speed = 1);
    AnimatorController& AddParameter(const std::string& name, ParameterType type,
                                     float defaultValue = 0);
    AnimatorTransition& AddTransition(const std::string& from, const std::string& to,
                                      std::vector<AnimatorCondition> conditions = {});
    AnimatorTransition& AddAnyStateTransition(const std::string& to,
                                              std::vector<AnimatorCondition> conditions = {});
    const AnimatorState* FindState(const std::string& name) const;
};

struct AnimatorStateInfo {
    std::string name;
    std::string tag;
    float normalizedTime = 0;  // keeps growing past 1 when a non-looping state has ended
    float length = 0;
    float speed = 1;
    bool loop = false;
    bool IsName(const std::string& n) const { return name == n; }
    bool IsTag(const std::string& t) const { return tag == t; }
};

class Animator : public Behaviour {
public:
    enum class UpdateMode { Normal, UnscaledTime };
    Animator() = default;
    explicit Animator(std::shared_ptr<AnimatorController> c) : controller(std::move(c)) {}
    // A copy starts afresh in the default state with default parameters.
    Animator(const Animator& o)
        : Behaviour(o), controller(o.controller), speed(o.speed), updateMode(o.updateMode) {}

    std::shared_ptr<AnimatorController> controller;
    float speed = 1;
    UpdateMode updateMode = UpdateMode::Normal;

    // Switches to the state now. A negative normalizedTime keeps a state that is already
    // playing where it is and starts any other from its beginning. Unknown names are
    // logged and ignored.
    void Play(const std::string& stateName, int layer = -1, float normalizedTime = -1);
    bool HasState(int layer, const std::string& stateName) const;

    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    void SetBool(const std::string& name, bool value);
    void SetInteger(const std::string& name, int value);
    void SetFloat(const std::string& name, float value);
    bool GetBool(const std::string& name) const;
    int GetInteger(const std::string& name) const;
    float GetFloat(const std::string& name) const;

    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    bool IsInTransition(int) const { return false; }

    // Entered states, oldest first (the most recent 1000).
    const std::deque<std::string>& playedStates() const { return played_; }
    bool HasPlayed(const std::string& state) const;

    // Advances by `dt` seconds of animator time (the frame does this in PostUpdate).
    void Advance(float dt);

    void Awake() override;

protected:
    void OnAttached() override;

private:
    const AnimatorController::Parameter* Param(const std::string& name,
                                               AnimatorController::ParameterType type) const;
    void Set(const std::string& name, AnimatorController::ParameterType type, float v);
    float Value(const std::string& name) const;
    void EnsureStarted();
    void Enter(const AnimatorState& state, float normalizedTime);
    bool TryTransitions();
    bool ConditionsHold(const AnimatorTransition& t);
    void FireEvents(float from, float to, bool includeFrom);
    void Sample();
    float StateLength() const;

    // Runtime state, never copied.
    bool started_ = false;
    std::string state_;
    float time_ = 0;  // seconds into the current state
    std::map<std::string, float> values_;
    std::deque<std::string> played_;
    std::vector<Ref<Transform>> bound_;
    bool fresh_ = false;  // events at time 0 of a state just entered are still due
};

}  // namespace engine
