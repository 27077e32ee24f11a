/*
 * Records the publisher reports as text and writes a log line for each. The instance comes from a
 * slot in the engine context, created on first use.
 */
#include "sdk/publisher/LocalBrisko.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "sdk/core/ServiceSlot.h"

namespace sdk::publisher {

namespace {
using Slot = ServiceSlot<Brisko, LocalBrisko>;
}

Brisko& Brisko::Instance() {
    return Slot::Get();
}

void Brisko::SetInstance(std::shared_ptr<Brisko> sdk) {
    Slot::Set(std::move(sdk));
}

void LocalBrisko::ReportGameStarted(const std::string& levelNumber) {
    Record("ReportGameStarted", {levelNumber});
    engine::Log::Info("[Brisko] game started, level " + levelNumber);
}

// Only the number of extra properties is recorded, not their content: a completed level "7" with
// two properties gives "true", the score text, "7" and "2".
void LocalBrisko::ReportGameFinished(bool levelCompleted, double score, const std::string& levelNumber,
                                     const std::map<std::string, std::string>& extraProperties) {
    std::string scoreText = engine::Format("{0}", score);
    Record("ReportGameFinished", {levelCompleted ? "true" : "false", scoreText, levelNumber,
                                  std::to_string(extraProperties.size())});
    engine::Log::Info("[Brisko] game finished, level " + levelNumber +
                      (levelCompleted ? ", completed" : ", failed") + ", score " + scoreText);
}

}  // namespace sdk::publisher
