/*
 * Runs a small state machine that plays one clip at a time. Update passes the frame time to
 * Advance, which starts the default state if none is current, takes at most one triggered
 * transition, moves the clock, fires the events passed, samples the pose and last checks the
 * exit-time transitions. Every state change goes through Enter, which sets the index, the clock
 * and the flag that lets events at the exact start time fire.
 */
#include "engine/animation/Animator.h"

#include "engine/animation/AnimationEventReceiver.h"
#include "engine/core/Log.h"
#include "engine/core/NameTable.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace engine {

int Animator::StringToHash(std::string_view name) {
    static NameTable parameters;  // id 0: no parameter, so every name hashes to 1 or more
    return parameters.Id(name);
}

AnimatorState* Animator::Find(const std::string& name) {
    for (AnimatorState& s : states)
        if (s.name == name) return &s;
    return nullptr;
}

AnimatorState* Animator::Current() {
    // `states` is public and may shrink after a state was entered, so the index is checked on each
    // use.
    return current_ >= 0 && current_ < static_cast<int>(states.size()) ? &states[current_] : nullptr;
}

const std::string& Animator::CurrentStateName() const {
    static const std::string none;
    return current_ >= 0 && current_ < static_cast<int>(states.size()) ? states[current_].name : none;
}

float Animator::NormalizedTime() const {
    if (current_ < 0 || current_ >= static_cast<int>(states.size())) return 0;
    const AnimationClip* clip = states[current_].clip.Get();
    return clip && clip->length > 0 ? time_ / clip->length : 0;
}

void Animator::Enter(AnimatorState& state, float time) {
    // The index comes from pointer arithmetic, so `state` must be an element of `states`, never a
    // copy.
    current_ = static_cast<int>(&state - states.data());
    time_ = time;
    justEntered_ = true;
}

void Animator::Play(const std::string& state, float normalizedTime) {
    AnimatorState* s = Find(state);
    if (!s) {
        Log::Warning("[Animator] No state named " + state + " on " + GetSceneObject().Name());
        return;
    }
    const AnimationClip* clip = s->clip.Get();
    Enter(*s, clip ? normalizedTime * clip->length : 0);
}

bool Animator::TakeTriggeredTransition() {
    const std::string& here = CurrentStateName();
    for (const AnimatorTransition& t : transitions) {
        if (t.trigger.empty() || (!t.from.empty() && t.from != here)) continue;
        int id = StringToHash(t.trigger);
        if (!IsTriggerSet(id)) continue;
        AnimatorState* to = Find(t.to);
        // A transition to an unknown state is passed over before its trigger is reset, so a later
        // transition in the list can still use that trigger.
        if (!to) continue;
        ResetTrigger(id);
        Enter(*to, 0);
        return true;
    }
    return false;
}

void Animator::Update() {
    Advance(Time::DeltaTime());
}

void Animator::Advance(float dt) {
    if (!Current() && !defaultState.empty()) Play(defaultState);
    TakeTriggeredTransition();
    AnimatorState* state = Current();
    if (!state) return;
    const AnimationClip* clip = state->clip.Get();
    if (!clip) return;
    float before = time_;
    bool includeStart = justEntered_;
    justEntered_ = false;
    time_ += dt * speed * state->speed;
    float length = clip->length > 0 ? clip->length : 0;
    if (clip->loop && length > 0) {
        // Each pass finishes one round of the clip. With length 1, a step from 0.9 to 1.2 fires
        // events in (0.9, 1.0], then wraps to 0.2 and fires those in [0, 0.2].
        while (time_ >= length) {
            FireEvents(*clip, before, length, includeStart);
            time_ -= length;
            before = 0;
            includeStart = true;
        }
        FireEvents(*clip, before, time_, includeStart);
    } else {
        if (time_ > length) time_ = length;
        FireEvents(*clip, before, time_, includeStart);
    }
    clip->SampleAnimation(GetTransform(), time_);
    if (Current() != state) return;  // an event switched state
    for (const AnimatorTransition& t : transitions) {
        if (!t.trigger.empty() || (!t.from.empty() && t.from != state->name)) continue;
        // The small margin lets a state reach its exit time despite rounding: 0.9999995 counts as
        // 1.
        if (NormalizedTime() + 1e-6f < t.exitTime) continue;
        if (AnimatorState* to = Find(t.to)) Enter(*to, 0);
        break;
    }
}

void Animator::FireEvents(const AnimationClip& clip, float from, float to, bool includeFrom) {
    for (const AnimationEvent& e : clip.events) {
        // The start is normally left out and the end included, so an event at 0.5 fires in the
        // step 0.4 to 0.5 and not again in 0.5 to 0.6. This also keeps a clip resting at its end
        // from repeating its last event.
        bool after = includeFrom ? e.time >= from : e.time > from;
        if (after && e.time <= to && !(e.time == to && to == from && !includeFrom)) Dispatch(e);
    }
}

void Animator::Dispatch(const AnimationEvent& event) {
    bool received = false;
    // The call stands before `||`, so every receiver on the object gets the event even after one
    // has answered.
    for (Component* c : GetSceneObject().GetComponents<Component>())
        if (auto* r = dynamic_cast<AnimationEventReceiver*>(c))
            received = r->ReceiveAnimationEvent(event) || received;
    if (!received)
        Log::Warning("[Animator] AnimationEvent '" + event.functionName + "' on " + GetSceneObject().Name() +
                     " has no receiver");
}

}  // namespace engine
