#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/ui/screens/Collectible.h"

/// Registers the game-wide analytics parameters: "Currency", "LevelIndex" and, when the game has a
/// collection, "UnlockProgress" (the unlocked share of the unlockable items, two decimals, a point).
class TemplateAnalyticsParameters : public engine::Component {
public:
    using Unlocks = std::vector<engine::Ref<::Collectible>>;

    void Awake() override;
    void Start() override;

    /// "0.25"; "0.00" when there is nothing to unlock (0 of 0 has no share).
    static std::string FormatUnlockProgress(const Unlocks& unlocks);

private:
    // Shared with the registered value function, which may outlive this component.
    std::shared_ptr<Unlocks> unlocks = std::make_shared<Unlocks>();
};
