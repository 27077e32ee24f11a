/*
 * Routes the clicks of three buttons through OpenNetwork into Open, which picks between app link
 * and web page. The focus and pause handlers both write isPaused, and the delayed call in Open
 * reads it to decide whether the app took over. Awake registers the two handlers and OnDestroy has
 * to remove them, because their callbacks capture this.
 */
#include "game/ui/screens/SocialMediaButtons.h"

#include "engine/platform/Device.h"
#include "engine/platform/UrlOpener.h"
#include "game/ui/screens/ControlBinding.h"

namespace {
// An unset variable yields an empty string, which is passed on to Open like an address.
std::string ValueOf(const engine::Ref<StringVariable>& variable) {
    return variable ? variable->Value : std::string();
}
}  // namespace

void SocialMediaButtons::Awake() {
    ControlBinding::Click(twitterButton.Get(), this, &SocialMediaButtons::OnTwitterClicked);
    ControlBinding::Click(facebookButton.Get(), this, &SocialMediaButtons::OnFacebookClicked);
    ControlBinding::Click(instagramButton.Get(), this, &SocialMediaButtons::OnInstagramClicked);
    focusHandler_ = engine::Device::AddFocusHandler([this](bool hasFocus) { OnFocus(hasFocus); });
    pauseHandler_ = engine::Device::AddPauseHandler([this](bool paused) { OnPause(paused); });
}

void SocialMediaButtons::OnDestroy() {
    engine::Device::RemoveHandler(focusHandler_);
    engine::Device::RemoveHandler(pauseHandler_);
}

void SocialMediaButtons::OnTwitterClicked() {
    OpenNetwork(twitterAppUrl, twitterUrl);
}
void SocialMediaButtons::OnFacebookClicked() {
    OpenNetwork(facebookAppUrl, facebookUrl);
}
void SocialMediaButtons::OnInstagramClicked() {
    OpenNetwork(instagramAppUrl, instagramUrl);
}

void SocialMediaButtons::OpenNetwork(const engine::Ref<StringVariable>& appUrl,
                                     const engine::Ref<StringVariable>& webUrl) {
    Open(ValueOf(appUrl), ValueOf(webUrl));
}

void SocialMediaButtons::Open(const std::string& appUrl, const std::string& webUrl) {
    if (!engine::UrlOpener::Open(appUrl)) {
        engine::UrlOpener::Open(webUrl);
        return;
    }
    // Delayed calls outlive a hidden screen, so closing the settings within the second keeps the fallback.
    Invoke("OpenWebFallback", AppOpenWait, [this, webUrl] {
        // Set when the latest focus or pause report said the game was away, so the web page is
        // skipped. Coming back before the wait ends clears the flag, and the page then opens.
        if (isPaused) {
            isPaused = false;
            return;
        }
        engine::UrlOpener::Open(webUrl);
    });
}

void SocialMediaButtons::OnFocus(bool hasFocus) {
    isPaused = !hasFocus;
}

void SocialMediaButtons::OnPause(bool paused) {
    isPaused = paused;
}
