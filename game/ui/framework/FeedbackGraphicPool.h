#pragma once
#include <array>
#include <memory>

#include "engine/content/Template.h"
#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Graphic.h"

/// The ring of reusable copies behind a floating feedback component: copies of one template graphic,
/// made the first time the ring reaches their slot, each popped with its own sequence. The eleventh pop
/// takes over the oldest copy and cuts its animation short.
class FeedbackGraphicPool {
public:
    static constexpr int PoolSize = 10;

    struct Timing {
        float showDuration, hideDuration, hideOffset;
    };

    /// Remembers the template's colour and shape and switches the template itself off.
    void Prepare(engine::Graphic& templateGraphic);
    /// Pops the next copy at `anchoredPosition` (relative to the canvas centre) under `parent`: it grows
    /// in, drifts up by `hideOffset` and fades out, then switches off. Nullptr without a template.
    engine::Graphic* Pop(engine::Vector2 anchoredPosition, engine::Transform& parent, const Timing& timing,
                         const engine::Object& link);
    int CurrentIndex() const { return currentIndex; }

private:
    engine::Graphic* CopyFor(int slot, engine::Transform& parent);

    std::unique_ptr<engine::Template> shape;
    engine::Color originalColor = engine::Color::White();
    std::array<engine::Sequence, PoolSize> animationSequencePool{};
    std::array<engine::Ref<engine::Graphic>, PoolSize> graphicPool{};
    int currentIndex = 0;
};
