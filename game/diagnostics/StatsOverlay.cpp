/*
 * Measures the time from one Update to the next on a steady clock, stores it in a ring and redraws
 * the bars from that ring. The label is refreshed less often, from sums gathered since its last
 * refresh. Awake has to size the ring before the first Update, because Record indexes it and takes
 * a modulo by its size.
 */
#include "game/diagnostics/StatsOverlay.h"

#include <algorithm>

#include "engine/content/AssetDatabase.h"
#include "engine/content/Template.h"
#include "engine/core/Format.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Graphics.h"
#include "engine/scene/Scene.h"
#include "engine/servers/RenderServer.h"
#include "engine/tween/TweenManager.h"

bool StatsOverlay::Toggle(engine::Scene& scene) {
    if (StatsOverlay* shown = scene.FindObjectOfType<StatsOverlay>()) {
        scene.Destroy(shown->GetSceneObject());
        return false;
    }
    auto* overlay = engine::AssetDatabase::Load<engine::Template>(kTemplate);
    // A template that fails to load gives false, since nothing is shown then.
    return overlay && engine::Instantiate(*overlay, scene);
}

void StatsOverlay::Awake() {
    // At least one slot, even for a zero or negative _bars, keeps the division below and the
    // modulo in Record valid.
    times_.assign(static_cast<size_t>(std::max(_bars, 1)), 0.0f);
    last_ = Clock::now();
    if (!_graph) return;
    engine::Scene& scene = GetSceneObject().GetScene();
    const float width = 1.0f / static_cast<float>(times_.size());
    for (size_t i = 0; i < times_.size(); ++i) {
        auto& bar = scene.CreateObjectWith<engine::RectTransform>("Bar", _graph.Get());
        auto* rect = static_cast<engine::RectTransform*>(&bar.GetTransform());
        // Anchors give each bar an equal share of the width: with 120 bars, bar 30 spans 0.25 to
        // about 0.258. Both y anchors are 0, so the y of the size delta is the bar's whole height.
        rect->SetAnchors({width * static_cast<float>(i), 0}, {width * static_cast<float>(i + 1), 0});
        rect->SetPivot({0, 0});
        rect->SetSizeDelta({0, 0});
        auto* image = bar.AddComponent<engine::Image>();
        image->SetColor(_barColor);
        image->SetRaycastTarget(false);
        barImages_.push_back(image);
    }
}

void StatsOverlay::Update() {
    Clock::time_point now = Clock::now();
    double ms = std::chrono::duration<double, std::milli>(now - last_).count();
    last_ = now;
    Record(ms);
    sinceLabel_ += ms / 1000.0;
    ++framesSinceLabel_;
    if (sinceLabel_ >= _labelInterval) UpdateLabel();
}

void StatsOverlay::Record(double milliseconds) {
    times_[head_] = static_cast<float>(milliseconds);
    // After this step head_ is at the oldest sample: with 4 slots and head_ at 1, the bars read
    // slots 1, 2, 3 and 0, the last being the newest.
    head_ = (head_ + 1) % times_.size();
    if (!_graph || barImages_.empty()) return;
    const float height = _graph->GetRect().height;
    // Oldest on the left: bar i shows the frame i places after the write head.
    for (size_t i = 0; i < barImages_.size(); ++i) {
        float t = times_[(head_ + i) % times_.size()];
        auto* rect = static_cast<engine::RectTransform*>(&barImages_[i]->GetSceneObject().GetTransform());
        // Against 50 ms, a 25 ms frame fills half the height and an 80 ms frame is capped at the
        // full height.
        rect->SetSizeDelta({0, height * std::min(t / _graphMilliseconds, 1.0f)});
        barImages_[i]->SetColor(t > _budgetMs ? _slowColor : _barColor);
    }
}

void StatsOverlay::UpdateLabel() {
    // The average covers the frames since the last refresh: 15 frames in 0.25 s give about 16.7
    // ms, or 60 fps. The worst time covers the whole ring, so a spike stays in the label until its
    // slot is overwritten.
    double averageMs = sinceLabel_ * 1000.0 / std::max(framesSinceLabel_, 1);
    float worst = *std::max_element(times_.begin(), times_.end());
    sinceLabel_ = 0;
    framesSinceLabel_ = 0;
    if (!_label) return;
    engine::PhysicsWorld* physics = engine::PhysicsWorld::Current();
    engine::TweenManager* tweens = engine::TweenManager::Current();
    int draws = engine::Graphics::Server().Stats().drawCalls;
    _label->SetText(engine::Format(
        "{0:F0} fps  {1:F1} ms (worst {2:F1})\ndraw calls {3}  bodies {4}\ntweens {5}  routines {6}",
        averageMs > 0 ? 1000.0 / averageMs : 0.0, averageMs, worst, draws,
        physics ? static_cast<int64_t>(physics->BodyCount()) : 0,
        tweens ? static_cast<int64_t>(tweens->ActiveCount()) : 0,
        static_cast<int64_t>(GetSceneObject().GetScene().Routines().RunningCount())));
}
