/*
 * Turns splat events into Splat objects under this transform and tracks them so that they can be
 * removed together. Each spawn picks a random template, copies it, initialises the copy and adds
 * it to the list; the clear, transition and revive events all end in ClearAllSplats.
 */
#include "game/gameplay/screen/ScreenSplatsManager.h"

#include "engine/content/Template.h"
#include "engine/scene/Scene.h"

void ScreenSplatsManager::OnEnable() {
    subscriptions_.Subscribe<ScreenSplat>(this, &ScreenSplatsManager::OnScreenSplat);
    subscriptions_.Subscribe<ScreenClearSplats>(this, &ScreenSplatsManager::OnScreenClearSplats);
    subscriptions_.Subscribe<LevelTransitionStarted>(this, &ScreenSplatsManager::OnLevelTransitionStarted);
    // A revived player starts the continued level with a clean view.
    subscriptions_.Subscribe<ReviveUsed>(this, &ScreenSplatsManager::OnReviveUsed);
    // An existing list means an earlier enabling or spawn, whose splats are removed; otherwise the
    // list is created empty.
    if (currentSplats)
        ClearAllSplats();
    else
        currentSplats.emplace();
}

void ScreenSplatsManager::OnDisable() {
    subscriptions_.RemoveAll();
}

void ScreenSplatsManager::SpawnSplat(const engine::Vector3& position, float radius,
                                     const engine::Color& color) {
    engine::Template* chosen = objects ? objects->GetRandomObject() : nullptr;
    if (!chosen) return;
    engine::SceneObject* copy = engine::Instantiate(*chosen, GetScene(), &GetTransform());
    if (!copy) return;
    Splat* splat = copy->GetComponent<Splat>();
    if (!splat) return;
    splat->InitializeSplash(position, radius, color);
    // SpawnSplat is public and may run before the first enabling, when there is no list yet.
    if (!currentSplats) currentSplats.emplace();
    currentSplats->emplace_back(*splat);
}

void ScreenSplatsManager::ClearAllSplats() {
    if (!currentSplats) return;
    // A splat may have been destroyed elsewhere, so each reference is tested before use.
    for (const engine::Ref<Splat>& splat : *currentSplats)
        if (splat) GetScene().Destroy(splat->GetSceneObject());
    currentSplats->clear();
}

const std::vector<engine::Ref<Splat>>& ScreenSplatsManager::CurrentSplats() const {
    // The method returns a reference, so the empty case needs a vector that outlives the call.
    static const std::vector<engine::Ref<Splat>> none;
    return currentSplats ? *currentSplats : none;
}
