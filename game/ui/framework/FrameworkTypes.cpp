#include "game/ui/framework/FrameworkTypes.h"

#include "engine/scene/TypeRegistry.h"
#include "game/ui/framework/AspectRatioScaler.h"
#include "game/ui/framework/Panel.h"
#include "game/ui/framework/SafeArea.h"
#include "game/ui/framework/UIAnimation.h"
#include "game/ui/framework/UICompositeAnimation.h"
#include "game/ui/framework/UIParticleJumpAnimation.h"
#include "game/ui/framework/UIRotateAnimation.h"
#include "game/ui/framework/UIShakeAnimation.h"

void RegisterFrameworkTypes() {
    using engine::TypeRegistry;
    TypeRegistry::Register<Panel>("Panel");
    TypeRegistry::Register<UIAnimation>("UIAnimation");
    TypeRegistry::Register<UICompositeAnimation, UIAnimation>("UICompositeAnimation");
    TypeRegistry::Register<UIParticleJumpAnimation, UIAnimation>("UIParticleJumpAnimation");
    TypeRegistry::Register<UIRotateAnimation, UIAnimation>("UIRotateAnimation");
    TypeRegistry::Register<UIShakeAnimation, UIAnimation>("UIShakeAnimation");
    TypeRegistry::Register<AspectRatioScaler>("AspectRatioScaler");
    TypeRegistry::Register<SafeArea>("SafeArea");
}
