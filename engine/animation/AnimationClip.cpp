/*
 * Poses a transform hierarchy at one moment of a clip: each track finds its transform by path,
 * reads the current value, replaces the components that have a curve and writes the whole vector
 * back.
 */
#include "engine/animation/AnimationClip.h"

#include "engine/scene/Transform.h"

namespace engine {

namespace {
float Channel(const Curve& c, float time, float current) {
    return c.Empty() ? current : c.Evaluate(time);
}
}  // namespace

void AnimationClip::SampleAnimation(Transform& root, float time) const {
    // Tracks apply in list order, so if two drive the same component of one transform, the later
    // one wins.
    for (const AnimationTrack& track : tracks) {
        Transform* t = track.path.empty() ? &root : root.Find(track.path);
        // A path that finds nothing skips just this track; the rest of the pose is still applied.
        if (!t) continue;
        switch (track.property) {
            case AnimatedProperty::LocalPosition: {
                Vector3 p = t->LocalPosition();
                t->SetLocalPosition(
                    {Channel(track.x, time, p.x), Channel(track.y, time, p.y), Channel(track.z, time, p.z)});
                break;
            }
            case AnimatedProperty::LocalEulerAngles: {
                Vector3 e = t->LocalEulerAngles();
                t->SetLocalEulerAngles(
                    {Channel(track.x, time, e.x), Channel(track.y, time, e.y), Channel(track.z, time, e.z)});
                break;
            }
            case AnimatedProperty::LocalScale: {
                Vector3 s = t->LocalScale();
                t->SetLocalScale(
                    {Channel(track.x, time, s.x), Channel(track.y, time, s.y), Channel(track.z, time, s.z)});
                break;
            }
        }
    }
}

}  // namespace engine
