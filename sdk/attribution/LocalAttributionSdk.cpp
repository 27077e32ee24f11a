/*
 * Plays the attribution service locally: calls are recorded, and results reach the listener
 * through callbacks posted to the main thread. Init must come before Start, since Start takes the
 * listener and the failure text as they are at that moment. Both delivery paths lock the weak
 * listener only when the callback runs, so one destroyed in the meantime is skipped.
 */
#include "sdk/attribution/LocalAttributionSdk.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "sdk/core/MainThread.h"
#include "sdk/core/ServiceSlot.h"

namespace sdk::attribution {

namespace {
using Slot = ServiceSlot<AttributionSdk, LocalAttributionSdk>;
constexpr const char* kOrganicInstall =
    R"({"af_status":"Organic","af_message":"organic install","is_first_launch":true})";
}  // namespace

AttributionSdk& AttributionSdk::Instance() {
    return Slot::Get();
}

void AttributionSdk::SetInstance(std::shared_ptr<AttributionSdk> sdk) {
    Slot::Set(std::move(sdk));
}

void LocalAttributionSdk::Init(const std::string& devKey, const std::string& appId,
                               std::weak_ptr<ConversionDataListener> listener) {
    Record("Init", {devKey, appId});
    listener_ = std::move(listener);
}

void LocalAttributionSdk::Start() {
    Record("Start");
    // started_ is never reset here, so later calls are recorded but deliver nothing more.
    if (started_) return;
    started_ = true;
    // Copies go into the callback instead of `this`, so it stays valid if this object is replaced
    // before the delay has passed.
    std::weak_ptr<ConversionDataListener> listener = listener_;
    std::string failure = failure_;
    MainThread::Post(DeliveryDelayFrames, [listener, failure] {
        auto l = listener.lock();
        if (!l) return;
        if (failure.empty())
            l->onConversionDataSuccess(kOrganicInstall);
        else
            l->onConversionDataFail(failure);
    });
}

void LocalAttributionSdk::OpenFromLink(std::string attributionData) {
    std::weak_ptr<ConversionDataListener> listener = listener_;
    MainThread::Post(1, [listener, attributionData] {
        if (auto l = listener.lock()) l->onAppOpenAttribution(attributionData);
    });
}

void LocalAttributionSdk::Log(const std::string& label, const std::string& text) {
    Record("Log", {label, text});
    engine::Log::Info("[AppsFlyer] " + label + ": " + text);
}

// String values lose their JSON quotes and other values keep their JSON text:
// {"a":"x","b":true,"c":[1,2]} gives a = x, b = true, c = [1,2]. Text that does not parse gives an
// empty map without throwing.
std::map<std::string, std::string> LocalAttributionSdk::CallbackStringToDictionary(const std::string& text) {
    Record("CallbackStringToDictionary", {text});
    std::map<std::string, std::string> out;
    nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
    if (!parsed.is_object()) return out;
    for (auto& [key, value] : parsed.items())
        out[key] = value.is_string() ? value.get<std::string>() : value.dump();
    return out;
}

}  // namespace sdk::attribution
