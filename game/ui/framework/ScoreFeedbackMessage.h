#pragma once
#include "game/foundation/events/EventSubscriptions.h"
#include "game/foundation/events/LevelEvents.h"
#include "game/ui/framework/FeedbackMessage.h"

/// "+{0}" over the place the points came from, for every score gain.
class ScoreFeedbackMessage : public FeedbackMessage {
public:
    static constexpr const char* FormatString = "+{0}";

    void Awake() override;

private:
    void OnScoreAdded(const ScoreAdded& e);
    EventSubscriptions subscriptions_;
};
