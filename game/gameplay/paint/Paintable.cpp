#include "game/gameplay/paint/Paintable.h"

#include "engine/render/Material.h"
#include "engine/render/RenderTexturePool.h"
#include "engine/render/Texture2D.h"
#include "game/gameplay/paint/PaintManager.h"

namespace {
engine::RenderTexture* PaintTarget() {
    engine::RenderTextureDescriptor desc;
    desc.width = desc.height = Paintable::TEXTURE_SIZE;
    desc.depthBufferBits = 0;
    desc.filter = engine::TextureFilter::Bilinear;
    return engine::RenderTexturePool::Get(desc);
}
}  // namespace

void Paintable::Start() {
    rend = GetComponent<engine::Renderer>();
    started = true;
    TakeTargets();
}

void Paintable::OnEnable() {
    if (started && !maskRenderTexture) TakeTargets();  // switched on again: a clean surface
}

void Paintable::OnDisable() {
    GiveBackTargets();
}

void Paintable::TakeTargets() {
    maskRenderTexture = PaintTarget();
    extendIslandsRenderTexture = PaintTarget();
    uvIslandsRenderTexture = PaintTarget();
    supportTexture = PaintTarget();
    if (rend)
        if (engine::Material* own = rend->GetMaterial())
            own->SetTexture(maskTextureID, extendIslandsRenderTexture);
    if (PaintManager* manager = PaintManager::instance()) manager->initTextures(*this);
}

void Paintable::GiveBackTargets() {
    // The pool hands the targets to someone else: the material must not keep showing them.
    if (rend)
        if (engine::Material* own = rend->GetMaterial())
            if (own->GetTexture(maskTextureID) == extendIslandsRenderTexture)
                own->SetTexture(maskTextureID, &engine::Texture2D::Transparent());
    for (engine::RenderTexture** target :
         {&maskRenderTexture, &uvIslandsRenderTexture, &extendIslandsRenderTexture, &supportTexture}) {
        engine::RenderTexturePool::Release(*target);
        *target = nullptr;
    }
}
