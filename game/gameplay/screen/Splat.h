#pragma once
#include <memory>

#include "engine/core/Color.h"
#include "engine/core/Vector3.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

/// One splat on the player's view: placed at the hit's pixel, sized by its radius, tinted by its paint,
/// fading in over a short time and then staying until the screen is cleared.
class Splat : public engine::Component {
public:
    static constexpr const char* SPLAT_SHADER_COLOR_PROPERTY = "_Color";
    static constexpr const char* SPLAT_SHADER_VISIBILITY = "_Visibility";
    static constexpr float TIMER_MAX_VALUE = 0.15f;  // seconds of the fade-in

    template <class V>
    void Describe(V& v) {
        v("splashMaterial", splashMaterial);
    }

    void InitializeSplash(const engine::Vector3& position, float radius, const engine::Color& color);
    void Update() override;

    engine::Material* MaterialInstance() const { return materialInstance.get(); }
    float CurrentTime() const { return currentTime; }

private:
    void PrepareMaterial(const engine::Color& color);
    void ApplyVisibility();

    engine::Ref<engine::Material> splashMaterial;
    std::shared_ptr<engine::Material> materialInstance;  // this splat's own copy
    float currentTime = TIMER_MAX_VALUE;  // a splat that was never initialised does not animate
};
