#pragma once
#include <cstddef>
#include <memory>

#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Sprite.h"

namespace engine {
class Template;
class Texture2D;
}  // namespace engine

/// Takes the pictures of the collection's items, each when it is first shown: a copy of the item's
/// template is placed under `content`, `renderCamera` renders it into a texture as wide as the screen
/// (height = width / `aspectRatio`), and the picture becomes the item's preview. Nothing is drawn at
/// launch, so start-up does not wait for pictures of a screen the player may never open. On the null
/// render server the pictures are empty, never a failure.
class CollectionPreviewGenerator : public engine::Component {
public:
    void Start() override;
    /// A picture of item `index` of the collection, taken now; none without a template or a camera.
    std::shared_ptr<engine::Sprite> TakePicture(size_t index);

    template <class V>
    void Describe(V& v) {
        v("content", content);
        v("renderCamera", renderCamera);
        v("aspectRatio", aspectRatio);
    }

private:
    void Photograph(const engine::Template& original, engine::Texture2D& picture);
    engine::RenderTexture& Target();

    engine::Ref<engine::Transform> content;
    engine::Ref<engine::Camera> renderCamera;
    float aspectRatio = 1.5f;
    std::shared_ptr<engine::RenderTexture> renderTexture;
};
