/*
 * Binds the component classes of grabbing, aiming and throwing to the names content uses for them,
 * all in one call. A type with a registered base gives that base as a second template argument,
 * and the base is registered before it.
 */
#include "game/gameplay/player/PlayerTypes.h"

#include "engine/scene/TypeRegistry.h"
#include "game/gameplay/player/AnimationController.h"
#include "game/gameplay/player/Cleanable.h"
#include "game/gameplay/player/GrabMarker.h"
#include "game/gameplay/player/Grabbable.h"
#include "game/gameplay/player/GrabberOnTapTrigger.h"
#include "game/gameplay/player/ObjectGrabber.h"
#include "game/gameplay/player/ObjectThrower.h"
#include "game/gameplay/player/PendulumTargeting.h"
#include "game/gameplay/player/SetRotationOnStart.h"
#include "game/gameplay/player/SetThrowingAngle.h"
#include "game/gameplay/player/SetThrowingForce.h"
#include "game/gameplay/player/ThrowAnimationController.h"
#include "game/gameplay/player/Throwable.h"
#include "game/gameplay/player/ThrowableFilter.h"
#include "game/gameplay/player/ThrowerTrigger.h"
#include "game/gameplay/player/TrrowableGrabbedController.h"
#include "game/gameplay/player/Unparent.h"

void RegisterPlayerTypes() {
    using engine::TypeRegistry;
    // The string is the name content refers to, not the C++ identifier. When a class is renamed
    // its string has to stay, or content that uses the old name no longer matches.
    TypeRegistry::Register<Grabbable>("Grabbable");
    TypeRegistry::Register<Throwable>("Throwable");
    TypeRegistry::Register<Cleanable>("Cleanable");
    TypeRegistry::Register<GrabMarker>("GrabMarker");
    TypeRegistry::Register<GrabTrigger>("GrabTrigger");
    // The base is stated here because GrabberOnTapTrigger inherits its _objectGrabber field and
    // TriggerGrab from GrabTrigger.
    TypeRegistry::Register<GrabberOnTapTrigger, GrabTrigger>("GrabberOnTapTrigger");
    TypeRegistry::Register<ObjectGrabber>("ObjectGrabber");
    // ObjectFilter has a pure virtual GetObject, so no object of exactly this type can exist; it
    // is registered as the base of ThrowableFilter.
    TypeRegistry::Register<ObjectFilter>("ObjectFilter");
    TypeRegistry::Register<ThrowableFilter, ObjectFilter>("ThrowableFilter");
    TypeRegistry::Register<Unparent>("Unparent");
    TypeRegistry::Register<ThrowerTrigger>("ThrowerTrigger");
    TypeRegistry::Register<SetThrowingAngle>("SetThrowingAngle");
    TypeRegistry::Register<SetThrowingForce>("SetThrowingForce");
    TypeRegistry::Register<ObjectThrower>("ObjectThrower");
    TypeRegistry::Register<SetRotationOnStart>("SetRotationOnStart");
    // The doubled r is part of the name, so content must spell it the same way.
    TypeRegistry::Register<TrrowableGrabbedController>("TrrowableGrabbedController");
    TypeRegistry::Register<PendulumTargeting>("PendulumTargeting");
    TypeRegistry::Register<ThrowAnimationController>("ThrowAnimationController");
    TypeRegistry::Register<AnimationController>("AnimationController");
}
