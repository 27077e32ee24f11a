#pragma once
#include <vector>

#include "engine/scene/Asset.h"
#include "game/feedback/FeedbackEventData.h"

/// The feedback table (a data asset): several entries may serve one kind, and all of them play.
class FeedbackPlacementData : public engine::Asset {
public:
    std::vector<FeedbackEventData> feedbacks;

    template <class V>
    void Describe(V& v) {
        v("feedbacks", feedbacks);
    }
};
