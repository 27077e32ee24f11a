/*
 * Puts the angle setter, force setter, trigger and thrower on one scene object and joins them
 * through shared variables, so a test can read the aiming values from outside. A fixture holds
 * OwnedAimingVariables, hands the raw pointers from Variables() to BuildAimingRig, and the
 * components receive those same pointers. AimingVariables owns nothing, so the owning struct must
 * stay alive while the components still run.
 */
#pragma once
#include <memory>
#include <optional>

#include "engine/scene/Scene.h"
#include "game/foundation/data/Variables.h"
#include "game/gameplay/player/ObjectThrower.h"
#include "game/gameplay/player/SetThrowingAngle.h"
#include "game/gameplay/player/SetThrowingForce.h"
#include "game/gameplay/player/ThrowerTrigger.h"
#include "tests/game/gameplay/FieldSetter.h"

namespace test {

/// The shared variables that tie the player's aiming components together.
struct AimingVariables {
    FloatVariable* angle;
    FloatVariable* force;
    FloatVariable* minForce;
    FloatVariable* maxForce;
    SceneObjectVariable* grabbed;
    BoolVariable* ready;
};

/// The aiming variables owned by a test fixture, under the names the components' fields use.
struct OwnedAimingVariables {
    std::unique_ptr<FloatVariable> angle = std::make_unique<FloatVariable>();
    std::unique_ptr<FloatVariable> force = std::make_unique<FloatVariable>();
    std::unique_ptr<FloatVariable> minForce = std::make_unique<FloatVariable>();
    std::unique_ptr<FloatVariable> maxForce = std::make_unique<FloatVariable>();
    std::unique_ptr<SceneObjectVariable> grabbed = std::make_unique<SceneObjectVariable>();
    std::unique_ptr<BoolVariable> ready = std::make_unique<BoolVariable>();
    // The braces fill AimingVariables by position, and the four floats share one type, so a
    // swapped pair would still compile. Keep this order equal to the declaration order.
    AimingVariables Variables() const {
        return {angle.get(), force.get(), minForce.get(), maxForce.get(), grabbed.get(), ready.get()};
    }
};

/// The player's aiming rig on one object: angle and force setters (angle sweeping ±30° at 60°/s), the
/// thrower trigger and the thrower.
inline engine::SceneObject& BuildAimingRig(engine::Scene& scene, const AimingVariables& v,
                                           float verticalAngle,
                                           std::optional<float> forceSpeed = std::nullopt) {
    engine::SceneObject& rig = scene.CreateObject("Rig");
    auto* angleSetter = rig.AddComponent<SetThrowingAngle>();
    SetField(*angleSetter, "_angle", v.angle);
    SetField(*angleSetter, "_maxAngle", 30.0f);
    SetField(*angleSetter, "_speed", 60.0f);
    auto* forceSetter = rig.AddComponent<SetThrowingForce>();
    SetField(*forceSetter, "_force", v.force);
    SetField(*forceSetter, "_minForce", v.minForce);
    SetField(*forceSetter, "_maxForce", v.maxForce);
    // Tests for presence, not value: without an argument the setter keeps its own speed, while a
    // given 0 is still written.
    if (forceSpeed) SetField(*forceSetter, "_speed", *forceSpeed);
    auto* trigger = rig.AddComponent<ThrowerTrigger>();
    SetField(*trigger, "_grabbedObject", v.grabbed);
    auto* thrower = rig.AddComponent<ObjectThrower>();
    // The thrower shares force and angle with the setters and the grabbed object with the trigger;
    // the ready flag is wired here alone.
    SetField(*thrower, "_force", v.force);
    SetField(*thrower, "_angle", v.angle);
    SetField(*thrower, "_grabbedObject", v.grabbed);
    SetField(*thrower, "_readyToShoot", v.ready);
    SetField(*thrower, "_verticalAngle", verticalAngle);
    return rig;
}

}  // namespace test
