/*
 * Holds one clip reference per sound and a public method for each, all playing through the single
 * audio source that Awake takes from the same object. The class is a ComponentSingleton, so code
 * can reach it with SFX::Instance().
 */
#pragma once
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/foundation/data/ComponentSingleton.h"

/// Named one-shot sounds for interface and animation bindings. Each plays only with the sound setting
/// on; the pitch given stays on the source for later sounds.
class SFX : public ComponentSingleton<SFX> {
public:
    void ItemLand1st(float pitch);
    void ItemLand2ndOK(float pitch);
    void ItemLand2ndFAIL(float pitch);
    void BoxMoveOut(float pitch);
    void BonusMode(float pitch);
    void GoldClick(float pitch);
    void GoldLand(float pitch);
    void PlayVictory();
    void PlayDefeat();
    void PlayUIButton();

    void Awake() override;

    template <class V>
    void Describe(V& v) {
        // Each key equals its member's name; a clip added below needs its own line here, or a
        // visitor will not see it.
        v("itemLand1st", itemLand1st);
        v("itemLand2ndOK", itemLand2ndOK);
        v("itemLand2ndFAIL", itemLand2ndFAIL);
        v("boxMoveOut", boxMoveOut);
        v("bonusMode", bonusMode);
        v("goldClick", goldClick);
        v("goldLand", goldLand);
        v("victory", victory);
        v("defeat", defeat);
        v("uiButton", uiButton);
    }

    engine::Ref<engine::AudioClip> itemLand1st, itemLand2ndOK, itemLand2ndFAIL, boxMoveOut, bonusMode,
        goldClick, goldLand, victory, defeat, uiButton;

private:
    void Play(const engine::Ref<engine::AudioClip>& clip, float pitch);

    // Absent from Describe because Awake fetches it; until then Play returns without a sound.
    engine::Ref<engine::AudioSource> audioSource;
};
