/*
 * Pops a text such as +25 where points were scored; a score of zero or less shows nothing.
 */
#include "game/ui/framework/ScoreFeedbackMessage.h"

#include "engine/core/Format.h"

void ScoreFeedbackMessage::Awake() {
    subscriptions_.Subscribe<ScoreAdded>(this, &ScoreFeedbackMessage::OnScoreAdded);
}

void ScoreFeedbackMessage::OnScoreAdded(const ScoreAdded& e) {
    if (e.Score <= 0) return;
    ShowRaw(engine::Format(FormatString, e.Score), e.SourcePosition);
}
