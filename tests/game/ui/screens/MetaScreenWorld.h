#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/UrlOpener.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "game/feedback/FeedbackEventManager.h"
#include "game/feedback/FeedbackPlacementData.h"
#include "game/foundation/events/EventSubscriptions.h"
#include "game/foundation/events/InputEvents.h"
#include "game/foundation/save/GameState.h"
#include "game/foundation/save/Savables.h"
#include "tests/game/gameplay/GameplayWorld.h"
#include "tests/support/EventRecorder.h"

namespace test {

/// A fresh install on a headless world with tweens, a feedback manager whose click entry requests a
/// `Selection` haptic (so clicks are counted as those requests), and a link opener that records what it
/// was asked to start instead of starting anything.
class MetaScreenWorld : public GameplayWorld {
protected:
    void SetUp() override {
        GameplayWorld::SetUp();
        engine::InstallTweens(App());
        engine::UrlOpener::SetLauncher([this](const std::vector<std::string>& argv) {
            launched.push_back(argv.back());
            return true;
        });
        feedbackTable = std::make_unique<FeedbackPlacementData>();
        FeedbackEventData click;
        click.feedbackEventType = FeedbackEventType::UiButtonClicked;
        click.vibrationType = VibrationType::Selection;
        feedbackTable->feedbacks.push_back(click);
        auto* manager = GetScene().CreateObject("Feedback").AddComponent<FeedbackEventManager>();
        manager->feedbackPlacementData = feedbackTable.get();
        vibrations = std::make_unique<EventRecorder<VibrationRequested>>();
    }
    void TearDown() override {
        vibrations.reset();
        GameplayWorld::TearDown();
    }

    /// Clicks heard so far.
    int Clicks() const {
        int n = 0;
        for (size_t i = 0; i < vibrations->Count(); ++i)
            n += (*vibrations)[i].VibrationType == VibrationType::Selection;
        return n;
    }
    /// A new object carrying a button (and what the test adds next to it).
    engine::Button& MakeButton(const std::string& name) {
        return *GetScene().CreateObject(name).AddComponent<engine::Button>();
    }
    template <class T>
    static auto Saved() {
        return GameState::Default().Get<T>();
    }
    template <class T>
    static auto Setting() {
        return GameSettings::Default().Get<T>();
    }

    std::vector<std::string> launched;  // links handed to the system, in order
    std::unique_ptr<FeedbackPlacementData> feedbackTable;
    std::unique_ptr<EventRecorder<VibrationRequested>> vibrations;
};

}  // namespace test
