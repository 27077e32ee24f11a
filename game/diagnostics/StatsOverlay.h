#pragma once
#include <chrono>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {
class Scene;
}

/// The developer's stats overlay, drawn with the game's own UI: a graph of the wall-clock frame times of
/// the last seconds (one bar per frame, its height against `_graphMilliseconds`, bars over `_budgetMs`
/// in `_slowColor`) and a label with fps, frame time, draw calls, live bodies, tweens and routines.
/// Toggle shows or hides it (the --stats option and the developer panel call it).
class StatsOverlay : public engine::Component {
public:
    template <class V>
    void Describe(V& v) {
        v("_label", _label);
        v("_graph", _graph);
        v("_bars", _bars);
        v("_graphMilliseconds", _graphMilliseconds);
        v("_budgetMs", _budgetMs);
        v("_barColor", _barColor);
        v("_slowColor", _slowColor);
        v("_labelInterval", _labelInterval);
    }

    /// The overlay's template.
    static constexpr const char* kTemplate = "templates/Diagnostics/StatsOverlay.json";
    /// Shows the overlay in `scene` when it is hidden, hides it when shown; true when it is shown after.
    static bool Toggle(engine::Scene& scene);

    void Awake() override;
    void Update() override;

private:
    void Record(double milliseconds);
    void UpdateLabel();

    engine::Ref<engine::Text> _label;
    engine::Ref<engine::RectTransform> _graph;
    int _bars = 120;                // frames the graph shows
    float _graphMilliseconds = 50;  // a full-height bar
    float _budgetMs = 33.4f;        // longer frames are drawn as slow
    engine::Color _barColor{0.3f, 0.9f, 0.4f, 0.9f};
    engine::Color _slowColor{1, 0.3f, 0.2f, 0.9f};
    float _labelInterval = 0.25f;  // seconds between label updates

    using Clock = std::chrono::steady_clock;
    std::vector<engine::Image*> barImages_;
    std::vector<float> times_;  // ring of the last frame times, ms
    size_t head_ = 0;
    Clock::time_point last_{};
    double sinceLabel_ = 0;
    int framesSinceLabel_ = 0;
};
