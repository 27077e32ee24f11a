/*
 * Recycles ten copies of a template graphic as short pop-up animations. Prepare has to run first,
 * since it stores the shape and colour that Pop depends on. Pop takes the next ring slot, stops
 * whatever ran there, has CopyFor fetch or build the copy, resets it and gives it a new sequence
 * that ends by switching it off.
 */
#include "game/ui/framework/FeedbackGraphicPool.h"

#include "engine/content/ContentProblems.h"
#include "engine/content/TemplateWriter.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITween.h"

void FeedbackGraphicPool::Prepare(engine::Graphic& templateGraphic) {
    originalColor = templateGraphic.GetColor();
    templateGraphic.GetSceneObject().SetActive(false);  // never shown itself
    engine::ContentProblems problems;
    shape = engine::Template::FromJson(engine::TemplateWriter::Write(templateGraphic.GetSceneObject()),
                                       "feedback graphic", problems);
    if (!shape) engine::Log::Warning("[FeedbackGraphic] The template graphic could not be copied");
}

engine::Graphic* FeedbackGraphicPool::Pop(engine::Vector2 p, engine::Transform& parent, const Timing& timing,
                                          const engine::Object& link) {
    int slot = currentIndex;
    currentIndex = (currentIndex + 1) % PoolSize;
    engine::Sequence& sequence = animationSequencePool[slot];
    // The slot's old sequence must stop before its copy is reused, or it would go on moving and
    // fading the new pop.
    sequence.Kill();
    sequence = engine::Sequence::Create().SetLink(link);
    engine::Graphic* copy = CopyFor(slot, parent);
    if (!copy) return nullptr;
    auto* rect = dynamic_cast<engine::RectTransform*>(&copy->GetTransform());
    // A reused copy may still carry the scale, drift and faded alpha of its last run, so all three
    // are reset before it is shown.
    copy->GetTransform().SetLocalScale(engine::Vector3::Zero());
    copy->SetColor(originalColor);
    if (rect) rect->SetAnchoredPosition(p);
    copy->GetSceneObject().SetActive(true);

    sequence.Append(
        engine::Tween::Scale(copy->GetTransform(), 1.0f, timing.showDuration).SetEase(engine::Ease::OutBack));
    // The drift spans both phases: with showDuration 0.2 and hideDuration 0.5 it runs from 0 to
    // 0.7, while the fade covers 0.2 to 0.7.
    if (rect)
        sequence.Insert(0, engine::UITween::AnchoredPosition(*rect, p + engine::Vector2(0, timing.hideOffset),
                                                             timing.showDuration + timing.hideDuration)
                               .SetEase(engine::Ease::OutCubic));
    sequence.Insert(timing.showDuration,
                    engine::UITween::Alpha(*copy, 0, timing.hideDuration).SetEase(engine::Ease::OutCubic));
    engine::Ref<engine::Graphic> target(copy);
    sequence.AppendCallback([target] {
        if (target) target->GetSceneObject().SetActive(false);
    });
    return copy;
}

engine::Graphic* FeedbackGraphicPool::CopyFor(int slot, engine::Transform& parent) {
    // The parent matters only while a slot is empty; an existing copy is returned as it is.
    if (graphicPool[slot]) return graphicPool[slot].Get();
    if (!shape) return nullptr;
    engine::SceneObject* object = engine::Instantiate(*shape, &parent);
    engine::Graphic* graphic = object ? object->GetComponent<engine::Graphic>() : nullptr;
    graphicPool[slot] = engine::Ref<engine::Graphic>(graphic);
    return graphic;
}
