/*
 * Enters the rendering types in the type registry, each under a string name. Both post-processing
 * features are registered with `ScriptableRendererFeature` as their base.
 */
#include "game/rendering/RenderingTypes.h"

#include "engine/scene/TypeRegistry.h"
#include "game/rendering/BlinkOnScreenHit.h"
#include "game/rendering/CameraBlink.h"
#include "game/rendering/EditValues.h"
#include "game/rendering/MobilePostprocessingRendererFeature.h"
#include "game/rendering/PostProcessMox.h"
#include "game/rendering/SettingsController.h"
#include "game/rendering/SkyColor.h"

void RegisterRenderingTypes() {
    using engine::ScriptableRendererFeature;
    using engine::TypeRegistry;
    // The string is independent of the C++ name, so renaming the class alone keeps the registered
    // name. From `EditValues` down no base is given.
    TypeRegistry::Register<MobilePostprocessingRendererFeature, ScriptableRendererFeature>(
        "MobilePostprocessingRendererFeature");
    TypeRegistry::Register<PostProcessMox, ScriptableRendererFeature>("PostProcessMox");
    TypeRegistry::Register<EditValues>("EditValues");
    TypeRegistry::Register<SettingsController>("SettingsController");
    TypeRegistry::Register<CameraBlink>("CameraBlink");
    TypeRegistry::Register<BlinkOnScreenHit>("BlinkOnScreenHit");
    TypeRegistry::Register<SkyColor>("SkyColor");
}
