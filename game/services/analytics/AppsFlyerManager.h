#pragma once
#include <memory>

#include "engine/scene/Component.h"
#include "sdk/attribution/ConversionDataListener.h"

/// Starts the attribution SDK (not inside the editor, and only with its keys) and listens to its
/// conversion data, which it logs and parses without using it further.
class AppsFlyerManager : public engine::Component, public sdk::attribution::ConversionDataListener {
public:
    void Start() override;

    void onConversionDataSuccess(const std::string& conversionData) override;
    void onConversionDataFail(const std::string& error) override;
    void onAppOpenAttribution(const std::string& attributionData) override;
    void onAppOpenAttributionFailure(const std::string& error) override;

private:
    // The SDK holds the listener weakly through this: once the component is gone, callbacks find nothing.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};
