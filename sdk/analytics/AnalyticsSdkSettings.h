#pragma once
#include <string>

#include "engine/scene/Asset.h"

namespace sdk::analytics {

/// How the local analytics stand-in keeps and sends events.
struct AnalyticsSdkValues {
    /// Where batches are POSTed (http or https); empty keeps events on the device only.
    std::string endpoint;
    /// Events per request, at least 1.
    int batchSize = 50;
    /// A file is closed and the next one begun once it would grow past this many bytes.
    int maxFileBytes = 1 << 20;
    /// Wait after a failed request: doubles from the first to the longest, in seconds.
    float retryDelay = 1.0f;
    float maxRetryDelay = 60.0f;
    /// Longest a request may take, in seconds.
    float requestTimeout = 10.0f;

    template <class V>
    void Describe(V& v) {
        v("endpoint", endpoint);
        v("batchSize", batchSize);
        v("maxFileBytes", maxFileBytes);
        v("retryDelay", retryDelay);
        v("maxRetryDelay", maxRetryDelay);
        v("requestTimeout", requestTimeout);
    }
};

/// The values as content (content/sdk/Analytics.json).
class AnalyticsSdkSettings : public engine::Asset {
public:
    AnalyticsSdkValues values;

    template <class V>
    void Describe(V& v) {
        values.Describe(v);
    }
};

}  // namespace sdk::analytics
