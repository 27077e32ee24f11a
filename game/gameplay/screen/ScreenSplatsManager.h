#pragma once
#include <optional>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/foundation/events/EnemyEvents.h"
#include "game/foundation/events/EventSubscriptions.h"
#include "game/foundation/events/InterfaceEvents.h"
#include "game/foundation/events/LevelEvents.h"
#include "game/gameplay/screen/Splat.h"
#include "game/gameplay/screen/SplatObjects.h"

/// Keeps the splats shown on the player's view, on the interface layer whose world positions are screen
/// pixels: one per screen splat, all gone when the screen is cleared, a level transition starts or the
/// manager is switched on again.
class ScreenSplatsManager : public engine::Component {
public:
    template <class V>
    void Describe(V& v) {
        v("objects", objects);
    }

    void OnEnable() override;
    void OnDisable() override;

    void SpawnSplat(const engine::Vector3& position, float radius, const engine::Color& color);
    void ClearAllSplats();
    /// The splats shown, in spawn order (none before the first enabling).
    const std::vector<engine::Ref<Splat>>& CurrentSplats() const;

private:
    void OnScreenSplat(const ScreenSplat& e) { SpawnSplat(e.ScreenPosition, e.Radius, e.SplatColor); }
    void OnScreenClearSplats(const ScreenClearSplats&) { ClearAllSplats(); }
    void OnLevelTransitionStarted(const LevelTransitionStarted&) { ClearAllSplats(); }
    void OnReviveUsed(const ReviveUsed&) { ClearAllSplats(); }

    engine::Ref<SplatObjects> objects;
    std::optional<std::vector<engine::Ref<Splat>>> currentSplats;
    EventSubscriptions subscriptions_;
};
