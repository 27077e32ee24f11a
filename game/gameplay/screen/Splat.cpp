/*
 * Sets up one splat and fades it in through a shader value. InitializeSplash restarts the timer,
 * gives the image its own material and places the rect; Update then advances the timer until the
 * fade is over.
 */
#include "game/gameplay/screen/Splat.h"

#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

void Splat::InitializeSplash(const engine::Vector3& position, float radius, const engine::Color& color) {
    auto* rect = dynamic_cast<engine::RectTransform*>(&GetTransform());
    if (!rect) return;
    // Must precede PrepareMaterial, which writes the visibility at once: the timer's initial value
    // would show the splat fully visible.
    currentTime = 0;
    PrepareMaterial(color);
    rect->SetPosition(position);
    rect->SetLocalScale(engine::Vector3(radius, radius, radius));
}

void Splat::PrepareMaterial(const engine::Color& color) {
    if (!splashMaterial) return;
    // Cloning keeps this splat's tint and fade from changing the shared material.
    materialInstance = splashMaterial->Clone();
    if (auto* image = GetComponent<engine::Image>()) {
        image->SetMaterial(materialInstance.get());
        image->SetMaterialDirty();
    }
    materialInstance->SetColor(SPLAT_SHADER_COLOR_PROPERTY, color);
    ApplyVisibility();
}

void Splat::ApplyVisibility() {
    if (materialInstance)
        materialInstance->SetFloat(SPLAT_SHADER_VISIBILITY,
                                   engine::Mathf::Clamp01(currentTime / TIMER_MAX_VALUE));
}

void Splat::Update() {
    if (currentTime >= TIMER_MAX_VALUE) return;
    // After 0.06 s visibility is 0.06 / 0.15 = 0.4; the last step may pass 0.15 and is clamped to
    // 1.
    currentTime += engine::Time::DeltaTime();
    ApplyVisibility();
}
