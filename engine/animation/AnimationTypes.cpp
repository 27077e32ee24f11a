/*
 * Enters the animation components and the clip asset in the type registry under fixed string
 * names; SkinnedMeshRenderer is the one entry that also names a second type, Renderer.
 */
#include "engine/animation/AnimationTypes.h"

#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/Rig.h"
#include "engine/animation/SkinnedMeshRenderer.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

void RegisterAnimationTypes() {
    TypeRegistry::Register<SkinnedMeshRenderer, Renderer>("SkinnedMeshRenderer");
    TypeRegistry::Register<Animator>("Animator");
    TypeRegistry::Register<Rig>("Rig");
    TypeRegistry::Register<RigConstraint>("RigConstraint");
    TypeRegistry::Register<AnimationClip>("AnimationClip");
}

}  // namespace engine
