#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/scene/Ref.h"
#include "sdk/ads/AdNetworkConfig.h"
#include "sdk/ads/AdSdkTypes.h"

namespace engine {
class Button;
class Image;
class RectTransform;
class Scene;
class SceneObject;
class Text;
}  // namespace engine

namespace adsdk {

using TextLookup = std::function<std::string(const std::string& key)>;

/// A shown ad: a full-screen screen above the game with the ad's card, a countdown, a progress bar and,
/// after the close delay, a close button. A rewarded ad has earned its reward once its time has run.
/// It runs on the SDK's clock (real time) and removes its screen when it is destroyed.
class AdOverlay {
public:
    AdOverlay(engine::Scene& scene, const AdNetworkConfig& settings, const TextLookup& texts, AdFormat format,
              AdInfo info, const AdCreative& creative);
    ~AdOverlay();
    AdOverlay(const AdOverlay&) = delete;
    AdOverlay& operator=(const AdOverlay&) = delete;

    /// Moves the ad on by `seconds` of real time.
    void Advance(float seconds);

    AdFormat Format() const { return format_; }
    const AdInfo& Info() const { return info_; }
    float Elapsed() const { return elapsed_; }
    bool CloseOffered() const;
    bool RewardEarned() const { return format_ == AdFormat::Rewarded && elapsed_ >= duration_; }
    /// The player clicked close (or the screen was taken away from under the SDK).
    bool CloseClicked() const;
    /// The screen's root and its close button (tests and scripts find them by name too).
    engine::SceneObject* Root() const { return root_.Get(); }
    engine::Button* CloseButton() const { return closeButton_.Get(); }

private:
    void Build(engine::Scene& scene, const AdCreative& creative);
    void BuildTopBar(engine::SceneObject& safe);
    void BuildCard(engine::SceneObject& safe, const AdCreative& creative);
    void BuildProgressBar(engine::SceneObject& safe);
    void Refresh();
    std::string Format(const std::string& key, int seconds) const;

    const AdNetworkConfig& settings_;
    TextLookup texts_;
    AdFormat format_;
    AdInfo info_;
    float duration_;
    float elapsed_ = 0;
    std::shared_ptr<bool> clicked_ = std::make_shared<bool>(false);
    engine::Ref<engine::SceneObject> root_;
    engine::Ref<engine::RectTransform> safe_;
    engine::Ref<engine::Text> countdown_;
    engine::Ref<engine::Image> progress_;
    engine::Ref<engine::Button> closeButton_;
};

}  // namespace adsdk
