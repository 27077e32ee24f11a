#pragma once
#include <string>

namespace sdk::attribution {

/// What the attribution SDK reports back, on the main thread, some frames after it started. The texts are
/// JSON objects (success) or error messages (failure).
class ConversionDataListener {
public:
    virtual ~ConversionDataListener() = default;
    virtual void onConversionDataSuccess(const std::string& conversionData) = 0;
    virtual void onConversionDataFail(const std::string& error) = 0;
    virtual void onAppOpenAttribution(const std::string& attributionData) = 0;
    virtual void onAppOpenAttributionFailure(const std::string& error) = 0;
};

}  // namespace sdk::attribution
