/*
 * Gives each collection item a painter that takes its picture on demand. Start hands out the
 * painters and turns the stage off; a painter calls TakePicture, which sizes the picture after the
 * shared render texture and lets Photograph place, render and read back one copy. An item asked
 * before Start has run gives its authored preview.
 */
#include "game/ui/screens/CollectionPreviewGenerator.h"

#include <algorithm>

#include "engine/content/Template.h"
#include "engine/platform/Screen.h"
#include "engine/render/Graphics.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/ui/screens/Collection.h"

void CollectionPreviewGenerator::Start() {
    // The camera draws only when a picture is taken, not the empty stage every frame.
    if (renderCamera) renderCamera->SetEnabled(false);
    GetSceneObject().SetActive(false);
    Collection* collection = Collection::Instance();
    if (!collection) return;
    std::vector<engine::Ref<::Collectible>> items = collection->Collectibles();
    for (size_t i = 0; i < items.size(); ++i) {
        if (!items[i]) continue;
        // Captures the index because TakePicture finds the template by it, so skipped null items
        // must still count. The Ref covers a picture asked for after this component is gone: the
        // painter gives none and the item falls back to its authored preview.
        items[i]->SetPreviewPainter([self = engine::Ref<CollectionPreviewGenerator>(this), i] {
            return self ? self->TakePicture(i) : nullptr;
        });
    }
}

std::shared_ptr<engine::Sprite> CollectionPreviewGenerator::TakePicture(size_t index) {
    Collection* collection = Collection::Instance();
    const engine::Template* original = collection ? collection->ItemTemplate(index) : nullptr;
    // The camera must be tested before Target is called, which uses it without a check.
    if (!original || !renderCamera) return nullptr;
    engine::RenderTexture& target = Target();
    auto picture = std::make_shared<engine::Texture2D>(target.Width(), target.Height());
    // A server that draws nothing would give an empty picture anyway: no stage copy, no render.
    if (engine::Graphics::Server().DrawsPixels()) Photograph(*original, *picture);
    picture->Apply();
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->SetTexture(std::move(picture));
    return sprite;
}

void CollectionPreviewGenerator::Photograph(const engine::Template& original, engine::Texture2D& picture) {
    engine::SceneObject& self = GetSceneObject();
    self.SetActive(true);  // the stage's renderers draw only while it is on
    engine::SceneObject* copy = engine::Instantiate(original, content.Get());
    renderCamera->Render();
    // The render texture exists by now, because TakePicture calls Target first; the picture was
    // made in its size, so the whole image is read.
    picture.ReadPixels(*renderTexture, 0, 0, picture.Width(), picture.Height());
    // Removed at once, so that the next picture cannot show two items on the stage.
    if (copy) self.GetScene().DestroyImmediate(*copy);
    self.SetActive(false);
}

engine::RenderTexture& CollectionPreviewGenerator::Target() {
    // Made once and reused for every picture, so the size follows the screen's width at the first
    // picture and not later changes.
    if (!renderTexture) {
        const int width = std::max(engine::Screen::Width(), 1);
        // A screen 1080 wide with a ratio of 1.5 gives a height of 720. The lower bounds rule out
        // a division by zero and a texture without pixels.
        const int height =
            std::max(static_cast<int>(static_cast<float>(width) / std::max(aspectRatio, 0.01f)), 1);
        renderTexture = std::make_shared<engine::RenderTexture>(width, height, 24);
        renderCamera->SetTargetTexture(renderTexture.get());
    }
    return *renderTexture;
}
