#pragma once
#include <string>
#include <vector>

#include "engine/core/Curve.h"
#include "engine/scene/Asset.h"
#include "engine/scene/FieldVisitor.h"

namespace engine {

class Transform;

/// Which transform value a track drives.
enum class AnimatedProperty { LocalPosition, LocalEulerAngles, LocalScale };

/// Keyframes for one transform value: x, y and z curves over clip time (seconds). A missing curve leaves
/// that component as it is.
struct AnimationTrack {
    /// Path of the transform below the animator's object ("" for the object itself, "Arm/Hand").
    std::string path;
    AnimatedProperty property = AnimatedProperty::LocalPosition;
    Curve x, y, z;

    template <class V>
    void Describe(V& v) {
        v("path", path);
        v("property", property);
        v("x", x);
        v("y", y);
        v("z", z);
    }
};

/// Calls the method of this name on the animated object's receivers when playback passes `time`.
struct AnimationEvent {
    float time = 0;
    std::string functionName;
    float floatParameter = 0;
    int intParameter = 0;
    std::string stringParameter;

    template <class V>
    void Describe(V& v) {
        v("time", time);
        v("functionName", functionName);
        v("floatParameter", floatParameter);
        v("intParameter", intParameter);
        v("stringParameter", stringParameter);
    }
};

/// Keyframed transform animation with events.
class AnimationClip : public Asset {
public:
    float length = 1;  ///< seconds
    bool loop = false;
    std::vector<AnimationTrack> tracks;
    std::vector<AnimationEvent> events;

    /// Applies the clip's pose at `time` to the transforms below `root`.
    void SampleAnimation(Transform& root, float time) const;

    template <class V>
    void Describe(V& v) {
        v("length", length);
        v("loop", loop);
        v("tracks", tracks);
        v("events", events);
    }
};

}  // namespace engine

SPLAT_ENUM_NAMES(engine::AnimatedProperty, {{"LocalPosition", engine::AnimatedProperty::LocalPosition},
                                            {"LocalEulerAngles", engine::AnimatedProperty::LocalEulerAngles},
                                            {"LocalScale", engine::AnimatedProperty::LocalScale}});
