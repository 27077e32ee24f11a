/*
 * Builds tweens and forwards handle calls to the nodes behind them. The factories wrap a getter
 * and setter, or a finished track, and pass through Make, which gives a new Tweener to the running
 * application's manager and keeps only its id. Later calls look that id up again, so a handle owns
 * nothing and may outlive its tween. Setters return the handle for chaining, and they still do so
 * when the node is gone.
 */
#include "engine/tween/Tween.h"

#include "engine/core/Log.h"
#include "engine/scene/Transform.h"
#include "engine/tween/PathTrack.h"
#include "engine/tween/Tweener.h"

namespace engine {

// Two lookups guard a stale handle: the serial finds a live manager, then that manager checks slot
// and generation. The pointer is only good for immediate use, since the manager frees nodes once
// they are done.
TweenNode* Tween::Node() const {
    TweenManager* manager = TweenManager::FromSerial(id_.manager);
    return manager ? manager->Resolve(id_) : nullptr;
}

// Null both for a dead handle and for a node that is not a Tweener, which is how sequences come to
// ignore easing and OnUpdate.
Tweener* Tween::AsTweener() const {
    return dynamic_cast<Tweener*>(Node());
}

// Nothing is stepped here, so even a zero-length tween is still playing when this returns and
// chained setters reach it before its first step.
Tween Tween::Make(std::unique_ptr<TweenTrack> track, float duration, const Object* link) {
    TweenManager* manager = TweenManager::Current();
    if (!manager) {
        Log::Error("[Tween] No application is running; the tween is dropped");
        return Tween();
    }
    return Tween(manager->Add(std::make_unique<Tweener>(std::move(track), duration, link)));
}

// The lambdas hold a raw pointer, so the transform is also passed as the link; the manager tests
// it before each step and Complete tests it too.
Tween Tween::Position(Transform& target, const Vector3& end, float duration) {
    Transform* t = &target;
    return Make(std::make_unique<ValueTrack<Vector3>>([t] { return t->Position(); },
                                                      [t](Vector3 v) { t->SetPosition(v); }, end),
                duration, t);
}

Tween Tween::LocalPosition(Transform& target, const Vector3& end, float duration) {
    Transform* t = &target;
    return Make(std::make_unique<ValueTrack<Vector3>>([t] { return t->LocalPosition(); },
                                                      [t](Vector3 v) { t->SetLocalPosition(v); }, end),
                duration, t);
}

Tween Tween::Scale(Transform& target, const Vector3& end, float duration) {
    Transform* t = &target;
    return Make(std::make_unique<ValueTrack<Vector3>>([t] { return t->LocalScale(); },
                                                      [t](Vector3 v) { t->SetLocalScale(v); }, end),
                duration, t);
}

Tween Tween::Scale(Transform& target, float end, float duration) {
    return Scale(target, {end, end, end}, duration);
}

Tween Tween::Path(Transform& target, std::vector<Vector3> waypoints, float duration, int resolution) {
    Transform* t = &target;
    return Make(
        std::make_unique<PathTrack>([t] { return t->Position(); }, [t](Vector3 v) { t->SetPosition(v); },
                                    std::move(waypoints), resolution),
        duration, t);
}

// Without a link the tween runs until it finishes or is killed, so whatever get and set refer to
// must live that long.
Tween Tween::Float(std::function<float()> get, std::function<void(float)> set, float end, float duration,
                   const Object* link) {
    return Make(std::make_unique<ValueTrack<float>>(std::move(get), std::move(set), end), duration, link);
}

Tween Tween::Int(std::function<int()> get, std::function<void(int)> set, int end, float duration,
                 const Object* link) {
    return Make(std::make_unique<ValueTrack<int>>(std::move(get), std::move(set), end), duration, link);
}

Tween Tween::FloatFromTo(float from, float to, float duration, std::function<void(float)> set,
                         const Object* link) {
    return Make(std::make_unique<ValueTrack<float>>(from, to, std::move(set)), duration, link);
}

Tween Tween::IntFromTo(int from, int to, float duration, std::function<void(int)> set, const Object* link) {
    return Make(std::make_unique<ValueTrack<int>>(from, to, std::move(set)), duration, link);
}

Tween Tween::Custom(std::unique_ptr<TweenTrack> track, float duration, const Object* link) {
    return Make(std::move(track), duration, link);
}

Tween& Tween::SetEase(Ease ease, float overshoot) {
    if (Tweener* t = AsTweener()) t->SetEase(ease, overshoot);
    return *this;
}

// There is one callback per node, so a second call replaces the first. On a tween that has already
// ended the callback is dropped and does not run.
Tween& Tween::OnComplete(std::function<void()> call) {
    if (TweenNode* n = Node()) n->SetOnComplete(std::move(call));
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> call) {
    if (Tweener* t = AsTweener()) t->SetOnUpdate(std::move(call));
    return *this;
}

// Adds to the target given at creation, and either one dying stops the tween. A second SetLink
// replaces the first.
Tween& Tween::SetLink(const Object& owner) {
    if (TweenNode* n = Node()) n->SetLink(&owner);
    return *this;
}

Tween& Tween::SetUnscaledTime(bool unscaled) {
    if (TweenNode* n = Node()) n->SetUnscaled(unscaled);
    return *this;
}

void Tween::Kill() {
    if (TweenNode* n = Node()) n->Kill();
}

void Tween::Complete() {
    if (TweenNode* n = Node()) n->Complete();
}

float Tween::Duration() const {
    TweenNode* n = Node();
    return n ? n->Duration() : 0.0f;
}

// Falls back to 0 once the tween has ended, not to its full duration.
float Tween::Elapsed() const {
    TweenNode* n = Node();
    return n ? n->Elapsed() : 0.0f;
}

}  // namespace engine
