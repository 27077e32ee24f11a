/*
 * Forwards a component's requests to its owner object and, through it, to the scene, which runs
 * the wake and sleep hooks and keeps routines and delayed calls filed under the component's
 * pointer. Nearly everything here reads owner_, which starts null, so a component has to be
 * attached to an object first.
 */
#include "engine/scene/Component.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace engine {

Transform& Component::GetTransform() const {
    return owner_->GetTransform();
}
Scene& Component::GetScene() const {
    return owner_->GetScene();
}

bool Component::IsActiveAndEnabled() const {
    // Already true inside OnEnable and already false inside OnDisable, because the scene changes
    // the flag before calling either hook.
    return live_;
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled || destroyed_) return;
    enabled_ = enabled;
    // On an inactive object only the flag changes; WakeComponent reads it once the object is
    // activated.
    if (!owner_->ActiveInHierarchy()) return;
    if (enabled)
        GetScene().WakeComponent(*this);
    else
        GetScene().SleepComponent(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (destroyed_ || !owner_->ActiveInHierarchy()) return {};  // an inactive object runs no routines
    return GetScene().Routines().Start(std::move(routine), this);
}

void Component::StopRoutine(RoutineHandle handle) {
    GetScene().Routines().Stop(handle);
}
void Component::StopAllRoutines() {
    GetScene().Routines().StopAll(this);
}

void Component::Invoke(const std::string& name, float delay, std::function<void()> call) {
    // Unlike StartRoutine, this accepts a call on an inactive object.
    if (destroyed_) return;
    GetScene().Calls().Schedule(this, name, delay, std::move(call));
}

void Component::InvokeRepeating(const std::string& name, float delay, float rate,
                                std::function<void()> call) {
    if (destroyed_) return;
    GetScene().Calls().Schedule(this, name, delay, std::move(call), rate);
}

void Component::CancelInvoke(const std::string& name) {
    GetScene().Calls().Cancel(this, name);
}
void Component::CancelInvoke() {
    GetScene().Calls().CancelAll(this);
}
bool Component::IsInvoking(const std::string& name) const {
    return GetScene().Calls().IsScheduled(this, name);
}

}  // namespace engine
