#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Vector3.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenTrack.h"

namespace engine {

class Object;
class Transform;
class Tweener;

/// A handle to a tween (or, through Sequence, a sequence). Tweens run in the running application's
/// tween manager from the moment they are made, on scaled time, easing OutQuad, and read their start
/// value at their first step:
///   Tween::Position(transform, target, 0.3f).SetEase(Ease::OutBack, 1.7f).OnComplete([] { ... });
/// A tween whose target object is destroyed stops silently (no value, no OnComplete). Every call on a
/// handle whose tween is finished, killed or never was is harmless.
class Tween {
public:
    Tween() = default;

    /// World position of a transform.
    static Tween Position(Transform& target, const Vector3& end, float duration);
    static Tween LocalPosition(Transform& target, const Vector3& end, float duration);
    /// Local scale of a transform; the float form scales all three axes to the same value.
    static Tween Scale(Transform& target, const Vector3& end, float duration);
    static Tween Scale(Transform& target, float end, float duration);
    /// World position along a Catmull-Rom path from where the transform is through the waypoints, at
    /// even speed (the path is measured with `resolution` samples per segment).
    static Tween Path(Transform& target, std::vector<Vector3> waypoints, float duration, int resolution = 10);
    /// Any float or int through a getter and a setter; `link`, when given, stops the tween with it.
    static Tween Float(std::function<float()> get, std::function<void(float)> set, float end, float duration,
                       const Object* link = nullptr);
    static Tween Int(std::function<int()> get, std::function<void(int)> set, int end, float duration,
                     const Object* link = nullptr);
    /// A float from a given start value to an end value, handed to `set` every step.
    static Tween FloatFromTo(float from, float to, float duration, std::function<void(float)> set,
                             const Object* link = nullptr);
    static Tween IntFromTo(int from, int to, float duration, std::function<void(int)> set,
                           const Object* link = nullptr);
    /// Any other property: a track of one's own (alpha, anchored position ...).
    static Tween Custom(std::unique_ptr<TweenTrack> track, float duration, const Object* link = nullptr);

    /// Easing of a tween (sequences ignore it); `overshoot` shapes OutBack and InBack.
    Tween& SetEase(Ease ease, float overshoot = DefaultOvershoot);
    /// Runs once when the tween ends or is completed (never when killed or when its target died).
    Tween& OnComplete(std::function<void()> call);
    /// Runs after every step's new value.
    Tween& OnUpdate(std::function<void()> call);
    /// Stops the tween silently once `owner` is destroyed (for callbacks into a component).
    Tween& SetLink(const Object& owner);
    /// Plays on unscaled time (unaffected by the time scale, so it runs during a pause).
    Tween& SetUnscaledTime(bool unscaled = true);

    /// Not yet finished or killed.
    bool IsPlaying() const { return Node() != nullptr; }
    /// Stops where it stands: no further values, no callbacks. Harmless when not playing.
    void Kill();
    /// Jumps to the end now, running the callbacks still due in time order, then OnComplete.
    void Complete();
    float Duration() const;
    /// Seconds played.
    float Elapsed() const;

    const TweenId& Id() const { return id_; }

protected:
    explicit Tween(TweenId id) : id_(id) {}
    TweenNode* Node() const;
    Tweener* AsTweener() const;
    static Tween Make(std::unique_ptr<TweenTrack> track, float duration, const Object* link);

    TweenId id_;
};

}  // namespace engine
