/*
 * Holds a surface's render textures while it is on: Start or a later OnEnable takes them,
 * OnDisable returns them. The islands map is the PaintManager's when it can share one and a pooled
 * target otherwise; islandsOwned records which.
 */
#include "game/gameplay/paint/Paintable.h"

#include "engine/render/Material.h"
#include "engine/render/RenderTexturePool.h"
#include "engine/render/Texture2D.h"
#include "game/gameplay/paint/PaintManager.h"

engine::RenderTextureDescriptor Paintable::TargetDescriptor() {
    return {TEXTURE_SIZE, TEXTURE_SIZE, 0, engine::TextureFilter::Bilinear};
}

namespace {
engine::RenderTexture* PaintTarget() {
    return engine::RenderTexturePool::Get(Paintable::TargetDescriptor());
}
}  // namespace

void Paintable::Start() {
    rend = GetComponent<engine::Renderer>();
    started = true;
    TakeTargets();
}

void Paintable::OnEnable() {
    // Before Start the renderer is not looked up yet, so an earlier enable leaves the taking to
    // Start.
    if (started && !maskRenderTexture) TakeTargets();  // switched on again: a clean surface
}

void Paintable::OnDisable() {
    GiveBackTargets();
}

void Paintable::TakeTargets() {
    maskRenderTexture = PaintTarget();
    extendIslandsRenderTexture = PaintTarget();
    supportTexture = PaintTarget();
    PaintManager* manager = PaintManager::instance();
    uvIslandsRenderTexture = manager ? manager->sharedIslands(*this) : nullptr;
    islandsOwned = !uvIslandsRenderTexture;
    if (islandsOwned) uvIslandsRenderTexture = PaintTarget();
    if (rend)
        if (engine::Material* own = rend->GetMaterial())
            own->SetTexture(maskTextureID, extendIslandsRenderTexture);
    // Comes last because initTextures reaches the targets through the getters and draws the
    // islands map only when ownsIslands() is true. Pooled targets may still hold another surface's
    // paint, hence the clearing.
    if (manager) manager->initTextures(*this);
}

void Paintable::GiveBackTargets() {
    // The pool hands the targets to someone else: the material must not keep showing them.
    if (rend)
        if (engine::Material* own = rend->GetMaterial())
            if (own->GetTexture(maskTextureID) == extendIslandsRenderTexture)
                own->SetTexture(maskTextureID, &engine::Texture2D::Transparent());
    // A shared map stays with the manager, as other surfaces may be using it; here only the
    // pointer is dropped.
    if (islandsOwned) engine::RenderTexturePool::Release(uvIslandsRenderTexture);
    uvIslandsRenderTexture = nullptr;
    for (engine::RenderTexture** target :
         {&maskRenderTexture, &extendIslandsRenderTexture, &supportTexture}) {
        engine::RenderTexturePool::Release(*target);
        *target = nullptr;
    }
}
