#pragma once
#include <functional>
#include <string>

/// Hook through which a second analytics SDK would hear the Aequus network's ad impressions. The game ships
/// without that network, so the hook keeps nothing and never calls back.
class GAAequusIntegration {
public:
    static void ListenForImpressions(std::function<void(const std::string&)> callback) {
        static_cast<void>(callback);
    }
};
