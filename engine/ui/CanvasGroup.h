#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/FieldVisitor.h"

namespace engine {

class Transform;

/// Alpha and input switches for a whole subtree. Nested groups multiply their alphas and combine their
/// switches (all must allow), up to a group that ignores its parents.
class CanvasGroup : public Component {
public:
    float Alpha() const { return alpha; }
    void SetAlpha(float a) { alpha = a < 0 ? 0 : (a > 1 ? 1 : a); }
    /// Controls below respond to input.
    bool Interactable() const { return interactable; }
    void SetInteractable(bool on) { interactable = on; }
    /// Elements below catch the pointer; off lets it through to what lies beneath.
    bool BlocksRaycasts() const { return blocksRaycasts; }
    void SetBlocksRaycasts(bool on) { blocksRaycasts = on; }
    bool IgnoreParentGroups() const { return ignoreParentGroups; }
    void SetIgnoreParentGroups(bool on) { ignoreParentGroups = on; }

    /// What every group from `t` up to the root (or the first group ignoring its parents) adds up to.
    struct Effect {
        float alpha = 1;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    static Effect EffectOn(const Transform& t);
    /// Adds this group to the effect of the groups above it (a group ignoring its parents replaces it).
    void Apply(Effect& e) const {
        if (ignoreParentGroups) e = Effect{};
        e.alpha *= alpha;
        e.interactable = e.interactable && interactable;
        e.blocksRaycasts = e.blocksRaycasts && blocksRaycasts;
    }

    template <class V>
    void Describe(V& v) {
        v("alpha", alpha);
        v("interactable", interactable);
        v("blocksRaycasts", blocksRaycasts);
        v("ignoreParentGroups", ignoreParentGroups);
    }

private:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
};

}  // namespace engine
