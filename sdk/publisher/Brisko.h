#pragma once
#include <map>
#include <memory>
#include <string>

namespace sdk::publisher {

/// The publisher's SDK: one report when a level starts and one when it ends.
class Brisko {
public:
    virtual ~Brisko() = default;
    /// `levelNumber` is decimal text.
    virtual void ReportGameStarted(const std::string& levelNumber) = 0;
    virtual void ReportGameFinished(bool levelCompleted, double score, const std::string& levelNumber,
                                    const std::map<std::string, std::string>& extraProperties) = 0;

    /// The SDK in use (the local stand-in unless another was set).
    static Brisko& Instance();
    static void SetInstance(std::shared_ptr<Brisko> sdk);
};

}  // namespace sdk::publisher
