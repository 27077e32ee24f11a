/*
 * Simulates an ad network one frame at a time: requests record work, and Tick moves it on. A unit
 * goes from NotLoaded through Loading, Ready and Showing back to NotLoaded, or to Failed, from
 * where it can be loaded again. Host callbacks pass through queue_, which Tick delivers before
 * anything else, so what a Tick posts waits for a later frame. This relies on the engine's frame
 * count rising between Ticks.
 */
#include "sdk/ads/MediationSdk.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/scene/Scene.h"
#include "sdk/ads/MediationDebugger.h"

namespace adsdk {

namespace {
// Used when the settings list no creatives. Both strings are text keys, which the overlay
// translates.
const AdCreative FallbackCreative{"AdsSdk/Creative/Headline", "AdsSdk/Creative/Body", {0.2f, 0.6f, 1.0f, 1}};
constexpr const char* NetworkName = "Local test network";
}  // namespace

MediationSdk::MediationSdk(AdNetworkConfig settings)
    : settings_(std::move(settings)), texts_([](const std::string& key) { return key; }) {}

MediationSdk::~MediationSdk() = default;

// An empty lookup is ignored, so texts_ can be called without a check. Screens copy the lookup
// when they are built, so one already open keeps the old one.
void MediationSdk::SetTextLookup(TextLookup lookup) {
    if (lookup) texts_ = std::move(lookup);
}

void MediationSdk::SetRandomSource(std::function<float()> random) {
    random_ = std::move(random);
}

// The order matters: the clock moves before loads are compared with it, queued calls run before
// new ones are posted, and the debugger comes last so that it shows this frame's results.
void MediationSdk::Tick(float seconds) {
    clock_ += seconds;
    queue_.Deliver(engine::Time::FrameCount());
    AdvanceInitialization(seconds);
    AdvanceLoads();
    AdvanceOverlay(seconds);
    if (debugger_) {
        if (debugger_->CloseClicked())
            debugger_.reset();
        else
            debugger_->Refresh();
    }
}

void MediationSdk::SetSdkInitializedCallback(std::function<void()> callback) {
    onInitialized_ = std::move(callback);
}

void MediationSdk::SetSdkKey(const std::string& key) {
    sdkKey_ = key;
}

void MediationSdk::InitializeSdk() {
    if (initializing_) return;
    if (initialized_) {  // a host that starts again (a reloaded scene) hears that the SDK is ready
        Post([this] {
            if (onInitialized_) onInitialized_();
        });
        return;
    }
    if (sdkKey_.empty()) {
        engine::Log::Error("[MediationSdk] InitializeSdk without an SDK key: the SDK stays uninitialised");
        return;
    }
    initializing_ = true;
    initializationWaited_ = 0;
}

// Time spent offline does not count: with a latency of 1 s, 0.6 s online and then 5 s offline,
// another 0.4 s online is still needed. The flag is set in the posted call, just before the
// callback, so the host can load ads from inside it.
void MediationSdk::AdvanceInitialization(float seconds) {
    if (!initializing_ || settings_.offline) return;
    initializationWaited_ += seconds;
    if (initializationWaited_ < settings_.initializationLatency) return;
    initializing_ = false;
    Post([this] {
        initialized_ = true;
        if (onInitialized_) onInitialized_();
    });
}

// Finds the unit or adds it. The reference points into a vector, so a later call that adds a unit
// can invalidate it.
AdUnitStatus& MediationSdk::Unit(AdFormat format, const std::string& adUnitId) {
    for (AdUnitStatus& u : units_)
        if (u.format == format && u.id == adUnitId) return u;
    units_.push_back(AdUnitStatus{adUnitId, format, AdUnitState::NotLoaded, {}, 0, 0, 0});
    return units_.back();
}

// Unlike Unit, this never adds an entry, so asking about an unknown id leaves the debugger's list
// as it was.
const AdUnitStatus* MediationSdk::FindUnit(AdFormat format, const std::string& adUnitId) const {
    for (const AdUnitStatus& u : units_)
        if (u.format == format && u.id == adUnitId) return &u;
    return nullptr;
}

void MediationSdk::Load(AdFormat format, const std::string& adUnitId) {
    if (!initialized_) {
        engine::Log::Warning("[MediationSdk] Load of a " + std::string(FormatName(format)) +
                             " before the SDK was initialised: ignored");
        return;
    }
    AdUnitStatus& unit = Unit(format, adUnitId);
    // A unit that is loading, ready or showing ignores the request without an error callback; only
    // NotLoaded and Failed start a load.
    if (unit.state == AdUnitState::Loading || unit.state == AdUnitState::Ready ||
        unit.state == AdUnitState::Showing)
        return;
    // Counted before the checks below, so loads that fail at once are included.
    ++unit.loads;
    if (adUnitId.empty()) return Fail(format, adUnitId, {AdErrorCode::InvalidAdUnit, "Empty ad unit id"});
    if (settings_.offline) return Fail(format, adUnitId, {AdErrorCode::NoNetwork, "No network connection"});
    unit.state = AdUnitState::Loading;
    // Negative or reversed limits are corrected here. With 0.5 to 2.0 s and a draw of 0.4, the
    // load completes 0.5 + 0.4 x 1.5 = 1.1 s from now.
    float low = std::max(0.0f, settings_.minLoadLatency);
    float high = std::max(low, settings_.maxLoadLatency);
    // The outcome is drawn now, so a later change of the fill rate does not touch loads under way.
    // The braces evaluate left to right: latency takes the first draw and fill the second, which
    // matters to a scripted random source.
    loads_.push_back({format, adUnitId, clock_ + low + Draw() * (high - low), DrawLoadResult()});
}

AdError MediationSdk::DrawLoadResult() {
    // At a rate of 1 or more the second draw is skipped. At 0.7, draws below 0.7 fill; at 0 none
    // does, since draws start at 0.
    if (settings_.fillRate >= 1 || Draw() < settings_.fillRate) return {};
    return {AdErrorCode::NoFill, "No fill"};
}

float MediationSdk::Draw() {
    return random_ ? random_() : engine::Random::Value();
}

void MediationSdk::AdvanceLoads() {
    std::vector<PendingLoad> done;
    std::erase_if(loads_, [&](PendingLoad& p) {
        if (p.completesAt > clock_) return false;
        done.push_back(std::move(p));
        return true;
    });
    for (PendingLoad& p : done) {
        // The connection is checked only on completion, so going offline and back during a load
        // has no effect on it.
        if (settings_.offline) p.error = {AdErrorCode::NoNetwork, "Connection lost during the load"};
        if (p.error.code != AdErrorCode::None) {
            Fail(p.format, p.adUnitId, p.error);
            continue;
        }
        AdUnitStatus& unit = Unit(p.format, p.adUnitId);
        unit.state = AdUnitState::Ready;
        unit.lastError = {};
    }
}

// State and counts change at once, while the host hears of it later. The callback is looked up on
// delivery, so the handlers set at that time receive the error.
void MediationSdk::Fail(AdFormat format, const std::string& adUnitId, AdError error) {
    AdUnitStatus& unit = Unit(format, adUnitId);
    unit.state = AdUnitState::Failed;
    unit.lastError = error;
    ++unit.failures;
    Post([this, format, adUnitId, error] {
        const auto& callback =
            format == AdFormat::Interstitial ? interstitial_.onLoadFailed : rewarded_.onLoadFailed;
        if (callback) callback(adUnitId, error);
    });
}

bool MediationSdk::IsReady(AdFormat format, const std::string& adUnitId) const {
    const AdUnitStatus* unit = FindUnit(format, adUnitId);
    return unit && unit->state == AdUnitState::Ready;
}

void MediationSdk::Show(AdFormat format, const std::string& adUnitId, const std::string& placement) {
    std::string what = std::string(FormatName(format)) + " " + adUnitId;
    // An ad that is closing still counts as on screen until Dismiss has run, so a Show from the
    // reward handler is ignored.
    if (overlay_) {
        engine::Log::Warning("[MediationSdk] Show of " + what + " while another ad is on screen: ignored");
        return;
    }
    engine::Scene* scene = engine::Scene::Active();
    if (!IsReady(format, adUnitId) || !scene) {
        engine::Log::Warning("[MediationSdk] Show of " + what + " with no ad ready: ignored");
        return;
    }
    AdUnitStatus& unit = Unit(format, adUnitId);
    unit.state = AdUnitState::Showing;
    ++unit.shows;
    // Creatives take turns across both formats: with three of them, successive shows use 0, 1, 2,
    // 0. The overlay reads the creative only while it is being built, so the reference need not
    // last longer.
    const AdCreative& creative = settings_.creatives.empty()
                                     ? FallbackCreative
                                     : settings_.creatives[nextCreative_++ % settings_.creatives.size()];
    overlay_ = std::make_unique<AdOverlay>(*scene, settings_, texts_, format,
                                           AdInfo{adUnitId, placement, NetworkName}, creative);
}

void MediationSdk::AdvanceOverlay(float seconds) {
    // While a dismissal is queued the overlay stands still, so one click cannot pay out or dismiss
    // twice.
    if (!overlay_ || dismissing_) return;
    overlay_->Advance(seconds);
    if (!overlay_->CloseClicked()) return;
    // The reward reaches the host one frame before the ad reports that it closed.
    dismissing_ = true;
    bool earned = overlay_->RewardEarned();
    if (earned) {
        Post([this, info = overlay_->Info()] {
            if (rewarded_.onReceivedReward)
                rewarded_.onReceivedReward(info.adUnitId, AdReward{"reward", 1}, info);
        });
    }
    // Posted after the reward, so it runs after it: a click seen in frame 10 gives the reward in
    // frame 11, where Dismiss also runs and posts the hidden callback for frame 12.
    Post([this] { Dismiss(); });
}

// Needs a live overlay. The info is copied first because the overlay owns it, and the unit is back
// to NotLoaded before the host hears onHidden, so a reload from that handler is accepted.
void MediationSdk::Dismiss() {
    AdFormat format = overlay_->Format();
    AdInfo info = overlay_->Info();
    overlay_.reset();
    dismissing_ = false;
    Unit(format, info.adUnitId).state = AdUnitState::NotLoaded;
    Post([this, format, info] {
        const auto& callback = format == AdFormat::Interstitial ? interstitial_.onHidden : rewarded_.onHidden;
        if (callback) callback(info.adUnitId, info);
    });
}

void MediationSdk::ShowMediationDebugger() {
    engine::Scene* scene = engine::Scene::Active();
    if (debugger_ || !scene) return;
    debugger_ = std::make_unique<MediationDebugger>(*this, *scene, texts_);
}

void MediationSdk::HideMediationDebugger() {
    debugger_.reset();
}

std::vector<AdUnitStatus> MediationSdk::AdUnits() const {
    return units_;
}

// Stamps the call with the current frame; the queue holds it until the frame count has passed that
// stamp.
void MediationSdk::Post(std::function<void()> call) {
    queue_.Post(engine::Time::FrameCount(), std::move(call));
}

}  // namespace adsdk
