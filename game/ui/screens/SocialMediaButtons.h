#pragma once
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "game/foundation/data/Variables.h"

/// Buttons to the game's social media pages. A click tries the network's app link first; when the app
/// did not take over (the game kept its focus for a second), the web page opens instead.
class SocialMediaButtons : public engine::Component {
public:
    static constexpr float AppOpenWait = 1;  // seconds of game time before the web fallback

    void Awake() override;
    void OnDestroy() override;

    /// Opens `appUrl`, and `webUrl` unless the app took over within a second. A link the platform
    /// refuses or cannot start (no app link on this system) falls back to the web page at once.
    void Open(const std::string& appUrl, const std::string& webUrl);
    bool IsPaused() const { return isPaused; }

    template <class V>
    void Describe(V& v) {
        v("twitterButton", twitterButton);
        v("facebookButton", facebookButton);
        v("instagramButton", instagramButton);
        v("twitterUrl", twitterUrl);
        v("twitterAppUrl", twitterAppUrl);
        v("instagramUrl", instagramUrl);
        v("instagramAppUrl", instagramAppUrl);
        v("facebookUrl", facebookUrl);
        v("facebookAppUrl", facebookAppUrl);
    }

private:
    void OnTwitterClicked();
    void OnFacebookClicked();
    void OnInstagramClicked();
    void OpenNetwork(const engine::Ref<StringVariable>& appUrl, const engine::Ref<StringVariable>& webUrl);
    void OnFocus(bool hasFocus);
    void OnPause(bool paused);

    engine::Ref<engine::Button> twitterButton;
    engine::Ref<engine::Button> facebookButton;
    engine::Ref<engine::Button> instagramButton;
    engine::Ref<StringVariable> twitterUrl, twitterAppUrl;
    engine::Ref<StringVariable> instagramUrl, instagramAppUrl;
    engine::Ref<StringVariable> facebookUrl, facebookAppUrl;
    bool isPaused = false;
    int focusHandler_ = 0;
    int pauseHandler_ = 0;
};
