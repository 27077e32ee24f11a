#include "game/ui/screens/CollectionPreviewGenerator.h"

#include <algorithm>

#include "engine/content/Template.h"
#include "engine/platform/Screen.h"
#include "engine/render/Graphics.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Sprite.h"
#include "game/ui/screens/Collection.h"

void CollectionPreviewGenerator::Start() {
    Collection* collection = Collection::Instance();
    if (!collection) return;
    const int width = std::max(engine::Screen::Width(), 1);
    const int height =
        std::max(static_cast<int>(static_cast<float>(width) / std::max(aspectRatio, 0.01f)), 1);
    renderTexture = std::make_shared<engine::RenderTexture>(width, height, 24);
    if (renderCamera) renderCamera->SetTargetTexture(renderTexture.get());
    std::vector<engine::Ref<::Collectible>> items = collection->Collectibles();
    // A server that draws nothing would give empty pictures anyway: they are made empty, without the
    // stage copies and renders (a headless start-up spends its time elsewhere).
    const bool draws = engine::Graphics::Server().DrawsPixels();
    for (size_t i = 0; i < items.size(); ++i) {
        const engine::Template* original = collection->ItemTemplate(i);
        if (!items[i] || !original || !renderCamera) continue;
        engine::SceneObject* copy = draws ? engine::Instantiate(*original, content.Get()) : nullptr;
        auto picture = std::make_shared<engine::Texture2D>(width, height);
        if (draws) {
            renderCamera->Render();
            picture->ReadPixels(*renderTexture, 0, 0, width, height);
        }
        picture->Apply();
        auto sprite = std::make_shared<engine::Sprite>();
        sprite->SetTexture(std::move(picture));
        items[i]->SetPreview(std::move(sprite));
        if (copy) GetSceneObject().GetScene().DestroyImmediate(*copy);
    }
    // The pictures are taken: the camera need not draw the empty stage every frame.
    if (renderCamera) renderCamera->SetEnabled(false);
    GetSceneObject().SetActive(false);
}
