/*
 * Ties a toggle to one collection section: switching it on announces the tab's type, and each such
 * announcement sets the toggle to whether the types match.
 */
#include "game/ui/screens/CollectionTab.h"

#include "engine/scene/SceneObject.h"

void CollectionTab::Awake() {
    toggle = engine::Ref<engine::Toggle>(GetComponentInChildren<engine::Toggle>());
    if (!toggle) return;
    toggle->SetIsOnWithoutNotify(type == CollectibleType::Currency);
    toggle->OnValueChanged().AddListener([this](bool on) {
        if (on) CollectionSectionChanged(type).Invoke();
    });
    subscriptions_.Subscribe<CollectionSectionChanged>(this, &CollectionTab::OnCollectionSectionChanged);
}

void CollectionTab::OnCollectionSectionChanged(const CollectionSectionChanged& e) {
    // Set without notifying, so following an announcement never raises another one.
    if (toggle) toggle->SetIsOnWithoutNotify(e.Type == type);
}
