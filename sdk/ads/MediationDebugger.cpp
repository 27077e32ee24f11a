/*
 * Builds the developer screen over a running MediationSdk and rewrites its three text blocks from
 * the SDK's state at each Refresh. The control buttons change the SDK's live settings directly,
 * and the texts catch up at the next Refresh, which the SDK's Tick makes. The close button sets a
 * flag that Tick polls before it destroys the screen. Both the screen and its button handlers
 * point at the SDK, so it must outlive them.
 */
#include "sdk/ads/MediationDebugger.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "sdk/ads/MediationSdk.h"
#include "sdk/ads/SdkUi.h"

namespace adsdk {

namespace {
constexpr engine::Color Backdrop{0.09f, 0.1f, 0.14f, 1};
constexpr engine::Color Heading{1, 0.8f, 0.2f, 1};
constexpr engine::Color Body{0.92f, 0.94f, 1, 1};
constexpr engine::Color ButtonColor{0.25f, 0.55f, 1, 1};
constexpr float FillRateStep = 0.1f;
constexpr float LatencyStep = 0.5f;

std::string YesNo(bool on) {
    return on ? "yes" : "no";
}

// Prints two fixed decimals, so 0.5 reads "0.50 s".
std::string Seconds(float s) {
    std::ostringstream out;
    out.precision(2);
    out << std::fixed << s << " s";
    return out.str();
}

void ToggleOffline(MediationSdk& sdk) {
    sdk.Settings().offline = !sdk.Settings().offline;
}
// Rounding to whole tenths keeps repeated steps from gathering float error: 0.8 goes to 0.7, then
// 0.6, and the lower end stops at exactly 0.
void LowerFill(MediationSdk& sdk) {
    sdk.Settings().fillRate = std::max(0.0f, std::round((sdk.Settings().fillRate - FillRateStep) * 10) / 10);
}
// The upper end lands on exactly 1, the value from which DrawLoadResult fills every load without a
// draw.
void RaiseFill(MediationSdk& sdk) {
    sdk.Settings().fillRate = std::min(1.0f, std::round((sdk.Settings().fillRate + FillRateStep) * 10) / 10);
}
// Moves both ends by the same amount so the range keeps its width, and limits a downward shift so
// the minimum stops at 0. With 0.3 to 1.0 s and a step of -0.5, the shift becomes -0.3 and the
// range 0 to 0.7 s. The last step lifts the maximum to the minimum if the settings had them the
// wrong way round.
void ShiftLatency(MediationSdk& sdk, float by) {
    AdNetworkConfig& s = sdk.Settings();
    float shift = std::max(by, -s.minLoadLatency);
    s.minLoadLatency += shift;
    s.maxLoadLatency = std::max(s.minLoadLatency, s.maxLoadLatency + shift);
}
void LowerLatency(MediationSdk& sdk) {
    ShiftLatency(sdk, -LatencyStep);
}
void RaiseLatency(MediationSdk& sdk) {
    ShiftLatency(sdk, LatencyStep);
}
}  // namespace

MediationDebugger::MediationDebugger(MediationSdk& sdk, engine::Scene& scene, const TextLookup& texts)
    : sdk_(sdk), texts_(texts) {
    // The sorting order is one higher than the ad overlay's, so the two screens do not share a
    // layer.
    engine::SceneObject& root =
        SdkUi::MakeScreen(scene, "MediationDebugger", sdk.Settings().sortingOrder + 1);
    root_ = &root;
    engine::Scene::CreationBatch batch(scene);
    SdkUi::AddImage(SdkUi::MakeRect(root, "Backdrop", {0, 0}, {1, 1}), Backdrop, true);
    engine::RectTransform& safe = SdkUi::MakeRect(root, "SafeArea", {0, 0}, {1, 1});
    safe_ = &safe;
    engine::SceneObject& s = safe.GetSceneObject();
    SdkUi::AddText(SdkUi::MakeRect(s, "Title", {0, 1}, {1, 1}, {48, -160}, {-320, -48}),
                   texts_(sdk.Settings().debuggerTitleText), 64, Heading, engine::TextAnchor::MiddleLeft);
    // As in the ad overlay, the handler shares the flag and does not hold this.
    std::shared_ptr<bool> clicked = clicked_;
    SdkUi::MakeButton(SdkUi::MakeRect(s, "Close", {1, 1}, {1, 1}, {-288, -152}, {-48, -56}),
                      texts_(sdk.Settings().closeText), ButtonColor, engine::Color::White(), 44,
                      [clicked] { *clicked = true; });
    status_ = &SdkUi::AddText(SdkUi::MakeRect(s, "Status", {0, 1}, {1, 1}, {48, -460}, {-48, -200}), "", 40,
                              Body, engine::TextAnchor::UpperLeft);
    network_ = &SdkUi::AddText(SdkUi::MakeRect(s, "Network", {0, 1}, {1, 1}, {48, -640}, {-48, -490}), "", 40,
                               Body, engine::TextAnchor::UpperLeft);
    BuildControls(s);
    // Takes the space left below the fixed blocks: the controls end at -820 and this list starts
    // 50 units lower, at -870.
    units_ = &SdkUi::AddText(SdkUi::MakeRect(s, "AdUnits", {0, 0}, {1, 1}, {48, 48}, {-48, -870}), "", 36,
                             Body, engine::TextAnchor::UpperLeft);
    // The text blocks were created empty, so they are filled here and need not wait for the next
    // Tick.
    Refresh();
}

MediationDebugger::~MediationDebugger() {
    if (engine::SceneObject* root = root_.Get()) root->GetScene().Destroy(*root);
}

// Lays five buttons out as fractions of the row: each is 0.19 wide with gaps of 0.0125, and 5 x
// 0.19 + 4 x 0.0125 makes exactly 1. Adding a button means working out all the fractions again.
void MediationDebugger::BuildControls(engine::SceneObject& safe) {
    engine::RectTransform& row = SdkUi::MakeRect(safe, "Controls", {0, 1}, {1, 1}, {48, -820}, {-48, -680});
    engine::SceneObject& r = row.GetSceneObject();
    const AdNetworkConfig& s = sdk_.Settings();
    AddControl(r, "Offline", texts_(s.offlineText), 0, 0.19f, ToggleOffline);
    AddControl(r, "FillDown", texts_(s.fillRateText) + " -", 0.2025f, 0.3925f, LowerFill);
    AddControl(r, "FillUp", texts_(s.fillRateText) + " +", 0.405f, 0.595f, RaiseFill);
    AddControl(r, "LatencyDown", texts_(s.latencyText) + " -", 0.6075f, 0.7975f, LowerLatency);
    AddControl(r, "LatencyUp", texts_(s.latencyText) + " +", 0.81f, 1, RaiseLatency);
}

void MediationDebugger::AddControl(engine::SceneObject& row, const std::string& name,
                                   const std::string& label, float left, float right,
                                   void (*change)(MediationSdk&)) {
    // The handler captures the SDK and a plain function pointer, not the debugger, so it does not
    // depend on this object's lifetime.
    MediationSdk* sdk = &sdk_;
    SdkUi::MakeButton(SdkUi::MakeRect(row, name, {left, 0}, {right, 1}), label, ButtonColor,
                      engine::Color::White(), 30, [sdk, change] { change(*sdk); });
}

void MediationDebugger::Refresh() {
    if (safe_) SdkUi::FitToSafeArea(*safe_);
    if (status_) status_->SetText(StatusText());
    if (network_) network_->SetText(NetworkText());
    if (units_) units_->SetText(UnitsText());
}

std::string MediationDebugger::StatusText() const {
    return "SDK key set: " + YesNo(sdk_.HasSdkKey()) + "\nInitialised: " + YesNo(sdk_.IsInitialized()) +
           "\nUser consent: " + YesNo(sdk_.HasUserConsent()) +
           "\nAge-restricted user: " + YesNo(sdk_.IsAgeRestrictedUser()) +
           "\nDo not sell: " + YesNo(sdk_.DoNotSell());
}

std::string MediationDebugger::NetworkText() const {
    const AdNetworkConfig& s = sdk_.Settings();
    // The rate is rounded to the nearest percent and not cut off: 0.125 shows as 13 %.
    return std::string("Network: ") + (s.offline ? "offline" : "online") +
           "\nFill rate: " + std::to_string(static_cast<int>(std::lround(s.fillRate * 100))) + " %" +
           "\nLoad latency: " + Seconds(s.minLoadLatency) + " - " + Seconds(s.maxLoadLatency);
}

// Works on a copy of the unit list, in the order the units were first loaded. A unit that failed
// once and then loaded reads "Ready  loads 2  failed 1  shown 0" with last error "none", because a
// successful load clears the error but not the counts.
std::string MediationDebugger::UnitsText() const {
    std::vector<AdUnitStatus> units = sdk_.AdUnits();
    if (units.empty()) return "No ad units loaded yet";
    std::string text;
    for (const AdUnitStatus& u : units) {
        text += std::string(FormatName(u.format)) + "  " + (u.id.empty() ? "(empty id)" : u.id) + "\n  " +
                std::string(StateName(u.state)) + "  loads " + std::to_string(u.loads) + "  failed " +
                std::to_string(u.failures) + "  shown " + std::to_string(u.shows) + "\n  last error: ";
        // The code alone decides whether there is an error; a failed fill reads "204 No fill".
        text += u.lastError.code == AdErrorCode::None
                    ? std::string("none")
                    : std::to_string(static_cast<int>(u.lastError.code)) + " " + u.lastError.message;
        text += "\n\n";
    }
    return text;
}

}  // namespace adsdk
