#pragma once
#include <string>

#include "sdk/attribution/AttributionSdk.h"
#include "sdk/core/SdkCall.h"

namespace sdk::attribution {

/// Stand-in for the attribution SDK. Records "Init" [dev key, app id], "Start", "Log" [label, text]
/// and "CallbackStringToDictionary" [text] in memory (the developer key is never logged). After
/// Start, the conversion data arrives `DeliveryDelayFrames` frames later: an organic install, or the
/// failure set with FailConversionData.
class LocalAttributionSdk : public AttributionSdk, public CallRecorder {
public:
    static constexpr int DeliveryDelayFrames = 3;

    void Init(const std::string& devKey, const std::string& appId,
              std::weak_ptr<ConversionDataListener> listener) override;
    void Start() override;
    void Log(const std::string& label, const std::string& text) override;
    std::map<std::string, std::string> CallbackStringToDictionary(const std::string& text) override;

    /// The next Start reports this error instead of conversion data.
    void FailConversionData(std::string error) { failure_ = std::move(error); }
    /// Delivers an app-open attribution (a deep link opened the app), on the next frame.
    void OpenFromLink(std::string attributionData);

private:
    std::weak_ptr<ConversionDataListener> listener_;
    std::string failure_;
    bool started_ = false;
};

}  // namespace sdk::attribution
