#pragma once
#include <memory>
#include <string>

#include "engine/scene/Ref.h"
#include "sdk/ads/AdOverlay.h"

namespace engine {
class Scene;
class SceneObject;
class Text;
}  // namespace engine

namespace adsdk {

class MediationSdk;

/// The SDK's developer screen: the SDK's state (key present, initialised, consent flags), every ad unit
/// the host has loaded with its state, counts and last error, and the simulated network's controls
/// (offline, fill rate, latency). The SDK key itself is never shown.
class MediationDebugger {
public:
    MediationDebugger(MediationSdk& sdk, engine::Scene& scene, const TextLookup& texts);
    ~MediationDebugger();
    MediationDebugger(const MediationDebugger&) = delete;
    MediationDebugger& operator=(const MediationDebugger&) = delete;

    /// Writes the current state into the screen.
    void Refresh();
    bool CloseClicked() const { return *clicked_ || !root_; }
    engine::SceneObject* Root() const { return root_.Get(); }

    /// The lines the screen shows (also what tests read).
    std::string StatusText() const;
    std::string UnitsText() const;
    std::string NetworkText() const;

private:
    void BuildControls(engine::SceneObject& safe);
    void AddControl(engine::SceneObject& row, const std::string& name, const std::string& label, float left,
                    float right, void (*change)(MediationSdk&));

    MediationSdk& sdk_;
    TextLookup texts_;
    std::shared_ptr<bool> clicked_ = std::make_shared<bool>(false);
    engine::Ref<engine::SceneObject> root_;
    engine::Ref<engine::RectTransform> safe_;
    engine::Ref<engine::Text> status_;
    engine::Ref<engine::Text> units_;
    engine::Ref<engine::Text> network_;
};

}  // namespace adsdk
