/*
 * Ties the types of this folder to the names under which content refers to them. Registration has
 * to happen before content using these names is loaded.
 */
#include "game/gameplay/screen/ScreenTypes.h"

#include "engine/scene/TypeRegistry.h"
#include "game/gameplay/screen/CleanController.h"
#include "game/gameplay/screen/Disgusting.h"
#include "game/gameplay/screen/ParticleOnClearScreen.h"
#include "game/gameplay/screen/ScreenSplatsManager.h"
#include "game/gameplay/screen/Splash.h"
#include "game/gameplay/screen/Splat.h"
#include "game/gameplay/screen/SplatController.h"
#include "game/gameplay/screen/SplatObjects.h"
#include "game/gameplay/screen/ThrowingInFaceController.h"
#include "game/gameplay/screen/VignetteFlash.h"

void RegisterScreenTypes() {
    using engine::TypeRegistry;
    // Each string equals its class name. It is part of the data format: if a class is renamed,
    // keeping the string lets existing content still find it.
    TypeRegistry::Register<ThrowingInFaceController>("ThrowingInFaceController");
    TypeRegistry::Register<SplatController>("SplatController");
    TypeRegistry::Register<ScreenSplatsManager>("ScreenSplatsManager");
    TypeRegistry::Register<Splat>("Splat");
    // An asset rather than a component, registered through the same call.
    TypeRegistry::Register<SplatObjects>("SplatObjects");
    TypeRegistry::Register<CleanController>("CleanController");
    TypeRegistry::Register<VignetteFlash>("VignetteFlash");
    TypeRegistry::Register<ParticleOnClearScreen>("ParticleOnClearScreen");
    TypeRegistry::Register<Splash>("Splash");
    // A marker with no described fields still needs a name, so that content can attach it.
    TypeRegistry::Register<Disgusting>("Disgusting");
}
