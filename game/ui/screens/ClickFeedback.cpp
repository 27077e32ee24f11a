/*
 * Forwards a click to the feedback manager, which is looked up anew on each call.
 */
#include "game/ui/screens/ClickFeedback.h"

#include "game/feedback/FeedbackEventManager.h"

void ClickFeedback::Play() {
    if (FeedbackEventManager* manager = FeedbackEventManager::instance.Get())
        manager->PlayFeedback(FeedbackEventType::UiButtonClicked);
}
