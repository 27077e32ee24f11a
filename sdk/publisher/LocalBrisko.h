#pragma once
#include "sdk/core/SdkCall.h"
#include "sdk/publisher/Brisko.h"

namespace sdk::publisher {

/// Stand-in for the publisher's SDK: records every report ("ReportGameStarted" [level],
/// "ReportGameFinished" [completed, score, level, extra properties count]) and writes one information line.
class LocalBrisko : public Brisko, public CallRecorder {
public:
    void ReportGameStarted(const std::string& levelNumber) override;
    void ReportGameFinished(bool levelCompleted, double score, const std::string& levelNumber,
                            const std::map<std::string, std::string>& extraProperties) override;
};

}  // namespace sdk::publisher
