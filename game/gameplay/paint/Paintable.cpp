#include "game/gameplay/paint/Paintable.h"

#include "game/gameplay/paint/PaintManager.h"

namespace {
std::unique_ptr<engine::RenderTexture> PaintTarget() {
    engine::RenderTextureDescriptor desc;
    desc.width = desc.height = Paintable::TEXTURE_SIZE;
    desc.depthBufferBits = 0;
    desc.filter = engine::TextureFilter::Bilinear;
    return std::make_unique<engine::RenderTexture>(desc);
}
}  // namespace

void Paintable::Start() {
    maskRenderTexture = PaintTarget();
    extendIslandsRenderTexture = PaintTarget();
    uvIslandsRenderTexture = PaintTarget();
    supportTexture = PaintTarget();
    rend = GetComponent<engine::Renderer>();
    if (rend)
        if (engine::Material* own = rend->GetMaterial())
            own->SetTexture(maskTextureID, extendIslandsRenderTexture.get());
    if (PaintManager* manager = PaintManager::instance()) manager->initTextures(*this);
}

void Paintable::OnDisable() {
    for (auto* target : {maskRenderTexture.get(), uvIslandsRenderTexture.get(),
                         extendIslandsRenderTexture.get(), supportTexture.get()})
        if (target) target->Release();
}
