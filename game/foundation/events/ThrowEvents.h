/*
 * Declares the messages around a throw, from an object's spawn through grab, hold and the aiming
 * phases to the throw and its animation. Objects travel as engine Refs and the thrower as an Owner
 * value, while the aiming steps carry a VariableSettingPhase. Every payload is const and set by
 * the constructor, and every class with a payload also writes all its fields, by name, to the
 * writer passed to Fields.
 */
#pragma once
#include "engine/core/Vector3.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "game/foundation/events/Event.h"
#include "game/foundation/events/EventEnums.h"

class ObjectSpawned : public Event<ObjectSpawned> {
public:
    explicit ObjectSpawned(engine::Ref<engine::SceneObject> spawnedObject)
        : SpawnedObject(std::move(spawnedObject)) {}
    const engine::Ref<engine::SceneObject> SpawnedObject;

    template <class W>
    void Fields(W& w) const {
        w("SpawnedObject", SpawnedObject);
    }
};

/// A grab begins.
class ObjectGrabbed : public Event<ObjectGrabbed> {
public:
    ObjectGrabbed(engine::Ref<engine::SceneObject> grabbedObject, ::Owner owner)
        : GrabbedObject(std::move(grabbedObject)), Owner(owner) {}
    const engine::Ref<engine::SceneObject> GrabbedObject;
    // Written ::Owner because the field hides the type of the same name inside the class.
    const ::Owner Owner;

    template <class W>
    void Fields(W& w) const {
        w("GrabbedObject", GrabbedObject);
        w("Owner", Owner);
    }
};

/// The grabbed object reached the hold point. Declares Owner first but takes the object first.
class GrabbedObjectInPlace : public Event<GrabbedObjectInPlace> {
public:
    // Members are initialised in declaration order, so the initialiser list follows the fields and
    // not the parameters; reorder the two together.
    GrabbedObjectInPlace(engine::Ref<engine::SceneObject> grabbedObject, ::Owner owner)
        : Owner(owner), GrabbedObject(std::move(grabbedObject)) {}
    const ::Owner Owner;
    const engine::Ref<engine::SceneObject> GrabbedObject;

    template <class W>
    void Fields(W& w) const {
        // Owner is written first, the reverse of ObjectGrabbed, so a reader of both should go by
        // name, not position.
        w("Owner", Owner);
        w("GrabbedObject", GrabbedObject);
    }
};

/// Start or end of the whole aiming sequence.
class VariableSetting : public Event<VariableSetting> {
public:
    explicit VariableSetting(::VariableSettingPhase variableSettingPhase)
        : VariableSettingPhase(variableSettingPhase) {}
    const ::VariableSettingPhase VariableSettingPhase;

    template <class W>
    void Fields(W& w) const {
        w("VariableSettingPhase", VariableSettingPhase);
    }
};

class AngleSetting : public Event<AngleSetting> {
public:
    explicit AngleSetting(VariableSettingPhase angleSettingPhase) : AngleSettingPhase(angleSettingPhase) {}
    // Needs no :: here, unlike in VariableSetting, since no field shares the type's name.
    const VariableSettingPhase AngleSettingPhase;

    template <class W>
    void Fields(W& w) const {
        w("AngleSettingPhase", AngleSettingPhase);
    }
};

class ForceSetting : public Event<ForceSetting> {
public:
    explicit ForceSetting(VariableSettingPhase forceSettingPhase) : ForceSettingPhase(forceSettingPhase) {}
    const VariableSettingPhase ForceSettingPhase;

    template <class W>
    void Fields(W& w) const {
        w("ForceSettingPhase", ForceSettingPhase);
    }
};

// Has the same payload and the same written field name as ForceSetting, so only the class tells
// the two apart.
class SettingPhase : public Event<SettingPhase> {
public:
    explicit SettingPhase(VariableSettingPhase forceSettingPhase) : ForceSettingPhase(forceSettingPhase) {}
    const VariableSettingPhase ForceSettingPhase;

    template <class W>
    void Fields(W& w) const {
        w("ForceSettingPhase", ForceSettingPhase);
    }
};

class ReadyToThrow : public Event<ReadyToThrow> {};

class ObjectThrowed : public Event<ObjectThrowed> {
public:
    // Takes the owner first, where ObjectGrabbed and GrabbedObjectInPlace take the object first.
    ObjectThrowed(::Owner owner, engine::Ref<engine::SceneObject> throwedObject, engine::Vector3 forceVector)
        : Owner(owner), ThrowedObject(std::move(throwedObject)), ForceVector(forceVector) {}
    const ::Owner Owner;
    const engine::Ref<engine::SceneObject> ThrowedObject;
    const engine::Vector3 ForceVector;  // the impulse applied; zero for enemy throws

    template <class W>
    void Fields(W& w) const {
        w("Owner", Owner);
        w("ThrowedObject", ThrowedObject);
        w("ForceVector", ForceVector);
    }
};

/// The `State` of ThrowingAnimation. (A nested type could not share its name with the field in C++.)
enum class ThrowingAnimationState : int32_t { Started = 0, Ended = 1 };

class ThrowingAnimation : public Event<ThrowingAnimation> {
public:
    explicit ThrowingAnimation(ThrowingAnimationState state) : State(state) {}
    const ThrowingAnimationState State;

    template <class W>
    void Fields(W& w) const {
        w("State", State);
    }
};

// Pairs the enumerators with their texts and must follow the enum's declaration; add a pair here
// when adding a state.
SPLAT_ENUM_NAMES(ThrowingAnimationState,
                 {{"Started", ThrowingAnimationState::Started}, {"Ended", ThrowingAnimationState::Ended}});
