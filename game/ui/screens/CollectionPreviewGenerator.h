#pragma once
#include <memory>

#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

/// Before the first frame, takes a picture of every collection item: a copy of its template is placed
/// under `content`, `renderCamera` renders it into a texture as wide as the screen (height = width /
/// `aspectRatio`), and the picture becomes the item's preview. Then it switches its own object off.
/// On the null render server the pictures are empty, never a failure.
class CollectionPreviewGenerator : public engine::Component {
public:
    void Start() override;

    template <class V>
    void Describe(V& v) {
        v("content", content);
        v("renderCamera", renderCamera);
        v("aspectRatio", aspectRatio);
    }

private:
    engine::Ref<engine::Transform> content;
    engine::Ref<engine::Camera> renderCamera;
    float aspectRatio = 1.5f;
    std::shared_ptr<engine::RenderTexture> renderTexture;
};
