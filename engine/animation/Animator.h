#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/scene/Component.h"

namespace engine {

/// A state plays one clip.
struct AnimatorState {
    std::string name;
    Ref<AnimationClip> clip;
    float speed = 1;
    /// Keeps a clip made at run time alive.
    std::shared_ptr<AnimationClip> ownedClip;

    template <class V>
    void Describe(V& v) {
        v("name", name);
        v("clip", clip);
        v("speed", speed);
    }
};

/// A move between states: on a trigger (consumed when taken), or, without a trigger, once the state has
/// played `exitTime` of its clip (normalised). `from` empty means from any state.
struct AnimatorTransition {
    std::string from;
    std::string to;
    std::string trigger;
    float exitTime = 1;

    template <class V>
    void Describe(V& v) {
        v("from", from);
        v("to", to);
        v("trigger", trigger);
        v("exitTime", exitTime);
    }
};

/// Plays keyframed clips on the transforms below its object, switching states on named triggers, and
/// fires each clip's events (by method name) on the AnimationEventReceivers of its object.
class Animator : public Component {
public:
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    std::string defaultState;
    float speed = 1;

    /// The id of a parameter name (the same name always gives the same id).
    static int StringToHash(std::string_view name);
    void SetTrigger(int id) { triggers_.insert(id); }
    void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
    void ResetTrigger(int id) { triggers_.erase(id); }
    bool IsTriggerSet(int id) const { return triggers_.count(id) > 0; }

    /// Jumps to a state at a normalised time.
    void Play(const std::string& state, float normalizedTime = 0);
    const std::string& CurrentStateName() const;
    /// Seconds into the current state's clip.
    float StateTime() const { return time_; }
    float NormalizedTime() const;
    /// Advances by dt seconds: transitions, time, events, pose.
    void Advance(float dt);

    void Update() override;

    template <class V>
    void Describe(V& v) {
        v("states", states);
        v("transitions", transitions);
        v("defaultState", defaultState);
        v("speed", speed);
    }

private:
    AnimatorState* Current();
    AnimatorState* Find(const std::string& name);
    void Enter(AnimatorState& state, float time);
    bool TakeTriggeredTransition();
    void FireEvents(const AnimationClip& clip, float from, float to, bool includeFrom);
    void Dispatch(const AnimationEvent& event);

    int current_ = -1;
    float time_ = 0;
    bool justEntered_ = false;
    std::unordered_set<int> triggers_;
};

}  // namespace engine
