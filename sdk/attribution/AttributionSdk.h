#pragma once
#include <map>
#include <memory>
#include <string>

#include "sdk/attribution/ConversionDataListener.h"

namespace sdk::attribution {

/// The attribution SDK. The listener is held weakly: a listener that is gone hears nothing.
class AttributionSdk {
public:
    virtual ~AttributionSdk() = default;
    virtual void Init(const std::string& devKey, const std::string& appId,
                      std::weak_ptr<ConversionDataListener> listener) = 0;
    virtual void Start() = 0;
    /// Writes a labelled line on the SDK's own log.
    virtual void Log(const std::string& label, const std::string& text) = 0;
    /// A callback's JSON object as a dictionary of texts (numbers and flags as written); empty when the
    /// text is not a JSON object.
    virtual std::map<std::string, std::string> CallbackStringToDictionary(const std::string& text) = 0;

    static AttributionSdk& Instance();
    static void SetInstance(std::shared_ptr<AttributionSdk> sdk);
};

}  // namespace sdk::attribution
