#include "game/gameplay/paint/CollisionPainter.h"

#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "game/gameplay/paint/PaintManager.h"
#include "game/gameplay/paint/Paintable.h"

void CollisionPainter::Awake() {
    for (engine::ParticleSystem* particles : GetComponentsInChildren<engine::ParticleSystem>())
        particles->startColor = engine::ParticleColor::Constant(paintColor);
}

void CollisionPainter::OnCollisionEnter(const engine::Collision& collision) {
    engine::Collider* other = collision.collider.Get();
    if (!other) return;
    auto* paintable = other->GetSceneObject().GetComponent<Paintable>();
    if (!paintable) return;
    if (!collision.contacts.empty())
        if (PaintManager* manager = PaintManager::instance())
            manager->paint(*paintable, collision.contacts.front().point, radius, hardness, strength,
                           paintColor);
    if (splashParticle) splashParticle->Play();
}
